// SPDX-License-Identifier: MIT
// The algorithms that keep a panel of their own, laid out by hand; every other algorithm gets
// one laid out from its description.
#include <cstring>

#include "uAlgorithmPanel.h"

TAlgorithmPanel LineTrace1Panel(const TAlgorithmInfo& oAlgorithm);
TAlgorithmPanel LineTrace2Panel(const TAlgorithmInfo& oAlgorithm);
TAlgorithmPanel RobotDfsPanel(const TAlgorithmInfo& oAlgorithm);

namespace {

// With the suffix of their run views' object names.
const struct {
  const char* sKey;
  TAlgorithmPanel (*fnMake)(const TAlgorithmInfo&);
  const char* sViewSuffix;
} HandLaidPanels[] = {
    {"line1", &LineTrace1Panel, "1"},
    {"line2", &LineTrace2Panel, "2"},
    {"dfs", &RobotDfsPanel, "Robot"},
};

}  // namespace

TAlgorithmPanel MakeAlgorithmPanel(const TAlgorithmInfo& oAlgorithm) {
  for (const auto& rPanel : HandLaidPanels) {
    if (oAlgorithm.sKey == rPanel.sKey) {
      TAlgorithmPanel oPanel = rPanel.fnMake(oAlgorithm);
      oPanel.sViewSuffix = QLatin1String(rPanel.sViewSuffix);
      return oPanel;
    }
  }
  TAlgorithmPanel oPanel = GeneratedAlgorithmPanel(oAlgorithm);
  oPanel.sViewSuffix = QString::fromStdString(oAlgorithm.sKey);
  return oPanel;
}

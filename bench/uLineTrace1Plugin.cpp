// SPDX-License-Identifier: MIT
// Line trace 1 built as a plug-in, against the SDK, for comparing its runs through the plug-in
// interface with the built-in ones.
#include "uPluginApi.h"

TAlgorithmInfo LineTrace1Algorithm();

namespace {

std::vector<TAlgorithmInfo> LineTrace1AsPlugin() {
  TAlgorithmInfo oInfo = LineTrace1Algorithm();
  oInfo.sKey = "line1-plugin";
  return {oInfo};
}

}  // namespace

PIXELTRACE_PLUGIN(LineTrace1AsPlugin)

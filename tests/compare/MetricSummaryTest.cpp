// SPDX-License-Identifier: MIT
// The summary of a corpus per algorithm and parameter set.
#include <gtest/gtest.h>

#include "uMetricSummary.h"

namespace {

TRunMetrics Polylines(int n, bool lOk = true) {
  TRunMetrics m;
  m.lOk = lOk;
  m.iPolylines = n;
  return m;
}

std::size_t ColumnIndex(const std::string& sKey) {
  for (std::size_t i = 0; i < MetricColumns().size(); ++i) {
    if (sKey == MetricColumns()[i].sKey) {
      return i;
    }
  }
  return MetricColumns().size();
}

}  // namespace

// Polylines 1, 2 and 6: mean 3, median 2; with a fourth run of 7, median (2 + 6) / 2 = 4. A run
// that failed counts among the runs but not in the figures.
TEST(MetricSummary, MeanAndMedianPerSetOverTheRunsThatEnded) {
  TMetricSummary oSummary;
  for (const int n : {1, 2, 6}) {
    oSummary.Add("line2", "max-line-width=5", Polylines(n));
  }
  oSummary.Add("line2", "max-line-width=5", Polylines(100, false));
  oSummary.Add("line1", "", Polylines(1));
  oSummary.Add("line2", "max-line-width=10", Polylines(3));
  for (const int n : {6, 2, 7, 1}) {
    oSummary.Add("line1", "", Polylines(n));
  }
  const std::vector<TMetricSummary::TRow> arRows = oSummary.Rows();
  ASSERT_EQ(3u, arRows.size());
  const std::size_t iPolylines = ColumnIndex("polylines");
  EXPECT_EQ("max-line-width=5", arRows[0].sParameters);
  EXPECT_EQ(4, arRows[0].iRuns);
  EXPECT_EQ(1, arRows[0].iFailed);
  EXPECT_DOUBLE_EQ(3.0, *arRows[0].arMean[iPolylines]);
  EXPECT_DOUBLE_EQ(2.0, *arRows[0].arMedian[iPolylines]);
  EXPECT_EQ("line1", arRows[1].sAlgorithm);
  EXPECT_DOUBLE_EQ(17.0 / 5.0, *arRows[1].arMean[iPolylines]);
  EXPECT_DOUBLE_EQ(2.0, *arRows[1].arMedian[iPolylines]);
  EXPECT_EQ("max-line-width=10", arRows[2].sParameters);
  // No truth, no scores; no robot, no moves.
  EXPECT_FALSE(arRows[0].arMean[ColumnIndex("recall")].has_value());
  EXPECT_FALSE(arRows[0].arMedian[ColumnIndex("moves")].has_value());

  const std::string sTable = oSummary.Markdown();
  EXPECT_EQ(0u, sTable.find("| Algorithmus | Parameter | Läufe | fehlgeschlagen | Polylinien |"));
  EXPECT_NE(std::string::npos, sTable.find("\n| line2 | max-line-width=5 | 4 | 1 | 3.0 / 2.0 |"));
  EXPECT_NE(std::string::npos, sTable.find("\n| line1 | – | 5 | 0 | 3.4 / 2.0 |"));
}

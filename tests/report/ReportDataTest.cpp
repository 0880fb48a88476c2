// SPDX-License-Identifier: MIT
// What the report gathers from a database's runs: the sets as the summary groups them, the shown
// columns, the sweeps with a line per choice of the other options, and per pattern the run of
// each set whose picture it shows.
#include <gtest/gtest.h>

#include "uReportData.h"

namespace {

// Columns: a figure of every run, and a score.
TStoredResults Results() {
  TStoredResults oResults;
  oResults.arColumns = {{"steps", "Schritte", 0, "always"}, {"recall", "Recall", 3, "scored"}};
  return oResults;
}

void Add(TStoredResults& rResults, const std::string& sPattern, const std::string& sAlgorithm,
         const std::string& sOptions, const std::string& sParameters,
         std::vector<std::optional<double>> arValues, bool lOk = true, bool lSvg = true) {
  TStoredRun oRun;
  oRun.iId = static_cast<long long>(rResults.arRuns.size()) + 1;
  oRun.sPattern = sPattern;
  oRun.sAlgorithm = sAlgorithm;
  oRun.sOptions = sOptions;
  oRun.sParameters = sParameters;
  oRun.lOk = lOk;
  oRun.arValues = std::move(arValues);
  oRun.lHasSvg = lSvg;
  rResults.arRuns.push_back(std::move(oRun));
}

}  // namespace

TEST(ReportData, SetsAndShownColumnsFollowTheRuns) {
  TStoredResults oResults = Results();
  Add(oResults, "a", "line1", "{}", "", {10.0, std::nullopt});
  Add(oResults, "a", "dfs", "{\"order\": \"left-hand\"}", "order=left-hand", {5.0, std::nullopt},
      false);
  Add(oResults, "b", "line1", "{}", "", {12.0, std::nullopt});
  const std::vector<TRunSet> arSets = RunSetsOf(oResults);
  ASSERT_EQ(arSets.size(), 2u);
  EXPECT_EQ(arSets[0].Label(), "line1");
  EXPECT_EQ(arSets[0].arRuns, (std::vector<std::size_t>{0, 2}));
  EXPECT_EQ(arSets[1].Label(), "dfs (order=left-hand)");
  EXPECT_EQ(arSets[1].iFailed, 1);
  // A failed run's figures count nowhere.
  EXPECT_EQ(ColumnValues(oResults, arSets[1].arRuns, 0), std::vector<double>{});
  // Without any score, the figures of every run are shown.
  EXPECT_EQ(ShownColumns(oResults), std::vector<std::size_t>{0});
  Add(oResults, "b", "line1", "{}", "", {12.0, 0.5});
  EXPECT_EQ(ShownColumns(oResults), std::vector<std::size_t>{1});
  EXPECT_EQ(ColumnsWithValues(oResults), (std::vector<std::size_t>{0, 1}));
}

// A numeric option at two or more values is a sweep, with a line per choice of the other options;
// a choice or an option at one value is none.
TEST(ReportData, SweepsAreTheNumericOptionsRunAtSeveralValues) {
  TStoredResults oResults = Results();
  for (const int iWidth : {5, 1, 9}) {
    for (const char* sSide : {"left", "right"}) {
      const std::string sOptions = "{\"maxLineWidth\": " + std::to_string(iWidth) +
                                   ", \"side\": \"" + sSide + "\", \"depth\": 3}";
      Add(oResults, "a", "line2", sOptions, "", {double(iWidth), 0.1 * iWidth});
      Add(oResults, "b", "line2", sOptions, "", {double(iWidth), 0.1 * iWidth});
    }
  }
  Add(oResults, "a", "dfs", "{\"order\": \"left-hand\"}", "", {1.0, 1.0});
  Add(oResults, "a", "dfs", "{\"order\": \"right-hand\"}", "", {1.0, 1.0});
  const std::vector<TSweep> arSweeps = SweepsOf(oResults);
  ASSERT_EQ(arSweeps.size(), 1u);
  EXPECT_EQ(arSweeps[0].sAlgorithm, "line2");
  EXPECT_EQ(arSweeps[0].sOption, "maxLineWidth");
  ASSERT_EQ(arSweeps[0].arLines.size(), 2u);
  EXPECT_EQ(arSweeps[0].arLines[0].sLabel, "side=left, depth=3");
  EXPECT_EQ(arSweeps[0].arLines[1].sLabel, "side=right, depth=3");
  const auto& arAt = arSweeps[0].arLines[1].arRunsAt;
  ASSERT_EQ(arAt.size(), 3u);
  EXPECT_EQ(arAt.begin()->first, 1.0);
  EXPECT_EQ(arAt.at(9.0), (std::vector<std::size_t>{10, 11}));
}

// Per pattern one run per set: the latest with a picture, else the latest; patterns and sets in
// the order they first came.
TEST(ReportData, EachPatternShowsTheLatestRunOfEachSetWithAPicture) {
  TStoredResults oResults = Results();
  Add(oResults, "b", "dfs", "{}", "", {1.0, 0.1}, true, true);     // 0
  Add(oResults, "b", "dfs", "{}", "", {1.0, 0.2}, true, false);    // 1: another start
  Add(oResults, "a", "line1", "{}", "", {1.0, 0.3}, true, true);   // 2
  Add(oResults, "b", "line1", "{}", "", {1.0, 0.4}, true, false);  // 3
  Add(oResults, "b", "dfs", "{}", "", {1.0, 0.5}, true, true);     // 4: a later call
  Add(oResults, "b", "line1", "{}", "", {1.0, 0.6}, true, false);  // 5
  const std::vector<TPatternRuns> arPatterns = PatternRunsOf(oResults);
  ASSERT_EQ(arPatterns.size(), 2u);
  EXPECT_EQ(arPatterns[0].sPattern, "b");
  EXPECT_EQ(arPatterns[0].arRuns, (std::vector<std::size_t>{4, 5}));
  EXPECT_EQ(arPatterns[1].sPattern, "a");
  EXPECT_EQ(arPatterns[1].arRuns, (std::vector<std::size_t>{2}));
}

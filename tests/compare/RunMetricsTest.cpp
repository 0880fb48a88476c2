// SPDX-License-Identifier: MIT
// A run's metrics: on results put together by hand over hand-drawn boards, and on real runs.
#include <gtest/gtest.h>

#include <cmath>

#include "uAlgorithmRegistry.h"
#include "uAsciiPattern.h"
#include "uComparison.h"
#include "uMetricColumns.h"
#include "uRunMetrics.h"

namespace {

// A result of polylines given as lists of cells, each with its line width.
TRunResult PolylineResult(const std::vector<std::pair<int, std::vector<TCell>>>& arLines) {
  TRunResult oResult;
  oResult.lOk = true;
  for (const auto& [iWidth, arCells] : arLines) {
    AppendCellPolyline(oResult, static_cast<int>(oResult.arPolylines.size()), TAlphaColors::Black,
                       arCells);
    oResult.arPolylines.back().iLineWidth = iWidth;
  }
  return oResult;
}

TRunResult RobotResult(const std::vector<std::pair<int, int>>& arPath) {
  TRunResult oResult;
  oResult.lOk = true;
  oResult.oRobot.emplace();
  oResult.oRobot->arPath = arPath;
  oResult.oRobot->iMoves = static_cast<int>(arPath.size()) - 1;
  return oResult;
}

const double NaN = std::nan("");

// A figure as expected: NaN where it has nothing to measure.
void ExpectFigure(double dExpected, double dActual, const char* sWhat) {
  if (std::isnan(dExpected)) {
    EXPECT_TRUE(std::isnan(dActual)) << sWhat << " " << dActual;
  } else {
    EXPECT_NEAR(dExpected, dActual, 1e-6) << sWhat;
  }
}

// The figures of a case, in the order of the table below.
struct TFigures {
  int iPolylines, iPoints;
  double dTotalLength, dMeanLength;
  int iSinglePoint, iDark, iCovered;
  double dPercent;
  int iLeftOver, iMoves, iEntered, iMostVisits;
};

struct TMetricsCase {
  const char* sName;
  std::vector<std::string> arBoard;
  TRunResult oResult;
  TFigures oExpected;
};

}  // namespace

TEST(RunMetrics, MatchHandWorkedFigures) {
  // Five cells in a row and a lone cell; a thick bar of 3 x 5 below.
  const std::vector<std::string> arBoard = {
      "..#####...",  //
      "..........",  //
      ".........#",  //
  };
  const std::vector<std::string> arBar = {
      ".#####", ".#####", ".#####",  //
  };
  const std::vector<TMetricsCase> arCases = {
      // Three of the row's cells and the lone cell: lengths 2 and 0.
      {"Linie und Einzelpunkt",
       arBoard,
       PolylineResult({{1, {{3, 1}, {4, 1}, {5, 1}}}, {1, {{10, 3}}}}),
       {2, 4, 2.0, 1.0, 1, 6, 4, 400.0 / 6.0, 2, 0, 0, 0}},
      // A diagonal step is sqrt(2) long and covers only the cells it passes through.
      {"diagonal",
       arBoard,
       PolylineResult({{1, {{2, 2}, {3, 1}}}}),
       {1, 2, std::sqrt(2.0), std::sqrt(2.0), 0, 6, 1, 100.0 / 6.0, 5, 0, 0, 0}},
      // A line 3 wide along the bar's middle covers the whole bar; 1 wide only its middle row.
      {"dicke Linie",
       arBar,
       PolylineResult({{3, {{2, 2}, {6, 2}}}}),
       {1, 2, 4.0, 4.0, 0, 15, 15, 100.0, 0, 0, 0, 0}},
      {"dünne Linie",
       arBar,
       PolylineResult({{1, {{2, 2}, {6, 2}}}}),
       {1, 2, 4.0, 4.0, 0, 15, 5, 100.0 / 3.0, 10, 0, 0, 0}},
      // Out and back along three cells: two of them twice. No polylines, no mean length.
      {"Roboter",
       arBoard,
       RobotResult({{3, 1}, {4, 1}, {5, 1}, {4, 1}, {3, 1}}),
       {0, 0, 0.0, NaN, 0, 6, 3, 50.0, 3, 4, 3, 2}},
      {"nichts gefunden", arBoard, PolylineResult({}), {0, 0, 0.0, NaN, 0, 6, 0, 0.0, 6, 0, 0, 0}},
      // No dark cells: nothing to cover, no percentage.
      {"leeres Brett",
       {".........."},
       PolylineResult({{1, {{1, 1}, {2, 1}}}}),
       {1, 2, 1.0, 1.0, 0, 0, 0, NaN, 0, 0, 0, 0}},
  };
  for (const TMetricsCase& rCase : arCases) {
    SCOPED_TRACE(rCase.sName);
    const TRunMetrics m = MeasureRun(PatternFromAscii(rCase.arBoard), rCase.oResult, 1.5, nullptr);
    const TFigures& e = rCase.oExpected;
    EXPECT_EQ(e.iPolylines, m.iPolylines);
    EXPECT_EQ(e.iPoints, m.iPoints);
    EXPECT_NEAR(e.dTotalLength, m.dTotalLength, 1e-6);
    ExpectFigure(e.dMeanLength, m.dMeanLength, "mean length");
    EXPECT_EQ(e.iSinglePoint, m.iSinglePointPolylines);
    EXPECT_EQ(e.iDark, m.iDarkCells);
    EXPECT_EQ(e.iCovered, m.iDarkCovered);
    ExpectFigure(e.dPercent, m.dDarkCoveredPercent, "covered");
    EXPECT_EQ(e.iLeftOver, m.iDarkLeftOver);
    EXPECT_EQ(e.iMoves, m.iMoves);
    EXPECT_EQ(e.iEntered, m.iCellsEntered);
    EXPECT_EQ(e.iMostVisits, m.iMostVisits);
    EXPECT_EQ(1.5, m.dRunMs);
    EXPECT_FALSE(m.lScored);
  }
}

// A robot's figures and a line tracer's figures each stand in their own columns; the scores
// only with a truth, a scenario's score only on a scenario's run.
TEST(RunMetrics, ColumnsShowWhatAppliesToTheRun) {
  const TPixelCellStore oBoard = PatternFromAscii({"..#####"});
  const TPreparedTruth oTruth(TTruth{{{{3, 1}, {7, 1}}}});
  const TRunMetrics oLine =
      MeasureRun(oBoard, PolylineResult({{1, {{3, 1}, {4, 1}}}}), 0.0, &oTruth);
  const TRunMetrics oRobot = MeasureRun(oBoard, RobotResult({{3, 1}}), 0.0, nullptr);
  for (const TMetricColumn& rColumn : MetricColumns()) {
    SCOPED_TRACE(rColumn.sKey);
    const bool lRobotOnly = rColumn.enApplies == TMetricColumn::TApplies::Robot;
    const bool lLinesOnly = rColumn.enApplies == TMetricColumn::TApplies::Polylines;
    const bool lScore = rColumn.enApplies == TMetricColumn::TApplies::Scored;
    const bool lScenario = rColumn.enApplies == TMetricColumn::TApplies::Scenario;
    // Neither the truth nor the result has a junction: nothing to measure there.
    const bool lJunctions = std::string(rColumn.sKey).find("junction") == 0;
    EXPECT_EQ(!lRobotOnly && !lJunctions && !lScenario, ColumnValue(rColumn, oLine).has_value());
    EXPECT_EQ(!lLinesOnly && !lScore && !lScenario, ColumnValue(rColumn, oRobot).has_value());
  }
  // A scenario solved shows all three; one not solved its success alone.
  TRunMetrics oSolved = oRobot;
  oSolved.lScenario = true;
  oSolved.dScenarioSuccess = 1.0;
  oSolved.dScenarioLength = 2.0;
  oSolved.dSuboptimality = 0.0;
  TRunMetrics oUnsolved = oRobot;
  oUnsolved.lScenario = true;
  for (const TMetricColumn& rColumn : MetricColumns()) {
    if (rColumn.enApplies == TMetricColumn::TApplies::Scenario) {
      EXPECT_TRUE(ColumnValue(rColumn, oSolved).has_value()) << rColumn.sKey;
      EXPECT_EQ(ColumnValue(rColumn, oUnsolved).has_value(),
                std::string(rColumn.sKey) == "scenarioSuccess")
          << rColumn.sKey;
    }
  }
  // A failed run shows no figure at all.
  TRunMetrics oFailed = oLine;
  oFailed.lOk = false;
  for (const TMetricColumn& rColumn : MetricColumns()) {
    EXPECT_FALSE(ColumnValue(rColumn, oFailed).has_value()) << rColumn.sKey;
  }
  // Two of the truth's four cells of length lie within 1 cell: from 3 to 5 of 3 to 7.
  EXPECT_NEAR(0.5, oLine.oScores.dRecall, 1e-9);
  EXPECT_EQ("0.500", FormatMetric(oLine.oScores.dRecall, 3));
  EXPECT_EQ("0", FormatMetric(-0.0001, 0));
}

// Real runs through the registry: a line tracer covers a line, a robot from its end walks all of
// it, a robot started on an empty cell stands there as in the window, and a sweep runs each
// value.
TEST(RunMetrics, MeasureRealRunsAndSweeps) {
  const TPixelCellStore oLine = PatternFromAscii({"", "..############"});
  const TTruth oTruth{{{{3, 2}, {14, 2}}}};
  const TPreparedTruth oPrepared(oTruth);
  const TComparedRun oTrace =
      RunAndMeasure(oLine, TRunSetup::Of(*Algorithms().FindByKey("line1")), &oPrepared);
  EXPECT_TRUE(oTrace.oMetrics.lOk);
  EXPECT_EQ(12, oTrace.oMetrics.iDarkCells);
  EXPECT_EQ(0, oTrace.oMetrics.iDarkLeftOver);
  EXPECT_GE(oTrace.oMetrics.iPolylines, 1);
  EXPECT_GT(oTrace.oMetrics.iSteps, 0u);
  EXPECT_GT(oTrace.oMetrics.dRunMs, 0.0);
  EXPECT_NEAR(1.0, oTrace.oMetrics.oScores.dRecall, 1e-9);
  EXPECT_DOUBLE_EQ(1.0, oTrace.oMetrics.oScores.dPrecision);

  TRunSetup oDfs = TRunSetup::Of(*Algorithms().FindByKey("dfs"));
  oDfs.oStart = {3, 2};
  const TComparedRun oWalk = RunAndMeasure(oLine, oDfs, nullptr);
  EXPECT_TRUE(oWalk.oMetrics.lRobot);
  EXPECT_EQ(12, oWalk.oMetrics.iCellsEntered);
  EXPECT_EQ(100.0, oWalk.oMetrics.dDarkCoveredPercent);
  oDfs.oStart = {1, 1};
  const TComparedRun oEmptyStart = RunAndMeasure(oLine, oDfs, nullptr);
  EXPECT_TRUE(oEmptyStart.oMetrics.lOk);
  EXPECT_EQ(1, oEmptyStart.oMetrics.iCellsEntered);
  EXPECT_EQ(12, oEmptyStart.oMetrics.iDarkLeftOver);

  const TRunSetup oLine2 = TRunSetup::Of(*Algorithms().FindByKey("line2"));
  const std::vector<TRunSetup> arSweep = SweepSetups(oLine2, {"max-line-width", 1, 20, 5});
  ASSERT_EQ(4u, arSweep.size());
  EXPECT_EQ("max-line-width=16", SetupParameters(arSweep.back()));
  EXPECT_TRUE(SweepSetups(oLine2, {"order", 0, 2, 1}).empty());
  EXPECT_EQ(4u, RunComparison(oLine, arSweep, &oTruth).size());
}

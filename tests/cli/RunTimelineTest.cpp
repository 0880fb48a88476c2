// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "uAlgorithmRegistry.h"
#include "uAsciiPattern.h"
#include "uRun.h"
#include "uRunTimeline.h"

namespace {

// A run recorded into a timeline on plain cells, as the window makes it: the recorder over the
// cells, the algorithm's run on the recorder, telling the timeline of each change.
struct TRecordedRun {
  const TAlgorithmInfo* pAlgorithm = nullptr;
  TPixelCellStore oBefore;
  TPixelCellStore oCells;
  std::unique_ptr<TRunTimeline> oTimeline;

  // The figure named sKey after the timeline's present position.
  int Figure(const char* sKey) const {
    const TRunFigures oFigures = oTimeline->GetFigures();
    for (std::size_t i = 0; i < pAlgorithm->arFigures.size(); ++i) {
      if (pAlgorithm->arFigures[i].sKey == sKey) {
        return oFigures.arValues.at(i);
      }
    }
    ADD_FAILURE() << "no figure " << sKey;
    return -1;
  }
};

// Line trace 2 with a maximum line width of 4, the robot from oStartCell in the left-hand order.
TRecordedRun RunRecorded(const std::string& sKey, const TPixelCellStore& oStart,
                         TCell oStartCell = {1, 1}) {
  TRecordedRun oRun{Algorithms().FindByKey(sKey), oStart, oStart, nullptr};
  TOptionValues arValues = oRun.pAlgorithm->DefaultValues();
  if (sKey == "line2") {
    arValues.at(0) = 4;
  }
  TStepRecordingCells oCells(oRun.oCells, nullptr);
  TRun oAlgorithmRun(*oRun.pAlgorithm, oCells, arValues);
  oRun.oTimeline = std::make_unique<TRunTimeline>(&oAlgorithmRun.Run(),
                                                  oRun.pAlgorithm->arFigures.size(), false);
  oCells.SetRecord(&oRun.oTimeline->Record(), &oRun.oTimeline->Figures());
  std::string sMessage;
  oAlgorithmRun.Execute(oRun.pAlgorithm->lNeedsStartCell ? &oStartCell : nullptr, sMessage);
  oRun.oTimeline->Finish(oRun.oCells);
  return oRun;
}

}  // namespace

// Figures of finished runs, worked out by hand.
// - The plus shape, robot from its centre (3, 3), left hand, heading north: west arm and back,
//   north arm and back, east arm and back, south arm and back: eight moves, five cells, never more
//   than the centre on the stack, and the robot back on the centre. Its colour changes: the
//   centre entered, marked as start, the four arms entered, and the centre's second and third
//   visits (its fourth and fifth keep dark green): eight.
// - Line trace 1 on an eleven-cell row: one polyline through all eleven cells.
// - Line trace 2 on a two-row line twelve cells long: one polyline along the top row, the bottom
//   row marked yellow beside it.
TEST(RunTimeline, FiguresOfFinishedRunsMatchHandWorkedValues) {
  struct TFigure {
    const char* sKey;
    int iValue;
  };
  struct TRow {
    const char* sAlgorithm;
    std::vector<std::string> arBoard;
    int iLeft, iTop;
    std::size_t iSteps;
    std::vector<TFigure> arEnd;
  };
  const TRow Rows[] = {
      {"dfs",
       {".#.", "###", ".#."},
       2,
       2,
       8,
       {{"moves", 8},
        {"cellsEntered", 5},
        {"stackDepth", 0},
        {"maxStackDepth", 1},
        {"robotCell", PackCell(3, 3)}}},
      {"line1",
       {"###########"},
       5,
       10,
       11,
       {{"cellsTaken", 11}, {"polylines", 1}, {"polylinePoints", 11}}},
      {"line2",
       {"############", "############"},
       5,
       10,
       24,
       {{"cellsTaken", 24}, {"polylines", 1}, {"polylinePoints", 12}, {"yellowCells", 12}}},
  };
  for (const TRow& r : Rows) {
    SCOPED_TRACE(r.sAlgorithm);
    TRecordedRun oRun =
        RunRecorded(r.sAlgorithm, PatternFromAscii(r.arBoard, r.iLeft, r.iTop), TCell{3, 3});
    const TRunFigures f = oRun.oTimeline->GetFigures();
    EXPECT_EQ(f.iStep, r.iSteps);
    EXPECT_EQ(f.iSteps, r.iSteps);
    ASSERT_EQ(f.arValues.size(), r.arEnd.size());
    for (const TFigure& rFigure : r.arEnd) {
      EXPECT_EQ(oRun.Figure(rFigure.sKey), rFigure.iValue) << rFigure.sKey;
    }
    EXPECT_GE(f.dElapsedMs, 0.0);

    // Before the first change everything is zero.
    oRun.oTimeline->GoTo(0, oRun.oCells);
    const TRunFigures f0 = oRun.oTimeline->GetFigures();
    EXPECT_EQ(f0.iStep, 0u);
    EXPECT_EQ(f0.arValues, std::vector<int>(r.arEnd.size(), 0));
  }
}

// Figures during the runs: the robot one arm out (third change: one move, the centre on the
// stack); line trace 2 on the turn from the row to its yellow side cells.
TEST(RunTimeline, FiguresInTheMiddleOfARun) {
  TRecordedRun oRobot =
      RunRecorded("dfs", PatternFromAscii({".#.", "###", ".#."}, 2, 2), TCell{3, 3});
  oRobot.oTimeline->GoTo(3, oRobot.oCells);
  EXPECT_EQ(oRobot.Figure("moves"), 1);
  EXPECT_EQ(oRobot.Figure("stackDepth"), 1);
  EXPECT_EQ(oRobot.Figure("cellsEntered"), 2);
  EXPECT_EQ(oRobot.Figure("robotCell"), PackCell(2, 3));

  TRecordedRun oTrace = RunRecorded("line2", PatternFromAscii({"############", "############"}));
  oTrace.oTimeline->GoTo(13, oTrace.oCells);
  // The polyline is finished only when its side cells are marked.
  EXPECT_EQ(oTrace.Figure("polylines"), 0);
  EXPECT_EQ(oTrace.Figure("polylinePoints"), 12);
  EXPECT_EQ(oTrace.Figure("yellowCells"), 1);
}

// Walking the timeline: every position shows the cells after that many changes, 0 the cells
// before the run and N the cells the run left; what was done to the cells at the end (a
// selection) is what going back to the end gives, while the steps never show it.
TEST(RunTimeline, WalksBetweenTheCellsBeforeAndAfterTheRun) {
  const TPixelCellStore oStart = RandomPattern(7, 55);
  for (const char* sAlgorithm : {"dfs", "line1", "line2"}) {
    SCOPED_TRACE(sAlgorithm);
    TRecordedRun oRun = RunRecorded(sAlgorithm, oStart, TCell{20, 15});
    TRunTimeline& t = *oRun.oTimeline;
    const std::size_t n = t.GetStepCount();
    ASSERT_GT(n, 10u);
    EXPECT_TRUE(t.IsAtEnd());

    TPixelCellStore oShown = oRun.oCells;
    oShown.SetPixelColor(1, 1, 0xFF8B0000);  // something done at the end
    const TPixelCellStore oAtEnd = oShown;
    oShown = t.GoTo(0, oShown);
    EXPECT_EQ(oShown, oStart);
    oShown = t.GoTo(n / 2, oShown);
    TPixelCellStore oHalf = oStart;
    for (std::size_t k = 0; k < n / 2; ++k) {
      t.Record().Apply(oHalf, k);
    }
    EXPECT_EQ(oShown, oHalf);
    oShown = t.GoTo(n - 1, oShown);
    TPixelCellStore oLast = oRun.oCells;
    t.Record().Undo(oLast, n - 1);
    EXPECT_EQ(oShown, oLast);
    oShown = t.GoTo(n + 5, oShown);  // clamped to the end
    EXPECT_EQ(t.GetPosition(), n);
    EXPECT_EQ(oShown, oAtEnd);
  }
}

// A run that changes no cell (a line is its own skeleton) still shows the figures of its end.
TEST(RunTimeline, ARunWithoutChangesShowsItsEndFigures) {
  const TRecordedRun oRun = RunRecorded("zhang-suen", PatternFromAscii({"#####"}, 2, 2));
  EXPECT_EQ(oRun.oTimeline->GetStepCount(), 0u);
  EXPECT_EQ(oRun.Figure("iterations"), 1);
  EXPECT_EQ(oRun.Figure("skeletonCells"), 5);
  EXPECT_EQ(oRun.Figure("polylines"), 1);
}

// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "uAsciiPattern.h"
#include "uImageLineTrace1.h"
#include "uImageLineTrace2.h"
#include "uRobotMoveTraceDFS.h"
#include "uRunRules.h"
#include "uRunTimeline.h"

namespace {

// A run recorded into a timeline on plain cells, as the window makes it: the recorder over the
// cells, the algorithm on the recorder, the robot's start cell marked after it is placed.
struct TRecordedRun {
  TPixelCellStore oBefore;
  TPixelCellStore oCells;
  std::unique_ptr<TRunTimeline> oTimeline;
};

TRecordedRun RunRecorded(const std::string& sAlgorithm, const TPixelCellStore& oStart,
                         TGridPos oRobotStart = {1, 1}) {
  TRecordedRun oRun{oStart, oStart, nullptr};
  TStepRecordingCells oCells(oRun.oCells, nullptr);
  if (sAlgorithm == "dfs") {
    TRobotMoveTraceDFS oRobot(oCells);
    oRobot.SetOptions(true, false, false);
    oRun.oTimeline = std::make_unique<TRunTimeline>(nullptr, &oRobot, false);
    oCells.SetRecord(&oRun.oTimeline->Record(), &oRun.oTimeline->Figures());
    oRobot.SetRobotPos(oRobotStart);
    oCells.SetPixelColor(oRobotStart.ix, oRobotStart.iy, RobotStartColor);
    oRobot.Run();
    oRun.oTimeline->Finish(oRun.oCells);
    return oRun;
  }
  std::unique_ptr<TImageLineTraceBase> oTracer;
  if (sAlgorithm == "line1") {
    oTracer = std::make_unique<TImageLineTrace1>(&oCells, TraceGreyscaleLimit);
  } else {
    auto oTracer2 = std::make_unique<TImageLineTrace2>(&oCells, TraceGreyscaleLimit);
    oTracer2->SetMaxLineWidth(4);
    oTracer = std::move(oTracer2);
  }
  oRun.oTimeline = std::make_unique<TRunTimeline>(oTracer.get(), nullptr, false);
  oCells.SetRecord(&oRun.oTimeline->Record(), &oRun.oTimeline->Figures());
  oTracer->DoTrace();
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
  struct TRow {
    const char* sAlgorithm;
    std::vector<std::string> arBoard;
    int iLeft, iTop;
    std::size_t iSteps;
    TRunFigures oEnd;
  };
  const auto Robot = [](int iMoves, int iCells, int iDepth, int iMax, int ix, int iy) {
    TRunFigures o;
    o.iMoves = iMoves;
    o.iCells = iCells;
    o.iStackDepth = iDepth;
    o.iStackMax = iMax;
    o.iRobotX = ix;
    o.iRobotY = iy;
    return o;
  };
  const auto Trace = [](int iCells, int iPolylines, int iPoints, int iYellow, int ix, int iy) {
    TRunFigures o;
    o.iCells = iCells;
    o.iPolylines = iPolylines;
    o.iPolylinePoints = iPoints;
    o.iYellowCells = iYellow;
    o.iRobotX = ix;  // the cell of the last change
    o.iRobotY = iy;
    return o;
  };
  const TRow Rows[] = {
      {"dfs", {".#.", "###", ".#."}, 2, 2, 8, Robot(8, 5, 0, 1, 3, 3)},
      {"line1", {"###########"}, 5, 10, 11, Trace(11, 1, 11, 0, 15, 10)},
      {"line2", {"############", "############"}, 5, 10, 24, Trace(24, 1, 12, 12, 16, 11)},
  };
  for (const TRow& r : Rows) {
    SCOPED_TRACE(r.sAlgorithm);
    TRecordedRun oRun =
        RunRecorded(r.sAlgorithm, PatternFromAscii(r.arBoard, r.iLeft, r.iTop), TGridPos{3, 3});
    const TRunFigures f = oRun.oTimeline->GetFigures();
    EXPECT_EQ(f.iStep, r.iSteps);
    EXPECT_EQ(f.iSteps, r.iSteps);
    EXPECT_EQ(f.iCells, r.oEnd.iCells);
    EXPECT_EQ(f.iPolylines, r.oEnd.iPolylines);
    EXPECT_EQ(f.iPolylinePoints, r.oEnd.iPolylinePoints);
    EXPECT_EQ(f.iYellowCells, r.oEnd.iYellowCells);
    EXPECT_EQ(f.iMoves, r.oEnd.iMoves);
    EXPECT_EQ(f.iStackDepth, r.oEnd.iStackDepth);
    EXPECT_EQ(f.iStackMax, r.oEnd.iStackMax);
    EXPECT_EQ(f.iRobotX, r.oEnd.iRobotX);
    EXPECT_EQ(f.iRobotY, r.oEnd.iRobotY);
    EXPECT_GE(f.dElapsedMs, 0.0);

    // Before the first change everything is zero.
    oRun.oTimeline->GoTo(0, oRun.oCells);
    const TRunFigures f0 = oRun.oTimeline->GetFigures();
    EXPECT_EQ(f0.iStep, 0u);
    EXPECT_EQ(f0.iCells + f0.iMoves + f0.iPolylinePoints + f0.iRobotX, 0);
  }
}

// Figures during the runs: the robot one arm out (third change: one move, the centre on the
// stack); line trace 2 on the turn from the row to its yellow side cells.
TEST(RunTimeline, FiguresInTheMiddleOfARun) {
  TRecordedRun oRobot =
      RunRecorded("dfs", PatternFromAscii({".#.", "###", ".#."}, 2, 2), TGridPos{3, 3});
  oRobot.oTimeline->GoTo(3, oRobot.oCells);
  TRunFigures f = oRobot.oTimeline->GetFigures();
  EXPECT_EQ(f.iMoves, 1);
  EXPECT_EQ(f.iStackDepth, 1);
  EXPECT_EQ(f.iCells, 2);
  EXPECT_EQ(f.iRobotX, 2);
  EXPECT_EQ(f.iRobotY, 3);

  TRecordedRun oTrace = RunRecorded("line2", PatternFromAscii({"############", "############"}));
  oTrace.oTimeline->GoTo(13, oTrace.oCells);
  f = oTrace.oTimeline->GetFigures();
  EXPECT_EQ(f.iPolylines, 0);  // the polyline is finished only when its side cells are marked
  EXPECT_EQ(f.iPolylinePoints, 12);
  EXPECT_EQ(f.iYellowCells, 1);
}

// Walking the timeline: every position shows the cells after that many changes, 0 the cells
// before the run and N the cells the run left; what was done to the cells at the end (a
// selection) is what going back to the end gives, while the steps never show it.
TEST(RunTimeline, WalksBetweenTheCellsBeforeAndAfterTheRun) {
  const TPixelCellStore oStart = RandomPattern(7, 55);
  for (const char* sAlgorithm : {"dfs", "line1", "line2"}) {
    SCOPED_TRACE(sAlgorithm);
    TRecordedRun oRun = RunRecorded(sAlgorithm, oStart, TGridPos{20, 15});
    TRunTimeline& t = *oRun.oTimeline;
    const std::size_t n = t.GetStepCount();
    ASSERT_GT(n, 10u);
    EXPECT_TRUE(t.IsAtEnd());

    TPixelCellStore oShown = oRun.oCells;
    oShown.SetPixelColor(1, 1, 0xFF8B0000);  // something done at the end
    const TPixelCellStore oAtEnd = oShown;
    oShown = t.GoTo(0, oShown);
    EXPECT_EQ(oShown.GetCells(), oStart.GetCells());
    oShown = t.GoTo(n / 2, oShown);
    TPixelCellStore oHalf = oStart;
    for (std::size_t k = 0; k < n / 2; ++k) {
      t.Record().Apply(oHalf, k);
    }
    EXPECT_EQ(oShown.GetCells(), oHalf.GetCells());
    oShown = t.GoTo(n - 1, oShown);
    TPixelCellStore oLast = oRun.oCells;
    t.Record().Undo(oLast, n - 1);
    EXPECT_EQ(oShown.GetCells(), oLast.GetCells());
    oShown = t.GoTo(n + 5, oShown);  // clamped to the end
    EXPECT_EQ(t.GetPosition(), n);
    EXPECT_EQ(oShown.GetCells(), oAtEnd.GetCells());
  }
}

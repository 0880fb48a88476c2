// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RobotTestCells.h"
#include "uAsciiPattern.h"
#include "uRobotMoveTraceDFS.h"

namespace {

using TBase = TRobotMoveTraceBase;

// The three orders the window offers, as the flags it passes to SetOptions.
struct TOrder {
  // Shown by SCOPED_TRACE, so that a failure inside a loop names the order it happened in.
  const char* sName;
  // Takes precedence when all three flags are set. From the first cell it tries west, north, east,
  // south.
  bool lLeftHand;
  // Tries north, east, west, south, and gives way to lSouthBeforeEast when both are set.
  bool lWestBeforeSouth;
  // Tries north, south, west, east.
  bool lSouthBeforeEast;
};
// Tests below pick entries by index, 0 for left-hand up to 2 for south before east, so the order
// of the entries matters.
const std::vector<TOrder> kWindowOrders = {
    {"LeftHand", true, false, false},
    {"WestBeforeSouth", false, true, false},
    {"SouthBeforeEast", false, false, true},
};

// Create, set the order, place the robot and run: the window's calling sequence.
void RunFrom(TRobotMoveTraceDFS& oRobot, const TOrder& oOrder, TGridPos oStart) {
  oRobot.SetOptions(oOrder.lLeftHand, oOrder.lWestBeforeSouth, oOrder.lSouthBeforeEast);
  // Placing the robot records the start as entry 0 of the path. Without this call the planner
  // would stand on (1, 1) with nothing recorded.
  oRobot.SetRobotPos(oStart);
  oRobot.Run();
}

// Unlike the bare framework, whose direction starts as NONE, this planner faces NORTH before its
// first step.
TEST(RobotDFS, NewPlannerHeadsNorthWithAllOrdersOff) {
  TPixelCellStore oCells;
  TRobotMoveTraceDFS oRobot(oCells);
  EXPECT_EQ(oRobot.GetActDir(), TBase::NORTH);
  EXPECT_FALSE(oRobot.IsLeftHand());
  EXPECT_FALSE(oRobot.IsWestBeforeSouth());
  EXPECT_FALSE(oRobot.IsSouthBeforeEast());
  EXPECT_TRUE(oRobot.HolesAllowed());
}

TEST(RobotDFS, SingleCellEndsAtTheFirstStep) {
  for (const TOrder& oOrder : kWindowOrders) {
    SCOPED_TRACE(oOrder.sName);
    TPixelCellStore oCells = PatternFromAscii({"#"}, 7, 7);
    TRobotMoveTraceDFS oRobot(oCells);
    oRobot.SetOptions(oOrder.lLeftHand, oOrder.lWestBeforeSouth, oOrder.lSouthBeforeEast);
    oRobot.SetRobotPos({7, 7});
    // No neighbour to enter and nothing on the stack to go back to: the step returns false, adds
    // no path entry and sets the direction to NONE.
    EXPECT_FALSE(oRobot.Step());
    EXPECT_EQ(oRobot.GetPath(), (std::vector<TGridPos>{{7, 7}}));
    EXPECT_EQ(oRobot.GetActDir(), TBase::NONE);
  }
}

TEST(RobotDFS, TwoSideBySideCellsAreEnteredAndLeftAgain) {
  for (const TOrder& oOrder : kWindowOrders) {
    SCOPED_TRACE(oOrder.sName);
    TPixelCellStore oCells = PatternFromAscii({"##"}, 3, 3);
    TRecordingCells oRecorder(oCells);
    TRobotMoveTraceDFS oRobot(oRecorder);
    RunFrom(oRobot, oOrder, {3, 3});

    // Going back is an ordinary entry: it extends the path, raises the visit count of (3, 3) to 2
    // and so turns that cell green. The one push for the way out is taken off again, which leaves
    // the stack empty.
    EXPECT_EQ(oRobot.GetPath(), (std::vector<TGridPos>{{3, 3}, {4, 3}, {3, 3}}));
    EXPECT_EQ(oRobot.GetVisitCount(3, 3), 2);
    EXPECT_EQ(oRobot.GetVisitCount(4, 3), 1);
    const std::vector<TColorWrite> arExpected = {
        {3, 3, cLightGreen}, {4, 3, cLightGreen}, {3, 3, cGreen}};
    EXPECT_EQ(oRecorder.GetWrites(), arExpected);
    EXPECT_TRUE(oRobot.StackEmpty());
  }
}

TEST(RobotDFS, CellsTouchingOnlyAtACornerAreNeverEntered) {
  for (const TOrder& oOrder : kWindowOrders) {
    SCOPED_TRACE(oOrder.sName);
    TPixelCellStore oCells = PatternFromAscii({
        "#.#",
        ".#.",
        "#.#",
    });
    TRobotMoveTraceDFS oRobot(oCells);
    // The start is the middle cell; its four side neighbours are empty, so the walk ends where it
    // began and the corners keep their black.
    RunFrom(oRobot, oOrder, {2, 2});
    EXPECT_EQ(oRobot.GetPath(), (std::vector<TGridPos>{{2, 2}})) << AsciiFromCells(oCells);
    EXPECT_EQ(oCells.GetPixelColor(1, 1), cBlack);
  }
}

TEST(RobotDFS, PlusShapeVisitsTheArmsInTheChosenOrder) {
  const TGridPos oC{10, 10};
  const TGridPos oN{10, 9}, oE{11, 10}, oS{10, 11}, oW{9, 10};
  struct TRow {
    TOrder oOrder;
    std::vector<TGridPos> arArms;
  };
  // The first three rows are the window's orders. The other three cover no flag at all and several
  // at once: left-hand beats the rest, and south before east beats west before south.
  const std::vector<TRow> arRows = {
      {kWindowOrders[0], {oW, oN, oE, oS}},
      {kWindowOrders[1], {oN, oE, oW, oS}},
      {kWindowOrders[2], {oN, oS, oW, oE}},
      {{"NoneSet", false, false, false}, {oN, oE, oS, oW}},
      {{"LeftHandWinsOverBoth", true, true, true}, {oW, oN, oE, oS}},
      {{"SouthBeforeEastWinsOverWest", false, true, true}, {oN, oS, oW, oE}},
  };
  for (const TRow& oRow : arRows) {
    SCOPED_TRACE(oRow.oOrder.sName);
    TPixelCellStore oCells = PatternFromAscii({".#.", "###", ".#."}, 9, 9);
    TRobotMoveTraceDFS oRobot(oCells);
    RunFrom(oRobot, oRow.oOrder, oC);

    // Each arm is a dead end, so the robot returns to the centre before trying the next one. That
    // makes 1 + 4 * 2 = 9 entries, the last at index 8, and 1 + 4 = 5 visits to the centre.
    std::vector<TGridPos> arExpected = {oC};
    for (const TGridPos& oArm : oRow.arArms) {
      arExpected.push_back(oArm);
      arExpected.push_back(oC);
    }
    EXPECT_EQ(oRobot.GetPath(), arExpected);
    EXPECT_EQ(oRobot.GetPolyIndex(), 8) << "eight moves";
    EXPECT_EQ(oRobot.GetVisitCount(oC.ix, oC.iy), 5);
    EXPECT_EQ(oCells.GetPixelColor(oC.ix, oC.iy), cDarkGreen);
    EXPECT_EQ(oCells.GetPixelColor(oW.ix, oW.iy), cLightGreen);
  }
}

TEST(RobotDFS, CycleIsWalkedBackTheWayItCame) {
  // The last cell of the square lies next to the start, but the robot returns along the stack.
  TPixelCellStore oCells = PatternFromAscii({"##", "##"});
  TRobotMoveTraceDFS oRobot(oCells);
  RunFrom(oRobot, kWindowOrders[0], {1, 1});
  // At (1, 2) the start is directly north but already entered, so the robot pops (2, 2), (2, 1)
  // and (1, 1). Three moves out and three back give seven entries.
  const std::vector<TGridPos> arExpected = {{1, 1}, {2, 1}, {2, 2}, {1, 2}, {2, 2}, {2, 1}, {1, 1}};
  EXPECT_EQ(oRobot.GetPath(), arExpected);
}

TEST(RobotDFS, StartOnAnEmptyCellIsEnteredLikeAnyOther) {
  struct TRow {
    const char* sName;
    std::vector<std::string> arPattern;
    std::vector<TGridPos> arPath;
    TAlphaColor oStartColor;
  };
  // In the first row the walk returns over the empty start, whose second visit makes it green. In
  // the second row (2, 1) is empty, so (3, 1) cannot be reached and the start keeps the light
  // green of one visit.
  const std::vector<TRow> arRows = {
      {"BesidePatternCells", {".##"}, {{1, 1}, {2, 1}, {3, 1}, {2, 1}, {1, 1}}, cGreen},
      {"Alone", {"..#"}, {{1, 1}}, cLightGreen},
  };
  for (const TRow& oRow : arRows) {
    SCOPED_TRACE(oRow.sName);
    TPixelCellStore oCells = PatternFromAscii(oRow.arPattern);
    TRobotMoveTraceDFS oRobot(oCells);
    RunFrom(oRobot, kWindowOrders[0], {1, 1});
    EXPECT_EQ(oRobot.GetPath(), oRow.arPath);
    EXPECT_EQ(oCells.GetPixelColor(1, 1), oRow.oStartColor);
  }
}

TEST(RobotDFS, FullGridIsCoveredAndLeftOnTheStartCell) {
  // One start well inside the grid and one in its lower left corner.
  for (const TGridPos& oStart : {TGridPos{20, 15}, TGridPos{1, 30}}) {
    for (const TOrder& oOrder : kWindowOrders) {
      SCOPED_TRACE(std::string(oOrder.sName) + " from (" + std::to_string(oStart.ix) + ", " +
                   std::to_string(oStart.iy) + ")");
      TPixelCellStore oCells = FullPattern();
      TRobotMoveTraceDFS oRobot(oCells);
      RunFrom(oRobot, oOrder, oStart);

      int iEntered = 0;
      for (int ix = 1; ix <= 40; ++ix) {
        for (int iy = 1; iy <= 30; ++iy) {
          // Counts cells and not visits, so cells passed several times on the way back still add
          // one.
          iEntered += oRobot.GetVisitCount(ix, iy) > 0 ? 1 : 0;
        }
      }
      EXPECT_EQ(iEntered, 1200) << AsciiFromCells(oCells);
      EXPECT_EQ(oRobot.RobotPos(), oStart);
      // Each of the 1199 cells other than the start is entered once going forward and left once
      // going back: 2 * 1199 = 2398 moves, and with the start 2399 path entries.
      EXPECT_EQ(oRobot.GetPolyIndex(), 2398) << "moves";
      const std::vector<TGridPos> arPath = oRobot.GetPath();
      ASSERT_EQ(arPath.size(), 2399u);
      for (std::size_t i = 1; i < arPath.size(); ++i) {
        // This covers the way back too: a popped cell must be a side neighbour of the one just
        // left.
        ASSERT_NE(TBase::GetSquareRelation(arPath[i - 1], arPath[i]), TBase::NONE)
            << "entry " << i << " is no side step";
      }
      EXPECT_TRUE(oRobot.StackEmpty());
    }
  }
}

TEST(RobotDFS, SamePatternAndStartGiveTheSamePath) {
  const std::vector<std::string> arMaze = {
      "#####.####", "#...#.#..#", "#.###.####", "#.#......#",
      "####.#####", "...#.#...#", "..####.###",
  };
  for (const TOrder& oOrder : kWindowOrders) {
    SCOPED_TRACE(oOrder.sName);
    TPixelCellStore oFirstCells = PatternFromAscii(arMaze, 4, 2);
    // Each run colours its cells, so the second run gets its own fresh copy of the maze.
    TPixelCellStore oSecondCells = PatternFromAscii(arMaze, 4, 2);
    TRobotMoveTraceDFS oFirst(oFirstCells);
    TRobotMoveTraceDFS oSecond(oSecondCells);
    RunFrom(oFirst, oOrder, {8, 5});
    RunFrom(oSecond, oOrder, {8, 5});
    // Requires a walk of some length, as two paths that hardly leave the start would be equal
    // without showing much.
    EXPECT_GT(oFirst.GetPolyIndex(), 40);
    EXPECT_EQ(oFirst.GetPath(), oSecond.GetPath());

    // Cells coloured by the first run still count as pattern cells.
    TRobotMoveTraceDFS oAgain(oFirstCells);
    // Visit counts belong to the planner and not to the cells, so the new planner walks the green
    // cells as unvisited ones.
    RunFrom(oAgain, oOrder, {8, 5});
    EXPECT_EQ(oAgain.GetPath(), oFirst.GetPath());
  }
}

TEST(RobotDFS, RefusedPushStillMovesButEndsTheWalkBack) {
  // Fill the stack with a far cell so the run's own pushes are refused.
  TUniformCells oRow(3, 1, cBlack);
  TRobotMoveTraceDFS oRobot(oRow);
  oRobot.SetOptions(false, true, false);
  oRobot.SetRobotPos({1, 1});
  // The 3 by 1 grid gives a stack of three entries, so the loop ends with the index at 2.
  while (oRobot.StackPush({9, 9})) {
  }
  oRobot.Run();
  // Both moves east are made although their pushes fail. At (3, 1) the pop yields (9, 9), which is
  // no side neighbour, so the direction becomes NONE and the run ends there instead of returning
  // to the start.
  EXPECT_EQ(oRobot.GetPath(), (std::vector<TGridPos>{{1, 1}, {2, 1}, {3, 1}}));
  EXPECT_EQ(oRobot.GetActDir(), TBase::NONE);
  // That single pop takes the index from 2 to 1; the other two far cells stay on the stack.
  EXPECT_EQ(oRobot.GetStackIndex(), 1) << "one far cell popped";
}

}  // namespace

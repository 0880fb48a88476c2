// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "RobotTestCells.h"
#include "uAsciiPattern.h"
#include "uRobotMoveTraceBase.h"

namespace {

using TBase = TRobotMoveTraceBase;

// The framework on its own: a strategy that never moves, so every move in these tests is made
// by the test itself.
class TStandStill : public TRobotMoveTraceBase {
 public:
  using TRobotMoveTraceBase::TRobotMoveTraceBase;
  bool HolesAllowed() const override { return false; }
  bool Step() override { return false; }
};

// A turn is a quarter turn of 90 degrees, so a diagonal code stays diagonal: NORTH_EAST goes
// clockwise to SOUTH_EAST and not to EAST. Two turns the same way must give the opposite code, and
// NONE stays 0 under all three mappings.
TEST(RobotDirections, TurnsAndReversalsMapEachCode) {
  struct TRow {
    int iDir, iOpposite, iClockwise, iCounterClockwise;
  };
  const std::vector<TRow> arRows = {
      {TBase::NONE, 0, 0, 0},
      {TBase::NORTH, TBase::SOUTH, TBase::EAST, TBase::WEST},
      {TBase::NORTH_EAST, TBase::SOUTH_WEST, TBase::SOUTH_EAST, TBase::NORTH_WEST},
      {TBase::EAST, TBase::WEST, TBase::SOUTH, TBase::NORTH},
      {TBase::SOUTH_EAST, TBase::NORTH_WEST, TBase::SOUTH_WEST, TBase::NORTH_EAST},
      {TBase::SOUTH, TBase::NORTH, TBase::WEST, TBase::EAST},
      {TBase::SOUTH_WEST, TBase::NORTH_EAST, TBase::NORTH_WEST, TBase::SOUTH_EAST},
      {TBase::WEST, TBase::EAST, TBase::NORTH, TBase::SOUTH},
      {TBase::NORTH_WEST, TBase::SOUTH_EAST, TBase::NORTH_EAST, TBase::SOUTH_WEST},
  };
  for (const TRow& oRow : arRows) {
    SCOPED_TRACE(oRow.iDir);
    EXPECT_EQ(TBase::GetOppositeDir(oRow.iDir), oRow.iOpposite);
    EXPECT_EQ(TBase::GetClockwiseDir(oRow.iDir), oRow.iClockwise);
    EXPECT_EQ(TBase::GetCounterClockwiseDir(oRow.iDir), oRow.iCounterClockwise);
  }
}

// The relation is read from the first square to the second, and iy grows downwards, so (5, 6) lies
// SOUTH of (5, 5). A diagonal, the same square and a square two steps away all give NONE, which
// lets callers use NONE as "not one side step".
TEST(RobotDirections, SquareRelationNamesOnlySideNeighbours) {
  const TGridPos oFrom{5, 5};
  struct TRow {
    TGridPos oTo;
    int iRelation;
  };
  const std::vector<TRow> arRows = {
      {{5, 6}, TBase::SOUTH}, {{5, 4}, TBase::NORTH}, {{6, 5}, TBase::EAST},
      {{4, 5}, TBase::WEST},  {{6, 6}, TBase::NONE},  {{4, 4}, TBase::NONE},
      {{5, 5}, TBase::NONE},  {{5, 7}, TBase::NONE},  {{3, 5}, TBase::NONE},
  };
  for (const TRow& oRow : arRows) {
    EXPECT_EQ(TBase::GetSquareRelation(oFrom, oRow.oTo), oRow.iRelation)
        << oRow.oTo.ix << "," << oRow.oTo.iy;
  }
}

// The return value tells whether the neighbour is a pattern cell, while the position comes back
// through the last argument in either case.
TEST(RobotDirections, AdjacentSquareFollowsTheCodeAndReportsPatternCells) {
  // The pattern's upper left corner lands on (9, 9), so the square asked about, (10, 10), is the
  // empty middle and its eight neighbours are the rest of the block.
  TPixelCellStore oCells = PatternFromAscii({"#.#", "...", "..#"}, 9, 9);
  TStandStill oRobot(oCells);
  struct TRow {
    int iDir;
    TGridPos oExpected;
    bool lPattern;
  };
  // The code 3 names no direction and is handled like NONE: the position stays (10, 10), which is
  // empty here and so reports false.
  const std::vector<TRow> arRows = {
      {TBase::NORTH, {10, 9}, false},  {TBase::NORTH_EAST, {11, 9}, true},
      {TBase::EAST, {11, 10}, false},  {TBase::SOUTH_EAST, {11, 11}, true},
      {TBase::SOUTH, {10, 11}, false}, {TBase::SOUTH_WEST, {9, 11}, false},
      {TBase::WEST, {9, 10}, false},   {TBase::NORTH_WEST, {9, 9}, true},
      {TBase::NONE, {10, 10}, false},  {3, {10, 10}, false},
  };
  for (const TRow& oRow : arRows) {
    SCOPED_TRACE(oRow.iDir);
    TGridPos oPos;
    EXPECT_EQ(oRobot.GetAdjSquare(10, 10, oRow.iDir, oPos), oRow.lPattern);
    EXPECT_EQ(oPos, oRow.oExpected);
  }
}

// The neighbour's position is neither clamped nor withheld at the edge: from column 40 going east
// the caller gets (41, 10) together with false, so the result has to be checked before the
// position is used as a cell.
TEST(RobotDirections, AdjacentSquarePastTheEdgeIsEmpty) {
  TPixelCellStore oCells = FullPattern();
  TStandStill oRobot(oCells);
  TGridPos oPos;
  EXPECT_FALSE(oRobot.GetAdjSquare(40, 10, TBase::EAST, oPos));
  EXPECT_EQ(oPos, (TGridPos{41, 10}));
  EXPECT_FALSE(oRobot.GetAdjSquare(10, 30, TBase::SOUTH, oPos));
  EXPECT_EQ(oPos, (TGridPos{10, 31}));
}

TEST(RobotDirections, OutsideTheVisibleCellsWhateverTheGridHoldsThere) {
  // A grid that reports a pattern cell everywhere, also beyond its edges.
  TUniformCells oEverywhereBlack(40, 30, cBlack);
  TStandStill oRobot(oEverywhereBlack);
  // One step past each of the four edges. The grid claims a black cell there, so only a check of
  // the range 1..40 by 1..30 can give true.
  for (auto [ix, iy] : {std::pair{0, 5}, {41, 5}, {5, 0}, {5, 31}}) {
    EXPECT_TRUE(oRobot.IsOutSide(ix, iy)) << ix << "," << iy;
  }
  // The four corners are the outermost squares that still count as inside.
  for (auto [ix, iy] : {std::pair{1, 1}, {40, 30}, {1, 30}, {40, 1}}) {
    EXPECT_FALSE(oRobot.IsOutSide(ix, iy)) << ix << "," << iy;
  }

  // Inside, the grid decides: an empty visible cell is outside too.
  TPixelCellStore oCells = PatternFromAscii({"#."});
  // Without an offset the pattern starts at (1, 1), so (2, 1) is the dot: within the range, but
  // empty.
  TStandStill oOnStore(oCells);
  EXPECT_FALSE(oOnStore.IsOutSide(1, 1));
  EXPECT_TRUE(oOnStore.IsOutSide(2, 1));
}

// Visited answers "is this direction closed to the robot", not just "was it there": squares off
// the grid, empty squares and entered squares all give true.
TEST(RobotVisits, VisitedBarsOutsideEmptyAndEnteredCells) {
  TPixelCellStore oCells = PatternFromAscii({"##", "#."});
  oCells.SetPixelColor(0, 1, cBlack);  // a pattern cell in the border column
  TStandStill oRobot(oCells);
  oRobot.SetRobotPos({1, 1});

  EXPECT_TRUE(oRobot.Visited(TBase::NORTH)) << "row 0";
  EXPECT_TRUE(oRobot.Visited(TBase::WEST)) << "border column, although the grid holds a cell";
  EXPECT_FALSE(oRobot.Visited(TBase::EAST));
  EXPECT_FALSE(oRobot.Visited(TBase::SOUTH));

  // The robot now stands on (2, 1): west is the start, which was counted when the robot was placed
  // there, and south is the dot at (2, 2).
  oRobot.RobotMove(TBase::EAST);
  EXPECT_TRUE(oRobot.Visited(TBase::WEST)) << "entered before";
  EXPECT_TRUE(oRobot.Visited(TBase::SOUTH)) << "empty, never entered";
}

// Both queries ask about the squares around the given one; the given square itself need not be a
// pattern cell, as (2, 1) shows.
TEST(RobotVisits, NeighbourQueriesLookAtSideNeighboursOnly) {
  TPixelCellStore oCells = PatternFromAscii({
      "#.#",
      ".#.",
      "..#",
      "..#",
  });
  TStandStill oRobot(oCells);
  EXPECT_FALSE(oRobot.HasNeighbour(2, 2)) << "corners do not count";
  EXPECT_TRUE(oRobot.HasNeighbour(2, 1));
  EXPECT_TRUE(oRobot.HasUnvisitedNeighbour(3, 3));

  // The only side neighbour of (3, 3) is (3, 4). Entering it recolours it but does not remove it
  // from the pattern, so the two queries now differ.
  oRobot.SetRobotPos({3, 4});
  EXPECT_TRUE(oRobot.HasNeighbour(3, 3));
  EXPECT_FALSE(oRobot.HasUnvisitedNeighbour(3, 3));
}

// The limit follows the grid the planner was built on: the 5 by 4 grid gives 20 entries, the last
// at index 19.
TEST(RobotStack, HoldsOneEntryPerGridCell) {
  TPixelCellStore oStore;
  TUniformCells oSmall(5, 4, cWhite);
  for (IPixelCells* pCells : std::vector<IPixelCells*>{&oStore, &oSmall}) {
    TStandStill oRobot(*pCells);
    const int iCapacity = pCells->GetGridWidth() * pCells->GetGridHeight();
    SCOPED_TRACE(iCapacity);
    ASSERT_EQ(oRobot.GetStackCapacity(), iCapacity);

    for (int i = 0; i < iCapacity; ++i) {
      // Each entry differs, so the pops below show which one they return. Most of these positions
      // lie off the grid, as StackPush does not check them.
      ASSERT_TRUE(oRobot.StackPush({i, -i})) << i;
    }
    EXPECT_EQ(oRobot.GetStackIndex(), iCapacity - 1);

    // A push onto the full stack reports false and must leave both the index and the top entry
    // unchanged.
    EXPECT_FALSE(oRobot.StackPush({999, 999}));
    EXPECT_EQ(oRobot.GetStackIndex(), iCapacity - 1);

    TGridPos oTop;
    ASSERT_TRUE(oRobot.StackPop(oTop));
    EXPECT_EQ(oTop, (TGridPos{iCapacity - 1, -(iCapacity - 1)})) << "the refused cell was stored";
    ASSERT_TRUE(oRobot.StackPop(oTop));
    EXPECT_EQ(oTop, (TGridPos{iCapacity - 2, -(iCapacity - 2)}));
  }
}

TEST(RobotStack, PopOnEmptyStackLeavesTheOutValueAlone) {
  TPixelCellStore oCells;
  TStandStill oRobot(oCells);
  TGridPos oPos{7, 8};
  EXPECT_TRUE(oRobot.StackEmpty());
  // A failed pop writes nothing, so a caller that ignores the result goes on with its old
  // position.
  EXPECT_FALSE(oRobot.StackPop(oPos));
  EXPECT_EQ(oPos, (TGridPos{7, 8}));

  ASSERT_TRUE(oRobot.StackPush({1, 2}));
  ASSERT_TRUE(oRobot.StackPop(oPos));
  EXPECT_FALSE(oRobot.StackPop(oPos));
  EXPECT_EQ(oPos, (TGridPos{1, 2}));
  // The index points at the top entry, hence -1 when there is none.
  EXPECT_EQ(oRobot.GetStackIndex(), -1);
}

// The planner stands on (1, 1) from the start, but that is no entry: the visit count is 0, the
// path is empty and no cell is written until SetRobotPos is called.
TEST(RobotPath, NewPlannerHasRecordedAndColouredNothing) {
  TPixelCellStore oCells = FullPattern();
  TRecordingCells oRecorder(oCells);
  TStandStill oRobot(oRecorder);
  EXPECT_EQ(oRobot.RobotPos(), (TGridPos{1, 1}));
  EXPECT_EQ(oRobot.GetPolyIndex(), -1);
  EXPECT_TRUE(oRobot.GetPath().empty());
  EXPECT_EQ(oRobot.GetPathCapacity(), 1000);
  EXPECT_EQ(oRobot.GetVisitCount(1, 1), 0);
  EXPECT_EQ(oRobot.GetActDir(), TBase::NONE);
  EXPECT_TRUE(oRecorder.GetWrites().empty());
}

TEST(RobotPath, GrowsByOneThousandEntriesKeepingTheirOrder) {
  TPixelCellStore oCells = FullPattern();
  TStandStill oRobot(oCells);
  // 1001 distinct cells, column by column.
  std::vector<TGridPos> arEntered;
  // Counting down a column of 30 and then moving right: i = 29 gives (1, 30), i = 30 gives (2, 1)
  // and i = 1000 gives (34, 11).
  for (int i = 0; i < 1001; ++i) {
    arEntered.push_back({1 + i / 30, 1 + i % 30});
  }

  for (int i = 0; i < 1000; ++i) {
    // SetRobotPos takes any square, not just a neighbour of the last one; from (1, 30) to (2, 1)
    // is no side step.
    oRobot.SetRobotPos(arEntered[static_cast<std::size_t>(i)]);
  }
  EXPECT_EQ(oRobot.GetPathCapacity(), 1000);
  // Entry 1001 is the first that does not fit, so the capacity grows here and not when entry 1000
  // fills it.
  oRobot.SetRobotPos(arEntered.back());
  EXPECT_EQ(oRobot.GetPathCapacity(), 2000);

  EXPECT_EQ(oRobot.GetPolyIndex(), 1000);
  EXPECT_EQ(oRobot.GetPath(), arEntered);
  EXPECT_EQ(oRobot.GetSquareAtPos(0), arEntered.front());
  EXPECT_EQ(oRobot.GetSquareAtPos(1000), arEntered.back());
  // The bound is the number of recorded entries, not the capacity of 2000.
  EXPECT_THROW(oRobot.GetSquareAtPos(1001), std::out_of_range);
  EXPECT_THROW(oRobot.GetSquareAtPos(-1), std::out_of_range);
}

// The colour follows the cell's visit count: light green at 1, green at 2, dark green from 3 on.
TEST(RobotPath, EachEntryDarkensTheCellUntilDarkGreen) {
  TPixelCellStore oCells = PatternFromAscii({"##"});
  TRecordingCells oRecorder(oCells);
  TStandStill oRobot(oRecorder);
  oRobot.SetRobotPos({1, 1});
  // Placing the robot and six moves make seven entries, four on (1, 1) and three on (2, 1). The
  // fourth visit writes dark green again, so there is one write per entry even when the colour no
  // longer changes.
  for (int iDir : {TBase::EAST, TBase::WEST, TBase::EAST, TBase::WEST, TBase::EAST, TBase::WEST}) {
    oRobot.RobotMove(iDir);
  }

  const std::vector<TColorWrite> arExpected = {
      {1, 1, cLightGreen}, {2, 1, cLightGreen}, {1, 1, cGreen},     {2, 1, cGreen},
      {1, 1, cDarkGreen},  {2, 1, cDarkGreen},  {1, 1, cDarkGreen},
  };
  EXPECT_EQ(oRecorder.GetWrites(), arExpected);
  EXPECT_EQ(oRobot.GetVisitCount(1, 1), 4);
  EXPECT_EQ(oRobot.GetVisitCount(2, 1), 3);
  EXPECT_EQ(oRobot.GetPath().size(), 7u);
}

TEST(RobotPath, StartOnAnEmptyCellIsCountedAndColoured) {
  TPixelCellStore oCells;
  TStandStill oRobot(oCells);
  // Placing the robot does not ask for a pattern cell: the empty square gets its path entry, its
  // count and its colour like any other.
  oRobot.SetRobotPos({5, 5});
  EXPECT_EQ(oRobot.RobotPos(), (TGridPos{5, 5}));
  EXPECT_EQ(oRobot.GetPath(), (std::vector<TGridPos>{{5, 5}}));
  EXPECT_EQ(oRobot.GetVisitCount(5, 5), 1);
  EXPECT_EQ(oCells.GetPixelColor(5, 5), cLightGreen);
}

TEST(RobotPath, ColouringAnUnvisitedCellWritesNothing) {
  TPixelCellStore oCells = PatternFromAscii({"#"});
  TRecordingCells oRecorder(oCells);
  TStandStill oRobot(oRecorder);
  // With a visit count of 0 there is no colour to give, so the cell is not written at all, not
  // even with its own colour.
  oRobot.SetRobotPosColor(1, 1);
  EXPECT_TRUE(oRecorder.GetWrites().empty());
  EXPECT_EQ(oCells.GetPixelColor(1, 1), cBlack);
}

}  // namespace

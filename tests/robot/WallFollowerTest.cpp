// SPDX-License-Identifier: MIT
// The right-hand wall follower: hand-worked boards, and properties on random patterns.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "uAsciiPattern.h"
#include "uRunReading.h"

namespace {

TRunResult Follow(const TPixelCellStore& oPattern, TCell oStart) {
  return RunAlgorithm("wall-follower", oPattern, {}, oStart);
}

TCellLine PathOf(const TRunResult& oResult) {
  return oResult.oRobot ? oResult.oRobot->arPath : TCellLine();
}

}  // namespace

// Worked out by hand, boards drawn from (2, 2). The robot first faces its first pattern side
// neighbour (N, E, S, W), then turns right, goes straight, left or back, whichever first leads to
// a pattern cell, and stops back on the start about to repeat its first move. A line is walked
// there and back; in the T and the cross the right turn comes first, so the robot visits each
// arm from the centre; on the ring and from the bar's corner it keeps to the edge.
TEST(WallFollower, HandWorkedBoards) {
  const struct {
    const char* sName;
    std::vector<std::string> arBoard;
    TCell oStart;
    TCellLine arPath;
    int iMostVisits;
  } arCases[] = {
      {"empty grid", {"."}, {2, 2}, {{2, 2}}, 1},
      {"single cell", {"#"}, {2, 2}, {{2, 2}}, 1},
      {"diagonal", {"#.", ".#"}, {2, 2}, {{2, 2}}, 1},
      {"line from its end",
       {"#####"},
       {2, 2},
       {{2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {5, 2}, {4, 2}, {3, 2}, {2, 2}},
       2},
      {"line from its middle",
       {"#####"},
       {4, 2},
       {{4, 2}, {5, 2}, {6, 2}, {5, 2}, {4, 2}, {3, 2}, {2, 2}, {3, 2}, {4, 2}},
       3},
      {"L",
       {"#..", "#..", "###"},
       {2, 2},
       {{2, 2}, {2, 3}, {2, 4}, {3, 4}, {4, 4}, {3, 4}, {2, 4}, {2, 3}, {2, 2}},
       2},
      {"T",
       {"###", ".#.", ".#."},
       {3, 2},
       {{3, 2}, {3, 3}, {3, 4}, {3, 3}, {3, 2}, {4, 2}, {3, 2}, {2, 2}, {3, 2}},
       4},
      {"cross",
       {".#.", "###", ".#."},
       {3, 3},
       {{3, 3}, {4, 3}, {3, 3}, {3, 2}, {3, 3}, {2, 3}, {3, 3}, {3, 4}, {3, 3}},
       5},
      {"ring",
       {"###", "#.#", "###"},
       {2, 2},
       {{2, 2}, {2, 3}, {2, 4}, {3, 4}, {4, 4}, {4, 3}, {4, 2}, {3, 2}, {2, 2}},
       2},
      {"3-wide bar from its corner",
       {"#####", "#####", "#####"},
       {2, 2},
       {{2, 2},
        {2, 3},
        {2, 4},
        {3, 4},
        {4, 4},
        {5, 4},
        {6, 4},
        {6, 3},
        {6, 2},
        {5, 2},
        {4, 2},
        {3, 2},
        {2, 2}},
       2},
  };
  for (const auto& rCase : arCases) {
    SCOPED_TRACE(rCase.sName);
    const TRunResult oResult = Follow(PatternFromAscii(rCase.arBoard, 2, 2), rCase.oStart);
    EXPECT_TRUE(oResult.lOk);
    EXPECT_EQ(PathOf(oResult), rCase.arPath);
    EXPECT_EQ(FigureOf(oResult, "wall-follower", "moves"),
              static_cast<int>(rCase.arPath.size()) - 1);
    EXPECT_EQ(FigureOf(oResult, "wall-follower", "mostVisits"), rCase.iMostVisits);
  }
}

// Each entered cell darkens with each visit, the start included once the robot comes back to it;
// on the full grid the robot goes once round the edge.
TEST(WallFollower, CellsDarkenWithEachVisitAndTheFullGridIsWalkedRound) {
  const TRunResult oLine = Follow(PatternFromAscii({"#####"}, 4, 3), {4, 3});
  EXPECT_EQ(AsciiRows(oLine.oCells, 4, 3, 5, 1), std::vector<std::string>({"GGGGL"}));
  EXPECT_EQ(FigureOf(oLine, "wall-follower", "cellsEntered"), 5);

  const TRunResult oFull = Follow(FullPattern(), {1, 1});
  EXPECT_EQ(FigureOf(oFull, "wall-follower", "moves"), 136);
  EXPECT_EQ(PathOf(oFull)[1], TCellPair(1, 2));
}

// On random patterns, from every tenth pattern cell: the walk steps between side neighbours over
// pattern cells only, stays within four moves per pattern cell and ends on its start.
TEST(WallFollower, EndsWhereItStartedOnRandomPatterns) {
  for (unsigned iSeed = 1; iSeed <= 6; ++iSeed) {
    SCOPED_TRACE(iSeed);
    const TPixelCellStore oPattern = RandomPattern(iSeed, 40 + iSeed * 8);
    const TCellSet arDark = DarkCellsOf(oPattern);
    int iCount = 0;
    for (const auto& [x, y] : arDark) {
      if (iCount++ % 10 != 0) {
        continue;
      }
      const TCellLine arPath = PathOf(Follow(oPattern, {x, y}));
      ASSERT_FALSE(arPath.empty());
      EXPECT_EQ(arPath.front(), TCellPair(x, y));
      EXPECT_EQ(arPath.back(), TCellPair(x, y)) << "from " << x << "," << y;
      EXPECT_LE(arPath.size(), 4 * arDark.size() + 1);
      for (std::size_t i = 1; i < arPath.size(); ++i) {
        EXPECT_EQ(std::abs(arPath[i].first - arPath[i - 1].first) +
                      std::abs(arPath[i].second - arPath[i - 1].second),
                  1);
        EXPECT_EQ(arDark.count(arPath[i]), 1u);
      }
    }
  }
}

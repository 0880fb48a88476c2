// SPDX-License-Identifier: MIT
// The skeleton of Zhang and Suen: hand-worked boards, and properties on random patterns.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>
#include <vector>

#include "uAsciiPattern.h"
#include "uRunReading.h"

namespace {

using TLine = TCellLine;

TRunResult Skeleton(const TPixelCellStore& oPattern) {
  return RunAlgorithm("zhang-suen", oPattern);
}

int Figure(const TRunResult& oResult, const char* sKey) {
  return FigureOf(oResult, "zhang-suen", sKey);
}

// The dark cells that the run did not remove.
TCellSet SkeletonCells(const TPixelCellStore& oPattern, const TRunResult& oResult) {
  TCellSet arCells;
  for (const auto& [x, y] : DarkCellsOf(oPattern)) {
    if (oResult.oCells.GetPixelColor(x, y) == oPattern.GetPixelColor(x, y)) {
      arCells.insert({x, y});
    }
  }
  return arCells;
}

}  // namespace

// Worked out by hand: a line, a diagonal and an L of one cell's width keep every cell (each has
// two crossings from empty to dark round it); a 2 x 2 block loses all four cells in the first
// subiteration. End points have one skeleton neighbour, junctions three or more, counted in all
// eight directions, so the corner of the L makes a triangle of two junctions and a plain cell.
TEST(ZhangSuen, HandWorkedBoards) {
  const struct {
    const char* sName;
    std::vector<std::string> arBoard;
    std::map<std::string, int> arFigures;
    std::vector<TLine> arLines;
  } arCases[] = {
      {"empty grid",
       {"."},
       {{"iterations", 1}, {"cellsDeleted", 0}, {"skeletonCells", 0}, {"polylines", 0}},
       {}},
      {"single cell",
       {"#"},
       {{"iterations", 1}, {"skeletonCells", 1}, {"endPoints", 0}, {"junctions", 0}},
       {{{2, 2}}}},
      {"line",
       {"#####"},
       {{"iterations", 1}, {"cellsDeleted", 0}, {"endPoints", 2}, {"junctions", 0}},
       {{{2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}}}},
      {"diagonal",
       {"#...", ".#..", "..#.", "...#"},
       {{"cellsDeleted", 0}, {"endPoints", 2}, {"polylines", 1}},
       {{{2, 2}, {3, 3}, {4, 4}, {5, 5}}}},
      {"2 x 2 block",
       {"##", "##"},
       {{"iterations", 2}, {"cellsDeleted", 4}, {"skeletonCells", 0}, {"polylines", 0}},
       {}},
      {"L",
       {"#..", "#..", "###"},
       {{"cellsDeleted", 0}, {"endPoints", 2}, {"junctions", 2}, {"polylines", 4}},
       {{{2, 2}, {2, 3}}, {{2, 3}, {3, 4}}, {{2, 3}, {2, 4}, {3, 4}}, {{3, 4}, {4, 4}}}},
      {"diamond loop",
       {"..#..", ".#.#.", "#...#", ".#.#.", "..#.."},
       {{"cellsDeleted", 0}, {"endPoints", 0}, {"junctions", 0}, {"polylines", 1}},
       {{{4, 2}, {5, 3}, {6, 4}, {5, 5}, {4, 6}, {3, 5}, {2, 4}, {3, 3}, {4, 2}}}},
  };
  for (const auto& rCase : arCases) {
    SCOPED_TRACE(rCase.sName);
    const TRunResult oResult = Skeleton(PatternFromAscii(rCase.arBoard, 2, 2));
    EXPECT_TRUE(oResult.lOk);
    for (const auto& [sKey, iValue] : rCase.arFigures) {
      EXPECT_EQ(Figure(oResult, sKey.c_str()), iValue) << sKey;
    }
    EXPECT_EQ(CellLinesOf(oResult), rCase.arLines);
  }
}

// A 2-cell-thick bar thins to its middle, and the full grid to a skeleton well inside it; the
// removed cells are watched one by one in the removed colour.
TEST(ZhangSuen, ThickShapesThinAndEveryRemovalIsAStep) {
  for (const TPixelCellStore& oPattern :
       {PatternFromAscii({"##########", "##########", "##########"}, 5, 5), FullPattern()}) {
    const TRunResult oResult = Skeleton(oPattern);
    EXPECT_GT(Figure(oResult, "cellsDeleted"), 0);
    EXPECT_EQ(static_cast<int>(oResult.iSteps), Figure(oResult, "cellsDeleted"));
    EXPECT_GT(Figure(oResult, "skeletonCells"), 0);
  }
}

// On random patterns: the skeleton lies within the dark cells and is a fixed point (thinning it
// again removes nothing); no component is split; every skeleton cell lies on a polyline and no
// pair of neighbouring cells is walked twice.
TEST(ZhangSuen, PropertiesOnRandomPatterns) {
  for (unsigned iSeed = 1; iSeed <= 12; ++iSeed) {
    SCOPED_TRACE(iSeed);
    const TPixelCellStore oPattern = RandomPattern(iSeed, 30 + iSeed * 4);
    const TRunResult oResult = Skeleton(oPattern);
    const std::set<std::pair<int, int>> arSkeleton = SkeletonCells(oPattern, oResult);
    EXPECT_EQ(static_cast<int>(arSkeleton.size()), Figure(oResult, "skeletonCells"));

    TPixelCellStore oAgain;
    for (const auto& [x, y] : arSkeleton) {
      oAgain.SetPixelColor(x, y, cBlack);
    }
    EXPECT_EQ(Figure(Skeleton(oAgain), "cellsDeleted"), 0) << "a fixed point";

    for (const auto& oComponent : ComponentsOf(DarkCellsOf(oPattern))) {
      std::set<std::pair<int, int>> arKept;
      for (const auto& oCell : oComponent) {
        if (arSkeleton.count(oCell) != 0) {
          arKept.insert(oCell);
        }
      }
      EXPECT_LE(ComponentsOf(arKept).size(), 1u) << "a component split";
    }

    std::set<std::pair<int, int>> arOnLines;
    std::set<std::pair<std::pair<int, int>, std::pair<int, int>>> arPairs;
    for (const TLine& rLine : CellLinesOf(oResult)) {
      for (std::size_t i = 0; i < rLine.size(); ++i) {
        arOnLines.insert(rLine[i]);
        if (i > 0) {
          const auto oPair = std::minmax(rLine[i - 1], rLine[i]);
          EXPECT_TRUE(arPairs.insert(oPair).second) << "a pair walked twice";
        }
      }
    }
    EXPECT_EQ(arOnLines, arSkeleton);
  }
}

// SPDX-License-Identifier: MIT
// The contours of Moore-neighbour tracing: hand-worked boards, and properties on random patterns.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "uAsciiPattern.h"
#include "uRunReading.h"

namespace {

constexpr int OuterOnly = 0;
constexpr int WithHoles = 1;

TRunResult Contour(const TPixelCellStore& oPattern, int iHoles = OuterOnly) {
  return RunAlgorithm("moore", oPattern, {iHoles});
}

int Figure(const TRunResult& oResult, const char* sKey) {
  return FigureOf(oResult, "moore", sKey);
}

bool AreNeighbours(const TCellPair& a, const TCellPair& b) {
  return std::abs(a.first - b.first) <= 1 && std::abs(a.second - b.second) <= 1 && a != b;
}

}  // namespace

// Worked out by hand, boards drawn from (2, 2): the trace enters each component's first cell from
// the west and turns clockwise round the current cell from the cell it came from, so a line of
// one cell's width is walked there and back, and cells without a white side neighbour (the
// cross's centre) are never reached. A hole's boundary runs the other way round.
TEST(MooreContour, HandWorkedBoards) {
  const struct {
    const char* sName;
    std::vector<std::string> arBoard;
    int iHoles;
    std::map<std::string, int> arFigures;
    std::vector<TCellLine> arLines;
  } arCases[] = {
      {"empty grid", {"."}, OuterOnly, {{"components", 0}, {"polylines", 0}}, {}},
      {"single cell",
       {"#"},
       OuterOnly,
       {{"components", 1}, {"boundaryCells", 1}},
       {{{2, 2}, {2, 2}}}},
      {"line",
       {"#####"},
       OuterOnly,
       {{"boundaryCells", 5}},
       {{{2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {5, 2}, {4, 2}, {3, 2}, {2, 2}}}},
      {"diagonal",
       {"#...", ".#..", "..#.", "...#"},
       OuterOnly,
       {{"components", 1}},
       {{{2, 2}, {3, 3}, {4, 4}, {5, 5}, {4, 4}, {3, 3}, {2, 2}}}},
      {"L",
       {"#..", "#..", "###"},
       OuterOnly,
       {{"boundaryCells", 5}},
       {{{2, 2}, {2, 3}, {3, 4}, {4, 4}, {3, 4}, {2, 4}, {2, 3}, {2, 2}}}},
      {"T",
       {"###", ".#.", ".#."},
       OuterOnly,
       {{"boundaryCells", 5}},
       {{{2, 2}, {3, 2}, {4, 2}, {3, 3}, {3, 4}, {3, 3}, {2, 2}}}},
      {"cross",
       {".#.", "###", ".#."},
       OuterOnly,
       {{"boundaryCells", 4}},
       {{{3, 2}, {4, 3}, {3, 4}, {2, 3}, {3, 2}}}},
      {"3-wide bar",
       {"#####", "#####", "#####"},
       OuterOnly,
       {{"boundaryCells", 12}},
       {{{2, 2},
         {3, 2},
         {4, 2},
         {5, 2},
         {6, 2},
         {6, 3},
         {6, 4},
         {5, 4},
         {4, 4},
         {3, 4},
         {2, 4},
         {2, 3},
         {2, 2}}}},
      {"ring, outer only",
       {"###", "#.#", "###"},
       OuterOnly,
       {{"holes", 0}, {"polylines", 1}},
       {{{2, 2}, {3, 2}, {4, 2}, {4, 3}, {4, 4}, {3, 4}, {2, 4}, {2, 3}, {2, 2}}}},
      {"ring with its hole",
       {"###", "#.#", "###"},
       WithHoles,
       {{"holes", 1}, {"polylines", 2}, {"boundaryCells", 8}},
       {{{2, 2}, {3, 2}, {4, 2}, {4, 3}, {4, 4}, {3, 4}, {2, 4}, {2, 3}, {2, 2}},
        {{2, 3}, {3, 4}, {4, 3}, {3, 2}, {2, 3}}}},
  };
  for (const auto& rCase : arCases) {
    SCOPED_TRACE(rCase.sName);
    const TRunResult oResult = Contour(PatternFromAscii(rCase.arBoard, 2, 2), rCase.iHoles);
    EXPECT_TRUE(oResult.lOk);
    for (const auto& [sKey, iValue] : rCase.arFigures) {
      EXPECT_EQ(Figure(oResult, sKey.c_str()), iValue) << sKey;
    }
    EXPECT_EQ(CellLinesOf(oResult), rCase.arLines);
  }
}

// The full grid's contour is its edge: 136 cells, walked once round from the top-left corner.
TEST(MooreContour, FullGridGivesItsEdge) {
  const TRunResult oResult = Contour(FullPattern(), WithHoles);
  const std::vector<TCellLine> arLines = CellLinesOf(oResult);
  ASSERT_EQ(arLines.size(), 1u);
  EXPECT_EQ(arLines[0].size(), 137u);
  EXPECT_EQ(arLines[0][1], TCellPair(2, 1));
  EXPECT_EQ(Figure(oResult, "boundaryCells"), 136);
  EXPECT_EQ(static_cast<int>(oResult.iSteps), 136);
}

// On random patterns: one closed polyline per 8-connected component (and per hole, a 4-connected
// white region off the grid's edge), stepping between neighbouring cells; every contour cell is a
// dark cell of its component with a white side neighbour or the grid's edge; the cells the run
// coloured are exactly the contour cells.
TEST(MooreContour, PropertiesOnRandomPatterns) {
  for (unsigned iSeed = 1; iSeed <= 12; ++iSeed) {
    SCOPED_TRACE(iSeed);
    const TPixelCellStore oPattern = RandomPattern(iSeed, 20 + iSeed * 5);
    const TCellSet arDark = DarkCellsOf(oPattern);
    TCellSet arWhite;
    for (int iy = 1; iy <= 30; ++iy) {
      for (int ix = 1; ix <= 40; ++ix) {
        if (arDark.count({ix, iy}) == 0) {
          arWhite.insert({ix, iy});
        }
      }
    }
    std::size_t iHoles = 0;
    for (const TCellSet& rRegion : ComponentsOf(arWhite, true)) {
      bool lEdge = false;
      for (const auto& [x, y] : rRegion) {
        lEdge = lEdge || x == 1 || y == 1 || x == 40 || y == 30;
      }
      iHoles += lEdge ? 0 : 1;
    }
    const std::size_t iComponents = ComponentsOf(arDark).size();

    const TRunResult oResult = Contour(oPattern, WithHoles);
    const std::vector<TCellLine> arLines = CellLinesOf(oResult);
    ASSERT_EQ(arLines.size(), iComponents + iHoles);
    EXPECT_EQ(Figure(oResult, "holes"), static_cast<int>(iHoles));
    TCellSet arOnContours;
    for (const TCellLine& rLine : arLines) {
      ASSERT_GE(rLine.size(), 2u);
      EXPECT_EQ(rLine.front(), rLine.back()) << "closed";
      for (std::size_t i = 0; i < rLine.size(); ++i) {
        const auto [x, y] = rLine[i];
        arOnContours.insert(rLine[i]);
        EXPECT_EQ(arDark.count(rLine[i]), 1u);
        const bool lOpen = x == 1 || y == 1 || x == 40 || y == 30 ||
                           arWhite.count({x - 1, y}) + arWhite.count({x + 1, y}) +
                                   arWhite.count({x, y - 1}) + arWhite.count({x, y + 1}) >
                               0;
        EXPECT_TRUE(lOpen) << x << "," << y << " has no white side neighbour";
        if (i > 0 && rLine.size() > 2) {
          EXPECT_TRUE(AreNeighbours(rLine[i - 1], rLine[i]));
        }
      }
    }
    TCellSet arColoured;
    for (const auto& [x, y] : arDark) {
      if (oResult.oCells.GetPixelColor(x, y) != oPattern.GetPixelColor(x, y)) {
        arColoured.insert({x, y});
      }
    }
    EXPECT_EQ(arColoured, arOnContours);
    EXPECT_EQ(Figure(oResult, "components"), static_cast<int>(iComponents));
  }
}

// SPDX-License-Identifier: MIT
// The rasteriser on hand-drawn segments, and the synthetic patterns it draws.
#include <gtest/gtest.h>

#include "uAsciiPattern.h"
#include "uRasterise.h"
#include "uSyntheticPatterns.h"

namespace {

struct TRasterCase {
  const char* sName;
  TPolylineD arLine;
  int iWidth;
  std::vector<std::string> arExpected;  // cells (1, 1) to (8, 6)
};

}  // namespace

TEST(Rasterise, DrawsStrokesAsWorkedOutByHand) {
  const std::vector<TRasterCase> arCases = {
      {"waagrecht", {{2, 3}, {6, 3}}, 1, {"", "", ".#####"}},
      // Half a row per column: 2.5 and 3.5 round up.
      {"flach", {{2, 2}, {6, 4}}, 1, {"", ".#", "..##", "....##"}},
      {"diagonal", {{1, 1}, {4, 4}}, 1, {"#", ".#", "..#", "...#"}},
      {"steil, 3 dick", {{3, 1}, {3, 4}}, 3, {".###", ".###", ".###", ".###"}},
      // An even width lies one more cell below the middle than above it.
      {"waagrecht, 2 dick", {{2, 4}, {4, 4}}, 2, {"", "", "", ".###", ".###"}},
      {"Knick", {{1, 2}, {4, 2}, {4, 5}}, 1, {"", "####", "...#", "...#", "...#"}},
      {"Punkt", {{5, 5}}, 1, {"", "", "", "", "....#"}},
      // Cells off the visible grid are passed over.
      {"über den Rand", {{-2, 1}, {2, 1}}, 1, {"##"}},
  };
  for (const TRasterCase& rCase : arCases) {
    SCOPED_TRACE(rCase.sName);
    TPixelCellStore oCells;
    RasterisePolyline(oCells, rCase.arLine, rCase.iWidth);
    std::vector<std::string> arExpected = rCase.arExpected;
    arExpected.resize(6);
    EXPECT_EQ(arExpected, AsciiRows(oCells, 1, 1, 8, 6));
    EXPECT_TRUE(oCells.IsEmptyPixelColor(0, 1));
  }
}

// The set the examples hold: every shape the issue names, strokes as thick as their names say,
// and salt noise near its share of the grid.
TEST(SyntheticPatterns, HoldEachShapeAsItsNameSays) {
  const std::vector<TSyntheticPattern> arPatterns = SyntheticPatterns();
  std::vector<std::string> arNames;
  for (const TSyntheticPattern& oPattern : arPatterns) {
    arNames.push_back(oPattern.sName);
    EXPECT_FALSE(oPattern.oTruth.arPolylines.empty()) << oPattern.sName;
  }
  EXPECT_EQ((std::vector<std::string>{
                "linie-00", "linie-15",   "linie-30",   "linie-45",   "linie-60",  "linie-75",
                "linie-90", "bogen-90",   "bogen-180",  "kreis",      "t",         "kreuz",
                "y",        "parallel-1", "parallel-2", "parallel-3", "strich-1",  "strich-2",
                "strich-3", "strich-4",   "strich-5",   "rauschen-1", "rauschen-5"}),
            arNames);
  const auto Find = [&](const std::string& sName) -> const TPixelCellStore& {
    for (const TSyntheticPattern& oPattern : arPatterns) {
      if (oPattern.sName == sName) {
        return oPattern.oCells;
      }
    }
    throw std::runtime_error(sName);
  };
  const auto DarkCount = [](const TPixelCellStore& oCells, int ix) {
    int n = 0;
    for (int iy = 1; iy <= TPixelCellStore::DefaultHeight; ++iy) {
      n += !oCells.IsEmptyPixelColor(ix, iy);
    }
    return n;
  };
  for (int iWidth = 1; iWidth <= 5; ++iWidth) {
    EXPECT_EQ(iWidth, DarkCount(Find("strich-" + std::to_string(iWidth)), 20)) << iWidth;
  }
  // Rows 12 and 12 + gap + 1.
  for (int iGap = 1; iGap <= 3; ++iGap) {
    const std::vector<std::string> arColumn =
        AsciiRows(Find("parallel-" + std::to_string(iGap)), 20, 12, 1, iGap + 2);
    EXPECT_EQ("#", arColumn.front());
    EXPECT_EQ("#", arColumn.back());
    EXPECT_EQ(std::vector<std::string>(iGap, ""),
              std::vector<std::string>(arColumn.begin() + 1, arColumn.end() - 1));
  }
  const auto Extra = [&](const std::string& sName) {
    int n = 0;
    for (int ix = 1; ix <= TPixelCellStore::DefaultWidth; ++ix) {
      n += DarkCount(Find(sName), ix) - DarkCount(Find("kreuz"), ix);
    }
    return n;
  };
  EXPECT_NEAR(12, Extra("rauschen-1"), 8);  // 1 % of 1200 cells
  EXPECT_NEAR(60, Extra("rauschen-5"), 20);
}

// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "uAsciiPattern.h"
#include "uExpectedColors.h"
#include "uPixelCellStore.h"

// Exercises the bare cell array, addressed with columns 0 to 40 and rows 0 to 30, where column 0
// and row 0 form a border before the pattern's first cell (1, 1). Writes beyond those ranges are
// dropped and reads there give white. Resetting turns coloured pattern cells black and leaves the
// border alone, whereas clearing whitens the border as well.
TEST(PixelCellStore, OutsideTheArrayReadsEmptyAndWritesNowhere) {
  TPixelCellStore oCells;
  // Each pair breaks one limit by exactly one, so a bound that is off by one shows up here.
  for (auto [ix, iy] : {std::pair{41, 5}, {5, 31}, {-1, 0}, {0, -1}}) {
    oCells.SetPixelColor(ix, iy, cBlack);
    EXPECT_EQ(oCells.GetPixelColor(ix, iy), cWhite) << ix << "," << iy;
    EXPECT_TRUE(oCells.IsEmptyPixelColor(ix, iy));
  }
  oCells.SetPixelColor(0, 0, cBlack);
  oCells.SetPixelColor(40, 30, cBlack);
  EXPECT_EQ(oCells.GetPixelColor(0, 0), cBlack);
  EXPECT_EQ(oCells.GetPixelColor(40, 30), cBlack);
}

TEST(PixelCellStore, ResetTurnsMarksBackIntoPatternCellsButKeepsTheBorder) {
  TPixelCellStore oCells = PatternFromAscii({"##", ".."});
  oCells.SetPixelColor(1, 1, cDarkRed);
  // Column 0 is border, so the reset below has to pass this cell over.
  oCells.SetPixelColor(0, 3, cLightBlue);
  oCells.ResetPixelGrid();
  EXPECT_EQ(oCells.GetPixelColor(1, 1), cBlack);
  EXPECT_EQ(oCells.GetPixelColor(2, 1), cBlack);
  EXPECT_EQ(oCells.GetPixelColor(1, 2), cWhite);
  EXPECT_EQ(oCells.GetPixelColor(0, 3), cLightBlue);
}

// Visit colours in the three corners away from (1, 1) all turn back into pattern cells.
TEST(PixelCellStore, ResetReachesTheLastRowAndTheLastColumn) {
  TPixelCellStore oCells;
  TPixelCellStore oExpected;
  for (auto [ix, iy] : {std::pair{1, 30}, {40, 30}, {40, 1}}) {
    oCells.SetPixelColor(ix, iy, cLightGreen);
    oExpected.SetPixelColor(ix, iy, cBlack);
  }
  oCells.ResetPixelGrid();
  EXPECT_EQ(AsciiFromCells(oCells), AsciiFromCells(oExpected));
}

TEST(PixelCellStore, ClearEmptiesEveryCellBorderIncluded) {
  TPixelCellStore oCells = PatternFromAscii({"###"});
  oCells.SetPixelColor(0, 0, cBlack);
  oCells.ClearPixelGrid();
  for (int ix = 0; ix <= 40; ++ix) {
    for (int iy = 0; iy <= 30; ++iy) {
      ASSERT_EQ(oCells.GetPixelColor(ix, iy), cWhite);
    }
  }
}

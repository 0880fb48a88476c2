#include <gtest/gtest.h>

#include "uAsciiPattern.h"
#include "uPixelCellStore.h"

TEST(PixelCellStore, OutsideTheArrayReadsEmptyAndWritesNowhere) {
  TPixelCellStore oCells;
  for (auto [ix, iy] : {std::pair{41, 5}, {5, 31}, {-1, 0}, {0, -1}}) {
    oCells.SetPixelColor(ix, iy, TAlphaColors::Black);
    EXPECT_EQ(oCells.GetPixelColor(ix, iy), TAlphaColors::White) << ix << "," << iy;
    EXPECT_TRUE(oCells.IsEmptyPixelColor(ix, iy));
  }
  oCells.SetPixelColor(0, 0, TAlphaColors::Black);
  oCells.SetPixelColor(40, 30, TAlphaColors::Black);
  EXPECT_EQ(oCells.GetPixelColor(0, 0), TAlphaColors::Black);
  EXPECT_EQ(oCells.GetPixelColor(40, 30), TAlphaColors::Black);
}

TEST(PixelCellStore, ResetTurnsMarksBackIntoPatternCellsButKeepsTheBorder) {
  TPixelCellStore oCells = PatternFromAscii({"##", ".."});
  oCells.SetPixelColor(1, 1, 0xFF8B0000);
  oCells.SetPixelColor(0, 3, 0xFFADD8E6);
  oCells.ResetPixelGrid();
  EXPECT_EQ(oCells.GetPixelColor(1, 1), TAlphaColors::Black);
  EXPECT_EQ(oCells.GetPixelColor(2, 1), TAlphaColors::Black);
  EXPECT_EQ(oCells.GetPixelColor(1, 2), TAlphaColors::White);
  EXPECT_EQ(oCells.GetPixelColor(0, 3), 0xFFADD8E6u);
}

TEST(PixelCellStore, ClearEmptiesEveryCellBorderIncluded) {
  TPixelCellStore oCells = PatternFromAscii({"###"});
  oCells.SetPixelColor(0, 0, TAlphaColors::Black);
  oCells.ClearPixelGrid();
  for (int ix = 0; ix <= 40; ++ix) {
    for (int iy = 0; iy <= 30; ++iy) {
      ASSERT_EQ(oCells.GetPixelColor(ix, iy), TAlphaColors::White);
    }
  }
}

// SPDX-License-Identifier: MIT
#include "uExamplePatterns.h"

#include <algorithm>

namespace {

constexpr TAlphaColor Cell = TAlphaColors::Black;
constexpr int W = TPixelCellStore::DefaultWidth;
constexpr int H = TPixelCellStore::DefaultHeight;

// Sets every cell of columns ix1..ix2 and rows iy1..iy2 (inclusive, in any order).
void Fill(TPixelCellStore& oCells, int ix1, int iy1, int ix2, int iy2) {
  for (int ix = std::min(ix1, ix2); ix <= std::max(ix1, ix2); ++ix) {
    for (int iy = std::min(iy1, iy2); iy <= std::max(iy1, iy2); ++iy) {
      oCells.SetPixelColor(ix, iy, Cell);
    }
  }
}

// iCount cells from (ix, iy) on, each iDx, iDy further: a 45-degree stroke for steps of +-1.
void Steps(TPixelCellStore& oCells, int ix, int iy, int iDx, int iDy, int iCount) {
  for (int i = 0; i < iCount; ++i) {
    oCells.SetPixelColor(ix + i * iDx, iy + i * iDy, Cell);
  }
}

TPixelCellStore Cross() {
  TPixelCellStore o;
  Fill(o, 8, 15, 32, 15);
  Fill(o, 20, 4, 20, 26);
  return o;
}

TPixelCellStore TJunction() {
  TPixelCellStore o;
  Fill(o, 6, 6, 34, 6);
  Fill(o, 20, 6, 20, 26);
  return o;
}

TPixelCellStore RectangleOutline() {
  TPixelCellStore o;
  Fill(o, 8, 6, 32, 6);
  Fill(o, 8, 24, 32, 24);
  Fill(o, 8, 6, 8, 24);
  Fill(o, 32, 6, 32, 24);
  return o;
}

// Steps three cells wide and three cells high, from the top left down to the right.
TPixelCellStore Staircase() {
  TPixelCellStore o;
  for (int iStep = 0; iStep < 8; ++iStep) {
    const int ix = 4 + 4 * iStep;
    const int iy = 3 + 3 * iStep;
    Fill(o, ix, iy, ix + 4, iy);
    Fill(o, ix + 4, iy, ix + 4, iy + 3);
  }
  return o;
}

TPixelCellStore V() {
  TPixelCellStore o;
  Steps(o, 6, 6, 1, 1, 15);
  Steps(o, 20, 20, 1, -1, 15);
  return o;
}

// A straight stroke that turns by 45 degrees.
TPixelCellStore Bend45() {
  TPixelCellStore o;
  Fill(o, 4, 20, 20, 20);
  Steps(o, 21, 19, 1, -1, 12);
  return o;
}

// A horizontal and a vertical stroke, each iThickness cells thick.
TPixelCellStore Lines(int iThickness) {
  TPixelCellStore o;
  Fill(o, 4, 6, 36, 6 + iThickness - 1);
  Fill(o, 20, 12, 20 + iThickness - 1, 27);
  return o;
}

TPixelCellStore Dots() {
  TPixelCellStore o;
  for (int ix = 4; ix <= W - 2; ix += 6) {
    for (int iy = 3; iy <= H - 2; iy += 5) {
      o.SetPixelColor(ix, iy, Cell);
    }
  }
  return o;
}

// Strokes along all four edges of the grid, some reaching its corners.
TPixelCellStore Border() {
  TPixelCellStore o;
  Fill(o, 1, 1, W, 1);
  Fill(o, W, 1, W, H);
  Fill(o, 1, 10, 1, 20);
  Fill(o, 10, H, 25, H);
  return o;
}

// A square spiral, one cell wide with one empty cell between its turns, walked inwards from the
// top left.
TPixelCellStore Spiral() {
  TPixelCellStore o;
  int ix = 4;
  int iy = 3;
  o.SetPixelColor(ix, iy, Cell);
  auto Walk = [&](int iDx, int iDy, int iLength) {
    for (int i = 0; i < iLength; ++i) {
      ix += iDx;
      iy += iDy;
      o.SetPixelColor(ix, iy, Cell);
    }
  };
  Walk(1, 0, 32);
  Walk(0, 1, 24);
  Walk(-1, 0, 32);
  for (int iVertical = 22, iHorizontal = 30; iVertical > 0 && iHorizontal > 0;
       iVertical -= 4, iHorizontal -= 4) {
    Walk(0, -1, iVertical);
    Walk(1, 0, iHorizontal);
    Walk(0, 1, iVertical - 2);
    Walk(-1, 0, iHorizontal - 2);
  }
  return o;
}

TPixelCellStore FullGrid() {
  TPixelCellStore o;
  Fill(o, 1, 1, W, H);
  return o;
}

}  // namespace

std::vector<TExamplePattern> ExamplePatterns() {
  return {
      {QStringLiteral("kreuz.bin"), Cross()},
      {QStringLiteral("t-kreuzung.bin"), TJunction()},
      {QStringLiteral("rechteck.bin"), RectangleOutline()},
      {QStringLiteral("treppe.bin"), Staircase()},
      {QStringLiteral("v.bin"), V()},
      {QStringLiteral("knick-45-grad.bin"), Bend45()},
      {QStringLiteral("linie-1-zelle.bin"), Lines(1)},
      {QStringLiteral("linie-2-zellen.bin"), Lines(2)},
      {QStringLiteral("linie-3-zellen.bin"), Lines(3)},
      {QStringLiteral("punkte.bin"), Dots()},
      {QStringLiteral("rand.bin"), Border()},
      {QStringLiteral("spirale.bin"), Spiral()},
      {QStringLiteral("volles-raster.bin"), FullGrid()},
  };
}

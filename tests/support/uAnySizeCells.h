// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "uPixelCellStore.h"
#include "uPixelCells.h"

// Cells of any size for the tests: the program's own store, which holds any size up to
// TPixelCellStore::MaxSide a side, border included, every cell white at first.
using TAnySizeCells = TPixelCellStore;

// A pattern the tests draw on the visible cells of any size, with its name for the messages.
struct TAnySizePattern {
  std::string sName;
  std::function<void(IPixelCells&)> fnDraw;
  // Drawn on the large square too; the rest only on the smaller sizes, where a reference that
  // rescans the grid stays quick.
  bool lOnLargeSquare = false;
  // Thick far from the edges: a thinning rescanning the whole grid needs as many passes as half
  // the thickness.
  bool lThick = false;
};

// The visible cells whose fnDark(ix, iy) is true become oColor.
inline void PaintWhere(IPixelCells& oCells, const std::function<bool(int, int)>& fnDark,
                       TAlphaColor oColor = TAlphaColors::Black) {
  for (int iy = 1; iy <= oCells.GetGridHeight(); ++iy) {
    for (int ix = 1; ix <= oCells.GetGridWidth(); ++ix) {
      if (fnDark(ix, iy)) {
        oCells.SetPixelColor(ix, iy, oColor);
      }
    }
  }
}

// Each visible cell dark with iPercent % chance, reproducibly for iSeed; with lGreys the dark
// cells take one of four greys, some close and some far apart in red, else all black.
inline void PaintRandom(IPixelCells& oCells, unsigned iSeed, unsigned iPercent,
                        bool lGreys = false) {
  static constexpr TAlphaColor arGreys[] = {0xFF000000, 0xFF030303, 0xFF0A0A0A, 0xFF7F7F7F};
  std::mt19937 oRandom(iSeed);
  for (int iy = 1; iy <= oCells.GetGridHeight(); ++iy) {
    for (int ix = 1; ix <= oCells.GetGridWidth(); ++ix) {
      if (oRandom() % 100 < iPercent) {
        oCells.SetPixelColor(ix, iy, lGreys ? arGreys[oRandom() % 4] : TAlphaColors::Black);
      }
    }
  }
}

// The shapes where an algorithm working at any size goes wrong first: the full grid, strokes
// along and across the grid's edges, one-cell lines from edge to edge, thick blobs cut by the
// edge, and random patterns thin and dense.
inline std::vector<TAnySizePattern> AnySizePatterns(unsigned iSeed) {
  return {
      {"full grid", [](IPixelCells& c) { PaintWhere(c, [](int, int) { return true; }); }, true,
       true},
      {"edge frame three cells thick, a cross of one-cell lines",
       [](IPixelCells& c) {
         const int w = c.GetGridWidth();
         const int h = c.GetGridHeight();
         PaintWhere(c, [w, h](int x, int y) {
           return x <= 3 || y <= 3 || x > w - 3 || y > h - 3 || x == (w + 1) / 2 ||
                  y == (h + 1) / 2;
         });
       },
       true, false},
      {"one-cell diagonals and dashed edge lines",
       [](IPixelCells& c) {
         const int w = c.GetGridWidth();
         const int h = c.GetGridHeight();
         PaintWhere(c, [w, h](int x, int y) {
           return x == y || x + y == w + 1 || (y == 1 && x % 3 != 0) || (x == w && y % 4 != 1) ||
                  (y == h && x % 5 < 3);
         });
       },
       true, false},
      {"thick discs cut by the edges",
       [](IPixelCells& c) {
         const int w = c.GetGridWidth();
         const int h = c.GetGridHeight();
         const int r = 2 + (w < h ? w : h) / 5;
         PaintWhere(c, [w, h, r](int x, int y) {
           const auto Near = [r](int dx, int dy) { return dx * dx + dy * dy <= r * r; };
           return Near(x - 1, y - h / 3) || Near(x - w, y - h) || Near(x - w / 2, y - h / 2) ||
                  Near(x - 2 * w / 3, y);
         });
       },
       false, true},
      {"random 15 %", [iSeed](IPixelCells& c) { PaintRandom(c, iSeed, 15); }},
      {"random 55 %", [iSeed](IPixelCells& c) { PaintRandom(c, iSeed + 1, 55); }, true, false},
      {"random 85 %", [iSeed](IPixelCells& c) { PaintRandom(c, iSeed + 2, 85); }},
  };
}

// The sizes every algorithm is held to: a single cell, a column, a row, an odd rectangle wider
// than a 64-bit word, and the large square.
struct TAnySize {
  int iWidth;
  int iHeight;
  bool IsLargeSquare() const { return iWidth >= 1024 && iHeight >= 1024; }
};
inline constexpr TAnySize cAnySizes[] = {{1, 1}, {1, 57}, {57, 1}, {257, 131}, {1024, 1024}};

// Calls fnCase(oSize, oPattern, oCells) for every size and every pattern drawn at that size, on
// fresh cells holding the pattern. lThickOnLargeSquare: the thick patterns on the large square
// as well.
template <typename TCaseFn>
void ForEachAnySizeCase(unsigned iSeed, bool lThickOnLargeSquare, TCaseFn fnCase) {
  for (const TAnySize& oSize : cAnySizes) {
    for (const TAnySizePattern& oPattern : AnySizePatterns(iSeed)) {
      if (oSize.IsLargeSquare() &&
          (!oPattern.lOnLargeSquare || (oPattern.lThick && !lThickOnLargeSquare))) {
        continue;
      }
      TAnySizeCells oCells(oSize.iWidth, oSize.iHeight);
      oPattern.fnDraw(oCells);
      fnCase(oSize, oPattern, oCells);
    }
  }
}

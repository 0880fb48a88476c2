// SPDX-License-Identifier: MIT
#include "uBenchCells.h"

#include <random>

// Supplies the cell patterns that the benchmarks run on. The two fill functions write through the
// IPixelCells interface, so they serve any cell store, and they start at index 1, leaving column 0
// and row 0 as they were. StoreFull and StoreDense each fill a store on their first call and
// return the same constant object afterwards.
TBenchCells::TBenchCells(int iWidth, int iHeight)
    : m_iWidth(iWidth),
      m_iHeight(iHeight),
      m_arCells(static_cast<std::size_t>(iWidth + 1) * static_cast<std::size_t>(iHeight + 1),
                TAlphaColors::White) {}

void FillFullPattern(IPixelCells& oCells) {
  for (int ix = 1; ix <= oCells.GetGridWidth(); ++ix) {
    for (int iy = 1; iy <= oCells.GetGridHeight(); ++iy) {
      oCells.SetPixelColor(ix, iy, TAlphaColors::Black);
    }
  }
}

void FillRandomPattern(IPixelCells& oCells, unsigned iSeed, unsigned iPercent, bool lGreys) {
  static constexpr TAlphaColor arGreys[] = {0xFF000000, 0xFF030303, 0xFF0A0A0A, 0xFF7F7F7F};
  std::mt19937 oGen(iSeed);
  for (int ix = 1; ix <= oCells.GetGridWidth(); ++ix) {
    for (int iy = 1; iy <= oCells.GetGridHeight(); ++iy) {
      if (oGen() % 100 < iPercent) {
        // The grey costs a second draw, so one seed places its dark cells differently with and
        // without lGreys.
        oCells.SetPixelColor(ix, iy, lGreys ? arGreys[oGen() % 4] : TAlphaColors::Black);
      }
    }
  }
}

const TPixelCellStore& StoreFull() {
  static const TPixelCellStore oCells = [] {
    TPixelCellStore oFull;
    FillFullPattern(oFull);
    return oFull;
  }();
  return oCells;
}

const TPixelCellStore& StoreDense() {
  static const TPixelCellStore oCells = [] {
    TPixelCellStore oDense;
    FillRandomPattern(oDense, cBenchDenseSeed, cBenchDensePercent, false);
    return oDense;
  }();
  return oCells;
}

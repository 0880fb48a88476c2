// SPDX-License-Identifier: MIT
#include "uPixelCellStore.h"

TPixelCellStore::TPixelCellStore() {
  ClearPixelGrid();
}

TAlphaColor TPixelCellStore::GetPixelColor(int ix, int iy) const {
  return IsInArray(ix, iy) ? m_arCells[ix][iy] : TAlphaColors::White;
}

void TPixelCellStore::SetPixelColor(int ix, int iy, TAlphaColor oColor) {
  if (IsInArray(ix, iy)) {
    m_arCells[ix][iy] = oColor;
  }
}

void TPixelCellStore::ClearPixelGrid() {
  for (ArrayOfColor& arColumn : m_arCells) {
    arColumn.fill(TAlphaColors::White);
  }
}

void TPixelCellStore::ResetPixelGrid() {
  for (int ix = 1; ix <= GridWidth; ++ix) {
    for (int iy = 1; iy <= GridHeight; ++iy) {
      // Every colour but white becomes black, black included: written as a choice rather than a
      // test, which a random pattern would mispredict at every other cell.
      TAlphaColor& oColor = m_arCells[ix][iy];
      oColor = oColor == TAlphaColors::White ? TAlphaColors::White : TAlphaColors::Black;
    }
  }
}

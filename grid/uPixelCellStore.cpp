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
      TAlphaColor& oColor = m_arCells[ix][iy];
      if (oColor != TAlphaColors::Black && oColor != TAlphaColors::White) {
        oColor = TAlphaColors::Black;
      }
    }
  }
}

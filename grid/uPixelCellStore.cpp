// SPDX-License-Identifier: MIT
#include "uPixelCellStore.h"

#include <algorithm>

TPixelCellStore::TPixelCellStore(int iWidth, int iHeight) {
  Reset(iWidth, iHeight);
}

void TPixelCellStore::Reset(int iWidth, int iHeight) {
  m_iWidth = std::clamp(iWidth, 1, MaxSide);
  m_iHeight = std::clamp(iHeight, 1, MaxSide);
  m_arCells.assign((static_cast<std::size_t>(m_iWidth) + 1) * (m_iHeight + 1u),
                   TAlphaColors::White);
}

void TPixelCellStore::ClearPixelGrid() {
  std::fill(m_arCells.begin(), m_arCells.end(), TAlphaColors::White);
}

void TPixelCellStore::ResetPixelGrid() {
  for (int iy = 1; iy <= m_iHeight; ++iy) {
    TAlphaColor* pRow = Row(iy);
    for (int ix = 1; ix <= m_iWidth; ++ix) {
      // Every colour but white becomes black, black included: written as a choice rather than a
      // test, which a random pattern would mispredict at every other cell.
      TAlphaColor& oColor = pRow[ix];
      oColor = oColor == TAlphaColors::White ? TAlphaColors::White : TAlphaColors::Black;
    }
  }
}

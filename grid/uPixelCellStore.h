// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <vector>

#include "uPixelCells.h"

// The cell colours of a pixel pattern of W x H visible cells: columns 0..W and rows 0..H, where
// column 0 and row 0 are a border that exists, is cleared, saved and loaded, but is never edited
// by the mouse. The cells lie row by row in one block, 4 bytes a cell: (W + 1) (H + 1) colours,
// 268 MB for the largest pattern of 8192 x 8192.
class TPixelCellStore final : public IPixelCells {
 public:
  // The size of a new pattern, of the window's grid and of a text board.
  static constexpr int DefaultWidth = 40;
  static constexpr int DefaultHeight = 30;
  // The largest width and height a pattern may have.
  static constexpr int MaxSide = 8192;

  TPixelCellStore() : TPixelCellStore(DefaultWidth, DefaultHeight) {}
  // Every cell of a pattern of iWidth x iHeight visible cells empty; each side is held to
  // 1..MaxSide.
  TPixelCellStore(int iWidth, int iHeight);

  // Whether iWidth x iHeight is a size a pattern may have.
  static bool IsValidSize(int iWidth, int iHeight) {
    return iWidth >= 1 && iHeight >= 1 && iWidth <= MaxSide && iHeight <= MaxSide;
  }

  int GetGridWidth() const override { return m_iWidth; }
  int GetGridHeight() const override { return m_iHeight; }
  TAlphaColor GetPixelColor(int ix, int iy) const override {
    return IsInArray(ix, iy) ? m_arCells[Index(ix, iy)] : TAlphaColors::White;
  }
  void SetPixelColor(int ix, int iy, TAlphaColor oColor) override {
    if (IsInArray(ix, iy)) {
      m_arCells[Index(ix, iy)] = oColor;
    }
  }

  // Every cell, border included, becomes empty; the size stays.
  void ClearPixelGrid();
  // Every visible cell holding a mark of an algorithm run (neither black nor white) becomes a
  // pattern cell again; the border is left as it is.
  void ResetPixelGrid();
  // A pattern of iWidth x iHeight (held to 1..MaxSide), every cell empty.
  void Reset(int iWidth, int iHeight);

  // The W + 1 colours of row iy (0..H), column 0 first; the rows follow each other in memory.
  const TAlphaColor* Row(int iy) const { return m_arCells.data() + Index(0, iy); }
  TAlphaColor* Row(int iy) { return m_arCells.data() + Index(0, iy); }

  bool IsInArray(int ix, int iy) const {
    return static_cast<unsigned>(ix) <= static_cast<unsigned>(m_iWidth) &&
           static_cast<unsigned>(iy) <= static_cast<unsigned>(m_iHeight);
  }

  // Same size and every cell, border included, of the same colour.
  bool operator==(const TPixelCellStore& oOther) const {
    return m_iWidth == oOther.m_iWidth && m_iHeight == oOther.m_iHeight &&
           m_arCells == oOther.m_arCells;
  }
  bool operator!=(const TPixelCellStore& oOther) const { return !(*this == oOther); }

 private:
  std::size_t Index(int ix, int iy) const {
    return static_cast<std::size_t>(iy) * (static_cast<std::size_t>(m_iWidth) + 1) +
           static_cast<std::size_t>(ix);
  }

  int m_iWidth = 0;
  int m_iHeight = 0;
  std::vector<TAlphaColor> m_arCells;  // row by row, (m_iWidth + 1) (m_iHeight + 1)
};

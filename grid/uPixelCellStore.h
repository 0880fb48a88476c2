// SPDX-License-Identifier: MIT
#pragma once

#include <array>

#include "uPixelCells.h"

// The 41 x 31 cell colours of the pixel pattern: columns 0..40 and rows 0..30, where column 0 and
// row 0 are a border that exists, is cleared, saved and loaded, but is never edited by the mouse.
class TPixelCellStore : public IPixelCells {
 public:
  static constexpr int GridWidth = 40;
  static constexpr int GridHeight = 30;

  using ArrayOfColor = std::array<TAlphaColor, GridHeight + 1>;
  using ArrayOfArrayOfColor = std::array<ArrayOfColor, GridWidth + 1>;  // [column][row]

  TPixelCellStore();  // every cell empty

  int GetGridWidth() const override { return GridWidth; }
  int GetGridHeight() const override { return GridHeight; }
  TAlphaColor GetPixelColor(int ix, int iy) const override;
  void SetPixelColor(int ix, int iy, TAlphaColor oColor) override;

  // Every cell, border included, becomes empty.
  void ClearPixelGrid();
  // Every visible cell holding a mark of an algorithm run (neither black nor white) becomes a
  // pattern cell again; the border is left as it is.
  void ResetPixelGrid();

  const ArrayOfArrayOfColor& GetCells() const { return m_arCells; }
  void SetCells(const ArrayOfArrayOfColor& arCells) { m_arCells = arCells; }

  static bool IsInArray(int ix, int iy) {
    return ix >= 0 && ix <= GridWidth && iy >= 0 && iy <= GridHeight;
  }

 private:
  ArrayOfArrayOfColor m_arCells;
};

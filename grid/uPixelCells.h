// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>

// A 32-bit colour: alpha in the top byte, then red, green and blue (0xFF8B0000 is opaque dark red).
using TAlphaColor = std::uint32_t;

namespace TAlphaColors {
constexpr TAlphaColor Null = 0x00000000;
constexpr TAlphaColor White = 0xFFFFFFFF;  // an empty cell
constexpr TAlphaColor Black = 0xFF000000;  // a pattern cell
}  // namespace TAlphaColors

inline constexpr int RedOf(TAlphaColor oColor) {
  return static_cast<int>((oColor >> 16) & 0xFFu);
}

// One colour change of a cell, as a run made it.
struct TCellChange {
  int ix = 0;
  int iy = 0;
  TAlphaColor oFrom = 0;
  TAlphaColor oTo = 0;
};

// Told of each colour change a run makes, before the cells get it: a watcher of the run then
// knows the change before the cells show it.
class IStepListener {
 public:
  virtual ~IStepListener() = default;
  // Change number k (0-based) of the run, just made.
  virtual void StepRecorded(std::size_t k, const TCellChange& oChange) = 0;
};

// The cell operations through which every algorithm sees the pixel pattern. The window's grid
// implements them, and so does a plain cell store, so the algorithms run without a window.
//
// Cells are addressed by column ix and row iy, rows growing downwards. The visible cells are
// 1..GetGridWidth() x 1..GetGridHeight(); column 0 and row 0 exist as a border.
class IPixelCells {
 public:
  virtual ~IPixelCells() = default;

  virtual int GetGridWidth() const = 0;
  virtual int GetGridHeight() const = 0;

  // The cell's colour; White for any position outside the cell array.
  virtual TAlphaColor GetPixelColor(int ix, int iy) const = 0;

  // Stores the colour when (ix, iy) lies in the cell array, else stores nothing.
  virtual void SetPixelColor(int ix, int iy, TAlphaColor oColor) = 0;

  // A position outside the cell array counts as empty.
  bool IsEmptyPixelColor(int ix, int iy) const {
    return GetPixelColor(ix, iy) == TAlphaColors::White;
  }
};

// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

#include "uPixelCellStore.h"
#include "uPixelCells.h"
#include "uRecordingCells.h"

// Cells of any size for the benchmarks: columns 0..width and rows 0..height like the window's
// store, white outside. Row after row in one block, so that restoring a pattern is one copy.
class TBenchCells : public IPixelCells {
 public:
  TBenchCells(int iWidth, int iHeight);

  int GetGridWidth() const override { return m_iWidth; }
  int GetGridHeight() const override { return m_iHeight; }
  TAlphaColor GetPixelColor(int ix, int iy) const override {
    return IsInArray(ix, iy) ? m_arCells[Pos(ix, iy)] : TAlphaColors::White;
  }
  void SetPixelColor(int ix, int iy, TAlphaColor oColor) override {
    if (IsInArray(ix, iy)) {
      m_arCells[Pos(ix, iy)] = oColor;
    }
  }

  const std::vector<TAlphaColor>& GetCells() const { return m_arCells; }
  void SetCells(const std::vector<TAlphaColor>& arCells) { m_arCells = arCells; }

 private:
  bool IsInArray(int ix, int iy) const {
    return ix >= 0 && ix <= m_iWidth && iy >= 0 && iy <= m_iHeight;
  }
  std::size_t Pos(int ix, int iy) const {
    return static_cast<std::size_t>(iy) * static_cast<std::size_t>(m_iWidth + 1) +
           static_cast<std::size_t>(ix);
  }

  int m_iWidth;
  int m_iHeight;
  std::vector<TAlphaColor> m_arCells;
};

// Patterns on the visible cells 1..width x 1..height; border column and row stay white.
// Every visible cell black.
void FillFullPattern(IPixelCells& oCells);
// Each visible cell dark with iPercent % chance, reproducibly for iSeed (column by column, as the
// earlier line-trace benchmark drew its dense pattern). With lGreys the dark cells take one of
// four greys, some close and some far apart in red, so that grey jumps end some polylines; else
// all black.
void FillRandomPattern(IPixelCells& oCells, unsigned iSeed, unsigned iPercent, bool lGreys);

// The dense random pattern of the algorithm benchmarks: this seed and chance, all black.
constexpr unsigned cBenchDenseSeed = 20240611u;
constexpr unsigned cBenchDensePercent = 60;

// The window's 40 x 30 grid with every visible cell black, and with the dense random pattern;
// made once.
const TPixelCellStore& StoreFull();
const TPixelCellStore& StoreDense();

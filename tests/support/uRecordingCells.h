// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <ostream>
#include <utility>
#include <vector>

#include "uPixelCellStore.h"

// One colour write as an algorithm issued it.
struct TColorWrite {
  int ix;
  int iy;
  TAlphaColor oColor;

  friend bool operator==(const TColorWrite& rA, const TColorWrite& rB) {
    return rA.ix == rB.ix && rA.iy == rB.iy && rA.oColor == rB.oColor;
  }
};

// "(x,y 0xAARRGGBB)", for failure messages.
std::ostream& operator<<(std::ostream& os, const TColorWrite& rWrite);

// The writes of one colour along row iy, from column ixFirst to ixLast.
std::vector<TColorWrite> RowWrites(int iy, int ixFirst, int ixLast, TAlphaColor oColor);

// Passes everything on to a set of cells and keeps a log of the colour writes, so a test can see
// the order in which cells were coloured, not only the final picture.
class TRecordingCells : public IPixelCells {
 public:
  // Records the writes to oInner, which must outlive the recorder: a named store is wrapped.
  explicit TRecordingCells(IPixelCells& oInner) : m_oInner(oInner) {}
  // Records the writes to cells of its own that start as oStart: a temporary store is taken over.
  explicit TRecordingCells(TPixelCellStore&& oStart)
      : m_oOwn(std::move(oStart)), m_oInner(*m_oOwn) {}

  TRecordingCells(const TRecordingCells&) = delete;
  TRecordingCells& operator=(const TRecordingCells&) = delete;

  int GetGridWidth() const override { return m_oInner.GetGridWidth(); }
  int GetGridHeight() const override { return m_oInner.GetGridHeight(); }
  TAlphaColor GetPixelColor(int ix, int iy) const override {
    return m_oInner.GetPixelColor(ix, iy);
  }
  void SetPixelColor(int ix, int iy, TAlphaColor oColor) override {
    m_arWrites.push_back({ix, iy, oColor});
    m_oInner.SetPixelColor(ix, iy, oColor);
  }

  const std::vector<TColorWrite>& GetWrites() const { return m_arWrites; }
  void ClearWrites() { m_arWrites.clear(); }

 private:
  std::optional<TPixelCellStore> m_oOwn;
  IPixelCells& m_oInner;
  std::vector<TColorWrite> m_arWrites;
};

#pragma once

#include <ostream>
#include <vector>

#include "uAsciiPattern.h"
#include "uPixelCellStore.h"
#include "uRobotMoveTraceBase.h"

// Readable cells in failure messages.
inline void PrintTo(const TGridPos& rPos, std::ostream* pOut) {
  *pOut << "(" << rPos.ix << ", " << rPos.iy << ")";
}

// One colour write as the planner issued it.
struct TColorWrite {
  int ix;
  int iy;
  TAlphaColor oColor;

  friend bool operator==(const TColorWrite& rA, const TColorWrite& rB) {
    return rA.ix == rB.ix && rA.iy == rB.iy && rA.oColor == rB.oColor;
  }
  friend void PrintTo(const TColorWrite& rWrite, std::ostream* pOut) {
    *pOut << "(" << rWrite.ix << ", " << rWrite.iy << ") <- 0x" << std::hex << rWrite.oColor
          << std::dec;
  }
};

// Passes everything on to the wrapped cells and keeps a log of the colour writes, so a test can
// see the order in which cells were coloured, not only the final picture.
class TRecordingCells : public IPixelCells {
 public:
  explicit TRecordingCells(IPixelCells& oInner) : m_oInner(oInner) {}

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

 private:
  IPixelCells& m_oInner;
  std::vector<TColorWrite> m_arWrites;
};

// A grid of any size that reports one colour for every position, inside or outside, and ignores
// writes. Shows what the planner derives from the grid's size and what it decides without
// asking the grid at all.
class TUniformCells : public IPixelCells {
 public:
  TUniformCells(int iWidth, int iHeight, TAlphaColor oColor)
      : m_iWidth(iWidth), m_iHeight(iHeight), m_oColor(oColor) {}

  int GetGridWidth() const override { return m_iWidth; }
  int GetGridHeight() const override { return m_iHeight; }
  TAlphaColor GetPixelColor(int, int) const override { return m_oColor; }
  void SetPixelColor(int, int, TAlphaColor) override {}

 private:
  int m_iWidth;
  int m_iHeight;
  TAlphaColor m_oColor;
};

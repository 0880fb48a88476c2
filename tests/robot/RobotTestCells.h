// SPDX-License-Identifier: MIT
#pragma once

#include <ostream>

#include "uAsciiPattern.h"
#include "uExpectedColors.h"
#include "uPixelCellStore.h"
#include "uRecordingCells.h"
#include "uRobotMoveTraceBase.h"

// Readable cells in failure messages.
inline void PrintTo(const TGridPos& rPos, std::ostream* pOut) {
  *pOut << "(" << rPos.ix << ", " << rPos.iy << ")";
}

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

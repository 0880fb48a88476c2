// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

#include "uPixelCells.h"

// The depth-first robot written for speed alone: the yardstick of the product planner. It makes
// the same moves, keeps the same path and visit counts and writes the same colours in the same
// order, but reads every cell once up front and walks on flat arrays with a frame, so a move is a
// table look-up. Its arrays are kept from run to run.
class TLeanRobot {
 public:
  // The orders of the product's options: left hand, N E W S, N S W E, N E S W.
  enum class TOrder { LeftHand, WestBeforeSouth, SouthBeforeEast, Plain };

  // One whole run on oCells from the visible cell (iStartX, iStartY): enter the start, then move
  // until no forward move and no way back is left. Returns the number of path entries.
  int Run(IPixelCells& oCells, int iStartX, int iStartY, TOrder enOrder);

  int GetPathLength() const { return static_cast<int>(m_arPath.size()); }
  // Column and row of path entry i.
  int PathX(int i) const { return m_arPath[i] % m_iStride; }
  int PathY(int i) const { return m_arPath[i] / m_iStride; }
  // Visit count of a cell of columns 0..width and rows 0..height.
  int VisitCount(int ix, int iy) const { return m_arCount[iy * m_iStride + ix]; }

 private:
  void Enter(IPixelCells& oCells, int p, int ix, int iy);

  int m_iStride = 0;                   // width + 2: columns 0..width + 1
  std::vector<std::uint8_t> m_arOpen;  // 1: a visible pattern cell not entered yet
  std::vector<std::uint8_t> m_arCount;
  std::vector<std::int32_t> m_arStack;
  std::vector<std::int32_t> m_arPath;  // cell numbers iy * stride + ix
};

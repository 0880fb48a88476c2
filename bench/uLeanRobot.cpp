// SPDX-License-Identifier: MIT
#include "uLeanRobot.h"

#include <array>

namespace {

// Walks depth first over the cells that are not empty and colours each entered cell by its visit
// count. Run first copies the grid into open flags, then repeatedly steps to an open neighbour,
// pushing the cell it leaves, or pops one step back when no neighbour is open. Forward and
// backward steps both end in Enter, which keeps path, count, open flag and colour in step. Open
// flags only ever get cleared, so the walk ends once the stack is empty.
constexpr TAlphaColor cVisitColor1 = 0xFF90EE90;
constexpr TAlphaColor cVisitColor2 = 0xFF008000;
constexpr TAlphaColor cVisitColor3 = 0xFF006400;

// Directions 0..3 are north, east, south, west.
constexpr std::array<int, 4> cDx = {0, 1, 0, -1};
constexpr std::array<int, 4> cDy = {-1, 0, 1, 0};

}  // namespace

void TLeanRobot::Enter(IPixelCells& oCells, int p, int ix, int iy) {
  m_arPath.push_back(p);
  // The count stops at 255, since a wrap of the byte to 0 would bring back the first-visit colour.
  const int iCount = m_arCount[p] < 255 ? ++m_arCount[p] : 255;
  m_arOpen[p] = 0;
  oCells.SetPixelColor(ix, iy,
                       iCount == 1   ? cVisitColor1
                       : iCount == 2 ? cVisitColor2
                                     : cVisitColor3);
}

int TLeanRobot::Run(IPixelCells& oCells, int iStartX, int iStartY, TOrder enOrder) {
  const int iWidth = oCells.GetGridWidth();
  const int iHeight = oCells.GetGridHeight();
  m_iStride = iWidth + 2;
  const std::size_t iCells = static_cast<std::size_t>(m_iStride) * (iHeight + 2);
  // The frame cells stay 0 for good, so a look at a neighbour of an edge cell needs no bounds
  // test.
  m_arOpen.assign(iCells, 0);
  m_arCount.assign(iCells, 0);
  m_arStack.clear();
  m_arStack.reserve(static_cast<std::size_t>(iWidth) * iHeight);
  m_arPath.clear();
  m_arPath.reserve(2 * static_cast<std::size_t>(iWidth) * iHeight + 1);
  for (int iy = 1; iy <= iHeight; ++iy) {
    for (int ix = 1; ix <= iWidth; ++ix) {
      m_arOpen[iy * m_iStride + ix] = oCells.IsEmptyPixelColor(ix, iy) ? 0 : 1;
    }
  }
  const std::array<int, 4> arOffset = {-m_iStride, 1, m_iStride, -1};

  static constexpr std::array<std::array<int, 4>, 4> cFixedOrders = {{
      {0, 0, 0, 0},  // left hand: relative to the heading
      {0, 1, 3, 2},
      {0, 2, 3, 1},
      {0, 1, 2, 3},
  }};
  const std::array<int, 4>& arFixed = cFixedOrders[static_cast<int>(enOrder)];
  const bool lLeftHand = enOrder == TOrder::LeftHand;

  int p = iStartY * m_iStride + iStartX;
  int ix = iStartX;
  int iy = iStartY;
  int iHeading = 0;
  Enter(oCells, p, ix, iy);
  for (;;) {
    bool lMoved = false;
    // Heading east (1) gives d = 0, 1, 2, 3 for the left hand: north, east, south, west.
    for (int t = 0; t < 4; ++t) {
      // Left hand: left, straight on, right, back.
      const int d = lLeftHand ? (iHeading + 3 + t) & 3 : arFixed[t];
      const int n = p + arOffset[d];
      if (m_arOpen[n] != 0) {
        m_arStack.push_back(p);
        p = n;
        ix += cDx[d];
        iy += cDy[d];
        iHeading = d;
        Enter(oCells, p, ix, iy);
        lMoved = true;
        break;
      }
    }
    if (lMoved) {
      continue;
    }
    if (m_arStack.empty()) {
      break;
    }
    const int iBack = m_arStack.back();
    m_arStack.pop_back();
    const int iDiff = iBack - p;
    // The popped cell is a direct neighbour, so the index difference alone gives the direction.
    // The heading must follow the step back, because the next left-hand search turns from it.
    iHeading = iDiff == -m_iStride ? 0 : iDiff == 1 ? 1 : iDiff == m_iStride ? 2 : 3;
    p = iBack;
    ix += cDx[iHeading];
    iy += cDy[iHeading];
    Enter(oCells, p, ix, iy);
  }
  return GetPathLength();
}

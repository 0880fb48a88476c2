// SPDX-License-Identifier: MIT
#include "uZhangSuenThinning.h"

// Copies a grid's dark cells into a white-bordered byte array, tests whether a cell may go in a
// subiteration, and queues cells for another look. The test only reads, so removals can wait until
// the whole subiteration is decided. A removed cell is cleared before its neighbours are queued.
TDarkCells::TDarkCells(const IPixelCells& oCells)
    : m_iWidth(std::max(0, oCells.GetGridWidth())),
      m_iHeight(std::max(0, oCells.GetGridHeight())),
      m_arDark(static_cast<std::size_t>(m_iWidth + 2) * static_cast<std::size_t>(m_iHeight + 2),
               0) {
  for (std::size_t i = 0; i < m_arOffsets.size(); ++i) {
    // With width 5 a row holds 7 numbers, so NE (1, -1) becomes -7 + 1 = -6.
    m_arOffsets[i] = static_cast<std::ptrdiff_t>(cZhangSuenNeighbours[i].y) * (m_iWidth + 2) +
                     cZhangSuenNeighbours[i].x;
  }
  for (int iy = 1; iy <= m_iHeight; ++iy) {
    for (int ix = 1; ix <= m_iWidth; ++ix) {
      const bool lDark = !oCells.IsEmptyPixelColor(ix, iy);
      m_arDark[Index(ix, iy)] = lDark ? 1 : 0;
      m_iCount += lDark ? 1 : 0;
    }
  }
}

namespace zhang_suen_detail {

bool IsDeleted(const TDarkCells& oDark, std::size_t p, int iSub) {
  const std::array<int, 8> arP = oDark.Around(p);
  const int iB = arP[0] + arP[1] + arP[2] + arP[3] + arP[4] + arP[5] + arP[6] + arP[7];
  int iA = 0;
  for (std::size_t i = 0; i < 8; ++i) {
    // Counts white-to-dark steps round the ring; % 8 closes it from NW to N.
    iA += arP[i] == 0 && arP[(i + 1) % 8] == 1 ? 1 : 0;
  }
  if (iB < 2 || iB > 6 || iA != 1) {
    return false;
  }
  const int P2 = arP[0], P4 = arP[2], P6 = arP[4], P8 = arP[6];
  return iSub == 1 ? P2 * P4 * P6 == 0 && P4 * P6 * P8 == 0
                   : P2 * P4 * P8 == 0 && P2 * P6 * P8 == 0;
}

void TCandidates::TakeQueue(int iSub) {
  const auto iBit = static_cast<std::uint8_t>(1u << (iSub - 1));
  m_arTaken.clear();
  m_arTaken.swap(m_arQueues[static_cast<std::size_t>(iSub - 1)]);
  for (const std::size_t p : m_arTaken) {
    // The other subiteration's bit stays, as the cell may still wait in that queue.
    m_arQueued[p] = static_cast<std::uint8_t>(m_arQueued[p] & ~iBit);
  }
}

void TCandidates::QueueAround(const TDarkCells& oDark, std::size_t p) {
  for (int i = 0; i < 8; ++i) {
    const std::size_t q = oDark.Neighbour(p, i);
    // Border cells are white and stop here, so no queued cell has neighbours outside the array.
    if (!oDark.IsDarkAt(q)) {
      continue;
    }
    for (std::size_t b = 0; b < 2; ++b) {
      const auto iBit = static_cast<std::uint8_t>(1u << b);
      if ((m_arQueued[q] & iBit) == 0) {
        m_arQueued[q] = static_cast<std::uint8_t>(m_arQueued[q] | iBit);
        m_arQueues[b].push_back(q);
      }
    }
  }
}

}  // namespace zhang_suen_detail

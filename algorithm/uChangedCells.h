// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "uPixelCells.h"

// Counts the distinct cells a run has changed so far: the "cells taken" or "cells entered" of
// the algorithms' figures. A bit per cell, as it is asked at every colour change.
class TChangedCells {
 public:
  // For the cells 0..iWidth x 0..iHeight.
  TChangedCells(int iWidth, int iHeight)
      : m_iWidth(iWidth),
        m_iHeight(iHeight),
        m_arChanged(
            (static_cast<std::size_t>(iWidth + 1) * static_cast<std::size_t>(iHeight + 1) + 63) /
            64) {}

  // Takes note of a change; a cell outside the counted ones is ignored.
  void Add(const TCellChange& oChange) {
    if (static_cast<unsigned>(oChange.ix) > static_cast<unsigned>(m_iWidth) ||
        static_cast<unsigned>(oChange.iy) > static_cast<unsigned>(m_iHeight)) {
      return;
    }
    const std::size_t iBit =
        static_cast<std::size_t>(oChange.ix) * static_cast<std::size_t>(m_iHeight + 1) +
        static_cast<std::size_t>(oChange.iy);
    std::uint64_t& rWord = m_arChanged[iBit / 64];
    const std::uint64_t iMask = std::uint64_t{1} << (iBit % 64);
    m_iCount += (rWord & iMask) == 0 ? 1 : 0;
    rWord |= iMask;
  }
  int Count() const { return m_iCount; }

 private:
  int m_iWidth;
  int m_iHeight;
  std::vector<std::uint64_t> m_arChanged;  // a bit a cell: on a large grid a byte is too many
  int m_iCount = 0;
};

// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "uPixelCells.h"

// Counts the distinct cells a run has changed so far: the "cells taken" or "cells entered" of
// the algorithms' figures. A byte per cell, as it is asked at every colour change.
class TChangedCells {
 public:
  // For the cells 0..iWidth x 0..iHeight.
  TChangedCells(int iWidth, int iHeight)
      : m_iWidth(iWidth),
        m_iHeight(iHeight),
        m_arChanged(static_cast<std::size_t>(iWidth + 1) * static_cast<std::size_t>(iHeight + 1)) {}

  // Takes note of a change; a cell outside the counted ones is ignored.
  void Add(const TCellChange& oChange) {
    if (static_cast<unsigned>(oChange.ix) > static_cast<unsigned>(m_iWidth) ||
        static_cast<unsigned>(oChange.iy) > static_cast<unsigned>(m_iHeight)) {
      return;
    }
    std::uint8_t& rChanged =
        m_arChanged[static_cast<std::size_t>(oChange.ix) * static_cast<std::size_t>(m_iHeight + 1) +
                    static_cast<std::size_t>(oChange.iy)];
    m_iCount += 1 - rChanged;
    rChanged = 1;
  }
  int Count() const { return m_iCount; }

 private:
  int m_iWidth;
  int m_iHeight;
  std::vector<std::uint8_t> m_arChanged;
  int m_iCount = 0;
};

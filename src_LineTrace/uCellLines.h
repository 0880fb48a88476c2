// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <vector>

#include "uAlgorithm.h"

// Polylines of cells kept one after another in one array, with where each begins: millions of
// short lines (a thinned maze, the contours of noise) cost two arrays, about 8 bytes a cell and
// 8 a line, where a vector per line costs its header, its heap block and its spare room.
class TCellLines {
 public:
  // Opens a new line: the cells added from now on are its cells.
  void Begin() { m_arStarts.push_back(m_arCells.size()); }
  // Adds oCell to the line opened last; Begin must have been called.
  void Add(const TCell& oCell) { m_arCells.push_back(oCell); }

  std::size_t Size() const { return m_arStarts.size(); }
  std::size_t CellCount() const { return m_arCells.size(); }
  // The cells of the line opened last so far, and its cell i < CurrentLength().
  std::size_t CurrentLength() const { return m_arCells.size() - m_arStarts.back(); }
  const TCell& CurrentAt(std::size_t i) const { return m_arCells[m_arStarts.back() + i]; }

  // Gives back the spare room of both arrays, once every line is in: what stays for the rest of
  // the run is then the lines' own size.
  void ShrinkToFit() {
    m_arCells.shrink_to_fit();
    m_arStarts.shrink_to_fit();
  }

  // Appends every line k to rOutput as polyline k with the stroke fnStroke(k), the output's
  // arrays first grown to their final size at once.
  template <typename TStroke>
  void AppendTo(TRunOutput& rOutput, TStroke fnStroke) const {
    rOutput.arPolylines.reserve(rOutput.arPolylines.size() + Size());
    rOutput.arPoints.reserve(rOutput.arPoints.size() + CellCount());
    rOutput.arDirs.reserve(rOutput.arDirs.size() + CellCount());
    for (std::size_t k = 0; k < Size(); ++k) {
      const std::size_t iEnd = k + 1 < Size() ? m_arStarts[k + 1] : m_arCells.size();
      AppendCellPolyline(rOutput, static_cast<int>(k), fnStroke(k),
                         m_arCells.data() + m_arStarts[k], iEnd - m_arStarts[k]);
    }
  }

 private:
  std::vector<TCell> m_arCells;
  std::vector<std::size_t> m_arStarts;  // per line, the index of its first cell in m_arCells
};

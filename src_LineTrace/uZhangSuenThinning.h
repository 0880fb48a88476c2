// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "uCellGeometry.h"
#include "uPixelCells.h"

// The thinning of Zhang and Suen (1984) on a private copy of the dark cells, and that copy, which
// the skeleton's polylines then walk.

// The eight neighbours P2..P9 of a cell, clockwise from north: N, NE, E, SE, S, SW, W, NW.
inline constexpr std::array<TDirStep, 8> cZhangSuenNeighbours = {
    {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}}};

// The dark cells of a grid, a byte each, with a border of white around the visible ones: a cell's
// neighbours need no bounds test. Cells are also numbered row after row, border included, so
// that the numbers of the visible cells grow in reading order.
class TDarkCells {
 public:
  // The visible cells 1..iWidth x 1..iHeight of oCells; every cell not empty is dark.
  explicit TDarkCells(const IPixelCells& oCells);

  int Width() const { return m_iWidth; }
  int Height() const { return m_iHeight; }
  int Count() const { return m_iCount; }  // dark cells at the start

  std::size_t Index(int ix, int iy) const {
    return static_cast<std::size_t>(iy) * static_cast<std::size_t>(m_iWidth + 2) +
           static_cast<std::size_t>(ix);
  }
  int ColumnOf(std::size_t p) const { return static_cast<int>(p % (m_iWidth + 2)); }
  int RowOf(std::size_t p) const { return static_cast<int>(p / (m_iWidth + 2)); }
  std::size_t Size() const { return m_arDark.size(); }
  // Number of neighbour i (an index into cZhangSuenNeighbours) of cell number p.
  std::size_t Neighbour(std::size_t p, int i) const {
    return p + static_cast<std::size_t>(m_arOffsets[static_cast<std::size_t>(i)]);
  }

  // A position outside the visible cells is white.
  bool IsDark(int ix, int iy) const {
    return ix >= 1 && iy >= 1 && ix <= m_iWidth && iy <= m_iHeight && m_arDark[Index(ix, iy)];
  }
  bool IsDarkAt(std::size_t p) const { return m_arDark[p] != 0; }
  void Clear(std::size_t p) { m_arDark[p] = 0; }
  // P2..P9 of visible cell number p, 1 for a dark neighbour.
  std::array<int, 8> Around(std::size_t p) const {
    std::array<int, 8> arP{};
    for (int i = 0; i < 8; ++i) {
      arP[static_cast<std::size_t>(i)] = m_arDark[Neighbour(p, i)];
    }
    return arP;
  }
  int NeighbourCount(int ix, int iy) const {
    const std::array<int, 8> arP = Around(Index(ix, iy));
    return arP[0] + arP[1] + arP[2] + arP[3] + arP[4] + arP[5] + arP[6] + arP[7];
  }

 private:
  int m_iWidth;
  int m_iHeight;
  int m_iCount = 0;
  std::array<std::ptrdiff_t, 8> m_arOffsets{};
  std::vector<std::uint8_t> m_arDark;
};

// Thins rDark until an iteration of two subiterations removes nothing, and returns the number of
// iterations (the last, which removes nothing, included). Each subiteration decides on the cells
// as they were at its start and then removes its cells in reading order, telling
// fnRemoved(ix, iy) of each as it goes.
//
// A cell's fate in a subiteration depends on its eight neighbours alone, and cells only ever turn
// white. So after the first look at every dark cell, each subiteration looks only at the cells
// beside a removal since its own last turn, each once: the work grows with the dark cells and the
// removals, not with the iterations times the grid. The removals are sorted back into reading
// order, which costs only them.
template <typename TOnRemoved>
int ThinZhangSuen(TDarkCells& rDark, TOnRemoved fnRemoved);

// ---------------------------------------------------------------------------------------------

namespace zhang_suen_detail {

// Whether Zhang and Suen delete cell p in subiteration iSub (1 or 2): 2 <= B <= 6, A = 1, and
// P2·P4·P6 = 0, P4·P6·P8 = 0 (first) or P2·P4·P8 = 0, P2·P6·P8 = 0 (second).
bool IsDeleted(const TDarkCells& oDark, std::size_t p, int iSub);

// The cells a subiteration looks at: every dark cell on its first turn, in reading order; later
// the cells queued since its last turn. A cell is queued for a subiteration at most once between
// two of its turns.
class TCandidates {
 public:
  explicit TCandidates(const TDarkCells& oDark) : m_arQueued(oDark.Size(), 0) {}

  // Calls fnVisit(p) for each candidate of subiteration iSub; its queue starts empty again.
  template <typename TVisit>
  void ForEach(const TDarkCells& oDark, int iSub, TVisit fnVisit);
  // Queues the dark neighbours of cell p, just made white, for both subiterations.
  void QueueAround(const TDarkCells& oDark, std::size_t p);

 private:
  // Empties the queue of subiteration iSub into m_arTaken.
  void TakeQueue(int iSub);

  std::array<bool, 2> m_arFirstDone{};
  std::array<std::vector<std::size_t>, 2> m_arQueues;
  std::vector<std::size_t> m_arTaken;
  std::vector<std::uint8_t> m_arQueued;  // bit iSub - 1: queued for that subiteration
};

// The first turn walks the grid itself rather than a list of every dark cell; whatever was
// queued before it is among those cells.
template <typename TVisit>
void TCandidates::ForEach(const TDarkCells& oDark, int iSub, TVisit fnVisit) {
  TakeQueue(iSub);
  bool& rFirstDone = m_arFirstDone[static_cast<std::size_t>(iSub - 1)];
  if (rFirstDone) {
    for (const std::size_t p : m_arTaken) {
      fnVisit(p);
    }
    return;
  }
  rFirstDone = true;
  for (int iy = 1; iy <= oDark.Height(); ++iy) {
    for (std::size_t p = oDark.Index(1, iy), iEnd = p + oDark.Width(); p < iEnd; ++p) {
      if (oDark.IsDarkAt(p)) {
        fnVisit(p);
      }
    }
  }
}

}  // namespace zhang_suen_detail

template <typename TOnRemoved>
int ThinZhangSuen(TDarkCells& rDark, TOnRemoved fnRemoved) {
  using namespace zhang_suen_detail;
  TCandidates oCandidates(rDark);
  std::vector<std::size_t> arGone;
  int iIterations = 0;
  for (bool lDeleted = true; lDeleted;) {
    ++iIterations;
    lDeleted = false;
    for (int iSub = 1; iSub <= 2; ++iSub) {
      arGone.clear();
      oCandidates.ForEach(rDark, iSub, [&](std::size_t p) {
        if (rDark.IsDarkAt(p) && IsDeleted(rDark, p, iSub)) {
          arGone.push_back(p);
        }
      });
      std::sort(arGone.begin(), arGone.end());
      for (const std::size_t p : arGone) {
        rDark.Clear(p);
        fnRemoved(rDark.ColumnOf(p), rDark.RowOf(p));
        oCandidates.QueueAround(rDark, p);
      }
      lDeleted = lDeleted || !arGone.empty();
    }
  }
  return iIterations;
}

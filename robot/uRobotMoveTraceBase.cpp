// SPDX-License-Identifier: MIT
#include "uRobotMoveTraceBase.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

namespace {

// The side directions in the order the neighbour queries test them.
constexpr std::array<int, 4> kSideDirs = {TRobotMoveTraceBase::NORTH, TRobotMoveTraceBase::EAST,
                                          TRobotMoveTraceBase::SOUTH, TRobotMoveTraceBase::WEST};

std::size_t CellCount(int iWidth, int iHeight) {
  // Both factors are widened before the multiplication, so that the product is not computed in
  // int.
  return static_cast<std::size_t>(iWidth) * static_cast<std::size_t>(iHeight);
}

}  // namespace

// A negative grid size counts as 0. The count array has one extra column and row, so the cells'
// coordinates, which start at 1, serve as indices directly.
TRobotMoveTraceBase::TRobotMoveTraceBase(IPixelCells& oPixelGrid)
    : m_oPixelGrid(&oPixelGrid),
      m_iGridWidth(std::max(0, oPixelGrid.GetGridWidth())),
      m_iGridHeight(std::max(0, oPixelGrid.GetGridHeight())),
      m_iStackCapacity(static_cast<int>(CellCount(m_iGridWidth, m_iGridHeight))),
      m_arPixelInfos(CellCount(m_iGridWidth + 1, m_iGridHeight + 1)) {
  m_arStack.reserve(std::min(CellCount(m_iGridWidth, m_iGridHeight), cSetAsideEntries));
  // Whole growth steps, as the path grows by them.
  const std::size_t iLongestWalk = 2 * CellCount(m_iGridWidth, m_iGridHeight) + 1;
  // On 40 x 30 cells the longest walk is 2401 entries, rounded up to 3000.
  m_arPoly.reserve(
      std::min((iLongestWalk / PATH_GROW_STEP + 1) * PATH_GROW_STEP, cSetAsideEntries));
  // Entries that exist but are not recorded yet; m_iPolyIndex, still -1, tells how far the path is
  // filled.
  m_arPoly.resize(PATH_GROW_STEP);
}

bool TRobotMoveTraceBase::GetAdjSquare(int ix, int iy, int iDirection, TGridPos& rPos) const {
  const TDirDelta oDelta = DirDelta(iDirection);
  rPos = TGridPos{ix + oDelta.iDx, iy + oDelta.iDy};
  return !m_oPixelGrid->IsEmptyPixelColor(rPos.ix, rPos.iy);
}

bool TRobotMoveTraceBase::IsOutSide(int ix, int iy) const {
  // The bounds come first, so the grid is not asked about a cell outside.
  return !IsVisible(ix, iy) || m_oPixelGrid->IsEmptyPixelColor(ix, iy);
}

bool TRobotMoveTraceBase::HasNeighbour(int ix, int iy) const {
  TGridPos oNext;
  return std::any_of(kSideDirs.begin(), kSideDirs.end(),
                     [&](int iDir) { return GetAdjSquare(ix, iy, iDir, oNext); });
}

bool TRobotMoveTraceBase::HasUnvisitedNeighbour(int ix, int iy) const {
  TGridPos oNext;
  return std::any_of(kSideDirs.begin(), kSideDirs.end(), [&](int iDir) {
    // GetAdjSquare has to run first, as it fills the oNext whose count is then read.
    return GetAdjSquare(ix, iy, iDir, oNext) && GetVisitCount(oNext.ix, oNext.iy) == 0;
  });
}

void TRobotMoveTraceBase::SetRobotPos(const TGridPos& rPos) {
  EnterSquare(rPos);
}

TGridPos TRobotMoveTraceBase::GetSquareAtPos(int iIdx) const {
  // Compared with the last recorded entry, not the allocated size, so the unused rest of a growth
  // step is refused too.
  if (iIdx < 0 || iIdx > m_iPolyIndex) {
    throw std::out_of_range("GetSquareAtPos: no path entry " + std::to_string(iIdx));
  }
  return PathAt(static_cast<std::size_t>(iIdx));
}

ArrayOfGridPos TRobotMoveTraceBase::ShortestPath(const TGridPos& /*rPos*/,
                                                 const TGridPos& /*rPos1*/) const {
  return {};
}

void TRobotMoveTraceBase::Run() {
  // The moves happen in the condition itself; the body has nothing left to do.
  while (Step()) {
  }
}

ArrayOfGridPos TRobotMoveTraceBase::GetPath() const {
  ArrayOfGridPos arPath;
  // Before the first entry the index is -1, which makes the length 0 and the path empty.
  arPath.reserve(static_cast<std::size_t>(m_iPolyIndex + 1));
  for (std::size_t i = 0; i < static_cast<std::size_t>(m_iPolyIndex + 1); ++i) {
    arPath.push_back(PathAt(i));
  }
  return arPath;
}

void TRobotMoveTraceBase::ResetPixelInfos() {
  for (int ix = 1; ix <= m_iGridWidth; ++ix) {
    for (int iy = 1; iy <= m_iGridHeight; ++iy) {
      // Never null here, since 1..width and 1..height lie within the counted cells. The border at
      // index 0 keeps its counts.
      FindPixelInfo(ix, iy)->m_iCnt = 0;
    }
  }
  // Reset along with the counts it is the maximum of; path, stack and colours stay as they are.
  m_iMostVisits = 0;
}

#include "uRobotMoveTraceBase.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

namespace {

// The side directions in the order the neighbour queries test them.
constexpr std::array<int, 4> kSideDirs = {TRobotMoveTraceBase::NORTH, TRobotMoveTraceBase::EAST,
                                          TRobotMoveTraceBase::SOUTH, TRobotMoveTraceBase::WEST};

// Column and row change of one step in each of the eight directions.
struct TDirDelta {
  int iDirection;
  int iDx;
  int iDy;
};
constexpr std::array<TDirDelta, 8> kDirDeltas = {{
    {TRobotMoveTraceBase::NORTH, 0, -1},
    {TRobotMoveTraceBase::NORTH_EAST, 1, -1},
    {TRobotMoveTraceBase::EAST, 1, 0},
    {TRobotMoveTraceBase::SOUTH_EAST, 1, 1},
    {TRobotMoveTraceBase::SOUTH, 0, 1},
    {TRobotMoveTraceBase::SOUTH_WEST, -1, 1},
    {TRobotMoveTraceBase::WEST, -1, 0},
    {TRobotMoveTraceBase::NORTH_WEST, -1, -1},
}};

// The delta of iDirection; (0, 0) for a value that is no direction code, so it moves nowhere.
TDirDelta FindDirDelta(int iDirection) {
  for (const TDirDelta& oDelta : kDirDeltas) {
    if (oDelta.iDirection == iDirection) {
      return oDelta;
    }
  }
  return TDirDelta{iDirection, 0, 0};
}

}  // namespace

TRobotMoveTraceBase::TRobotMoveTraceBase(IPixelCells& oPixelGrid)
    : m_oPixelGrid(&oPixelGrid),
      m_iGridWidth(std::max(0, oPixelGrid.GetGridWidth())),
      m_iGridHeight(std::max(0, oPixelGrid.GetGridHeight())),
      m_arStack(static_cast<std::size_t>(m_iGridWidth) * static_cast<std::size_t>(m_iGridHeight)),
      m_arPoly(PATH_GROW_STEP),
      m_arPixelInfos(static_cast<std::size_t>(m_iGridWidth) + 1,
                     ArrayOfPixelInfo(static_cast<std::size_t>(m_iGridHeight) + 1)) {
  ResetPixelInfos();
}

bool TRobotMoveTraceBase::GetAdjSquare(int ix, int iy, int iDirection, TGridPos& rPos) const {
  const TDirDelta oDelta = FindDirDelta(iDirection);
  rPos = TGridPos{ix + oDelta.iDx, iy + oDelta.iDy};
  return !m_oPixelGrid->IsEmptyPixelColor(rPos.ix, rPos.iy);
}

int TRobotMoveTraceBase::GetOppositeDir(int iDirection) {
  return iDirection <= SOUTH_EAST ? iDirection * 16 : iDirection / 16;
}

int TRobotMoveTraceBase::GetClockwiseDir(int iDirection) {
  return iDirection <= SOUTH_WEST ? iDirection * 4 : iDirection / 64;
}

int TRobotMoveTraceBase::GetCounterClockwiseDir(int iDirection) {
  return iDirection >= EAST ? iDirection / 4 : iDirection * 64;
}

int TRobotMoveTraceBase::GetSquareRelation(const TGridPos& rPos, const TGridPos& rPos1) {
  if (rPos.ix == rPos1.ix) {
    if (rPos1.iy == rPos.iy + 1) {
      return SOUTH;
    }
    if (rPos1.iy == rPos.iy - 1) {
      return NORTH;
    }
  } else if (rPos.iy == rPos1.iy) {
    if (rPos1.ix == rPos.ix + 1) {
      return EAST;
    }
    if (rPos1.ix == rPos.ix - 1) {
      return WEST;
    }
  }
  return NONE;
}

bool TRobotMoveTraceBase::IsOutSide(int ix, int iy) const {
  if (ix < 1 || iy < 1 || iy > m_iGridHeight || ix > m_iGridWidth) {
    return true;
  }
  return m_oPixelGrid->IsEmptyPixelColor(ix, iy);
}

bool TRobotMoveTraceBase::Visited(int iDirection) const {
  TGridPos oNext;
  GetAdjSquare(m_iRobotix, m_iRobotiy, iDirection, oNext);  // only the cell is wanted
  return IsOutSide(oNext.ix, oNext.iy) || GetVisitCount(oNext.ix, oNext.iy) > 0;
}

bool TRobotMoveTraceBase::HasNeighbour(int ix, int iy) const {
  TGridPos oNext;
  return std::any_of(kSideDirs.begin(), kSideDirs.end(),
                     [&](int iDir) { return GetAdjSquare(ix, iy, iDir, oNext); });
}

bool TRobotMoveTraceBase::HasUnvisitedNeighbour(int ix, int iy) const {
  TGridPos oNext;
  return std::any_of(kSideDirs.begin(), kSideDirs.end(), [&](int iDir) {
    return GetAdjSquare(ix, iy, iDir, oNext) && GetVisitCount(oNext.ix, oNext.iy) == 0;
  });
}

bool TRobotMoveTraceBase::StackPush(const TGridPos& rPos) {
  if (m_iStackIndex + 1 >= GetStackCapacity()) {
    return false;
  }
  ++m_iStackIndex;
  m_arStack[static_cast<std::size_t>(m_iStackIndex)] = rPos;
  return true;
}

bool TRobotMoveTraceBase::StackPop(TGridPos& rPos) {
  if (StackEmpty()) {
    return false;
  }
  rPos = m_arStack[static_cast<std::size_t>(m_iStackIndex)];
  --m_iStackIndex;
  return true;
}

void TRobotMoveTraceBase::SetRobotPos(const TGridPos& rPos) {
  EnterSquare(rPos);
}

void TRobotMoveTraceBase::RobotMove(int iDirection) {
  TGridPos oTarget;
  GetAdjSquare(m_iRobotix, m_iRobotiy, iDirection, oTarget);
  EnterSquare(oTarget);
}

void TRobotMoveTraceBase::EnterSquare(const TGridPos& rPos) {
  m_iRobotix = rPos.ix;
  m_iRobotiy = rPos.iy;

  ++m_iPolyIndex;
  if (m_iPolyIndex >= GetPathCapacity()) {
    m_arPoly.resize(m_arPoly.size() + PATH_GROW_STEP);
  }
  m_arPoly[static_cast<std::size_t>(m_iPolyIndex)] = rPos;

  // Only cells of the count array can be counted; callers keep the robot on visible cells, so
  // in practice every entry is counted and the count matches the path.
  if (PixelInfo* pInfo = FindPixelInfo(rPos.ix, rPos.iy)) {
    ++pInfo->m_iCnt;
  }
  SetRobotPosColor(rPos.ix, rPos.iy);
}

void TRobotMoveTraceBase::SetRobotPosColor(int ix, int iy) {
  const int iCnt = GetVisitCount(ix, iy);
  if (iCnt <= 0) {
    return;  // no write at all: in slow-step mode every write costs a visible pause
  }
  const TAlphaColor oColor = iCnt == 1 ? VISIT_COLOR_1 : iCnt == 2 ? VISIT_COLOR_2 : VISIT_COLOR_3;
  m_oPixelGrid->SetPixelColor(ix, iy, oColor);
}

TGridPos TRobotMoveTraceBase::GetSquareAtPos(int iIdx) const {
  if (iIdx < 0 || iIdx > m_iPolyIndex) {
    throw std::out_of_range("GetSquareAtPos: no path entry " + std::to_string(iIdx));
  }
  return m_arPoly[static_cast<std::size_t>(iIdx)];
}

ArrayOfGridPos TRobotMoveTraceBase::ShortestPath(const TGridPos& /*rPos*/,
                                                 const TGridPos& /*rPos1*/) const {
  return {};
}

void TRobotMoveTraceBase::Run() {
  while (Step()) {
  }
}

ArrayOfGridPos TRobotMoveTraceBase::GetPath() const {
  return ArrayOfGridPos(m_arPoly.begin(), m_arPoly.begin() + (m_iPolyIndex + 1));
}

int TRobotMoveTraceBase::GetVisitCount(int ix, int iy) const {
  const PixelInfo* pInfo = FindPixelInfo(ix, iy);
  return pInfo != nullptr ? pInfo->m_iCnt : 0;
}

void TRobotMoveTraceBase::ResetPixelInfos() {
  for (int ix = 1; ix <= m_iGridWidth; ++ix) {
    for (int iy = 1; iy <= m_iGridHeight; ++iy) {
      m_arPixelInfos[static_cast<std::size_t>(ix)][static_cast<std::size_t>(iy)].m_iCnt = 0;
    }
  }
}

TRobotMoveTraceBase::PixelInfo* TRobotMoveTraceBase::FindPixelInfo(int ix, int iy) {
  const auto* pThis = this;
  return const_cast<PixelInfo*>(pThis->FindPixelInfo(ix, iy));
}

const TRobotMoveTraceBase::PixelInfo* TRobotMoveTraceBase::FindPixelInfo(int ix, int iy) const {
  if (ix < 0 || iy < 0 || ix > m_iGridWidth || iy > m_iGridHeight) {
    return nullptr;
  }
  return &m_arPixelInfos[static_cast<std::size_t>(ix)][static_cast<std::size_t>(iy)];
}

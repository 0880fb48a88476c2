// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "uPixelCells.h"

// One cell position of the robot: column ix and row iy, rows growing downwards.
struct TGridPos {
  std::int32_t ix = 0;
  std::int32_t iy = 0;

  friend bool operator==(const TGridPos& rPos, const TGridPos& rPos1) {
    return rPos.ix == rPos1.ix && rPos.iy == rPos1.iy;
  }
  friend bool operator!=(const TGridPos& rPos, const TGridPos& rPos1) { return !(rPos == rPos1); }
};

using ArrayOfGridPos = std::vector<TGridPos>;

// The base of the robot movement planners. A planner moves an imaginary robot over the cells of
// the grid, one cell per move. It keeps a stack of cells for backtracking, records every cell
// the robot stands on in a path, counts the entries of each cell and colours each entered cell
// by that count. A strategy supplies the single decision Step(); Run() repeats it.
//
// A planner serves exactly one run: create it on the grid, set the strategy's options, place the
// robot with SetRobotPos(), call Run(), destroy it. The colours it wrote stay in the grid.
//
// The planner reads the grid only through GetGridWidth, GetGridHeight and IsEmptyPixelColor and
// writes it only through SetPixelColor. Any cell the grid does not report empty is a pattern
// cell, including cells coloured by an earlier run. The grid is not owned and must outlive the
// planner.
class TRobotMoveTraceBase {
 public:
  // The visit count of one cell: how often the robot entered it. Nested, as the line tracers'
  // census record has the same name.
  struct PixelInfo {
    std::int32_t m_iCnt = 0;
  };
  // The counts of all cells in one block, column after column: [column][row] is entry
  // column * (height + 1) + row.
  using ArrayOfPixelInfo = std::vector<PixelInfo>;

  // Direction codes, bit values clockwise from north. Any other value moves nowhere.
  static constexpr int NONE = 0;
  static constexpr int NORTH = 1;
  static constexpr int NORTH_EAST = 2;
  static constexpr int EAST = 4;
  static constexpr int SOUTH_EAST = 8;
  static constexpr int SOUTH = 16;
  static constexpr int SOUTH_WEST = 32;
  static constexpr int WEST = 64;
  static constexpr int NORTH_WEST = 128;

  // Colours of an entered cell by its visit count: once, twice, three times or more.
  static constexpr TAlphaColor VISIT_COLOR_1 = 0xFF90EE90;
  static constexpr TAlphaColor VISIT_COLOR_2 = 0xFF008000;
  static constexpr TAlphaColor VISIT_COLOR_3 = 0xFF006400;

  // The path grows in steps of this many entries.
  static constexpr int PATH_GROW_STEP = 1000;

  // Reads the grid's size once; the robot starts at (1, 1), neither recorded nor counted nor
  // coloured. The stack holds one entry per cell of the grid (1,200 on the window's 40 x 30
  // cells, every cell on a larger grid), so a walk whose stack never holds the same cell twice at
  // a time is never refused a push. The path has PATH_GROW_STEP entries. Room is set aside for
  // the longest walk, 2 * width * height + 1 entries (a walk that enters each cell once going
  // forward and once per return), so that growing the path in a run moves nothing, and for the
  // whole stack, both up to cSetAsideEntries; beyond that they grow as they fill, so that a large
  // grid's memory follows the walk rather than the grid.
  explicit TRobotMoveTraceBase(IPixelCells& oPixelGrid);

  // Entries of the path and of the stack set aside up front at most.
  static constexpr std::size_t cSetAsideEntries = std::size_t{1} << 18;
  virtual ~TRobotMoveTraceBase() = default;

  // A planner belongs to one run on one grid; copying it would only invite slicing.
  TRobotMoveTraceBase(const TRobotMoveTraceBase&) = delete;
  TRobotMoveTraceBase& operator=(const TRobotMoveTraceBase&) = delete;

  // --- Geometry ---

  // Sets rPos to (ix, iy) moved one step in iDirection (unchanged for a value that is no
  // direction code). Returns true when the grid holds a pattern cell there. No bounds test of
  // its own: the grid answers positions outside its cells as empty.
  bool GetAdjSquare(int ix, int iy, int iDirection, TGridPos& rPos) const;

  // The reverse direction: codes up to 8 times 16, larger codes divided by 16 (1 <-> 16,
  // 2 <-> 32, 4 <-> 64, 8 <-> 128). 0 stays 0.
  static int GetOppositeDir(int iDirection) {
    return iDirection <= SOUTH_EAST ? iDirection * 16 : PositiveDiv(iDirection, 16);
  }
  // A quarter turn clockwise: codes up to 32 times 4, larger codes divided by 64
  // (1 -> 4 -> 16 -> 64 -> 1, 2 -> 8 -> 32 -> 128 -> 2). 0 stays 0.
  static int GetClockwiseDir(int iDirection) {
    return iDirection <= SOUTH_WEST ? iDirection * 4 : PositiveDiv(iDirection, 64);
  }
  // A quarter turn counter-clockwise: codes from 4 on divided by 4, smaller ones times 64
  // (1 -> 64 -> 16 -> 4 -> 1, 2 -> 128 -> 32 -> 8 -> 2). 0 stays 0.
  static int GetCounterClockwiseDir(int iDirection) {
    return iDirection >= EAST ? PositiveDiv(iDirection, 4) : iDirection * 64;
  }

  // The direction code of the step from rPos to rPos1 when rPos1 is a side neighbour of rPos
  // (NORTH, EAST, SOUTH or WEST); 0 for the same cell, a diagonal neighbour or anything farther.
  static int GetSquareRelation(const TGridPos& rPos, const TGridPos& rPos1) {
    const int iDx = rPos1.ix - rPos.ix;
    const int iDy = rPos1.iy - rPos.iy;
    if (iDx == 0) {
      return iDy == 1 ? SOUTH : iDy == -1 ? NORTH : NONE;
    }
    if (iDy == 0) {
      return iDx == 1 ? EAST : iDx == -1 ? WEST : NONE;
    }
    return NONE;
  }

  // True when (ix, iy) is no pattern cell inside the grid: outside 1..width x 1..height (decided
  // without asking the grid), or empty.
  bool IsOutSide(int ix, int iy) const;

  // --- Visits and neighbours ---

  // True when the robot may not move forward in iDirection: the neighbour there is outside the
  // grid, has been entered before, or is empty. The grid is asked only about a visible cell not
  // entered yet.
  bool Visited(int iDirection) const;
  // True when a side neighbour of (ix, iy) is a pattern cell (tested N, E, S, W; first wins).
  bool HasNeighbour(int ix, int iy) const;
  // True when a side neighbour of (ix, iy) is a pattern cell never entered (tested N, E, S, W).
  bool HasUnvisitedNeighbour(int ix, int iy) const;

  // A position in 32 bits, column high and row low, each as a signed 16-bit number: the robot
  // moves on the visible cells (at most 8192 a side) and their border.
  static std::uint32_t PackPos(const TGridPos& rPos) {
    return static_cast<std::uint32_t>(static_cast<std::uint16_t>(rPos.ix)) << 16 |
           static_cast<std::uint16_t>(rPos.iy);
  }
  static TGridPos UnpackPos(std::uint32_t iPacked) {
    return {static_cast<std::int16_t>(iPacked >> 16), static_cast<std::int16_t>(iPacked & 0xFFFFu)};
  }

  // --- Stack ---

  bool StackEmpty() const { return m_iStackIndex < 0; }
  // Pushes rPos. On a full stack returns false and stores nothing.
  bool StackPush(const TGridPos& rPos) {
    if (m_iStackIndex + 1 >= GetStackCapacity()) {
      return false;
    }
    const auto iTop = static_cast<std::size_t>(++m_iStackIndex);
    if (iTop < m_arStack.size()) {
      m_arStack[iTop] = PackPos(rPos);
    } else {
      m_arStack.push_back(PackPos(rPos));
    }
    return true;
  }
  // Pops the top cell into rPos. On an empty stack returns false and leaves rPos alone.
  bool StackPop(TGridPos& rPos) {
    if (StackEmpty()) {
      return false;
    }
    rPos = UnpackPos(m_arStack[static_cast<std::size_t>(m_iStackIndex--)]);
    return true;
  }

  // --- Robot and run ---

  TGridPos RobotPos() const { return TGridPos{m_iRobotix, m_iRobotiy}; }
  // Places the robot on rPos and enters it: path entry, one more visit, colour by count. The
  // cell is not tested; a start on an empty cell is counted and coloured like any other.
  void SetRobotPos(const TGridPos& rPos);
  // Moves the robot one cell in iDirection and enters the target. No test of its own: the
  // strategy has checked the target before.
  void RobotMove(int iDirection) {
    const TDirDelta oDelta = DirDelta(iDirection);
    EnterSquare(TGridPos{m_iRobotix + oDelta.iDx, m_iRobotiy + oDelta.iDy});
  }
  // Colours (ix, iy) by its visit count: 1 light green, 2 green, 3 or more dark green. A count
  // of 0 writes nothing, so an unvisited cell keeps its colour.
  void SetRobotPosColor(int ix, int iy);
  // Path entry iIdx, 0 <= iIdx <= GetPolyIndex(); throws std::out_of_range for any other index.
  TGridPos GetSquareAtPos(int iIdx) const;
  // No shortest-path search is offered by the planners; always an empty path.
  ArrayOfGridPos ShortestPath(const TGridPos& rPos, const TGridPos& rPos1) const;
  // Calls Step() until it reports the end of the run. No limit of its own on the steps.
  void Run();

  // Whether a strategy tolerates holes in the pattern; each strategy answers a constant.
  virtual bool HolesAllowed() const = 0;
  // Makes at most one move; true while the run goes on, false once it is over.
  virtual bool Step() = 0;

  // --- Read access for callers and tests ---

  int GetActDir() const { return m_iActDir; }
  int GetGridWidth() const { return m_iGridWidth; }
  int GetGridHeight() const { return m_iGridHeight; }
  // Index of the top stack entry; -1 when the stack is empty.
  int GetStackIndex() const { return m_iStackIndex; }
  int GetStackCapacity() const { return m_iStackCapacity; }
  // Index of the last path entry; -1 before the first.
  int GetPolyIndex() const { return m_iPolyIndex; }
  // Entries allocated for the path, recorded or not (a multiple of PATH_GROW_STEP).
  int GetPathCapacity() const { return static_cast<int>(m_arPoly.size()); }
  // The recorded path, first entry first.
  ArrayOfGridPos GetPath() const;
  // Entry i of the recorded path, 0 <= i <= GetPolyIndex(): read in place, without the copy
  // GetPath makes, which on a large grid is as large as the whole walk.
  TGridPos PathAt(std::size_t i) const { return UnpackPos(m_arPoly[i]); }
  // Visit count of (ix, iy); 0 for any position outside the counted cells.
  int GetVisitCount(int ix, int iy) const {
    const PixelInfo* pInfo = FindPixelInfo(ix, iy);
    return pInfo != nullptr ? pInfo->m_iCnt : 0;
  }
  // The highest visit count of any cell so far; 0 before the first entry.
  int GetMostVisits() const { return m_iMostVisits; }

 protected:
  // Sets the visit counts of the cells 1..width x 1..height to 0. Creation needs no call: the
  // counts start at 0.
  void ResetPixelInfos();

  int m_iRobotix = 1;
  int m_iRobotiy = 1;
  int m_iActDir = NONE;       // the heading; each strategy sets its own start value
  IPixelCells* m_oPixelGrid;  // not owned, never null
  int m_iGridWidth;
  int m_iGridHeight;
  int m_iStackIndex = -1;
  int m_iStackCapacity;  // one entry per cell of the grid
  // Positions as PackPos keeps them: a walk over every cell of a large grid takes two path
  // entries a cell and up to one stack entry, the run's largest structures.
  std::vector<std::uint32_t> m_arStack;  // the deepest the stack has been; 0..m_iStackIndex used
  int m_iPolyIndex = -1;
  std::vector<std::uint32_t> m_arPoly;  // the path: every cell entered, repeats included
  ArrayOfPixelInfo m_arPixelInfos;      // (width + 1) x (height + 1); index 0 is the border
  int m_iMostVisits = 0;                // the highest m_iCnt of m_arPixelInfos

 private:
  // iValue / iDivisor for iValue > 0: a shift, where signed division needs a sign correction
  // (the turns divide only codes above 0, the left-hand order turns every step).
  static int PositiveDiv(int iValue, unsigned iDivisor) {
    return static_cast<int>(static_cast<unsigned>(iValue) / iDivisor);
  }

  // Column and row change of one step.
  struct TDirDelta {
    int iDx;
    int iDy;
  };
  // The delta of iDirection; (0, 0) for a value that is no direction code, so it moves nowhere.
  // A table of every byte value, since the planner looks a step up for every neighbour it tries.
  static TDirDelta DirDelta(int iDirection) {
    static constexpr std::array<TDirDelta, 256> arDeltas = [] {
      std::array<TDirDelta, 256> arTable{};
      arTable[NORTH] = {0, -1};
      arTable[NORTH_EAST] = {1, -1};
      arTable[EAST] = {1, 0};
      arTable[SOUTH_EAST] = {1, 1};
      arTable[SOUTH] = {0, 1};
      arTable[SOUTH_WEST] = {-1, 1};
      arTable[WEST] = {-1, 0};
      arTable[NORTH_WEST] = {-1, -1};
      return arTable;
    }();
    const auto iCode = static_cast<unsigned>(iDirection);  // negative codes become large
    return iCode < arDeltas.size() ? arDeltas[iCode] : TDirDelta{0, 0};
  }

  // Robot onto rPos, then record, count and colour it.
  void EnterSquare(const TGridPos& rPos);
  // Colours (ix, iy) for iCnt visits; nothing for 0.
  void WriteVisitColor(int ix, int iy, int iCnt);
  // The count slot of (ix, iy), or null outside the counted cells.
  PixelInfo* FindPixelInfo(int ix, int iy) {
    return IsCounted(ix, iy) ? &m_arPixelInfos[CountIndex(ix, iy)] : nullptr;
  }
  const PixelInfo* FindPixelInfo(int ix, int iy) const {
    return IsCounted(ix, iy) ? &m_arPixelInfos[CountIndex(ix, iy)] : nullptr;
  }
  std::size_t CountIndex(int ix, int iy) const {
    return static_cast<std::size_t>(ix) * static_cast<std::size_t>(m_iGridHeight + 1) +
           static_cast<std::size_t>(iy);
  }
  // Both tests for every neighbour tried: one unsigned comparison per coordinate covers both
  // of its bounds (a coordinate below the lower bound wraps round to a large value).
  bool IsCounted(int ix, int iy) const {
    return static_cast<unsigned>(ix) <= static_cast<unsigned>(m_iGridWidth) &&
           static_cast<unsigned>(iy) <= static_cast<unsigned>(m_iGridHeight);
  }
  bool IsVisible(int ix, int iy) const {
    return static_cast<unsigned>(ix) - 1u < static_cast<unsigned>(m_iGridWidth) &&
           static_cast<unsigned>(iy) - 1u < static_cast<unsigned>(m_iGridHeight);
  }
};

// Called for every neighbour the strategy tries: defined here so that it can be inlined there.
inline bool TRobotMoveTraceBase::Visited(int iDirection) const {
  const TDirDelta oDelta = DirDelta(iDirection);
  const int ix = m_iRobotix + oDelta.iDx;
  const int iy = m_iRobotiy + oDelta.iDy;
  // A cell entered before needs no colour read; reading has no effect, so the order is free.
  if (!IsVisible(ix, iy) || m_arPixelInfos[CountIndex(ix, iy)].m_iCnt > 0) {
    return true;
  }
  return m_oPixelGrid->IsEmptyPixelColor(ix, iy);
}

inline void TRobotMoveTraceBase::EnterSquare(const TGridPos& rPos) {
  m_iRobotix = rPos.ix;
  m_iRobotiy = rPos.iy;

  ++m_iPolyIndex;
  if (m_iPolyIndex >= GetPathCapacity()) {
    m_arPoly.resize(m_arPoly.size() + PATH_GROW_STEP);
  }
  m_arPoly[static_cast<std::size_t>(m_iPolyIndex)] = PackPos(rPos);

  // Only cells of the count array can be counted, and an uncounted cell is not coloured; callers
  // keep the robot on visible cells, so in practice every entry is counted and coloured.
  if (IsCounted(rPos.ix, rPos.iy)) {
    const int iCnt = ++m_arPixelInfos[CountIndex(rPos.ix, rPos.iy)].m_iCnt;
    m_iMostVisits = iCnt > m_iMostVisits ? iCnt : m_iMostVisits;
    WriteVisitColor(rPos.ix, rPos.iy, iCnt);
  }
}

inline void TRobotMoveTraceBase::WriteVisitColor(int ix, int iy, int iCnt) {
  if (iCnt <= 0) {
    return;  // no write at all: in slow-step mode every write costs a visible pause
  }
  const TAlphaColor oColor = iCnt == 1 ? VISIT_COLOR_1 : iCnt == 2 ? VISIT_COLOR_2 : VISIT_COLOR_3;
  m_oPixelGrid->SetPixelColor(ix, iy, oColor);
}

inline void TRobotMoveTraceBase::SetRobotPosColor(int ix, int iy) {
  WriteVisitColor(ix, iy, GetVisitCount(ix, iy));
}

#pragma once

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
  using ArrayOfPixelInfo = std::vector<PixelInfo>;                // one column
  using ArrayOfArrayOfPixelInfo = std::vector<ArrayOfPixelInfo>;  // [column][row]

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
  // coloured. The stack gets one entry per cell of the grid, so a walk whose stack never holds
  // the same cell twice at a time is never refused a push.
  explicit TRobotMoveTraceBase(IPixelCells& oPixelGrid);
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
  static int GetOppositeDir(int iDirection);
  // A quarter turn clockwise: codes up to 32 times 4, larger codes divided by 64
  // (1 -> 4 -> 16 -> 64 -> 1, 2 -> 8 -> 32 -> 128 -> 2). 0 stays 0.
  static int GetClockwiseDir(int iDirection);
  // A quarter turn counter-clockwise: codes from 4 on divided by 4, smaller ones times 64
  // (1 -> 64 -> 16 -> 4 -> 1, 2 -> 128 -> 32 -> 8 -> 2). 0 stays 0.
  static int GetCounterClockwiseDir(int iDirection);

  // The direction code of the step from rPos to rPos1 when rPos1 is a side neighbour of rPos
  // (NORTH, EAST, SOUTH or WEST); 0 for the same cell, a diagonal neighbour or anything farther.
  static int GetSquareRelation(const TGridPos& rPos, const TGridPos& rPos1);

  // True when (ix, iy) is no pattern cell inside the grid: outside 1..width x 1..height (decided
  // without asking the grid), or empty.
  bool IsOutSide(int ix, int iy) const;

  // --- Visits and neighbours ---

  // True when the robot may not move forward in iDirection: the neighbour there is outside the
  // grid, empty, or has been entered before.
  bool Visited(int iDirection) const;
  // True when a side neighbour of (ix, iy) is a pattern cell (tested N, E, S, W; first wins).
  bool HasNeighbour(int ix, int iy) const;
  // True when a side neighbour of (ix, iy) is a pattern cell never entered (tested N, E, S, W).
  bool HasUnvisitedNeighbour(int ix, int iy) const;

  // --- Stack ---

  bool StackEmpty() const { return m_iStackIndex < 0; }
  // Pushes rPos. On a full stack returns false and stores nothing.
  bool StackPush(const TGridPos& rPos);
  // Pops the top cell into rPos. On an empty stack returns false and leaves rPos alone.
  bool StackPop(TGridPos& rPos);

  // --- Robot and run ---

  TGridPos RobotPos() const { return TGridPos{m_iRobotix, m_iRobotiy}; }
  // Places the robot on rPos and enters it: path entry, one more visit, colour by count. The
  // cell is not tested; a start on an empty cell is counted and coloured like any other.
  void SetRobotPos(const TGridPos& rPos);
  // Moves the robot one cell in iDirection and enters the target. No test of its own: the
  // strategy has checked the target before.
  void RobotMove(int iDirection);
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
  int GetStackCapacity() const { return static_cast<int>(m_arStack.size()); }
  // Index of the last path entry; -1 before the first.
  int GetPolyIndex() const { return m_iPolyIndex; }
  // Entries allocated for the path, recorded or not (a multiple of PATH_GROW_STEP).
  int GetPathCapacity() const { return static_cast<int>(m_arPoly.size()); }
  // The recorded path, first entry first.
  ArrayOfGridPos GetPath() const;
  // Visit count of (ix, iy); 0 for any position outside the counted cells.
  int GetVisitCount(int ix, int iy) const;

 protected:
  // Sets the visit counts of the cells 1..width x 1..height to 0.
  void ResetPixelInfos();

  int m_iRobotix = 1;
  int m_iRobotiy = 1;
  int m_iActDir = NONE;       // the heading; each strategy sets its own start value
  IPixelCells* m_oPixelGrid;  // not owned, never null
  int m_iGridWidth;
  int m_iGridHeight;
  int m_iStackIndex = -1;
  ArrayOfGridPos m_arStack;  // sized once at creation, never resized
  int m_iPolyIndex = -1;
  ArrayOfGridPos m_arPoly;                 // the path: every cell entered, repeats included
  ArrayOfArrayOfPixelInfo m_arPixelInfos;  // (width + 1) x (height + 1); index 0 is the border

 private:
  // Robot onto rPos, then record, count and colour it.
  void EnterSquare(const TGridPos& rPos);
  // The count slot of (ix, iy), or null outside the counted cells.
  PixelInfo* FindPixelInfo(int ix, int iy);
  const PixelInfo* FindPixelInfo(int ix, int iy) const;
};

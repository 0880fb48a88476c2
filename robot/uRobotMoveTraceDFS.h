// SPDX-License-Identifier: MIT
#pragma once

#include <array>

#include "uRobotMoveTraceBase.h"

// The depth-first robot movement planner. From the start cell the robot moves forward into
// pattern cells it has not entered yet, one side neighbour at a time; when no forward move is
// possible it walks back to the cell it came from, taken from the stack. Diagonals are never
// used. The run ends when no forward move is possible and nothing is left to return to.
//
// Three orders of trying the directions (SetOptions): relative to the heading (left, straight
// on, right, back), or the fixed orders N, E, W, S and N, S, W, E.
class TRobotMoveTraceDFS : public TRobotMoveTraceBase {
 public:
  // Heading north, all option flags off.
  explicit TRobotMoveTraceDFS(IPixelCells& oPixelGrid);

  // Chooses the order of forward moves. lLeftHand wins over the two others, lSouthBeforeEast
  // wins over lWestBeforeSouth; with all three false the order is N, E, S, W.
  void SetOptions(bool lLeftHand, bool lWestBeforeSouth, bool lSouthBeforeEast);

  bool HolesAllowed() const override { return true; }

  // One forward move attempt in iDirection. Returns false and changes nothing when the
  // neighbour there is outside, empty or entered before. Otherwise pushes the robot's cell,
  // enters the neighbour, takes iDirection as the heading and returns true. A refused push (full
  // stack) does not stop the move; the move then just cannot be retraced.
  bool TryStep(int iDirection);

  // One forward move in the chosen order, else one backward move to the cell popped from the
  // stack. Returns false, with the heading set to 0, when neither is possible: the stack is empty
  // or the popped cell is no side neighbour of the robot.
  bool Step() override;

  bool IsLeftHand() const { return m_lLeftHand; }
  bool IsWestBeforeSouth() const { return m_lWestBeforeSouth; }
  bool IsSouthBeforeEast() const { return m_lSouthBeforeEast; }

 private:
  // The four directions to try from heading iHeading, first choice first: relative to the
  // heading (left, straight on, right, back), or the fixed order of the options.
  std::array<int, 4> GetTryOrder(int iHeading) const {
    if (m_lLeftHand) {
      return {GetCounterClockwiseDir(iHeading), iHeading, GetClockwiseDir(iHeading),
              GetOppositeDir(iHeading)};
    }
    return m_arFixedOrder;
  }
  // Works out the order of the next step as soon as the heading is known, where the step itself
  // would first have to wait for the heading of the move before.
  void SetTryOrder() {
    m_arTryOrder = GetTryOrder(m_iActDir);
    m_iTryOrderHeading = m_iActDir;
  }
  // The forward move of TryStep once the neighbour in iDirection is known to be free.
  void Advance(int iDirection);
  // Returns to the cell popped from the stack; false when there is none to return to.
  bool StepBack();

  // Off after creation and after every forward move; a backward move pops the stack only while
  // it is off. Nothing in this strategy switches it on.
  bool m_lOnSp = false;
  bool m_lLeftHand = false;
  bool m_lWestBeforeSouth = false;
  bool m_lSouthBeforeEast = false;
  // The order without lLeftHand, set with the options: N, S, W, E wins over N, E, W, S, which
  // wins over N, E, S, W.
  std::array<int, 4> m_arFixedOrder = {NORTH, EAST, SOUTH, WEST};
  // GetTryOrder(m_iTryOrderHeading); Step works it out again should the heading have changed
  // in another way.
  std::array<int, 4> m_arTryOrder = m_arFixedOrder;
  int m_iTryOrderHeading = NONE;
};

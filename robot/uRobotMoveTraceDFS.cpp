// SPDX-License-Identifier: MIT
#include "uRobotMoveTraceDFS.h"

TRobotMoveTraceDFS::TRobotMoveTraceDFS(IPixelCells& oPixelGrid) : TRobotMoveTraceBase(oPixelGrid) {
  m_iActDir = NORTH;
  SetTryOrder();
}

void TRobotMoveTraceDFS::SetOptions(bool lLeftHand, bool lWestBeforeSouth, bool lSouthBeforeEast) {
  m_lLeftHand = lLeftHand;
  m_lWestBeforeSouth = lWestBeforeSouth;
  m_lSouthBeforeEast = lSouthBeforeEast;
  m_arFixedOrder = m_lSouthBeforeEast   ? std::array<int, 4>{NORTH, SOUTH, WEST, EAST}
                   : m_lWestBeforeSouth ? std::array<int, 4>{NORTH, EAST, WEST, SOUTH}
                                        : std::array<int, 4>{NORTH, EAST, SOUTH, WEST};
  SetTryOrder();
}

bool TRobotMoveTraceDFS::TryStep(int iDirection) {
  if (Visited(iDirection)) {
    return false;
  }
  Advance(iDirection);
  return true;
}

void TRobotMoveTraceDFS::Advance(int iDirection) {
  // The stack holds the chain of distinct cells from the start to the robot, and it has one
  // entry per grid cell, so a run never sees a refusal. Were a push refused, the move would
  // still be made, and the walk back would end at the first dead end it cannot retrace.
  StackPush(RobotPos());
  RobotMove(iDirection);
  m_iActDir = iDirection;
  SetTryOrder();
  m_lOnSp = false;
}

bool TRobotMoveTraceDFS::Step() {
  if (m_iTryOrderHeading != m_iActDir) {
    SetTryOrder();
  }
  // TryStep for each direction in turn, with the test first, so that only the move is a call.
  for (int iDirection : m_arTryOrder) {
    if (!Visited(iDirection)) {
      Advance(iDirection);
      return true;
    }
  }
  return StepBack();
}

bool TRobotMoveTraceDFS::StepBack() {
  // Without a popped cell the relation is taken to the robot's own cell, which gives 0.
  TGridPos oBack = RobotPos();
  if (!m_lOnSp) {
    StackPop(oBack);
  }
  // The heading becomes the way back, so the left-hand order turns relative to it next step.
  m_iActDir = GetSquareRelation(RobotPos(), oBack);
  SetTryOrder();
  if (m_iActDir == NONE) {
    return false;
  }
  RobotMove(m_iActDir);
  return true;
}

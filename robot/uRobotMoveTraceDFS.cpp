#include "uRobotMoveTraceDFS.h"

TRobotMoveTraceDFS::TRobotMoveTraceDFS(IPixelCells& oPixelGrid) : TRobotMoveTraceBase(oPixelGrid) {
  m_iActDir = NORTH;
}

void TRobotMoveTraceDFS::SetOptions(bool lLeftHand, bool lWestBeforeSouth, bool lSouthBeforeEast) {
  m_lLeftHand = lLeftHand;
  m_lWestBeforeSouth = lWestBeforeSouth;
  m_lSouthBeforeEast = lSouthBeforeEast;
}

bool TRobotMoveTraceDFS::TryStep(int iDirection) {
  if (Visited(iDirection)) {
    return false;
  }
  // The stack holds the chain of distinct cells from the start to the robot, and it has one
  // entry per grid cell, so a run never sees a refusal. Were a push refused, the move would
  // still be made, and the walk back would end at the first dead end it cannot retrace.
  StackPush(RobotPos());
  RobotMove(iDirection);
  m_iActDir = iDirection;
  m_lOnSp = false;
  return true;
}

std::array<int, 4> TRobotMoveTraceDFS::GetTryOrder() const {
  if (m_lLeftHand) {
    // Relative to the heading at the start of the step: left, straight on, right, back.
    const int iHeading = m_iActDir;
    return {GetCounterClockwiseDir(iHeading), iHeading, GetClockwiseDir(iHeading),
            GetOppositeDir(iHeading)};
  }
  if (m_lSouthBeforeEast) {
    return {NORTH, SOUTH, WEST, EAST};
  }
  if (m_lWestBeforeSouth) {
    return {NORTH, EAST, WEST, SOUTH};
  }
  return {NORTH, EAST, SOUTH, WEST};
}

bool TRobotMoveTraceDFS::Step() {
  for (int iDirection : GetTryOrder()) {
    if (TryStep(iDirection)) {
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
  if (m_iActDir == NONE) {
    return false;
  }
  RobotMove(m_iActDir);
  return true;
}

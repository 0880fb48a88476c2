// SPDX-License-Identifier: MIT
#include "uRobotMoveTraceWall.h"

// Walks the robot with its right hand on the edge of its region, one move per call of Step. The
// first call stores the start cell and a heading, so the robot must be placed before it. Each
// move's direction becomes the heading from which NextDirection picks the next one.
TRobotMoveTraceWall::TRobotMoveTraceWall(IPixelCells& oPixelGrid)
    : TRobotMoveTraceBase(oPixelGrid), m_iStepLimit(4 * GetGridWidth() * GetGridHeight()) {}

bool TRobotMoveTraceWall::IsPatternAt(int iDirection) const {
  const int iDx = iDirection == EAST ? 1 : iDirection == WEST ? -1 : 0;
  const int iDy = iDirection == SOUTH ? 1 : iDirection == NORTH ? -1 : 0;
  return !IsOutSide(m_iRobotix + iDx, m_iRobotiy + iDy);
}

int TRobotMoveTraceWall::FirstHeading() const {
  for (int iDirection : {NORTH, EAST, SOUTH, WEST}) {
    if (IsPatternAt(iDirection)) {
      return iDirection;
    }
  }
  return NONE;
}

int TRobotMoveTraceWall::NextDirection() const {
  const int iHeading = m_iActDir;
  for (int iDirection : {GetClockwiseDir(iHeading), iHeading, GetCounterClockwiseDir(iHeading),
                         GetOppositeDir(iHeading)}) {
    if (IsPatternAt(iDirection)) {
      return iDirection;
    }
  }
  return NONE;
}

bool TRobotMoveTraceWall::Step() {
  if (!m_lStarted) {
    m_lStarted = true;
    m_oStart = RobotPos();
    m_iActDir = FirstHeading();
  }
  // Without a heading there is nothing to turn from, so a robot with no pattern neighbour ends
  // here without a move.
  const int iDirection = m_iActDir == NONE ? NONE : NextDirection();
  // Before the first move m_iFirstMove is NONE and iDirection is not, so the start cell can be
  // left. Crossing it later in another direction does not end the run.
  if (iDirection == NONE || m_iMoves >= m_iStepLimit ||
      (RobotPos() == m_oStart && iDirection == m_iFirstMove)) {
    return false;
  }
  if (m_iFirstMove == NONE) {
    m_iFirstMove = iDirection;
  }
  RobotMove(iDirection);
  m_iActDir = iDirection;
  ++m_iMoves;
  return true;
}

// SPDX-License-Identifier: MIT
#pragma once

#include "uRobotMoveTraceBase.h"

// The right-hand wall follower. On its first step the robot faces its first pattern side
// neighbour in the order north, east, south, west; with none, the run ends at once. From then on
// each step tries, relative to the heading: right, straight on, left, back, and moves into the
// first pattern cell. Diagonals are never used.
//
// The run ends when the robot stands on its start cell about to leave it the way it first left
// it: from there it would only walk the same round again. On side-neighbouring cells the rule
// sends each (cell, direction) pair on to exactly one next pair and is undone by no other, so the
// walk always comes back to its first move within four moves per cell of its region; a step limit
// of four times the grid's cells guards that bound all the same.
class TRobotMoveTraceWall : public TRobotMoveTraceBase {
 public:
  // The step limit: four moves per cell of the grid.
  explicit TRobotMoveTraceWall(IPixelCells& oPixelGrid);

  bool HolesAllowed() const override { return true; }
  // One move by the right-hand rule; false once the run is over.
  bool Step() override;

  int GetStepLimit() const { return m_iStepLimit; }

 private:
  // Whether the side neighbour of the robot in iDirection is a pattern cell.
  bool IsPatternAt(int iDirection) const;
  // The first pattern side neighbour's direction in the order N, E, S, W; NONE without one.
  int FirstHeading() const;
  // The direction of the next move from the heading: right, straight on, left, back; NONE when
  // the robot has no pattern side neighbour at all.
  int NextDirection() const;

  int m_iStepLimit = 0;
  int m_iMoves = 0;
  bool m_lStarted = false;
  TGridPos m_oStart;
  int m_iFirstMove = NONE;  // the direction of the first move, NONE before it
};

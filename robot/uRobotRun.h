// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "uAlgorithm.h"
#include "uRobotMoveTraceBase.h"

// A robot movement planner as an algorithm's run: the robot is placed on the start cell the user
// chose, which is then painted RobotStartColor, and walks until its strategy ends the run.
//
// Figures, in this order: moves, cells entered, stack depth, the highest stack depth so far, the
// robot's cell (packed).
class TRobotRun final : public IAlgorithmRun {
 public:
  // oRobot walks over oCells, which it must not outlive.
  TRobotRun(std::unique_ptr<TRobotMoveTraceBase> oRobot, IPixelCells& oCells);

  int GetPixelCount() const override { return m_iPatternCells; }
  bool Run(const TCell* pStart) override;
  void StepRecorded(std::size_t k, const TCellChange& oChange) override;
  void ReadFigures(int* arValues) const override;
  void CollectOutput(TRunOutput& rOutput) const override;

  // The figures above, for a robot's description.
  static std::vector<TFigureSpec> Figures();
  // The colours a robot gives the cells.
  static std::vector<TLegendEntry> Legend();

 private:
  int StackDepth() const { return m_oRobot->GetStackIndex() + 1; }

  std::unique_ptr<TRobotMoveTraceBase> m_oRobot;
  IPixelCells& m_rCells;
  int m_iPatternCells = 0;
  int m_iEntered = 0;           // cells entered so far
  int m_iStackMax = 0;         // over the changes so far
  int m_iStackMaxOfSteps = 0;  // over every step, as the output reports it
};

// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "uAlgorithm.h"
#include "uRobotMoveTraceBase.h"

// The figures a robot can report of its run.
enum class TRobotFigure {
  Moves,          // moves made so far
  CellsEntered,   // cells entered at least once
  StackDepth,     // cells on the return stack now
  MaxStackDepth,  // the most cells the stack held at a change so far
  MostVisits,     // the visits of the most visited cell
  RobotCell,      // the robot's cell (packed)
};

// A robot movement planner as an algorithm's run: the robot is placed on the start cell the user
// chose, which is then painted RobotStartColor, and walks until its strategy ends the run. It
// reports the figures it was made with, in their order.
class TRobotRun final : public IAlgorithmRun {
 public:
  // oRobot walks over oCells, which it must not outlive.
  TRobotRun(std::unique_ptr<TRobotMoveTraceBase> oRobot, IPixelCells& oCells,
            std::vector<TRobotFigure> arFigures = DfsFigures());

  int GetPixelCount() const override { return m_iPatternCells; }
  bool Run(const TCell* pStart) override;
  void StepRecorded(std::size_t k, const TCellChange& oChange) override;
  void ReadFigures(int* arValues) const override;
  // The stack depth, whether the last move went on (1) or back (0), and the robot's cell.
  TStepActivity ReadActivity() const override;
  void CollectOutput(TRunOutput& rOutput) const override;

  // The depth-first robot's figures: moves, cells entered, stack depth, its highest so far, the
  // robot's cell.
  static std::vector<TRobotFigure> DfsFigures();
  // The descriptions of arFigures, for a robot's algorithm description.
  static std::vector<TFigureSpec> Figures(
      const std::vector<TRobotFigure>& arFigures = DfsFigures());
  // The words for a robot's activity: its stack depth and whether it went on or back.
  static std::string ActivityText(const TStepActivity& oActivity);
  // The colours a robot gives the cells.
  static std::vector<TLegendEntry> Legend();

 private:
  int StackDepth() const { return m_oRobot->GetStackIndex() + 1; }
  int FigureValue(TRobotFigure enFigure) const;

  std::unique_ptr<TRobotMoveTraceBase> m_oRobot;
  IPixelCells& m_rCells;
  std::vector<TRobotFigure> m_arFigures;
  int m_iPatternCells = 0;
  int m_iEntered = 0;          // cells entered so far
  int m_iStackMax = 0;         // over the changes so far
  int m_iStackMaxOfSteps = 0;  // over every step, as the output reports it
  int m_iStackAtChange = 0;    // the stack depth at the last change
  bool m_lWentBack = false;    // the last change came with a shallower stack: a step back
};

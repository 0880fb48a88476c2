// SPDX-License-Identifier: MIT
#include "uRobotRun.h"

#include <algorithm>

#include "uRobotRules.h"

// Drives a robot planner over a grid and turns its walk into live figures, an activity and a final
// path. Creating the run counts the non-empty cells, with coordinates from 1 up to and including
// the grid's width and height. Run then places the robot, paints its cell and steps the planner
// until it reports the end. StepRecorded keeps counters from the recorded changes, which
// ReadFigures and ReadActivity combine with the planner's current state, and CollectOutput copies
// the path.
TRobotRun::TRobotRun(std::unique_ptr<TRobotMoveTraceBase> oRobot, IPixelCells& oCells,
                     std::vector<TRobotFigure> arFigures)
    : m_oRobot(std::move(oRobot)), m_rCells(oCells), m_arFigures(std::move(arFigures)) {
  for (int iy = 1; iy <= oCells.GetGridHeight(); ++iy) {
    for (int ix = 1; ix <= oCells.GetGridWidth(); ++ix) {
      m_iPatternCells += oCells.IsEmptyPixelColor(ix, iy) ? 0 : 1;
    }
  }
}

// Step by step rather than Run(), to see how deep the return stack gets.
bool TRobotRun::Run(const TCell* pStart) {
  // Without a chosen cell the walk starts in the grid's first cell, as coordinates count from 1.
  const TCell oStart = pStart != nullptr ? *pStart : TCell{1, 1};
  m_oRobot->SetRobotPos(TGridPos{oStart.ix, oStart.iy});
  m_rCells.SetPixelColor(oStart.ix, oStart.iy, RobotStartColor);
  m_iStackMaxOfSteps = StackDepth();
  // A start cell with no way out ends the loop at once, and Run still returns true: the result
  // does not tell how far the robot got.
  while (m_oRobot->Step()) {
    m_iStackMaxOfSteps = std::max(m_iStackMaxOfSteps, StackDepth());
  }
  return true;
}

// A cell turns light green only when it is entered the first time: the run starts on cells
// without any robot colour.
void TRobotRun::StepRecorded(std::size_t, const TCellChange& oChange) {
  m_iEntered += oChange.oTo == TRobotMoveTraceBase::VISIT_COLOR_1 ? 1 : 0;
  m_iStackMax = std::max(m_iStackMax, StackDepth());
  // Has to be worked out before the next line overwrites the previous depth. Depth 3 after 4 is a
  // step back, while an equal depth counts as going on. The depth-first planner pushes or pops
  // before it moves, so the depth already belongs to that move.
  m_lWentBack = StackDepth() < m_iStackAtChange;
  m_iStackAtChange = StackDepth();
}

TStepActivity TRobotRun::ReadActivity() const {
  const TGridPos oPos = m_oRobot->RobotPos();
  return {StackDepth(), m_lWentBack ? 0 : 1,
          m_oRobot->GetPolyIndex() < 0 ? 0 : PackCell(oPos.ix, oPos.iy)};
}

std::string TRobotRun::ActivityText(const TStepActivity& oActivity) {
  return "Stapeltiefe " + std::to_string(oActivity.iFirst) +
         (oActivity.iSecond != 0 ? ", vorwärts" : ", zurück");
}

// arValues needs room for one value per figure. Value i belongs to entry i of the list given to
// the constructor, so the descriptions from Figures must be built from the same list.
void TRobotRun::ReadFigures(int* arValues) const {
  for (std::size_t i = 0; i < m_arFigures.size(); ++i) {
    arValues[i] = FigureValue(m_arFigures[i]);
  }
}

int TRobotRun::FigureValue(TRobotFigure enFigure) const {
  switch (enFigure) {
    case TRobotFigure::Moves:
      return m_oRobot->GetPolyIndex();
    case TRobotFigure::CellsEntered:
      return m_iEntered;
    case TRobotFigure::StackDepth:
      return StackDepth();
    case TRobotFigure::MaxStackDepth:
      // Taking in the current depth keeps this from reading lower than the StackDepth figure, even
      // between two changes.
      return std::max(m_iStackMax, StackDepth());
    case TRobotFigure::MostVisits:
      return m_oRobot->GetMostVisits();
    case TRobotFigure::RobotCell: {
      const TGridPos oPos = m_oRobot->RobotPos();
      return m_oRobot->GetPolyIndex() < 0 ? 0 : PackCell(oPos.ix, oPos.iy);
    }
  }
  return 0;
}

void TRobotRun::CollectOutput(TRunOutput& rOutput) const {
  TRunRobot oWalk;
  // Taken at its size at once: a walk over every cell of a large grid is the run's largest
  // structure, and growing it by doubling would hold up to three times its size at the peak.
  const auto iLength = static_cast<std::size_t>(m_oRobot->GetPolyIndex() + 1);
  oWalk.arPath.reserve(iLength);
  for (std::size_t i = 0; i < iLength; ++i) {
    const TGridPos rPos = m_oRobot->PathAt(i);
    oWalk.arPath.emplace_back(rPos.ix, rPos.iy);
  }
  // The path includes the start cell, so five entries make four moves; an empty path gives 0
  // instead of -1.
  oWalk.iMoves = std::max(0, static_cast<int>(oWalk.arPath.size()) - 1);
  oWalk.iEndX = m_oRobot->RobotPos().ix;
  oWalk.iEndY = m_oRobot->RobotPos().iy;
  oWalk.iMaxStackDepth = m_iStackMaxOfSteps;
  rOutput.oRobot = std::move(oWalk);
}

std::vector<TRobotFigure> TRobotRun::DfsFigures() {
  return {TRobotFigure::Moves, TRobotFigure::CellsEntered, TRobotFigure::StackDepth,
          TRobotFigure::MaxStackDepth, TRobotFigure::RobotCell};
}

std::vector<TFigureSpec> TRobotRun::Figures(const std::vector<TRobotFigure>& arFigures) {
  using TKind = TFigureSpec::TKind;
  const auto Spec = [](TRobotFigure enFigure) -> TFigureSpec {
    switch (enFigure) {
      case TRobotFigure::Moves:
        return {TKind::Count, "moves", "Züge: %1", false};
      case TRobotFigure::CellsEntered:
        return {TKind::Count, "cellsEntered", "Zellen betreten: %1", false};
      case TRobotFigure::StackDepth:
        return {TKind::Count, "stackDepth", "Stapeltiefe: %1", false};
      case TRobotFigure::MaxStackDepth:
        return {TKind::Count, "maxStackDepth", "höchstens %1", true};
      case TRobotFigure::MostVisits:
        return {TKind::Count, "mostVisits", "Besuche der meistbesuchten Zelle: %1", false};
      case TRobotFigure::RobotCell:
        return {TKind::Cell, "robotCell", "Roboter auf Zelle x=%1, y=%2", false};
    }
    return {};
  };
  std::vector<TFigureSpec> arSpecs;
  for (TRobotFigure enFigure : arFigures) {
    arSpecs.push_back(Spec(enFigure));
  }
  return arSpecs;
}

std::vector<TLegendEntry> TRobotRun::Legend() {
  return {{{TRobotMoveTraceBase::VISIT_COLOR_1}, "1 Besuch"},
          {{TRobotMoveTraceBase::VISIT_COLOR_2}, "2 Besuche"},
          {{TRobotMoveTraceBase::VISIT_COLOR_3}, "3+ Besuche"},
          {{RobotStartColor}, "Startzelle"}};
}

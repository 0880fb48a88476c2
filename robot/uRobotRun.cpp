// SPDX-License-Identifier: MIT
#include "uRobotRun.h"

#include <algorithm>

#include "uRunRules.h"

TRobotRun::TRobotRun(std::unique_ptr<TRobotMoveTraceBase> oRobot, IPixelCells& oCells)
    : m_oRobot(std::move(oRobot)), m_rCells(oCells) {
  for (int iy = 1; iy <= oCells.GetGridHeight(); ++iy) {
    for (int ix = 1; ix <= oCells.GetGridWidth(); ++ix) {
      m_iPatternCells += oCells.IsEmptyPixelColor(ix, iy) ? 0 : 1;
    }
  }
}

// Step by step rather than Run(), to see how deep the return stack gets.
bool TRobotRun::Run(const TCell* pStart) {
  const TCell oStart = pStart != nullptr ? *pStart : TCell{1, 1};
  m_oRobot->SetRobotPos(TGridPos{oStart.ix, oStart.iy});
  m_rCells.SetPixelColor(oStart.ix, oStart.iy, RobotStartColor);
  m_iStackMaxOfSteps = StackDepth();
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
}

void TRobotRun::ReadFigures(int* arValues) const {
  const TGridPos oPos = m_oRobot->RobotPos();
  arValues[0] = m_oRobot->GetPolyIndex();
  arValues[1] = m_iEntered;
  arValues[2] = StackDepth();
  arValues[3] = std::max(m_iStackMax, StackDepth());
  arValues[4] = m_oRobot->GetPolyIndex() < 0 ? 0 : PackCell(oPos.ix, oPos.iy);
}

void TRobotRun::CollectOutput(TRunOutput& rOutput) const {
  TRunRobot oWalk;
  for (const TGridPos& rPos : m_oRobot->GetPath()) {
    oWalk.arPath.emplace_back(rPos.ix, rPos.iy);
  }
  oWalk.iMoves = std::max(0, static_cast<int>(oWalk.arPath.size()) - 1);
  oWalk.iEndX = m_oRobot->RobotPos().ix;
  oWalk.iEndY = m_oRobot->RobotPos().iy;
  oWalk.iMaxStackDepth = m_iStackMaxOfSteps;
  rOutput.oRobot = std::move(oWalk);
}

std::vector<TFigureSpec> TRobotRun::Figures() {
  using TKind = TFigureSpec::TKind;
  return {{TKind::Count, "moves", "Züge: %1", false},
          {TKind::Count, "cellsEntered", "Zellen betreten: %1", false},
          {TKind::Count, "stackDepth", "Stapeltiefe: %1", false},
          {TKind::Count, "maxStackDepth", "höchstens %1", true},
          {TKind::Cell, "robotCell", "Roboter auf Zelle x=%1, y=%2", false}};
}

std::vector<TLegendEntry> TRobotRun::Legend() {
  return {{{TRobotMoveTraceBase::VISIT_COLOR_1}, "1 Besuch"},
          {{TRobotMoveTraceBase::VISIT_COLOR_2}, "2 Besuche"},
          {{TRobotMoveTraceBase::VISIT_COLOR_3}, "3+ Besuche"},
          {{RobotStartColor}, "Startzelle"}};
}

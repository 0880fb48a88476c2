// SPDX-License-Identifier: MIT
#include "uRunTimeline.h"

#include <algorithm>
#include <utility>

TRunTimeline::TRunTimeline(IAlgorithmRun* pRun, std::size_t iFigures, bool lTimed,
                           THeldClock fnHeld)
    : m_oFigures(pRun, iFigures, lTimed, std::move(fnHeld)) {
  // A full-grid robot run makes about 2,400 changes; each cell changes at most a few times.
  constexpr std::size_t Room = 4096;
  m_oRecord.Reserve(Room);
  m_oFigures.Reserve(Room);
}

void TRunTimeline::Begin(IAlgorithmRun* pRun, std::size_t iFigures, bool lTimed,
                         THeldClock fnHeld) {
  m_oRecord.Clear();
  m_oFigures.Begin(pRun, iFigures, lTimed, std::move(fnHeld));
  m_lFinished = false;
  m_iPosition = 0;
}

void TRunTimeline::Finish(const TPixelCellStore& oEnd) {
  m_oFigures.Finish();
  m_oRunEnd = oEnd;
  m_oAtEnd = oEnd;
  m_iPosition = m_oRecord.Size();
  m_lFinished = true;
}

// Away from the end the cells walk from the run's own end cells, so what was done at the end
// (a selection) never mixes into the steps; at the end they are what the window last had there.
const TPixelCellStore& TRunTimeline::GoTo(std::size_t k, const TPixelCellStore& oShownNow) {
  if (!m_lFinished) {
    return oShownNow;
  }
  k = std::min(k, m_oRecord.Size());
  if (k == m_iPosition) {
    return GetCells();
  }
  if (IsAtEnd()) {
    m_oAtEnd = oShownNow;
    m_oAtPosition = m_oRunEnd;
  }
  for (; m_iPosition > k; --m_iPosition) {
    m_oRecord.Undo(m_oAtPosition, m_iPosition - 1);
  }
  for (; m_iPosition < k; ++m_iPosition) {
    m_oRecord.Apply(m_oAtPosition, m_iPosition);
  }
  return GetCells();
}

const TPixelCellStore& TRunTimeline::GetCells() const {
  return IsAtEnd() ? m_oAtEnd : m_oAtPosition;
}

TRunFigures TRunTimeline::GetFigures() const {
  const std::size_t k = m_lFinished ? m_iPosition : m_oRecord.Size();
  TRunFigures oFigures = m_oFigures.At(k);
  oFigures.iStep = k;
  oFigures.iSteps = m_oRecord.Size();
  if (k > 0) {
    oFigures.lHasChange = true;
    oFigures.oChange = m_oRecord.At(k - 1);
  }
  return oFigures;
}

// SPDX-License-Identifier: MIT
#include "uTraceOverlay.h"

#include <QPainter>
#include <cstddef>
#include <memory>

namespace {

QPointF StepOf(Direction enDir) {
  const TDirStep& rStep = cDirSteps[Ord(enDir)];
  return {static_cast<qreal>(rStep.x), static_cast<qreal>(rStep.y)};
}

}  // namespace

TTraceOverlay::TTraceOverlay(const TListOfTraceObjects& lstObjects, bool lSideTicks) {
  m_arLines.resize(lstObjects.size());
  for (std::size_t k = 0; k < lstObjects.size(); ++k) {
    const auto* pPath = dynamic_cast<const TTracePath*>(lstObjects[k].get());
    if (pPath == nullptr) {
      continue;
    }
    TOverlayLine& rLine = m_arLines[k];
    const std::size_t iCount = static_cast<std::size_t>(pPath->m_iLastIdx + 1);
    rLine.arCells.reserve(iCount);
    rLine.arHeadings.reserve(iCount);
    for (std::size_t i = 0; i < iCount; ++i) {
      rLine.arCells.emplace_back(pPath->m_arPt[i].x, pPath->m_arPt[i].y);
      rLine.arHeadings.push_back(StepOf(pPath->m_arDirs[i]));
      if (lSideTicks) {
        rLine.arSides.push_back(StepOf(pPath->m_arDirs90[i]));
      }
    }
  }
}

void TTraceOverlay::SetSelected(int iIndex) {
  if (iIndex != m_iSelected) {
    m_iSelected = iIndex;
    Invalidate();
  }
}

void TTraceOverlay::PaintVectors(QPainter& oCanvas, QSizeF oGridSize) const {
  PaintOverlayLines(oCanvas, oGridSize, m_arLines, m_iSelected,
                    TOverlayStyle{QColor::fromRgba(LineColor), 1.5, 3.5});
}

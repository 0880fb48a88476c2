// SPDX-License-Identifier: MIT
#include "uTraceOverlay.h"

#include <QPainter>
#include <cstddef>
#include <memory>

#include "uLineTraceRun.h"

namespace {

QPointF StepOf(Direction enDir) {
  const TDirStep& rStep = cDirSteps[Ord(enDir)];
  return {static_cast<qreal>(rStep.x), static_cast<qreal>(rStep.y)};
}

}  // namespace

TTraceOverlay::TTraceOverlay(const TRunOutput& oOutput, bool lSideTicks) {
  // A side array of another length, such as an empty one, turns the ticks off for the whole run,
  // because arDirs90 is read below with the index of the point.
  const bool lSides = lSideTicks && oOutput.arDirs90.size() == oOutput.arPoints.size();
  for (const TRunPolyline& rPolyline : oOutput.arPolylines) {
    const auto iIndex = static_cast<std::size_t>(rPolyline.iIndex);
    // Polylines may come in any index order, so the vector only grows: index 4 after two lines
    // makes five entries, and 2 and 3 stay empty until filled. A negative index would turn into a
    // huge size here.
    if (m_arLines.size() <= iIndex) {
      m_arLines.resize(iIndex + 1);
    }
    TOverlayLine& rLine = m_arLines[iIndex];
    rLine.arCells.reserve(rPolyline.iPointCount);
    rLine.arHeadings.reserve(rPolyline.iPointCount);
    for (std::size_t i = rPolyline.iFirstPoint; i < rPolyline.iFirstPoint + rPolyline.iPointCount;
         ++i) {
      rLine.arCells.emplace_back(oOutput.arPoints[i].x, oOutput.arPoints[i].y);
      rLine.arHeadings.push_back(StepOf(oOutput.arDirs[i]));
      if (lSides) {
        rLine.arSides.push_back(StepOf(oOutput.arDirs90[i]));
      }
    }
  }
}

// The temporary output lasts until the delegated constructor has copied its points into m_arLines.
TTraceOverlay::TTraceOverlay(const TListOfTraceObjects& lstObjects, bool lSideTicks)
    : TTraceOverlay(
          [&] {
            TRunOutput oOutput;
            AppendTracePolylines(lstObjects, lSideTicks, oOutput);
            return oOutput;
          }(),
          lSideTicks) {
  // Objects after the last polyline got no entry: with five objects and the last polyline at index
  // 2, three lines grow to five.
  m_arLines.resize(lstObjects.size());
}

// The cached drawing holds no selection: nothing to draw anew.
void TTraceOverlay::SetSelected(int iIndex) {
  m_iSelected = iIndex;
}

TOverlayStyle TTraceOverlay::Style() {
  return TOverlayStyle{QColor::fromRgba(LineColor), 1.5, 3.5};
}

void TTraceOverlay::PaintVectors(QPainter& oCanvas, QSizeF oGridSize) const {
  PaintOverlayLines(oCanvas, oGridSize, m_arLines, m_iSelected, Style());
}

void TTraceOverlay::PaintCachedPart(QPainter& oCanvas, QSizeF oGridSize) const {
  PaintOverlayLines(oCanvas, oGridSize, m_arLines, -1, Style());
}

void TTraceOverlay::PaintOverCache(QPainter& oCanvas, QSizeF oGridSize) const {
  // SetSelected stores its index unchecked, so -1 or one past the lines ends here without drawing.
  if (m_iSelected >= 0 && m_iSelected < static_cast<int>(m_arLines.size())) {
    PaintSelectedOverlayLine(oCanvas, oGridSize, m_arLines[static_cast<std::size_t>(m_iSelected)],
                             Style());
  }
}

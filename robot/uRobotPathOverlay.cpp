// SPDX-License-Identifier: MIT
#include "uRobotPathOverlay.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cstddef>
#include <utility>

#include "uGridPainter.h"

namespace {

// The step numbers' font size in pixels for cells ch high: at least 14, so that their digits stand
// some 10 pixels high on the grid the window opens with, growing with the cells beyond it.
int NumberPixelSize(qreal ch) {
  return static_cast<int>(std::max(14.0, 0.75 * ch));
}

}  // namespace

// Turns a path into one overlay line at construction and draws it from that stored copy. The line
// keeps two parallel lists, a cell and a heading per path entry, which PaintVectors hands to
// PaintOverlayLines before it adds the step numbers on top. An empty path leaves no line, and the
// step count and the numbering both check for that.
TRobotPathOverlay::TRobotPathOverlay(const ArrayOfGridPos& arPath) {
  if (arPath.empty()) {
    return;
  }
  TOverlayLine oLine;
  oLine.arCells.reserve(arPath.size());
  oLine.arHeadings.reserve(arPath.size());
  QPointF oStep;
  for (std::size_t i = 0; i < arPath.size(); ++i) {
    if (i + 1 < arPath.size()) {
      // oStep lives outside the loop so that the last entry keeps the step before it: the path
      // (1,1), (2,1), (2,2) gives the headings (1,0), (0,1), (0,1). A path of one cell keeps
      // (0,0).
      oStep = QPointF(arPath[i + 1].ix - arPath[i].ix, arPath[i + 1].iy - arPath[i].iy);
    }
    oLine.arCells.emplace_back(arPath[i].ix, arPath[i].iy);
    oLine.arHeadings.push_back(oStep);
  }
  m_arLines.push_back(std::move(oLine));
}

int TRobotPathOverlay::GetStepCount() const {
  return m_arLines.empty() ? 0 : static_cast<int>(m_arLines.front().arCells.size()) - 1;
}

// Step i is the entry reached after i moves; its number stands at the left of its cell, just above
// the arrow in the middle, on a halo like the lines', so it reads on every colour.
void TRobotPathOverlay::PaintVectors(QPainter& oCanvas, QSizeF oGridSize) const {
  const TOverlayStyle oStyle{QColor::fromRgba(LineColor), 1.5, 1.5};
  PaintOverlayLines(oCanvas, oGridSize, m_arLines, -1, oStyle);
  if (m_arLines.empty()) {
    return;
  }
  const std::vector<QPointF>& arCells = m_arLines.front().arCells;
  const qreal cw = GridCellWidth(static_cast<float>(oGridSize.width()));
  const qreal ch = GridCellHeight(static_cast<float>(oGridSize.height()));
  QFont oFont = oCanvas.font();
  oFont.setPixelSize(NumberPixelSize(ch));
  oFont.setBold(true);
  const qreal dAboveArrow = 0.2 * std::min(cw, ch) + oStyle.dHalo;
  oCanvas.save();
  oCanvas.setRenderHint(QPainter::Antialiasing, true);
  oCanvas.setFont(oFont);
  oCanvas.setPen(oStyle.oColor);
  for (std::size_t i = NumberEvery; i < arCells.size(); i += NumberEvery) {
    const QPointF oCentre = OverlayCellCentre(oGridSize, arCells[i]);
    const QString sNumber = QString::number(i);
    const QPointF oBaseline(oCentre.x() - cw / 2 + 1, oCentre.y() - dAboveArrow);
    QPainterPath oGlyphs;
    oGlyphs.addText(oBaseline, oFont, sNumber);
    FillOverlayHalo(oCanvas, oGlyphs, 0.5, oStyle);  // round the glyphs' outlines
    oCanvas.drawText(oBaseline, sNumber);
  }
  oCanvas.restore();
}

// SPDX-License-Identifier: MIT
#include "uRobotPathOverlay.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cstddef>
#include <utility>

#include "uGridPainter.h"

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

// Step i is the entry reached after i moves; its number sits at the upper left of its cell on a
// white label, so it reads on every green and leaves the arrow in the middle free.
void TRobotPathOverlay::PaintVectors(QPainter& oCanvas, QSizeF oGridSize) const {
  const QColor oColor = QColor::fromRgba(LineColor);
  PaintOverlayLines(oCanvas, oGridSize, m_arLines, -1, TOverlayStyle{oColor, 1.5, 1.5});
  if (m_arLines.empty()) {
    return;
  }
  const std::vector<QPointF>& arCells = m_arLines.front().arCells;
  const qreal cw = GridCellWidth(static_cast<float>(oGridSize.width()));
  const qreal ch = GridCellHeight(static_cast<float>(oGridSize.height()));
  oCanvas.save();
  QFont oFont = oCanvas.font();
  // The floor of 6 keeps the pixel size positive on tiny cells: a cell height of 30 gives 13, a
  // height of 10 would give 4 and gets 6.
  oFont.setPixelSize(std::max(6, static_cast<int>(ch * 0.45)));
  oFont.setBold(true);
  oCanvas.setFont(oFont);
  const QFontMetricsF oMetrics(oFont);
  // Starting at NumberEvery leaves the start cell, step 0, without a number; a path of 25 entries
  // gets 10 and 20.
  for (std::size_t i = NumberEvery; i < arCells.size(); i += NumberEvery) {
    const QPointF oCentre = OverlayCellCentre(oGridSize, arCells[i]);
    const QString sNumber = QString::number(i);
    const QRectF oLabel(oCentre.x() - cw / 2, oCentre.y() - ch / 2,
                        oMetrics.horizontalAdvance(sNumber) + 2, oMetrics.height());
    oCanvas.fillRect(oLabel, Qt::white);
    oCanvas.setPen(oColor);
    oCanvas.drawText(oLabel, Qt::AlignCenter, sNumber);
  }
  oCanvas.restore();
}

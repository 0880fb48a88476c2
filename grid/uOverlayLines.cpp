// SPDX-License-Identifier: MIT
#include "uOverlayLines.h"

#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "uGridPainter.h"

namespace {

// A heading as a unit vector; (0, 0) stays (0, 0).
QPointF Unit(QPointF oStep) {
  const qreal dLength = std::hypot(oStep.x(), oStep.y());
  return dLength > 0 ? oStep / dLength : QPointF();
}

// The arrow at oCentre: a chevron whose tip lies a little ahead of the centre, so that it reads
// as pointing along the line and stays inside the cell.
void AddArrow(std::vector<QLineF>& arSegments, QPointF oCentre, QPointF oHeading, qreal dSize) {
  const QPointF u = Unit(oHeading);
  if (u.isNull()) {
    return;
  }
  const QPointF n(-u.y(), u.x());
  const QPointF oTip = oCentre + u * (dSize * 0.5);
  const QPointF oBack = oTip - u * dSize;
  arSegments.emplace_back(oTip, oBack + n * (dSize * 0.5));
  arSegments.emplace_back(oTip, oBack - n * (dSize * 0.5));
}

void AddTick(std::vector<QLineF>& arSegments, QPointF oCentre, QPointF oSide, qreal dSize) {
  const QPointF u = Unit(oSide);
  if (!u.isNull()) {
    arSegments.emplace_back(oCentre, oCentre + u * dSize);
  }
}

}  // namespace

QPointF OverlayCellCentre(QSizeF oGridSize, QPointF oCell) {
  const qreal cw = GridCellWidth(static_cast<float>(oGridSize.width()));
  const qreal ch = GridCellHeight(static_cast<float>(oGridSize.height()));
  return {5.0 + (oCell.x() - 0.5) * cw, 5.0 + (oCell.y() - 0.5) * ch};
}

namespace {

// The outline of a stroke dWidth wide along oPath.
// Square caps and mitred joins: they reach past the round ones of the strokes on the halo, and
// their outline is straight lines only, which fill far quicker than curves.
QPainterPath StrokeArea(const QPainterPath& oPath, qreal dWidth) {
  QPainterPathStroker oStroker;
  oStroker.setWidth(dWidth);
  oStroker.setCapStyle(Qt::SquareCap);
  oStroker.setJoinStyle(Qt::MiterJoin);
  return oStroker.createStroke(oPath);
}

// PaintOverlayLines over the iCount lines from pLines.
void PaintLines(QPainter& oCanvas, QSizeF oGridSize, const TOverlayLine* pLines, std::size_t iCount,
                int iSelected, const TOverlayStyle& oStyle) {
  const qreal cw = GridCellWidth(static_cast<float>(oGridSize.width()));
  const qreal ch = GridCellHeight(static_cast<float>(oGridSize.height()));
  if (!(cw > 0 && ch > 0)) {
    return;
  }
  const qreal dArrow = 0.4 * std::min(cw, ch);
  const QPointF oOrigin(5.0 - 0.5 * cw, 5.0 - 0.5 * ch);
  const auto Centre = [&](QPointF oCell) {
    return QPointF(oOrigin.x() + oCell.x() * cw, oOrigin.y() + oCell.y() * ch);
  };

  std::vector<QPainterPath> arPaths(iCount);
  std::vector<QLineF> arSegments;
  for (std::size_t k = 0; k < iCount; ++k) {
    const TOverlayLine& rLine = pLines[k];
    if (rLine.arCells.empty()) {
      continue;
    }
    QPainterPath& rPath = arPaths[k];
    rPath.moveTo(Centre(rLine.arCells.front()));
    for (std::size_t i = 1; i < rLine.arCells.size(); ++i) {
      rPath.lineTo(Centre(rLine.arCells[i]));
    }
    for (std::size_t i = 0; i < rLine.arCells.size(); ++i) {
      const QPointF oCentre = Centre(rLine.arCells[i]);
      if (i < rLine.arHeadings.size()) {
        AddArrow(arSegments, oCentre, rLine.arHeadings[i], dArrow);
      }
      if (i < rLine.arSides.size()) {
        AddTick(arSegments, oCentre, rLine.arSides[i], dArrow);
      }
    }
  }
  const auto Width = [&](std::size_t k) {
    return static_cast<int>(k) == iSelected ? oStyle.dSelectedWidth : oStyle.dWidth;
  };
  // Each line's halo is that of its plain stroke, the selected one's too: the selection then looks
  // the same drawn here and drawn over a cached drawing without it.
  QPainterPath oSegments;
  for (const QLineF& rSegment : arSegments) {
    oSegments.moveTo(rSegment.p1());
    oSegments.lineTo(rSegment.p2());
  }

  oCanvas.save();
  oCanvas.setRenderHint(QPainter::Antialiasing, true);
  // Every halo before any stroke: a halo never hides a neighbour's line.
  for (std::size_t k = 0; k < iCount; ++k) {
    if (!arPaths[k].isEmpty()) {
      FillOverlayHalo(oCanvas, arPaths[k], oStyle.dWidth, oStyle);
    }
  }
  if (!oSegments.isEmpty()) {
    FillOverlayHalo(oCanvas, oSegments, oStyle.dWidth, oStyle);
  }
  oCanvas.setBrush(Qt::NoBrush);
  QPen oPen(oStyle.oColor, oStyle.dWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  for (std::size_t k = 0; k < iCount; ++k) {
    if (!arPaths[k].isEmpty()) {
      oPen.setWidthF(Width(k));
      oCanvas.setPen(oPen);
      oCanvas.drawPath(arPaths[k]);
    }
  }
  oPen.setWidthF(oStyle.dWidth);
  oCanvas.setPen(oPen);
  oCanvas.drawLines(arSegments.data(), static_cast<int>(arSegments.size()));
  oCanvas.restore();
}

}  // namespace

void PaintOverlayLines(QPainter& oCanvas, QSizeF oGridSize,
                       const std::vector<TOverlayLine>& arLines, int iSelected,
                       const TOverlayStyle& oStyle) {
  PaintLines(oCanvas, oGridSize, arLines.data(), arLines.size(), iSelected, oStyle);
}

void PaintSelectedOverlayLine(QPainter& oCanvas, QSizeF oGridSize, const TOverlayLine& oLine,
                              const TOverlayStyle& oStyle) {
  const qreal cw = GridCellWidth(static_cast<float>(oGridSize.width()));
  const qreal ch = GridCellHeight(static_cast<float>(oGridSize.height()));
  if (!(cw > 0 && ch > 0) || oLine.arCells.empty()) {
    return;
  }
  std::vector<QPointF> arPoints;
  arPoints.reserve(oLine.arCells.size());
  for (const QPointF& rCell : oLine.arCells) {
    arPoints.emplace_back(5.0 + (rCell.x() - 0.5) * cw, 5.0 + (rCell.y() - 0.5) * ch);
  }
  oCanvas.save();
  oCanvas.setRenderHint(QPainter::Antialiasing, true);
  oCanvas.setPen(
      QPen(oStyle.oColor, oStyle.dSelectedWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  oCanvas.drawPolyline(arPoints.data(), static_cast<int>(arPoints.size()));
  oCanvas.restore();
}

// A filled area rather than a wide stroke: a vector picture then still holds one stroked path
// per line, its halo beside it as a shape. Its edge is not smoothed: on a raster the halo then
// adds one colour, not a shade of it over every cell colour, and an animation's 256 colours
// still hold the smoothed edges of the strokes on it.
void FillOverlayHalo(QPainter& oCanvas, const QPainterPath& oPath, qreal dWidth,
                     const TOverlayStyle& oStyle) {
  oCanvas.save();
  oCanvas.setRenderHint(QPainter::Antialiasing, false);
  oCanvas.fillPath(StrokeArea(oPath, dWidth + 2 * oStyle.dHalo), oStyle.oHalo);
  oCanvas.restore();
}

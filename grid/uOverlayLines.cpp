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
  // The test avoids a division by zero; the null point it yields tells AddArrow and AddTick to add
  // nothing.
  return dLength > 0 ? oStep / dLength : QPointF();
}

// The arrow at oCentre: a chevron whose tip lies a little ahead of the centre, so that it reads
// as pointing along the line and stays inside the cell.
void AddArrow(std::vector<QLineF>& arSegments, QPointF oCentre, QPointF oHeading, qreal dSize) {
  const QPointF u = Unit(oHeading);
  if (u.isNull()) {
    return;
  }
  // u turned by a quarter, for the spread of the two strokes. With oCentre (0, 0), heading (1, 0)
  // and dSize 4 the tip is (2, 0), the back (-2, 0), and the strokes end at (-2, 2) and (-2, -2).
  const QPointF n(-u.y(), u.x());
  const QPointF oTip = oCentre + u * (dSize * 0.5);
  const QPointF oBack = oTip - u * dSize;
  arSegments.emplace_back(oTip, oBack + n * (dSize * 0.5));
  arSegments.emplace_back(oTip, oBack - n * (dSize * 0.5));
}

// Adds a stroke from oCentre towards oSide, dSize long whatever the length of oSide.
void AddTick(std::vector<QLineF>& arSegments, QPointF oCentre, QPointF oSide, qreal dSize) {
  const QPointF u = Unit(oSide);
  if (!u.isNull()) {
    arSegments.emplace_back(oCentre, oCentre + u * dSize);
  }
}

}  // namespace

// Cell x spans 5 + (x - 1) * cw to 5 + x * cw, so its middle is at x - 0.5: in a grid 410 wide cw
// is 10 and column 1 is centred on 10. Nothing is rounded to device pixels here.
QPointF OverlayCellCentre(QSizeF oGridSize, QPointF oCell) {
  const qreal cw = GridCellWidth(static_cast<float>(oGridSize.width()));
  const qreal ch = GridCellHeight(static_cast<float>(oGridSize.height()));
  return {5.0 + (oCell.x() - 0.5) * cw, 5.0 + (oCell.y() - 0.5) * ch};
}

namespace {

// The outline of a stroke dWidth wide along oPath, with square caps and mitred joins: they reach
// past the round ones of the strokes on the halo, and the outline is straight lines only, which
// fill far quicker than curves.
QPainterPath StrokeArea(const QPainterPath& oPath, qreal dWidth) {
  QPainterPathStroker oStroker;
  oStroker.setWidth(dWidth);
  oStroker.setCapStyle(Qt::SquareCap);
  oStroker.setJoinStyle(Qt::MiterJoin);
  return oStroker.createStroke(oPath);
}

// What PaintLines strokes, in device units: a path per line (empty for a line without points)
// and the short segments of all arrows and ticks.
struct TLinePaths {
  std::vector<QPainterPath> arLines;
  std::vector<QLineF> arSegments;
};

TLinePaths LinePaths(QSizeF oGridSize, const TOverlayLine* pLines, std::size_t iCount) {
  const qreal cw = GridCellWidth(static_cast<float>(oGridSize.width()));
  const qreal ch = GridCellHeight(static_cast<float>(oGridSize.height()));
  const qreal dArrow = 0.4 * std::min(cw, ch);
  const QPointF oOrigin(5.0 - 0.5 * cw, 5.0 - 0.5 * ch);
  const auto Centre = [&](QPointF oCell) {
    return QPointF(oOrigin.x() + oCell.x() * cw, oOrigin.y() + oCell.y() * ch);
  };
  TLinePaths oPaths;
  oPaths.arLines.resize(iCount);
  for (std::size_t k = 0; k < iCount; ++k) {
    const TOverlayLine& rLine = pLines[k];
    for (std::size_t i = 0; i < rLine.arCells.size(); ++i) {
      const QPointF oCentre = Centre(rLine.arCells[i]);
      if (i == 0) {
        oPaths.arLines[k].moveTo(oCentre);
      } else {
        oPaths.arLines[k].lineTo(oCentre);
      }
      if (i < rLine.arHeadings.size()) {
        AddArrow(oPaths.arSegments, oCentre, rLine.arHeadings[i], dArrow);
      }
      if (i < rLine.arSides.size()) {
        AddTick(oPaths.arSegments, oCentre, rLine.arSides[i], dArrow);
      }
    }
  }
  return oPaths;
}

// Every halo before any stroke, so that a halo never hides a neighbour's line. Each line's halo
// is that of its plain stroke, the selected one's too: the selection then looks the same drawn
// with the lines and drawn over a cached drawing without it.
void PaintHalos(QPainter& oCanvas, const TLinePaths& oPaths, const TOverlayStyle& oStyle) {
  for (const QPainterPath& rLine : oPaths.arLines) {
    if (!rLine.isEmpty()) {
      FillOverlayHalo(oCanvas, rLine, oStyle.dWidth, oStyle);
    }
  }
  QPainterPath oSegments;
  for (const QLineF& rSegment : oPaths.arSegments) {
    oSegments.moveTo(rSegment.p1());
    oSegments.lineTo(rSegment.p2());
  }
  if (!oSegments.isEmpty()) {
    FillOverlayHalo(oCanvas, oSegments, oStyle.dWidth, oStyle);
  }
}

// PaintOverlayLines over the iCount lines from pLines.
void PaintLines(QPainter& oCanvas, QSizeF oGridSize, const TOverlayLine* pLines, std::size_t iCount,
                int iSelected, const TOverlayStyle& oStyle) {
  if (!(GridCellWidth(static_cast<float>(oGridSize.width())) > 0 &&
        GridCellHeight(static_cast<float>(oGridSize.height())) > 0)) {
    return;
  }
  const TLinePaths oPaths = LinePaths(oGridSize, pLines, iCount);
  oCanvas.save();
  oCanvas.setRenderHint(QPainter::Antialiasing, true);
  PaintHalos(oCanvas, oPaths, oStyle);
  oCanvas.setBrush(Qt::NoBrush);
  QPen oPen(oStyle.oColor, oStyle.dWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  for (std::size_t k = 0; k < iCount; ++k) {
    if (!oPaths.arLines[k].isEmpty()) {
      oPen.setWidthF(static_cast<int>(k) == iSelected ? oStyle.dSelectedWidth : oStyle.dWidth);
      oCanvas.setPen(oPen);
      oCanvas.drawPath(oPaths.arLines[k]);
    }
  }
  oPen.setWidthF(oStyle.dWidth);
  oCanvas.setPen(oPen);
  oCanvas.drawLines(oPaths.arSegments.data(), static_cast<int>(oPaths.arSegments.size()));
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
  // A polyline is never filled, so the painter's brush needs no change here.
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

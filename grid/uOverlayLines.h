// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QPointF>
#include <QSizeF>
#include <vector>

class QPainter;
class QPainterPath;

// The drawing both algorithm overlays share: polylines through cell centres with a small arrow
// at each point for its heading and, where a tracer keeps one, a short tick for its side
// direction. Every stroke lies on a light halo a little wider than itself, so that the dark lines
// show on every cell colour, dark ones included.

// One polyline in cell coordinates (column, row; rows grow downwards).
struct TOverlayLine {
  std::vector<QPointF> arCells;
  // Per point, the heading as a cell step, e.g. (1, -1) to the upper right; (0, 0) draws no arrow.
  std::vector<QPointF> arHeadings;
  // Per point, the side direction as a cell step; empty when the line has none.
  std::vector<QPointF> arSides;
};

struct TOverlayStyle {
  QColor oColor;
  qreal dWidth = 1.0;          // the line's pen width in device units
  qreal dSelectedWidth = 3.0;  // the selected line's
  QColor oHalo = Qt::white;    // the halo under every stroke
  // How far the halo reaches beyond a plain stroke on either side; a selected line lies on the
  // halo of its plain stroke, so its width should stay within dWidth + 2 * dHalo.
  qreal dHalo = 1.25;
};

// The centre of cell (x, y) in a grid oGridSize units large.
QPointF OverlayCellCentre(QSizeF oGridSize, QPointF oCell);

// Paints the halos of all lines, arrows and ticks first, as filled areas, then each line as one
// stroked path (so a vector picture holds one stroked path per line), iSelected (an index into
// arLines, or -1) at the selected width, then all arrows and ticks in one go.
void PaintOverlayLines(QPainter& oCanvas, QSizeF oGridSize,
                       const std::vector<TOverlayLine>& arLines, int iSelected,
                       const TOverlayStyle& oStyle);

// Paints the path of oLine alone at the selected width, over a drawing of all lines that holds its
// halo, arrows and ticks: a selected line on top of the cached drawing. Only the path, as
// the arrows of a long line would take milliseconds at each new selection.
void PaintSelectedOverlayLine(QPainter& oCanvas, QSizeF oGridSize, const TOverlayLine& oLine,
                              const TOverlayStyle& oStyle);

// Fills the halo of a stroke dWidth wide along oPath (round caps and joins) in oStyle's halo
// colour: the area the stroke covers, widened by the style's halo on either side.
void FillOverlayHalo(QPainter& oCanvas, const QPainterPath& oPath, qreal dWidth,
                     const TOverlayStyle& oStyle);

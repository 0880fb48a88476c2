// SPDX-License-Identifier: MIT
#pragma once

#include <QRectF>
#include <QRgb>
#include <QSizeF>
#include <optional>
#include <vector>

#include "uPixelCellStore.h"

class QPainter;

// The painting of the pixel grid on any QPainter, without a widget: the window's grid control
// paints itself with it, and a picture of a pattern (a PNG, say) is painted the same way.
//
// Geometry of a grid painted W x H units large: the cells lie inside a margin of 5 units; a cell
// is cw = (W - 10) / 40 wide and ch = (H - 10) / 30 high, and cell (ix, iy) starts at
// (5 + (ix - 1) * cw, 5 + (iy - 1) * ch). All of it is computed in single precision; only the
// painted cells are rounded to whole device pixels (GridCellRect).

// One grid line: its position along its axis, and whether it is drawn in the full line colour
// (every Marks-th line, starting with the first) or faded.
struct TGridLine {
  float fPos;
  bool lEmphasised;
};

// How the grid lines are painted.
struct TGridLineOptions {
  QRgb iLineFill = 0xFF505050;  // the emphasised lines' colour, 0xAARRGGBB
  int iMarks = 10;              // every how many lines one is emphasised
  qreal dOpacity = 1.0;         // the opacity the lines are painted with
  // The opaque colour the grid is painted on, where the caller has filled its area with it.
  // Known, it lets a see-through column line be drawn in the opaque colour it shows there: the
  // same pixels, one plain fill instead of a blend of every one. Unknown: every line is blended.
  std::optional<QRgb> oBackground{};
};

float GridCellWidth(float fWidth);
float GridCellHeight(float fHeight);
// Cell (ix, iy)'s rectangle in a grid of fWidth x fHeight units, as painted on a device with
// dDevicePixelRatio device pixels per unit: each cell edge, 5 + k * cw (k = ix - 1 or ix) and
// likewise down, is rounded to the nearest whole device pixel, so neighbouring cells share their
// edge and tile without gaps. Any ix and iy, also outside the cells, continue the pattern. The
// rectangle may differ from the unrounded one by up to half a device pixel on each side; the
// mapping of positions to cells (TPixelGrid::GetPixelCoord) does not round.
QRectF GridCellRect(float fWidth, float fHeight, int ix, int iy, qreal dDevicePixelRatio = 1.0);

// The lines across an extent (width or height) of cells of the given size, from 5 onwards
// while below the extent; none when the size is not positive.
std::vector<TGridLine> GridLines(float fExtent, float fCellSize, int iMarks);

// Paints the grid lines and then every cell of oCells that is not empty (border included) on
// oCanvas, as a grid oSize large with its top left at the painter's origin. The background is
// left as it is: empty cells are not painted. To repaint only a part, clip the painter to it:
// cells outside the clip's bounding rectangle are skipped.
void PaintPixelGrid(QPainter& oCanvas, QSizeF oSize, const TPixelCellStore& oCells,
                    const TGridLineOptions& oLines);

#pragma once

#include <QImage>
#include <QSize>
#include <string>

#include "uPatternRun.h"

// Pictures of a run's cells, at the size the window's grid control has when the window opens, so
// that a picture looks like the window after the run.

// The window's grid control at the window's initial size.
inline const QSize WindowGridSize(809, 566);

// The cells painted as the window paints its grid (same painting code, grid lines included) on
// white, WindowGridSize large.
QImage PaintRunImage(const TPixelCellStore& oCells);

// An SVG of the same size and geometry: a white background, every cell that is not empty as a
// rectangle in its colour, then each polyline with points (or the robot's path) as one stroked
// <path> through the cells' centres: a polyline in the tracer's stroke colour, the robot's path in
// the colour of its start cell.
std::string RunSvg(const TRunResult& oResult);

// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "uPatternRun.h"

// A run as an SVG in cell coordinates, for tools that take vector drawings: viewBox "0 0 40 30",
// visible cell (ix, iy) covering x from ix - 1 to ix and y from iy - 1 to iy, drawn 20 pixels a
// cell by default (width 800, height 600). The border cells lie outside the picture.

enum class TSvgStyle {
  Full,   // a white ground, the cells, the polylines (or the robot's path) over them
  Paths,  // the polylines (or the robot's path) alone, on no ground
};

// The SVG of oResult. Full style: each run of equal cells in a row, merged with the same run in
// the rows below, is one <rect>, grouped by colour; white cells are the ground. Then each
// polyline with points as one <path id="polyline-<index>"> through its cells' centres (index as
// in the run's JSON line), stroked in the tracer's colour (black where that has no alpha), 1/8
// cell wide per unit of line width; a polyline of one point is a dot three times as wide. The
// robot's walk is one <path id="robot-path"> in the colour of its start cell.
std::string RunSvg(const TRunResult& oResult, TSvgStyle enStyle = TSvgStyle::Full);

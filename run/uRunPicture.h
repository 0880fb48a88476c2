// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "uPatternRun.h"
#include "uRunRules.h"

// Pictures of a run's cells at the size the window's grid control has when the window opens, so
// that a picture looks like the window after the run. The grid's geometry is the window's: the
// cells lie inside a margin of 5 units, each (W - 10) / 40 wide and (H - 10) / 30 high, in single
// precision.

// An SVG, WindowGridWidth x WindowGridHeight: a white background, every cell that is not empty
// (border included) as a rectangle in its colour, then each polyline with points (or the robot's
// path) as one stroked <path> through the cells' centres: a polyline in the tracer's stroke
// colour (black when that has no alpha), the robot's path in the colour of its start cell.
std::string RunSvg(const TRunResult& oResult);

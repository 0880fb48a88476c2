// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "uTruth.h"

// A truth drawn in another program and saved as SVG, NAME.truth.svg: each <line>, <polyline>,
// <polygon> (closed), <rect> (square corners) and <path> of straight segments (M, L, H, V, Z,
// absolute and relative) is a polyline, one per subpath; transforms (matrix, translate, scale,
// rotate, skewX, skewY) apply. The root's viewBox (else its width and height) is the cell array:
// its left, top, right and bottom edges the array's, so that the point at the middle of
// visible cell (x, y) has cell coordinates (x, y), as in the runner's SVGs (viewBox
// "0 0 40 30"). Curves, arcs, circles and ellipses are refused: a truth is made of straight
// segments. Whatever lies in <defs>, <symbol>, <marker>, <clipPath>, <mask>, <pattern> or
// <metadata> is no part of the drawing.

// Reads a truth from its SVG text; false with a German reason naming the element and its line.
// The viewBox spans the cell array of a pattern of iWidth x iHeight cells.
bool ParseTruthSvg(const std::string& sSvg, TTruth& rTruth, std::string& sError,
                   int iWidth = TPixelCellStore::DefaultWidth,
                   int iHeight = TPixelCellStore::DefaultHeight);

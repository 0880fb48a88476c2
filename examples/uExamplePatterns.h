// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <vector>

#include "uPixelCellStore.h"

// The example patterns that come with the program: shapes on which the line tracers and the
// robot show what they do with junctions, bends, thick strokes, lone cells and the grid's edge.
struct TExamplePattern {
  QString sFileName;  // the file's name in the examples folder, "kreuz.bin"
  TPixelCellStore oCells;
};

// Every example, in a fixed order. Each has more cells than a line trace needs to start.
std::vector<TExamplePattern> ExamplePatterns();

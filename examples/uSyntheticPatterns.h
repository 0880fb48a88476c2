// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "uPixelCellStore.h"
#include "uTruth.h"

// Patterns whose right answer is known: each drawn by the rasteriser from its truth polylines,
// so that a trace can be scored against them. Straight lines at 0 to 90 degrees in 15-degree
// steps, arcs, a circle, a T, a cross, a Y, parallel lines 1 to 3 cells apart, strokes 1 to 5
// cells thick, and a cross under salt noise (lone dark cells) at 1 and 5 %.
struct TSyntheticPattern {
  std::string sName;  // the file's name without suffix, e.g. "linie-15"
  TTruth oTruth;
  TPixelCellStore oCells;
};

// Every synthetic pattern, in a fixed order; the same on every run and every machine.
std::vector<TSyntheticPattern> SyntheticPatterns();

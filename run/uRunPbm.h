// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "uPixelCellStore.h"

// The visible cells as a binary PBM (P4) of W x H pixels: black for every cell that is not empty
// (a pattern cell or a run's mark), white for an empty one; the border is left out. Read back at
// its own size it gives the run's cells as pattern cells.
std::string RunPbm(const TPixelCellStore& oCells);

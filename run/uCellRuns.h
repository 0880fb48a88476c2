// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "uPixelCellStore.h"

// The visible cells in run-length form, for patterns too large for a hex string per cell: one
// JSON object, {"width": W, "height": H, "palette": ["FFFFFFFF", "FF000000", ...], "rows": [...]},
// the palette holding each colour once (AARRGGBB), in the order first met reading row by row,
// and each of the H rows one string of runs "i*n" joined by ",": n equal cells of palette colour
// i, the counts adding up to W. A row of 12 empty cells, 3 pattern cells and 25 empty ones is
// "0*12,1*3,0*25" with palette ["FFFFFFFF", "FF000000"].
void AppendCellRuns(std::string& rOut, const TPixelCellStore& oCells);

// SPDX-License-Identifier: MIT
#pragma once

#include <string>

// Reads arBytes both as a text board and as a PBM bitmap, as the runner reads such files, and
// checks what comes out:
// - a refused board or bitmap comes with a reason and leaves its output exactly as it was;
// - an accepted board has a white border, and the board written from its cells reads back to the
//   very same cells;
// - an accepted bitmap has a size from 1 to 16384 each way, one luminance of 0 or 255 per pixel,
//   and the input holds the pixel data its header declares;
// - the cells fitted from an accepted bitmap are black or white, with a white border.
// Used by the fuzzer and by the test that replays its corpus. Returns an empty string when all of
// this holds, else a description of the first fault.
std::string CheckImportRead(const std::string& sBytes);

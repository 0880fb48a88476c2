// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <string>

// Loads arBytes as a pixel pattern file and checks what ReadPixelPattern makes of it against a
// plain reading of the same bytes by flat offsets:
// - the result is Damaged exactly when the bytes end before the 8-byte header or before the cells
//   the header declares, and a Damaged read leaves the output cells as they were;
// - on Ok every cell (ix, iy) the file declares holds the value at 8 + 4 * (iy * (width + 1) + ix),
//   and every other cell is empty;
// - the loader reads nothing after the declared cells;
// - a seekable device (QBuffer) and a sequential one (a pipe-like device) give the same result;
// - what was read writes as a 5092-byte file that reads back to the same cells, and a file of
//   the written dimensions (40 x 30) writes back byte for byte.
// Used by the fuzzer and by the test that replays its corpus. Returns an empty string when all
// of this holds, else a description of the first fault.
std::string CheckPatternLoad(const QByteArray& arBytes);

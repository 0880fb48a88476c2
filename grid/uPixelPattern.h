#pragma once

#include "uPixelCellStore.h"

class QIODevice;

// The pixel pattern file: little-endian, the highest column index (40) and the highest row index
// (30) as signed 32-bit numbers, then the cells row by row (rows 0..30, columns 0..40 within each
// row), each an unsigned 32-bit colour. A written file is 8 + 31 * 41 * 4 = 5092 bytes long. There
// is no magic number; the border column and row are stored with the rest.

constexpr int PixelPatternFileSize =
    8 + 4 * (TPixelCellStore::GridWidth + 1) * (TPixelCellStore::GridHeight + 1);

// Writes all 41 x 31 cells at the device's position. Returns false when the device took fewer
// than all bytes; what was written then is the caller's to discard.
bool WritePixelPattern(const TPixelCellStore::ArrayOfArrayOfColor& arCells, QIODevice& oDevice);

enum class TPatternReadResult {
  Ok,       // arCells holds the file's cells; cells the file does not declare are empty
  Damaged,  // the file ends before its dimensions or before the cells they declare
};

// Reads a pattern from the device's position into arCells. A value keeps its (ix, iy) place
// whatever the file's dimensions: of a file declaring width w and height h only the cells with
// ix <= 40 and iy <= 30 are read, the rest of each row is skipped by its offset, so a file
// declaring 2147483647 x 2147483647 costs no more than a small one. A negative dimension declares
// no cells (an empty pattern). Bytes after the declared cells are not read.
// On Damaged, arCells is left unchanged.
TPatternReadResult ReadPixelPattern(QIODevice& oDevice,
                                    TPixelCellStore::ArrayOfArrayOfColor& arCells);

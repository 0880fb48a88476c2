// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>

#include "uPixelCellStore.h"

// The pixel pattern file: little-endian, the highest column index (40) and the highest row index
// (30) as signed 32-bit numbers, then the cells row by row (rows 0..30, columns 0..40 within each
// row), each an unsigned 32-bit colour. A written file is 8 + 31 * 41 * 4 = 5092 bytes long. There
// is no magic number; the border column and row are stored with the rest. No Qt: the window reads
// it from Qt devices, the runner from plain files, through the one reader below.

constexpr int PixelPatternFileSize =
    8 + 4 * (TPixelCellStore::GridWidth + 1) * (TPixelCellStore::GridHeight + 1);

// Where the reader takes its bytes from, in order.
class IPatternByteSource {
 public:
  virtual ~IPatternByteSource() = default;
  // Reads exactly iSize bytes into pBuffer; false when the source ends first.
  virtual bool Read(unsigned char* pBuffer, std::size_t iSize) = 0;
  // Passes over iBytes bytes; false when the source ends first.
  virtual bool Skip(std::uint64_t iBytes) = 0;
  // Whether at least iBytes more bytes follow, without reading them where the source knows its
  // size. The source's position afterwards is of no further use.
  virtual bool HasBytes(std::uint64_t iBytes) = 0;
};

enum class TPatternReadResult {
  Ok,       // arCells holds the file's cells; cells the file does not declare are empty
  Damaged,  // the file ends before its dimensions or before the cells they declare
};

// Reads a pattern from oSource into arCells. A value keeps its (ix, iy) place whatever the file's
// dimensions: of a file declaring width w and height h only the cells with ix <= 40 and iy <= 30
// are read, the rest of each row is skipped by its offset, so a file declaring
// 2147483647 x 2147483647 costs no more than a small one. A negative dimension declares no cells
// (an empty pattern). Bytes after the declared cells are not read.
// On Damaged, arCells is left unchanged.
TPatternReadResult ReadPixelPattern(IPatternByteSource& oSource,
                                    TPixelCellStore::ArrayOfArrayOfColor& arCells);

// The 5092 bytes of a pattern file holding all 41 x 31 cells.
void EncodePixelPattern(const TPixelCellStore::ArrayOfArrayOfColor& arCells,
                        unsigned char (&arBytes)[PixelPatternFileSize]);

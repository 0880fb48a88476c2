// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "uPixelCellStore.h"

// The pixel pattern file: little-endian, the highest column index W and the highest row index H
// as signed 32-bit numbers, then the cells row by row (rows 0..H, columns 0..W within each row),
// each an unsigned 32-bit colour. A file written from a W x H pattern declares W and H and is
// 8 + 4 (W + 1) (H + 1) bytes long: 5092 at 40 x 30. There is no magic number; the border column
// and row are stored with the rest. No Qt: the window reads it from Qt devices, the runner from
// plain files, through the one reader below.

// The length of the file of a W x H pattern.
constexpr std::uint64_t PatternFileSize(int iWidth, int iHeight) {
  return 8 +
         4 * (static_cast<std::uint64_t>(iWidth) + 1) * (static_cast<std::uint64_t>(iHeight) + 1);
}
// The file of a pattern of the default size.
constexpr int PixelPatternFileSize = static_cast<int>(
    PatternFileSize(TPixelCellStore::DefaultWidth, TPixelCellStore::DefaultHeight));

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
  Ok,        // the cells hold the file's cells; cells the file does not declare are empty
  Damaged,   // the file ends before its dimensions or before the cells they declare
  TooLarge,  // read at its own size, the file declares more than MaxSide columns or rows
};

// How a pattern file's cells land in the cells read into.
enum class TPatternFit {
  // The cells keep their size: of a file declaring width w and height h only the cells with
  // ix <= W and iy <= H are read, the rest of each row is skipped by its offset, so a file
  // declaring 2147483647 x 2147483647 costs no more than a small one; the cells beyond w or h
  // stay empty.
  Kept,
  // The cells take the file's size, each side at least 1 (a file declaring width 0 holds only the
  // border column); a file declaring more than MaxSide either way is TooLarge, told by its first
  // 8 bytes before any cell is read or stored.
  Native,
};

// Reads a pattern from oSource into oCells as enFit says. A value keeps its (ix, iy) place
// whatever the file's dimensions. A negative dimension declares no cells: an empty pattern, of the
// default size when read at its own size. Bytes after the declared cells are not read. On
// anything but Ok, oCells is left unchanged.
TPatternReadResult ReadPixelPattern(IPatternByteSource& oSource, TPixelCellStore& oCells,
                                    TPatternFit enFit = TPatternFit::Kept);

// The bytes of the pattern file holding every cell of oCells, border included.
std::vector<unsigned char> EncodePixelPattern(const TPixelCellStore& oCells);

// Hands the bytes of oCells' pattern file to fnWrite a row at a time (the 8 bytes of the size
// first), so that a large pattern is never held twice; false as soon as fnWrite is.
template <typename FWrite>
bool WritePatternRows(const TPixelCellStore& oCells, FWrite&& fnWrite);

// Writes the 8 bytes of the size of oCells into pOut.
void EncodePatternHead(const TPixelCellStore& oCells, unsigned char* pOut);
// Writes the 4 (W + 1) bytes of row iy of oCells into pOut.
void EncodePatternRow(const TPixelCellStore& oCells, int iy, unsigned char* pOut);

template <typename FWrite>
bool WritePatternRows(const TPixelCellStore& oCells, FWrite&& fnWrite) {
  unsigned char arHead[8];
  EncodePatternHead(oCells, arHead);
  if (!fnWrite(arHead, sizeof arHead)) {
    return false;
  }
  std::vector<unsigned char> arRow(4 * (static_cast<std::size_t>(oCells.GetGridWidth()) + 1));
  for (int iy = 0; iy <= oCells.GetGridHeight(); ++iy) {
    EncodePatternRow(oCells, iy, arRow.data());
    if (!fnWrite(arRow.data(), arRow.size())) {
      return false;
    }
  }
  return true;
}

// SPDX-License-Identifier: MIT
#include "uPatternFormat.h"

#include <algorithm>

namespace {

constexpr int CellBytes = 4;

std::uint32_t FromLittleEndian(const unsigned char* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

void ToLittleEndian(std::uint32_t iValue, unsigned char* p) {
  for (int i = 0; i < 4; ++i) {
    p[i] = static_cast<unsigned char>(iValue >> (8 * i));
  }
}

bool ReadInt32(IPatternByteSource& oSource, std::int32_t& iValue) {
  unsigned char arBytes[4];
  if (!oSource.Read(arBytes, sizeof arBytes)) {
    return false;
  }
  iValue = static_cast<std::int32_t>(FromLittleEndian(arBytes));
  return true;
}

}  // namespace

TPatternReadResult ReadPixelPattern(IPatternByteSource& oSource,
                                    TPixelCellStore::ArrayOfArrayOfColor& arCells) {
  std::int32_t iWidth = 0;
  std::int32_t iHeight = 0;
  if (!ReadInt32(oSource, iWidth) || !ReadInt32(oSource, iHeight)) {
    return TPatternReadResult::Damaged;
  }

  TPixelCellStore oRead;  // all empty
  if (iWidth >= 0 && iHeight >= 0) {
    const std::uint64_t iRowValues = static_cast<std::uint64_t>(iWidth) + 1;
    const int iUsedValues = std::min<std::int32_t>(iWidth, TPixelCellStore::GridWidth) + 1;
    const int iUsedRows = std::min<std::int32_t>(iHeight, TPixelCellStore::GridHeight) + 1;
    const std::uint64_t iRowRestBytes = (iRowValues - iUsedValues) * CellBytes;

    unsigned char arRow[(TPixelCellStore::GridWidth + 1) * CellBytes];
    for (int iy = 0; iy < iUsedRows; ++iy) {
      if (!oSource.Read(arRow, static_cast<std::size_t>(iUsedValues) * CellBytes)) {
        return TPatternReadResult::Damaged;
      }
      for (int ix = 0; ix < iUsedValues; ++ix) {
        oRead.SetPixelColor(ix, iy, FromLittleEndian(arRow + ix * CellBytes));
      }
      // The last row's rest is part of the check below, so a short last row is caught there.
      if (iy + 1 < iUsedRows && !oSource.Skip(iRowRestBytes)) {
        return TPatternReadResult::Damaged;
      }
    }

    // The declared cells after those read must all be there: the rest of the last row read and
    // every row beyond row 30. At most 2^31 rows of 2^33 bytes: the sum stays below 2^64.
    const std::uint64_t iRowBytes = iRowValues * CellBytes;
    const std::uint64_t iRowsLeft = static_cast<std::uint64_t>(iHeight) + 1 - iUsedRows;
    if (!oSource.HasBytes(iRowRestBytes + iRowsLeft * iRowBytes)) {
      return TPatternReadResult::Damaged;
    }
  }
  arCells = oRead.GetCells();
  return TPatternReadResult::Ok;
}

void EncodePixelPattern(const TPixelCellStore::ArrayOfArrayOfColor& arCells,
                        unsigned char (&arBytes)[PixelPatternFileSize]) {
  unsigned char* pOut = arBytes;
  ToLittleEndian(TPixelCellStore::GridWidth, pOut);
  ToLittleEndian(TPixelCellStore::GridHeight, pOut + 4);
  pOut += 8;
  for (int iy = 0; iy <= TPixelCellStore::GridHeight; ++iy) {
    for (int ix = 0; ix <= TPixelCellStore::GridWidth; ++ix) {
      ToLittleEndian(arCells[ix][iy], pOut);
      pOut += CellBytes;
    }
  }
}

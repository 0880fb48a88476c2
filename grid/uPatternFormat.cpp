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

// Reads the declared cells of a file of iWidth x iHeight (both at least 0) into rRead, as far as
// its size reaches, skipping the rest; false when the file ends before its declared cells do.
bool ReadDeclaredCells(IPatternByteSource& oSource, std::int32_t iWidth, std::int32_t iHeight,
                       TPixelCellStore& rRead) {
  const std::uint64_t iRowValues = static_cast<std::uint64_t>(iWidth) + 1;
  const int iUsedValues = std::min<std::int32_t>(iWidth, rRead.GetGridWidth()) + 1;
  const int iUsedRows = std::min<std::int32_t>(iHeight, rRead.GetGridHeight()) + 1;
  const std::uint64_t iRowRestBytes = (iRowValues - iUsedValues) * CellBytes;

  std::vector<unsigned char> arRow(static_cast<std::size_t>(iUsedValues) * CellBytes);
  for (int iy = 0; iy < iUsedRows; ++iy) {
    if (!oSource.Read(arRow.data(), arRow.size())) {
      return false;
    }
    TAlphaColor* pCells = rRead.Row(iy);
    for (int ix = 0; ix < iUsedValues; ++ix) {
      pCells[ix] = FromLittleEndian(arRow.data() + ix * CellBytes);
    }
    // The last row's rest is part of the check below, so a short last row is caught there.
    if (iy + 1 < iUsedRows && !oSource.Skip(iRowRestBytes)) {
      return false;
    }
  }

  // The declared cells after those read must all be there: the rest of the last row read and
  // every row beyond. At most 2^31 rows of 2^33 bytes: the sum stays below 2^64.
  const std::uint64_t iRowBytes = iRowValues * CellBytes;
  const std::uint64_t iRowsLeft = static_cast<std::uint64_t>(iHeight) + 1 - iUsedRows;
  return oSource.HasBytes(iRowRestBytes + iRowsLeft * iRowBytes);
}

}  // namespace

TPatternReadResult ReadPixelPattern(IPatternByteSource& oSource, TPixelCellStore& oCells,
                                    TPatternFit enFit) {
  std::int32_t iWidth = 0;
  std::int32_t iHeight = 0;
  if (!ReadInt32(oSource, iWidth) || !ReadInt32(oSource, iHeight)) {
    return TPatternReadResult::Damaged;
  }
  const bool lDeclaresCells = iWidth >= 0 && iHeight >= 0;
  if (enFit == TPatternFit::Native && lDeclaresCells &&
      (iWidth > TPixelCellStore::MaxSide || iHeight > TPixelCellStore::MaxSide)) {
    return TPatternReadResult::TooLarge;
  }
  TPixelCellStore oRead;  // all empty, of the default size
  if (enFit == TPatternFit::Kept) {
    oRead.Reset(oCells.GetGridWidth(), oCells.GetGridHeight());
  } else if (lDeclaresCells) {
    oRead.Reset(std::max(iWidth, 1), std::max(iHeight, 1));
  }
  if (lDeclaresCells && !ReadDeclaredCells(oSource, iWidth, iHeight, oRead)) {
    return TPatternReadResult::Damaged;
  }
  oCells = std::move(oRead);
  return TPatternReadResult::Ok;
}

void EncodePatternHead(const TPixelCellStore& oCells, unsigned char* pOut) {
  ToLittleEndian(static_cast<std::uint32_t>(oCells.GetGridWidth()), pOut);
  ToLittleEndian(static_cast<std::uint32_t>(oCells.GetGridHeight()), pOut + 4);
}

void EncodePatternRow(const TPixelCellStore& oCells, int iy, unsigned char* pOut) {
  const TAlphaColor* pRow = oCells.Row(iy);
  for (int ix = 0; ix <= oCells.GetGridWidth(); ++ix) {
    ToLittleEndian(pRow[ix], pOut + ix * CellBytes);
  }
}

std::vector<unsigned char> EncodePixelPattern(const TPixelCellStore& oCells) {
  std::vector<unsigned char> arBytes;
  arBytes.reserve(PatternFileSize(oCells.GetGridWidth(), oCells.GetGridHeight()));
  WritePatternRows(oCells, [&](const unsigned char* p, std::size_t n) {
    arBytes.insert(arBytes.end(), p, p + n);
    return true;
  });
  return arBytes;
}

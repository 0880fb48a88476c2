// SPDX-License-Identifier: MIT
#pragma once

// Raw pattern-file bytes for the tests and the fuzzer's seeds: the width and the height as
// little-endian 32-bit integers, then the cells row by row, width + 1 values a row for rows
// 0..height, each a little-endian 32-bit colour. Written here byte by byte rather than by the
// program's writer, so the files can have any dimensions, be cut short or carry extra bytes.
// Header only, on QtCore alone, so the fuzzer's build needs no more than its include path.

#include <QByteArray>
#include <QtEndian>
#include <algorithm>
#include <cstdint>
#include <vector>

// Appends one little-endian 32-bit value.
inline void AppendLittleEndian32(QByteArray& arBytes, std::uint32_t iValue) {
  char buf[4];
  qToLittleEndian(iValue, buf);
  arBytes.append(buf, 4);
}

// The header declaring iWidth x iHeight, followed by the given cells in file order.
inline QByteArray PatternBytes(std::int32_t iWidth, std::int32_t iHeight,
                               const std::vector<std::uint32_t>& arCells = {}) {
  QByteArray arBytes;
  AppendLittleEndian32(arBytes, static_cast<std::uint32_t>(iWidth));
  AppendLittleEndian32(arBytes, static_cast<std::uint32_t>(iHeight));
  for (const std::uint32_t iCell : arCells) {
    AppendLittleEndian32(arBytes, iCell);
  }
  return arBytes;
}

// The value a numbered file holds in cell (ix, iy): 0xFF000000 + iy * 1000 + ix, so every value
// tells where the file put it.
inline std::uint32_t NumberedCell(std::int64_t ix, std::int64_t iy) {
  return 0xFF000000u + static_cast<std::uint32_t>(iy * 1000 + ix);
}

// The header declaring iWidth x iHeight and the first iCells of its cells, numbered by place in
// rows of iWidth + 1 values; iCells may fall short of the declared cells.
inline QByteArray NumberedPatternBytes(std::int32_t iWidth, std::int32_t iHeight,
                                       std::int64_t iCells) {
  QByteArray arBytes = PatternBytes(iWidth, iHeight);
  const std::int64_t iColumns = static_cast<std::int64_t>(iWidth) + 1;
  for (std::int64_t i = 0; i < iCells; ++i) {
    AppendLittleEndian32(arBytes, NumberedCell(i % iColumns, i / iColumns));
  }
  return arBytes;
}

// The header declaring iWidth x iHeight and all its cells, numbered by place; a negative
// dimension declares no cells.
inline QByteArray NumberedPatternFile(std::int32_t iWidth, std::int32_t iHeight) {
  const std::int64_t iColumns = std::max<std::int64_t>(0, static_cast<std::int64_t>(iWidth) + 1);
  const std::int64_t iRows = std::max<std::int64_t>(0, static_cast<std::int64_t>(iHeight) + 1);
  return NumberedPatternBytes(iWidth, iHeight, iColumns * iRows);
}

#include "uPixelPattern.h"

#include <QByteArray>
#include <QIODevice>
#include <QtEndian>
#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

constexpr int CellBytes = 4;

bool ReadInt32(QIODevice& oDevice, std::int32_t& iValue) {
  char buf[4];
  if (oDevice.read(buf, sizeof buf) != sizeof buf) {
    return false;
  }
  iValue = qFromLittleEndian<std::int32_t>(buf);
  return true;
}

// Skips iBytes bytes; false when the device ends first.
bool SkipBytes(QIODevice& oDevice, std::uint64_t iBytes) {
  constexpr auto MaxChunk = static_cast<std::uint64_t>(std::numeric_limits<qint64>::max());
  while (iBytes > 0) {
    const auto iChunk = static_cast<qint64>(std::min(iBytes, MaxChunk));
    if (oDevice.skip(iChunk) != iChunk) {
      return false;
    }
    iBytes -= static_cast<std::uint64_t>(iChunk);
  }
  return true;
}

// Whether iBytes more bytes follow the device's position, without reading them where the device
// can tell its size.
bool HasBytes(QIODevice& oDevice, std::uint64_t iBytes) {
  if (!oDevice.isSequential()) {
    const qint64 iLeft = oDevice.size() - oDevice.pos();
    return iLeft >= 0 && static_cast<std::uint64_t>(iLeft) >= iBytes;
  }
  return SkipBytes(oDevice, iBytes);
}

}  // namespace

bool WritePixelPattern(const TPixelCellStore::ArrayOfArrayOfColor& arCells, QIODevice& oDevice) {
  QByteArray arBytes(PixelPatternFileSize, Qt::Uninitialized);
  char* pOut = arBytes.data();
  qToLittleEndian<std::int32_t>(TPixelCellStore::GridWidth, pOut);
  qToLittleEndian<std::int32_t>(TPixelCellStore::GridHeight, pOut + 4);
  pOut += 8;
  for (int iy = 0; iy <= TPixelCellStore::GridHeight; ++iy) {
    for (int ix = 0; ix <= TPixelCellStore::GridWidth; ++ix) {
      qToLittleEndian<std::uint32_t>(arCells[ix][iy], pOut);
      pOut += CellBytes;
    }
  }
  return oDevice.write(arBytes) == arBytes.size();
}

TPatternReadResult ReadPixelPattern(QIODevice& oDevice,
                                    TPixelCellStore::ArrayOfArrayOfColor& arCells) {
  std::int32_t iWidth = 0;
  std::int32_t iHeight = 0;
  if (!ReadInt32(oDevice, iWidth) || !ReadInt32(oDevice, iHeight)) {
    return TPatternReadResult::Damaged;
  }

  TPixelCellStore oRead;  // all empty
  if (iWidth >= 0 && iHeight >= 0) {
    const std::uint64_t iRowValues = static_cast<std::uint64_t>(iWidth) + 1;
    const int iUsedValues = std::min<std::int32_t>(iWidth, TPixelCellStore::GridWidth) + 1;
    const int iUsedRows = std::min<std::int32_t>(iHeight, TPixelCellStore::GridHeight) + 1;
    const std::uint64_t iRowRestBytes = (iRowValues - iUsedValues) * CellBytes;

    QByteArray arRow(iUsedValues * CellBytes, Qt::Uninitialized);
    for (int iy = 0; iy < iUsedRows; ++iy) {
      if (oDevice.read(arRow.data(), arRow.size()) != arRow.size()) {
        return TPatternReadResult::Damaged;
      }
      for (int ix = 0; ix < iUsedValues; ++ix) {
        oRead.SetPixelColor(ix, iy,
                            qFromLittleEndian<std::uint32_t>(arRow.constData() + ix * CellBytes));
      }
      // The last row's rest is part of the check below, so a short last row is caught there.
      if (iy + 1 < iUsedRows && !SkipBytes(oDevice, iRowRestBytes)) {
        return TPatternReadResult::Damaged;
      }
    }

    // The declared cells after those read must all be there: the rest of the last row read and
    // every row beyond row 30. At most 2^31 rows of 2^33 bytes: the sum stays below 2^64.
    const std::uint64_t iRowBytes = iRowValues * CellBytes;
    const std::uint64_t iRowsLeft = static_cast<std::uint64_t>(iHeight) + 1 - iUsedRows;
    if (!HasBytes(oDevice, iRowRestBytes + iRowsLeft * iRowBytes)) {
      return TPatternReadResult::Damaged;
    }
  }
  arCells = oRead.GetCells();
  return TPatternReadResult::Ok;
}

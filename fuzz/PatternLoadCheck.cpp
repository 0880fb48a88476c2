// SPDX-License-Identifier: MIT
#include "PatternLoadCheck.h"

#include <QBuffer>
#include <QIODevice>
#include <QtEndian>
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "uPixelPattern.h"

namespace {

using Cells = TPixelCellStore;
// The highest index, not a count: with index 0 there are 41 columns and 31 rows, hence the <= in
// the loops and a written file of 8 + 4 * 41 * 31 = 5092 bytes.
constexpr int MaxColumn = TPixelCellStore::DefaultWidth;
constexpr int MaxRow = TPixelCellStore::DefaultHeight;

// A device that cannot seek and reports no size, like a pipe: the loader has to read its way
// through. Opened unbuffered, it counts exactly the bytes the loader asked for.
class TSequentialDevice : public QIODevice {
 public:
  explicit TSequentialDevice(const QByteArray& arBytes) : m_arBytes(arBytes) {}

  bool isSequential() const override { return true; }
  qint64 GetConsumed() const { return m_iConsumed; }

 protected:
  qint64 readData(char* pData, qint64 iMaxSize) override {
    // At the end of the bytes iCount is 0: nothing is copied and the count of consumed bytes stays
    // put.
    const qint64 iCount = std::min<qint64>(iMaxSize, m_arBytes.size() - m_iConsumed);
    if (iCount > 0) {
      std::memcpy(pData, m_arBytes.constData() + m_iConsumed, static_cast<std::size_t>(iCount));
      m_iConsumed += iCount;
    }
    return iCount;
  }
  // QIODevice requires this override; -1 makes each attempt to write fail.
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  // Only a reference, so the byte array has to outlive the device.
  const QByteArray& m_arBytes;
  qint64 m_iConsumed = 0;
};

// What a correct loader makes of the bytes, worked out from flat offsets.
struct TExpected {
  // Stays false on the early returns for short input, which stands for an expected Damaged;
  // arCells is not used then.
  bool lOk = false;
  Cells arCells;
  std::uint64_t iDeclaredEnd = 0;  // offset after the declared cells; meaningful when lOk
};

TExpected Expect(const QByteArray& arBytes) {
  TExpected oExpected;
  const std::uint64_t iSize = static_cast<std::uint64_t>(arBytes.size());
  if (iSize < 8) {
    return oExpected;
  }
  const auto iWidth = qFromLittleEndian<std::int32_t>(arBytes.constData());
  const auto iHeight = qFromLittleEndian<std::int32_t>(arBytes.constData() + 4);
  oExpected.arCells = TPixelCellStore();
  // A negative dimension declares no cells at all, yet the file is valid: every cell is empty and
  // the declared part ends right after the header, whatever bytes follow.
  if (iWidth < 0 || iHeight < 0) {
    oExpected.lOk = true;
    oExpected.iDeclaredEnd = 8;
    return oExpected;
  }
  // At most 2^31 * 2^31 cells: fits, while their byte count might not.
  const std::uint64_t iColumns = static_cast<std::uint64_t>(iWidth) + 1;
  const std::uint64_t iCells = iColumns * (static_cast<std::uint64_t>(iHeight) + 1);
  // Divides the size instead of multiplying the cells: with both dimensions 2147483647 there are
  // 2^62 cells, whose byte count of 2^64 would wrap to 0 and let a short file through. The
  // division also drops a last cell of fewer than 4 bytes.
  if ((iSize - 8) / 4 < iCells) {
    return oExpected;
  }
  oExpected.lOk = true;
  // Cannot overflow any more, as the cells are now known to fit into the bytes.
  oExpected.iDeclaredEnd = 8 + 4 * iCells;
  // Cells beyond the store are left out here, though they still count towards the size and the
  // declared end.
  for (int iy = 0; iy <= std::min<std::int32_t>(iHeight, MaxRow); ++iy) {
    for (int ix = 0; ix <= std::min<std::int32_t>(iWidth, MaxColumn); ++ix) {
      // The row length is the file's own, not the store's: in a 50 x 40 file cell (2, 1) lies at 8
      // + 4 * (1 * 51 + 2) = 220.
      const std::uint64_t iOffset = 8 + 4 * (static_cast<std::uint64_t>(iy) * iColumns + ix);
      oExpected.arCells.SetPixelColor(
          ix, iy, qFromLittleEndian<std::uint32_t>(arBytes.constData() + iOffset));
    }
  }
  return oExpected;
}

// Cells that no file is likely to produce, so that a Damaged read that wrote anything shows.
Cells Sentinel() {
  Cells arCells;
  for (int ix = 0; ix <= MaxColumn; ++ix) {
    for (int iy = 0; iy <= MaxRow; ++iy) {
      // Each cell gets a value of its own, since iy stays below 256: cell (3, 2) holds 0x5A000302.
      // Marker cells that were merely moved about therefore show as well.
      arCells.SetPixelColor(ix, iy, 0x5A000000u + static_cast<std::uint32_t>(ix * 256 + iy));
    }
  }
  return arCells;
}

const char* Name(TPatternReadResult enResult) {
  return enResult == TPatternReadResult::Ok ? "Ok" : "Damaged";
}

std::string FirstDifference(const Cells& arGot, const Cells& arWanted) {
  for (int ix = 0; ix <= MaxColumn; ++ix) {
    for (int iy = 0; iy <= MaxRow; ++iy) {
      if (arGot.GetPixelColor(ix, iy) != arWanted.GetPixelColor(ix, iy)) {
        return "cell (" + std::to_string(ix) + ", " + std::to_string(iy) + ") is " +
               std::to_string(arGot.GetPixelColor(ix, iy)) + ", expected " +
               std::to_string(arWanted.GetPixelColor(ix, iy));
      }
    }
  }
  return {};
}

// Checks one read's result and cells against the expectation; iConsumed is how far the loader
// went into the bytes.
std::string CheckRead(const char* sDevice, TPatternReadResult enResult, const Cells& arCells,
                      qint64 iConsumed, const TExpected& oExpected) {
  const std::string sPrefix = std::string(sDevice) + ": ";
  const TPatternReadResult enExpected =
      oExpected.lOk ? TPatternReadResult::Ok : TPatternReadResult::Damaged;
  // The result is compared first, because it decides which cells to expect: those of the file on
  // Ok, the untouched markers on Damaged.
  if (enResult != enExpected) {
    return sPrefix + "result " + Name(enResult) + ", expected " + Name(enExpected);
  }
  const std::string sDifference =
      FirstDifference(arCells, oExpected.lOk ? oExpected.arCells : Sentinel());
  if (!sDifference.empty()) {
    return sPrefix + (oExpected.lOk ? "" : "Damaged read changed the output: ") + sDifference;
  }
  // Only reading too far is a fault; stopping earlier passes. A Damaged read has no declared end
  // to compare with, so its progress is not judged.
  if (oExpected.lOk && static_cast<std::uint64_t>(iConsumed) > oExpected.iDeclaredEnd) {
    return sPrefix + "read up to offset " + std::to_string(iConsumed) +
           ", past the declared cells ending at " + std::to_string(oExpected.iDeclaredEnd);
  }
  return {};
}

std::string CheckRoundTrip(const QByteArray& arBytes, const Cells& arCells) {
  QByteArray arWritten;
  QBuffer oOut(&arWritten);
  oOut.open(QIODevice::WriteOnly);
  // The written size is fixed: cells read from a 20 x 10 file also come out as a full 40 x 30 one.
  if (!WritePixelPattern(arCells, oOut) || arWritten.size() != PixelPatternFileSize) {
    return "round trip: writing gave " + std::to_string(arWritten.size()) + " bytes";
  }
  QBuffer oIn(&arWritten);
  oIn.open(QIODevice::ReadOnly);
  // Starting from markers, a cell that the second read skips keeps its marker instead of passing
  // for an empty one.
  Cells arReread = Sentinel();
  if (ReadPixelPattern(oIn, arReread) != TPatternReadResult::Ok) {
    return "round trip: the written file reads as Damaged";
  }
  const std::string sDifference = FirstDifference(arReread, arCells);
  if (!sDifference.empty()) {
    return "round trip: " + sDifference;
  }
  // Other dimensions lay the cells out differently, so only a 40 x 30 file can match byte for
  // byte. The size test comes first because the header is read next, and left() cuts off trailing
  // bytes, which are never written back.
  if (arBytes.size() >= PixelPatternFileSize &&
      qFromLittleEndian<std::int32_t>(arBytes.constData()) == MaxColumn &&
      qFromLittleEndian<std::int32_t>(arBytes.constData() + 4) == MaxRow &&
      arWritten != arBytes.left(PixelPatternFileSize)) {
    return "round trip: a 40 x 30 file does not write back byte for byte";
  }
  return {};
}

}  // namespace

// Both devices are judged against one expectation worked out without the loader, so agreeing on a
// wrong answer does not pass.
std::string CheckPatternLoad(const QByteArray& arBytes) {
  const TExpected oExpected = Expect(arBytes);

  QBuffer oBuffer;
  // Has to come before open(), as QBuffer ignores setData while it is open.
  oBuffer.setData(arBytes);
  oBuffer.open(QIODevice::ReadOnly);
  Cells arSeekable = Sentinel();
  const TPatternReadResult enSeekable = ReadPixelPattern(oBuffer, arSeekable);
  // For the seekable device the position after the read stands for how far the loader went.
  std::string sFault = CheckRead("seekable", enSeekable, arSeekable, oBuffer.pos(), oExpected);
  if (!sFault.empty()) {
    return sFault;
  }

  TSequentialDevice oPipe(arBytes);
  // Without Unbuffered, QIODevice could fetch ahead of the loader's requests, and GetConsumed
  // would blame the loader for bytes it never asked for.
  oPipe.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
  Cells arSequential = Sentinel();
  const TPatternReadResult enSequential = ReadPixelPattern(oPipe, arSequential);
  sFault = CheckRead("sequential", enSequential, arSequential, oPipe.GetConsumed(), oExpected);
  if (!sFault.empty()) {
    return sFault;
  }

  // One set of cells is enough here, since both reads have matched the same expectation. A Damaged
  // file has no cells to write back.
  return oExpected.lOk ? CheckRoundTrip(arBytes, arSeekable) : std::string();
}

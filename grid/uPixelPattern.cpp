// SPDX-License-Identifier: MIT
#include "uPixelPattern.h"

#include <QIODevice>
#include <algorithm>
#include <limits>

namespace {

// A Qt device as the pattern reader's byte source.
class TDeviceSource final : public IPatternByteSource {
 public:
  explicit TDeviceSource(QIODevice& oDevice) : m_oDevice(oDevice) {}

  bool Read(unsigned char* pBuffer, std::size_t iSize) override {
    const auto iWanted = static_cast<qint64>(iSize);
    // A short read fails just as the -1 of a device error does; bytes already taken stay consumed.
    return m_oDevice.read(reinterpret_cast<char*>(pBuffer), iWanted) == iWanted;
  }

  bool Skip(std::uint64_t iBytes) override {
    // skip() takes a signed count, so a larger request is split: 2^63 bytes go as 2^63 - 1, then
    // 1.
    constexpr auto MaxChunk = static_cast<std::uint64_t>(std::numeric_limits<qint64>::max());
    while (iBytes > 0) {
      const auto iChunk = static_cast<qint64>(std::min(iBytes, MaxChunk));
      if (m_oDevice.skip(iChunk) != iChunk) {
        return false;
      }
      iBytes -= static_cast<std::uint64_t>(iChunk);
    }
    return true;
  }

  // Leaves a seekable device's position alone, but on a sequential one the check itself consumes
  // the bytes.
  bool HasBytes(std::uint64_t iBytes) override {
    if (!m_oDevice.isSequential()) {
      const qint64 iLeft = m_oDevice.size() - m_oDevice.pos();
      // The sign is tested before the cast, which would turn a position beyond the end into a huge
      // remainder.
      return iLeft >= 0 && static_cast<std::uint64_t>(iLeft) >= iBytes;
    }
    return Skip(iBytes);
  }

 private:
  QIODevice& m_oDevice;
};

}  // namespace

bool WritePixelPattern(const TPixelCellStore& oCells, QIODevice& oDevice) {
  return WritePatternRows(oCells, [&](const unsigned char* pBytes, std::size_t iSize) {
    return oDevice.write(reinterpret_cast<const char*>(pBytes), static_cast<qint64>(iSize)) ==
           static_cast<qint64>(iSize);
  });
}

TPatternReadResult ReadPixelPattern(QIODevice& oDevice, TPixelCellStore& oCells,
                                    TPatternFit enFit) {
  // The adapter borrows the device for this call, and its type selects the byte-source overload,
  // so this is no recursion.
  TDeviceSource oSource(oDevice);
  return ReadPixelPattern(oSource, oCells, enFit);
}

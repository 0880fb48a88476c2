// SPDX-License-Identifier: MIT
#include "uPatternLoad.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "uFileErrorText.h"
#include "uImageSignature.h"
#include "uPatternFormat.h"

namespace {

// A regular file read through its descriptor, a block at a time: a pattern file of the usual
// size takes one read, however many rows the reader asks for. Its size is known, so skipping and
// the final check cost no reading.
class TFileSource final : public IPatternByteSource {
 public:
  TFileSource(int iFile, std::uint64_t iSize) : m_iFile(iFile), m_iSize(iSize) {}

  bool Read(unsigned char* pBuffer, std::size_t iSize) override {
    if (!HasBytes(iSize)) {
      return false;
    }
    if (m_iPos < m_iBlockStart || m_iPos + iSize > m_iBlockStart + m_iBlockSize) {
      if (iSize > sizeof m_arBlock) {
        return ReadAt(pBuffer, iSize, m_iPos) && Advance(iSize);
      }
      m_iBlockSize =
          static_cast<std::size_t>(std::min<std::uint64_t>(sizeof m_arBlock, m_iSize - m_iPos));
      if (!ReadAt(m_arBlock, m_iBlockSize, m_iPos)) {
        m_iBlockSize = 0;
        return false;
      }
      m_iBlockStart = m_iPos;
    }
    std::memcpy(pBuffer, m_arBlock + (m_iPos - m_iBlockStart), iSize);
    return Advance(iSize);
  }

  bool Skip(std::uint64_t iBytes) override { return HasBytes(iBytes) && Advance(iBytes); }

  bool HasBytes(std::uint64_t iBytes) override {
    return m_iPos <= m_iSize && m_iSize - m_iPos >= iBytes;
  }

  // Starts again at the first byte; what was read stays at hand.
  void Rewind() { m_iPos = 0; }

 private:
  bool Advance(std::uint64_t iBytes) {
    m_iPos += iBytes;
    return true;
  }

  // Reads exactly iSize bytes at iOffset; false when the file ends first or a read fails.
  bool ReadAt(unsigned char* pBuffer, std::size_t iSize, std::uint64_t iOffset) const {
    std::size_t iDone = 0;
    while (iDone < iSize) {
      const ssize_t n =
          pread(m_iFile, pBuffer + iDone, iSize - iDone, static_cast<off_t>(iOffset + iDone));
      if (n < 0 && errno == EINTR) {
        continue;
      }
      if (n <= 0) {
        return false;
      }
      iDone += static_cast<std::size_t>(n);
    }
    return true;
  }

  int m_iFile;
  std::uint64_t m_iSize;
  std::uint64_t m_iPos = 0;
  // The bytes from m_iBlockStart on, as far as the last read reached.
  unsigned char m_arBlock[8192];
  std::uint64_t m_iBlockStart = 0;
  std::size_t m_iBlockSize = 0;
};

class TFileCloser {
 public:
  explicit TFileCloser(int iFile) : m_iFile(iFile) {}
  ~TFileCloser() { close(m_iFile); }
  TFileCloser(const TFileCloser&) = delete;
  TFileCloser& operator=(const TFileCloser&) = delete;

 private:
  int m_iFile;
};

}  // namespace

TPatternLoadOutcome LoadPatternCells(const std::string& sPath, TPixelCellStore& oCells,
                                     TPatternFit enFit) {
  const int iFile = open(sPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (iFile < 0) {
    return {TPatternFileStatus::OpenFailed, errno};
  }
  const TFileCloser oCloser(iFile);
  struct stat oStat {};
  if (fstat(iFile, &oStat) != 0) {
    return {TPatternFileStatus::OpenFailed, errno};
  }
  if (!S_ISREG(oStat.st_mode)) {
    return {TPatternFileStatus::NotAFile};
  }
  TFileSource oSource(iFile, static_cast<std::uint64_t>(oStat.st_size));
  unsigned char arHead[ImageSignatureLength];
  const std::size_t iHead = std::min<std::uint64_t>(sizeof arHead, oStat.st_size);
  if (oSource.Read(arHead, iHead) && IsImageFileHead(arHead, iHead)) {
    return {TPatternFileStatus::Image};
  }
  oSource.Rewind();
  switch (ReadPixelPattern(oSource, oCells, enFit)) {
    case TPatternReadResult::Ok:
      break;
    case TPatternReadResult::Damaged:
      return {TPatternFileStatus::Damaged};
    case TPatternReadResult::TooLarge:
      return {TPatternFileStatus::TooLarge};
  }
  return {};
}

std::string PatternTooLargeText() {
  const std::string sSide = std::to_string(TPixelCellStore::MaxSide);
  return "mehr als " + sSide + " × " + sSide + " Zellen";
}

std::string PatternLoadMessage(const TPatternLoadOutcome& oOutcome, const std::string& sShownName) {
  if (oOutcome.enStatus == TPatternFileStatus::OpenFailed) {
    return "Die Datei \"" + sShownName +
           "\" konnte nicht geöffnet werden: " + FileErrorText(oOutcome.iErrno);
  }
  if (oOutcome.enStatus == TPatternFileStatus::TooLarge) {
    return "Die Datei \"" + sShownName + "\" ist zu groß: " + PatternTooLargeText() + ".";
  }
  return "Die Datei \"" + sShownName + "\" ist beschädigt oder keine Pixelmuster-Datei.";
}

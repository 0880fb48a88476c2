#include "uPatternLoad.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "uFileErrorText.h"
#include "uImageSignature.h"
#include "uPatternFormat.h"

namespace {

// A regular file read through its descriptor from the start; its size is known, so skipping and
// the final check cost no reading.
class TFileSource final : public IPatternByteSource {
 public:
  TFileSource(int iFile, std::uint64_t iSize) : m_iFile(iFile), m_iSize(iSize) {}

  bool Read(unsigned char* pBuffer, std::size_t iSize) override {
    if (iSize > m_iSize - std::min(m_iPos, m_iSize)) {
      return false;
    }
    std::size_t iDone = 0;
    while (iDone < iSize) {
      const ssize_t n =
          pread(m_iFile, pBuffer + iDone, iSize - iDone, static_cast<off_t>(m_iPos + iDone));
      if (n < 0 && errno == EINTR) {
        continue;
      }
      if (n <= 0) {
        return false;
      }
      iDone += static_cast<std::size_t>(n);
    }
    m_iPos += iSize;
    return true;
  }

  bool Skip(std::uint64_t iBytes) override {
    if (!HasBytes(iBytes)) {
      return false;
    }
    m_iPos += iBytes;
    return true;
  }

  bool HasBytes(std::uint64_t iBytes) override {
    return m_iPos <= m_iSize && m_iSize - m_iPos >= iBytes;
  }

 private:
  int m_iFile;
  std::uint64_t m_iSize;
  std::uint64_t m_iPos = 0;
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

TPatternLoadOutcome LoadPatternCells(const std::string& sPath,
                                     TPixelCellStore::ArrayOfArrayOfColor& arCells) {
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
  TFileSource oFromStart(iFile, static_cast<std::uint64_t>(oStat.st_size));
  if (ReadPixelPattern(oFromStart, arCells) != TPatternReadResult::Ok) {
    return {TPatternFileStatus::Damaged};
  }
  return {};
}

std::string PatternLoadMessage(const TPatternLoadOutcome& oOutcome, const std::string& sShownName) {
  if (oOutcome.enStatus == TPatternFileStatus::OpenFailed) {
    return "Die Datei \"" + sShownName +
           "\" konnte nicht geöffnet werden: " + FileErrorText(oOutcome.iErrno);
  }
  return "Die Datei \"" + sShownName + "\" ist beschädigt oder keine Pixelmuster-Datei.";
}

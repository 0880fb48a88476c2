// SPDX-License-Identifier: MIT
#include "uLineFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "uFileErrorText.h"

TLineFile::~TLineFile() {
  if (m_iFile >= 0) {
    ::close(m_iFile);
  }
}

bool TLineFile::Fail(int iErrno) {
  // The first error wins: a Write refused with EBADF after a full disk still leaves the disk's
  // error in m_oError.
  if (m_oError.IsOk()) {
    m_oError = {iErrno, iErrno == ENXIO ? NoReaderText : FileErrorText(iErrno)};
  }
  return false;
}

bool TLineFile::Open(const std::string& sFileName) {
  m_iFile = OpenWithoutWaiting(sFileName, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC);
  if (m_iFile < 0) {
    return Fail(errno);
  }
  struct stat oStat {};
  // When fstat fails, the target counts as not regular, so a failed write is never cut back.
  m_lRegular = ::fstat(m_iFile, &oStat) == 0 && S_ISREG(oStat.st_mode);
  m_iSize = 0;
  return true;
}

bool TLineFile::Write(std::string_view sLines) {
  if (m_iFile < 0 || !m_oError.IsOk()) {
    return Fail(EBADF);
  }
  for (std::size_t iDone = 0; iDone < sLines.size();) {
    const ssize_t n = ::write(m_iFile, sLines.data() + iDone, sLines.size() - iDone);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      // Saved first, since ftruncate and lseek may change errno; a write of 0 bytes sets none, so
      // EIO stands in.
      const int iErrno = n == 0 ? EIO : errno;
      // No part of a line stays behind.
      if (m_lRegular && ::ftruncate(m_iFile, m_iSize) == 0) {
        ::lseek(m_iFile, m_iSize, SEEK_SET);
      }
      return Fail(iErrno);
    }
    iDone += static_cast<std::size_t>(n);
  }
  // Counted only once all bytes are in: if 40 bytes at size 100 fail after 15, the file is cut
  // back to 100.
  m_iSize += static_cast<off_t>(sLines.size());
  return true;
}

bool TLineFile::Close() {
  if (m_iFile < 0) {
    return m_oError.IsOk() || Fail(EBADF);
  }
  const bool lClosed = ::close(m_iFile) == 0;
  // Reset even if closing failed, so the destructor does not close the same number again.
  m_iFile = -1;
  if (!lClosed) {
    Fail(errno);
  }
  return m_oError.IsOk();
}

// SPDX-License-Identifier: MIT
#include "uFileReplace.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <filesystem>
#include <random>
#include <system_error>

#include "uFileErrorText.h"

namespace fs = std::filesystem;

namespace {

const char* const NoReplacingText =
    "Ordner oder Datei erlauben kein Ersetzen (nur Anhängen oder unveränderlich)";

// The file attribute flags of an open file (chattr), or 0 where the file system keeps none.
int AttributeFlags(int iFd) {
  int iFlags = 0;
  return ::ioctl(iFd, FS_IOC_GETFLAGS, &iFlags) == 0 ? iFlags : 0;
}

bool ForbidsRemoving(int iFd) {
  return (AttributeFlags(iFd) & (FS_APPEND_FL | FS_IMMUTABLE_FL)) != 0;
}

// Whether a name in the folder iDir cannot be removed or replaced: the folder only allows adding
// names, or the file sName itself may not be replaced.
bool ForbidsReplacing(int iDir, const std::string& sName) {
  if (ForbidsRemoving(iDir)) {
    return true;
  }
  const int iFile = ::openat(iDir, sName.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  const bool lForbids = iFile >= 0 && ForbidsRemoving(iFile);
  if (iFile >= 0) {
    ::close(iFile);
  }
  return lForbids;
}

// A name for a temporary link in a folder: short, so that it fits wherever the target's name
// fits, and hidden.
std::string TemporaryName() {
  static const char Letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  thread_local std::mt19937 oRandom(std::random_device{}());
  std::uniform_int_distribution<int> oLetter(0, int(sizeof(Letters)) - 2);
  std::string sName = ".pt-save-";
  for (int i = 0; i < 8; ++i) {
    sName += Letters[oLetter(oRandom)];
  }
  return sName;
}

// Gives the unnamed file iFd the name sName in iDir; false with errno set on failure.
bool LinkUnnamed(int iFd, int iDir, const std::string& sName) {
  const std::string sProcPath = "/proc/self/fd/" + std::to_string(iFd);
  return ::linkat(AT_FDCWD, sProcPath.c_str(), iDir, sName.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

// Replaces sTarget in iDir by the unnamed file iFd: links it under a temporary name and renames
// that over the target; the temporary name is removed again when the rename fails.
bool ReplaceByUnnamed(int iFd, int iDir, const std::string& sTarget) {
  for (int iTry = 0; iTry < 100; ++iTry) {
    const std::string sTemp = TemporaryName();
    if (!LinkUnnamed(iFd, iDir, sTemp)) {
      if (errno == EEXIST) {
        continue;
      }
      return false;
    }
    if (::renameat(iDir, sTemp.c_str(), iDir, sTarget.c_str()) == 0) {
      return true;
    }
    const int iErrno = errno;
    ::unlinkat(iDir, sTemp.c_str(), 0);
    errno = iErrno;
    return false;
  }
  errno = EEXIST;
  return false;
}

// Where a write to sFileName lands: the file a symbolic link points to, else the name itself.
fs::path WriteTarget(const std::string& sFileName) {
  std::error_code oError;
  if (fs::is_symlink(fs::symlink_status(sFileName, oError)) && fs::exists(sFileName, oError)) {
    const fs::path oTarget = fs::canonical(sFileName, oError);
    if (!oError) {
      return oTarget;
    }
  }
  return fs::path(sFileName);
}

}  // namespace

TReplacingFile::~TReplacingFile() {
  Discard();
}

bool TReplacingFile::Fail(int iErrno) {
  return Fail(iErrno, FileErrorText(iErrno));
}

bool TReplacingFile::Fail(int iErrno, const std::string& sReason) {
  if (m_oError.IsOk()) {
    m_oError = {iErrno, sReason};
  }
  return false;
}

void TReplacingFile::Discard() {
  if (m_iFile >= 0) {
    ::close(m_iFile);
    m_iFile = -1;
  }
  if (!m_sTempName.empty()) {
    ::unlinkat(m_iDir, m_sTempName.c_str(), 0);
    m_sTempName.clear();
  }
  if (m_iDir >= 0) {
    ::close(m_iDir);
    m_iDir = -1;
  }
}

bool TReplacingFile::Open(const std::string& sFileName, bool lDurable, bool lDevices) {
  Discard();
  m_oError = {};
  m_lDurable = lDurable;
  m_lThrough = false;
  struct stat oTargetStat {};
  if (lDevices && ::stat(sFileName.c_str(), &oTargetStat) == 0 && !S_ISREG(oTargetStat.st_mode) &&
      !S_ISDIR(oTargetStat.st_mode)) {
    m_iFile = OpenWithoutWaiting(sFileName, O_WRONLY | O_CLOEXEC);
    m_lThrough = true;
    return m_iFile >= 0 || (errno == ENXIO ? Fail(ENXIO, NoReaderText) : Fail(errno));
  }
  const fs::path oTarget = WriteTarget(sFileName);
  m_sName = oTarget.filename().string();
  if (m_sName.empty() || m_sName == "." || m_sName == "..") {
    return Fail(EISDIR);
  }
  if (m_sName.size() > NAME_MAX) {
    return Fail(ENAMETOOLONG);
  }
  const fs::path oFolder = oTarget.has_parent_path() ? oTarget.parent_path() : fs::path(".");
  m_iDir = ::open(oFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (m_iDir < 0) {
    return Fail(errno);
  }
  struct stat oStat {};
  m_lReplace = ::fstatat(m_iDir, m_sName.c_str(), &oStat, AT_SYMLINK_NOFOLLOW) == 0;
  if (!m_lReplace && errno != ENOENT) {
    return Fail(errno);
  }
  if (m_lReplace && S_ISDIR(oStat.st_mode)) {
    return Fail(EISDIR);
  }
  if (m_lReplace && !S_ISREG(oStat.st_mode) && !S_ISLNK(oStat.st_mode)) {
    return Fail(EINVAL, "Keine gewöhnliche Datei");
  }
  // Checked before anything is created: a temporary name added to such a folder could not be
  // removed again.
  if (m_lReplace && ForbidsReplacing(m_iDir, m_sName)) {
    return Fail(EPERM, NoReplacingText);
  }
  m_iMode = m_lReplace && S_ISREG(oStat.st_mode) ? (oStat.st_mode & 07777) : 0;

  m_iFile = ::openat(m_iDir, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (m_iFile >= 0) {
    return true;
  }
  if (errno != EOPNOTSUPP && errno != EISDIR) {
    return Fail(errno);
  }
  // The file system has no unnamed files: a hidden named one, removed again on any failure, and
  // so only where the folder allows removing names.
  if (ForbidsRemoving(m_iDir)) {
    return Fail(EPERM, NoReplacingText);
  }
  for (int iTry = 0; iTry < 100 && m_iFile < 0; ++iTry) {
    const std::string sTemp = TemporaryName();
    m_iFile = ::openat(m_iDir, sTemp.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
    if (m_iFile >= 0) {
      m_sTempName = sTemp;
    } else if (errno != EEXIST) {
      return Fail(errno);
    }
  }
  return m_iFile >= 0 || Fail(EEXIST);
}

bool TReplacingFile::Write(const char* pData, std::size_t iSize) {
  if (m_iFile < 0 || !m_oError.IsOk()) {
    return Fail(EBADF);
  }
  while (iSize > 0) {
    const ssize_t iWritten = ::write(m_iFile, pData, iSize);
    if (iWritten < 0 && errno == EINTR) {
      continue;
    }
    if (iWritten <= 0) {
      return Fail(iWritten == 0 ? EIO : errno);
    }
    pData += iWritten;
    iSize -= static_cast<std::size_t>(iWritten);
  }
  return true;
}

bool TReplacingFile::Commit() {
  if (m_iFile < 0 || !m_oError.IsOk()) {
    Discard();
    return Fail(EBADF);
  }
  if (m_lThrough) {
    const bool lClosed = ::close(m_iFile) == 0;
    m_iFile = -1;
    if (!lClosed) {
      Fail(errno);
    }
    Discard();
    return lClosed;
  }
  bool lDone =
      (m_iMode == 0 || ::fchmod(m_iFile, m_iMode) == 0) && (!m_lDurable || ::fsync(m_iFile) == 0);
  if (lDone && m_sTempName.empty()) {
    lDone = m_lReplace ? ReplaceByUnnamed(m_iFile, m_iDir, m_sName)
                       : LinkUnnamed(m_iFile, m_iDir, m_sName);
  } else if (lDone) {
    lDone = ::renameat(m_iDir, m_sTempName.c_str(), m_iDir, m_sName.c_str()) == 0;
    if (lDone) {
      m_sTempName.clear();
    }
  }
  if (!lDone) {
    Fail(errno);
  }
  Discard();
  return lDone;
}

const char* const NoReaderText = "eine benannte Pipe, aus der niemand liest";

int OpenWithoutWaiting(const std::string& sFileName, int iFlags, unsigned iMode) {
  const int iFile = ::open(sFileName.c_str(), iFlags | O_NONBLOCK, static_cast<mode_t>(iMode));
  if (iFile >= 0 && ::fcntl(iFile, F_SETFL, ::fcntl(iFile, F_GETFL) & ~O_NONBLOCK) != 0) {
    const int iErrno = errno;
    ::close(iFile);
    errno = iErrno;
    return -1;
  }
  return iFile;
}

TFileWriteError WriteFileReplacing(const std::string& sFileName, std::string_view sData,
                                   bool lDurable, bool lDevices) {
  TReplacingFile oFile;
  if (oFile.Open(sFileName, lDurable, lDevices) && oFile.Write(sData)) {
    oFile.Commit();
  }
  return oFile.Error();
}

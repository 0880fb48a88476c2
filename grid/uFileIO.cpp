// SPDX-License-Identifier: MIT
#include "uFileIO.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <csignal>

#include "uFileErrorText.h"

namespace {

// Closes the descriptor it holds when it goes out of scope.
class TDescriptor {
 public:
  explicit TDescriptor(int iFd) : m_iFd(iFd) {}
  ~TDescriptor() {
    if (m_iFd >= 0) {
      ::close(m_iFd);
    }
  }
  TDescriptor(const TDescriptor&) = delete;
  TDescriptor& operator=(const TDescriptor&) = delete;

  int Get() const { return m_iFd; }
  bool IsOpen() const { return m_iFd >= 0; }
  // Hands the descriptor on; this object no longer closes it.
  int Release() {
    const int iFd = m_iFd;
    m_iFd = -1;
    return iFd;
  }

 private:
  int m_iFd;
};

TFileIOResult Failure(int iErrno) {
  return {iErrno, QString::fromStdString(FileErrorText(iErrno))};
}

TFileIOResult Failure(int iErrno, const QString& sReason) {
  return {iErrno, sReason};
}

QString NoReplacingText() {
  return QStringLiteral(
      "Ordner oder Datei erlauben kein Ersetzen (nur Anhängen oder unveränderlich)");
}

// The file attribute flags of an open file (chattr), or 0 where the file system keeps none.
int AttributeFlags(int iFd) {
  int iFlags = 0;
  return ::ioctl(iFd, FS_IOC_GETFLAGS, &iFlags) == 0 ? iFlags : 0;
}

bool ForbidsRemoving(int iFd) {
  return (AttributeFlags(iFd) & (FS_APPEND_FL | FS_IMMUTABLE_FL)) != 0;
}

// Whether a name in the folder oDir cannot be removed or replaced: the folder only allows adding
// names, or the file sName itself may not be replaced.
bool ForbidsReplacing(const TDescriptor& oDir, const QByteArray& sName) {
  if (ForbidsRemoving(oDir.Get())) {
    return true;
  }
  const TDescriptor oFile(
      ::openat(oDir.Get(), sName.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
  return oFile.IsOpen() && ForbidsRemoving(oFile.Get());
}

// Writes all of arBytes; false with errno set when the descriptor took fewer.
bool WriteAll(int iFd, const QByteArray& arBytes) {
  const char* pNext = arBytes.constData();
  qsizetype iLeft = arBytes.size();
  while (iLeft > 0) {
    const ssize_t iWritten = ::write(iFd, pNext, static_cast<size_t>(iLeft));
    if (iWritten < 0 && errno == EINTR) {
      continue;
    }
    if (iWritten <= 0) {
      if (iWritten == 0) {
        errno = EIO;
      }
      return false;
    }
    pNext += iWritten;
    iLeft -= iWritten;
  }
  return true;
}

// A name for a temporary link in a folder: short, so that it fits wherever the target's name
// fits, and hidden.
QByteArray TemporaryName() {
  static const char Letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  QByteArray sName = ".pt-save-";
  for (int i = 0; i < 8; ++i) {
    sName += Letters[QRandomGenerator::global()->bounded(int(sizeof(Letters) - 1))];
  }
  return sName;
}

// Gives the unnamed file iFd the name sName in oDir; false with errno set on failure.
bool LinkUnnamed(int iFd, const TDescriptor& oDir, const QByteArray& sName) {
  const QByteArray sProcPath = "/proc/self/fd/" + QByteArray::number(iFd);
  return ::linkat(AT_FDCWD, sProcPath.constData(), oDir.Get(), sName.constData(),
                  AT_SYMLINK_FOLLOW) == 0;
}

// Replaces sTarget in oDir by the unnamed file iFd: links it under a temporary name and renames
// that over the target; the temporary name is removed again when the rename fails.
bool ReplaceByUnnamed(int iFd, const TDescriptor& oDir, const QByteArray& sTarget) {
  for (int iTry = 0; iTry < 100; ++iTry) {
    const QByteArray sTemp = TemporaryName();
    if (!LinkUnnamed(iFd, oDir, sTemp)) {
      if (errno == EEXIST) {
        continue;
      }
      return false;
    }
    if (::renameat(oDir.Get(), sTemp.constData(), oDir.Get(), sTarget.constData()) == 0) {
      return true;
    }
    const int iErrno = errno;
    ::unlinkat(oDir.Get(), sTemp.constData(), 0);
    errno = iErrno;
    return false;
  }
  return false;
}

// Where a write to sFileName lands: the file a symbolic link points to, else the name itself.
QString WriteTarget(const QString& sFileName) {
  const QFileInfo oInfo(sFileName);
  return oInfo.isSymLink() && oInfo.exists() ? oInfo.canonicalFilePath() : sFileName;
}

// Fills an open new file: all bytes, the permissions iMode unless 0, and on disk.
bool FillFile(int iFd, mode_t iMode, const QByteArray& arBytes) {
  return WriteAll(iFd, arBytes) && (iMode == 0 || ::fchmod(iFd, iMode) == 0) && ::fsync(iFd) == 0;
}

// Writes through a file without a name that gets sName (replacing an existing one when lReplace)
// only once it holds everything: if anything fails before, closing it removes it. False with
// errno set on failure; EOPNOTSUPP or EISDIR when the file system has no unnamed files.
bool WriteUnnamed(const TDescriptor& oDir, const QByteArray& sName, bool lReplace, mode_t iMode,
                  const QByteArray& arBytes) {
  const TDescriptor oFile(::openat(oDir.Get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
  if (!oFile.IsOpen() || !FillFile(oFile.Get(), iMode, arBytes)) {
    return false;
  }
  return lReplace ? ReplaceByUnnamed(oFile.Get(), oDir, sName)
                  : LinkUnnamed(oFile.Get(), oDir, sName);
}

// Writes through a named temporary file renamed over sName; removed again on any failure, and so
// used only where the folder allows removing names.
TFileIOResult WriteThroughNamedTemporary(const TDescriptor& oDir, const QByteArray& sName,
                                         mode_t iMode, const QByteArray& arBytes) {
  if (ForbidsRemoving(oDir.Get())) {
    return Failure(EPERM, NoReplacingText());
  }
  QByteArray sTemp;
  int iFd = -1;
  for (int iTry = 0; iTry < 100 && iFd < 0; ++iTry) {
    sTemp = TemporaryName();
    iFd = ::openat(oDir.Get(), sTemp.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
    if (iFd < 0 && errno != EEXIST) {
      return Failure(errno);
    }
  }
  if (iFd < 0) {
    return Failure(EEXIST);
  }
  const TDescriptor oFile(iFd);
  if (FillFile(oFile.Get(), iMode, arBytes) &&
      ::renameat(oDir.Get(), sTemp.constData(), oDir.Get(), sName.constData()) == 0) {
    return {};
  }
  const int iErrno = errno;
  ::unlinkat(oDir.Get(), sTemp.constData(), 0);
  return Failure(iErrno);
}

}  // namespace

TFileOpenResult OpenRegularFileForReading(const QString& sFileName, QFile& oFile) {
  TDescriptor oFd(
      ::open(QFile::encodeName(sFileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!oFd.IsOpen()) {
    return {TFileOpenStatus::Failed, Failure(errno)};
  }
  struct stat oStat {};
  if (::fstat(oFd.Get(), &oStat) != 0) {
    return {TFileOpenStatus::Failed, Failure(errno)};
  }
  if (!S_ISREG(oStat.st_mode)) {
    return {TFileOpenStatus::NotRegular, {}};
  }
  if (!oFile.open(oFd.Get(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    return {TFileOpenStatus::Failed, Failure(EIO)};
  }
  oFd.Release();
  return {};
}

TFileIOResult WriteFileReplacing(const QString& sFileName, const QByteArray& arBytes) {
  const QFileInfo oTarget(WriteTarget(sFileName));
  const QByteArray sName = QFile::encodeName(oTarget.fileName());
  if (sName.isEmpty()) {
    return Failure(EISDIR);
  }
  if (sName.size() > NAME_MAX) {
    return Failure(ENAMETOOLONG);
  }
  const TDescriptor oDir(::open(QFile::encodeName(oTarget.absolutePath()).constData(),
                                O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!oDir.IsOpen()) {
    return Failure(errno);
  }
  struct stat oStat {};
  const bool lExists = ::fstatat(oDir.Get(), sName.constData(), &oStat, AT_SYMLINK_NOFOLLOW) == 0;
  if (!lExists && errno != ENOENT) {
    return Failure(errno);
  }
  if (lExists && S_ISDIR(oStat.st_mode)) {
    return Failure(EISDIR);
  }
  if (lExists && !S_ISREG(oStat.st_mode) && !S_ISLNK(oStat.st_mode)) {
    return Failure(EINVAL, QStringLiteral("Keine gewöhnliche Datei"));
  }
  // Checked before anything is created: a temporary name added to such a folder could not be
  // removed again.
  if (lExists && ForbidsReplacing(oDir, sName)) {
    return Failure(EPERM, NoReplacingText());
  }

  const mode_t iMode = lExists && S_ISREG(oStat.st_mode) ? (oStat.st_mode & 07777) : 0;
  const bool lWritten = WriteUnnamed(oDir, sName, lExists, iMode, arBytes);
  if (!lWritten && (errno == EOPNOTSUPP || errno == EISDIR)) {
    // The file system has no unnamed files.
    return WriteThroughNamedTemporary(oDir, sName, iMode, arBytes);
  }
  return lWritten ? TFileIOResult() : Failure(errno);
}

TFileIOResult CreateFolderPath(const QString& sFolder) {
  const QString sPath = QDir::cleanPath(QDir(sFolder).absolutePath());
  // Each ancestor in turn, then the folder itself.
  qsizetype iEnd = 0;
  while (iEnd < sPath.size()) {
    iEnd = sPath.indexOf(QLatin1Char('/'), iEnd + 1);
    if (iEnd < 0) {
      iEnd = sPath.size();
    }
    const QByteArray sPart = QFile::encodeName(sPath.left(iEnd));
    const bool lLast = iEnd == sPath.size();
    struct stat oStat {};
    if (::stat(sPart.constData(), &oStat) != 0) {
      if (errno != ENOENT) {
        return Failure(errno);
      }
      if (::mkdir(sPart.constData(), 0777) != 0 && errno != EEXIST) {
        return Failure(errno);
      }
      if (::stat(sPart.constData(), &oStat) != 0) {
        return Failure(errno);
      }
    }
    if (!S_ISDIR(oStat.st_mode)) {
      return lLast ? Failure(EEXIST, QStringLiteral("Eine Datei dieses Namens ist im Weg"))
                   : Failure(ENOTDIR);
    }
  }
  return {};
}

void IgnoreFileSizeLimitSignal() {
  std::signal(SIGXFSZ, SIG_IGN);
}

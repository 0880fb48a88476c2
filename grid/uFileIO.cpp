// SPDX-License-Identifier: MIT
#include "uFileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cerrno>
#include <csignal>

#include "uFileErrorText.h"
#include "uFileReplace.h"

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
  // A copy would close the same descriptor a second time.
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

// Takes errno by value, so calls made while building the text cannot change the number reported.
TFileIOResult Failure(int iErrno) {
  return {iErrno, QString::fromStdString(FileErrorText(iErrno))};
}

TFileIOResult Failure(int iErrno, const QString& sReason) {
  return {iErrno, sReason};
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
  // From here on an early return closes the descriptor through oFd.
  if (!S_ISREG(oStat.st_mode)) {
    return {TFileOpenStatus::NotRegular, {}};
  }
  if (!oFile.open(oFd.Get(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    // The bool from QFile::open carries no error number, so EIO is reported.
    return {TFileOpenStatus::Failed, Failure(EIO)};
  }
  // Only after oFile has taken ownership: released earlier, a failed open could leak the
  // descriptor; never released, it would be closed twice, perhaps hitting a reused number.
  oFd.Release();
  return {};
}

TFileIOResult WriteFileReplacing(const QString& sFileName, const QByteArray& arBytes) {
  // The explicit size keeps zero bytes in the content.
  const TFileWriteError oError = WriteFileReplacing(
      QFile::encodeName(sFileName).toStdString(),
      std::string_view(arBytes.constData(), static_cast<std::size_t>(arBytes.size())));
  return {oError.iErrno, QString::fromStdString(oError.sReason)};
}

TFileIOResult CreateFolderPath(const QString& sFolder) {
  const QString sPath = QDir::cleanPath(QDir(sFolder).absolutePath());
  // Each ancestor in turn, then the folder itself.
  qsizetype iEnd = 0;
  while (iEnd < sPath.size()) {
    // Searching from iEnd + 1 skips the slash just handled, and the root slash at first: "/a/b"
    // gives "/a" (iEnd 2), then "/a/b" (iEnd 4).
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
      // EEXIST is tolerated because another process may have created the name since the stat.
      if (::mkdir(sPart.constData(), 0777) != 0 && errno != EEXIST) {
        return Failure(errno);
      }
      // EEXIST does not say what the name is, so it is looked up again; a dangling symbolic link
      // fails here with ENOENT.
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

// The setting is process-wide, covers all threads and survives exec.
void IgnoreFileSizeLimitSignal() {
  std::signal(SIGXFSZ, SIG_IGN);
}

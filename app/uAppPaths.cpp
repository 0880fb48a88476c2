// SPDX-License-Identifier: MIT
#include "uAppPaths.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include "uVersion.h"

namespace {

// Whether this process may create and rename entries in the folder sFolder. access() asks the
// kernel, so a read-only mount and an immutable folder count as well as the permission bits,
// also for root.
bool IsWritableFolder(const QString& sFolder) {
  // Making an entry in a folder takes both write and search permission. isDir() comes first
  // because a plain file could pass access() too.
  return QFileInfo(sFolder).isDir() &&
         ::access(QFile::encodeName(sFolder).constData(), W_OK | X_OK) == 0;
}

}  // namespace

QString FindExamplesFolder(const QString& sProgramDir) {
  // QDir takes an empty path as the current folder, so the search would otherwise depend on where
  // the program was started.
  if (sProgramDir.isEmpty()) {
    return QString();
  }
  const QString sFolder =
      QDir::cleanPath(QDir(sProgramDir).absoluteFilePath(QStringLiteral("../") + AppExamplesDir));
  return QFileInfo(sFolder).isDir() ? sFolder : QString();
}

QString AppIconResource() {
  return QStringLiteral(":/icons/%1.png").arg(QLatin1String(AppId));
}

TPatternFolder ChoosePatternFolder(const QString& sStartDir) {
  const QString sFiles = QDir::cleanPath(QDir(sStartDir).absoluteFilePath(QStringLiteral("Files")));
  const QFileInfo oFiles(sFiles);
  // An existing "Files" is judged alone: if it is read-only or a plain file, a writable start
  // folder does not help. Only a missing one is judged by its parent, where it would have to be
  // created.
  const bool lUsable = oFiles.exists() ? IsWritableFolder(sFiles)
                                       : !sStartDir.isEmpty() && IsWritableFolder(sStartDir);
  if (lUsable) {
    return {sFiles, false, QString()};
  }
  return {UserPatternFolder(), true, sFiles};
}

QString UserPatternFolder() {
  QString sBase = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (sBase.isEmpty() || !QFileInfo(sBase).isDir()) {
    sBase = QDir::homePath();
  }
  return QDir::cleanPath(sBase + QStringLiteral("/PixelTrace/Files"));
}

QString PatternFolderNotice(const TPatternFolder& oFolder) {
  // Both paths go into one arg() call, so a "%2" within the first path is not taken for a
  // placeholder.
  return QStringLiteral("Pixelmuster liegen in \"%1\", da \"%2\" nicht beschreibbar ist.")
      .arg(QDir::toNativeSeparators(oFolder.sPath), QDir::toNativeSeparators(oFolder.sRefused));
}

QString ExistingFolderAt(const QString& sFolder) {
  QString sAt = QDir::cleanPath(QDir(sFolder).absolutePath());
  // Climbs one level at a time: with only /a existing, /a/b/c goes to /a/b, then /a. The root is
  // its own parent, which ends the loop in any case.
  while (!QFileInfo(sAt).isDir()) {
    const QString sParent = QFileInfo(sAt).path();
    if (sParent == sAt) {
      break;
    }
    sAt = sParent;
  }
  return sAt;
}

std::unique_ptr<QSettings> AppSettings() {
  return std::make_unique<QSettings>(QStringLiteral("PixelTrace"), QStringLiteral("PixelTrace"));
}

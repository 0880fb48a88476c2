#include "uAppPaths.h"

#include <QDir>
#include <QFileInfo>

#include "uVersion.h"

QString FindExamplesFolder(const QString& sProgramDir) {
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

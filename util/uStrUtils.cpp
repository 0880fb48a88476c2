// SPDX-License-Identifier: MIT
#include "uStrUtils.h"

#include <QDir>

QString AddPathSeparator(const QString& sPath) {
  const QChar cSeparator = QDir::separator();
  // An empty path stays empty, since a lone separator would name the root.
  if (sPath.isEmpty() || sPath.endsWith(cSeparator)) {
    return sPath;
  }
  return sPath + cSeparator;
}

// SPDX-License-Identifier: MIT
#include "uRecentFiles.h"

#include <QFileInfo>

// Keeps a bounded list of absolute paths, newest first: SetFiles feeds a saved list to Add from
// its oldest entry up, so the saved order comes out again.
void TRecentFiles::SetFiles(const QStringList& arFiles) {
  m_arFiles.clear();
  for (auto it = arFiles.crbegin(); it != arFiles.crend(); ++it) {
    Add(*it);
  }
}

void TRecentFiles::Add(const QString& sFile) {
  if (sFile.isEmpty()) {
    return;
  }
  const QString sPath = QFileInfo(sFile).absoluteFilePath();
  // Removed before prepending, so a repeat moves up.
  m_arFiles.removeAll(sPath);
  m_arFiles.prepend(sPath);
  while (m_arFiles.size() > Limit) {
    m_arFiles.removeLast();
  }
}

void TRecentFiles::DropMissing() {
  m_arFiles.removeIf([](const QString& sFile) { return !QFileInfo(sFile).isFile(); });
}

// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>

// The files opened or saved last, newest first, at most Limit, each once: "Zuletzt geöffnet".
class TRecentFiles {
 public:
  static constexpr int Limit = 8;

  // The list as kept between starts; files beyond the limit and repeats are dropped.
  void SetFiles(const QStringList& arFiles);
  // sFile goes first (by its absolute path), any earlier place of it is dropped.
  void Add(const QString& sFile);
  // Drops the files that are no longer there.
  void DropMissing();
  const QStringList& Files() const { return m_arFiles; }

 private:
  QStringList m_arFiles;
};

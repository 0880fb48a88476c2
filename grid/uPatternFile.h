// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include "uPatternLoad.h"
#include "uPixelCellStore.h"

// Pattern files on disk for the window: loading through uPatternLoad, the safe replacement on
// saving, with the texts the user is shown when one of them fails. No widgets: the window shows
// the text in its error box.

struct TPatternFileResult {
  TPatternFileStatus enStatus = TPatternFileStatus::Ok;
  QString sMessage;  // the German text for the user; empty when Ok

  bool IsOk() const { return enStatus == TPatternFileStatus::Ok; }
};

// Loads the pattern file sFileName into oCells at their size (the cells the file declares beyond
// it are passed over, those it lacks are empty), replacing every cell. Only a regular file is
// read (checked on the opened file, and the open never waits): a pipe or a device would block or
// feed the loader without end. A picture is refused although its first bytes might read as a
// pattern with a negative dimension, which a pattern file may declare (an empty pattern). On any
// status but Ok oCells is left unchanged.
TPatternFileResult LoadPatternFile(const QString& sFileName, TPixelCellStore& oCells);

// Saves all cells of oCells as the pattern file sFileName. The pattern goes to an unnamed file
// that replaces sFileName only when the whole pattern is in it, so a failed save leaves an
// earlier file as it was and no file of its own behind.
TPatternFileResult SavePatternFile(const QString& sFileName, const TPixelCellStore& oCells);

// Creates the folder sFolder for pattern files, with any missing parents. Ok when it is a folder
// afterwards; FolderFailed, naming the folder and the reason, when not.
TPatternFileResult CreatePatternFolder(const QString& sFolder);

// sFileName with ".bin" appended when its name has no extension (no dot in the last part), as a
// save dialog adds its default suffix; otherwise sFileName unchanged.
QString WithPatternSuffix(const QString& sFileName);

#pragma once

#include <QString>

#include "uPixelCellStore.h"

// Pattern files on disk: the checks, the opening and the safe replacement around the pattern
// format of uPixelPattern, with the texts the user is shown when one of them fails. No widgets:
// the window shows the text in its error box, a program without a window prints it.

enum class TPatternFileStatus {
  Ok,
  NotAFile,    // the path names something other than a regular file: a folder, a pipe, a device
  OpenFailed,  // the file could not be opened for reading
  Damaged,     // the file ends before its dimensions or before the cells they declare
  SaveFailed,  // opening, writing or replacing the file failed; an earlier file is unchanged
};

struct TPatternFileResult {
  TPatternFileStatus enStatus = TPatternFileStatus::Ok;
  QString sMessage;  // the German text for the user; empty when Ok

  bool IsOk() const { return enStatus == TPatternFileStatus::Ok; }
};

// Loads the pattern file sFileName into oCells, replacing every cell. Only a regular file is
// opened: a pipe or a device would block the open or feed the loader without end. On any status
// but Ok oCells is left unchanged.
TPatternFileResult LoadPatternFile(const QString& sFileName, TPixelCellStore& oCells);

// Saves all cells of oCells as the pattern file sFileName. The pattern goes to a temporary file
// that replaces sFileName only when the whole pattern is in it, so a failed save leaves an
// earlier file as it was and no temporary behind.
TPatternFileResult SavePatternFile(const QString& sFileName, const TPixelCellStore& oCells);

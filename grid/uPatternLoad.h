// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "uPatternFormat.h"

// Loading pattern files from disk without Qt: the checks around the pattern format and the texts
// the user is shown when one fails. The window's loader and the headless runner both load
// through here, so a file one refuses the other refuses too, with the same words.

enum class TPatternFileStatus {
  Ok,
  NotAFile,      // the path names something other than a regular file: a folder, a pipe, a device
  OpenFailed,    // the file could not be opened for reading
  Damaged,       // the file ends before its dimensions or before the cells they declare
  Image,         // the file is a picture (PNG, JPEG, GIF, BMP by its first bytes), not a pattern
  SaveFailed,    // opening, writing or replacing the file failed; an earlier file is unchanged
  FolderFailed,  // the folder for pattern files could not be created
  TooLarge,      // read at its own size, the file declares more than MaxSide columns or rows
};

struct TPatternLoadOutcome {
  // Ok, NotAFile, OpenFailed, Damaged, Image, TooLarge
  TPatternFileStatus enStatus = TPatternFileStatus::Ok;
  int iErrno = 0;  // the open's error number when OpenFailed
};

// Loads the pattern file sPath (a path in the file system's encoding) into oCells as enFit says
// (uPatternFormat.h: into the cells' own size, or at the file's). Only a
// regular file is read, checked on the opened descriptor, and the open never waits: a pipe or a
// device would block or feed the loader without end. A picture is refused although its first
// bytes might read as a pattern with a negative dimension, which a pattern file may declare (an
// empty pattern). On any status but Ok oCells is left unchanged.
TPatternLoadOutcome LoadPatternCells(const std::string& sPath, TPixelCellStore& oCells,
                                     TPatternFit enFit = TPatternFit::Kept);

// Why a pattern beyond the largest size is refused, in German (UTF-8): "mehr als 8192 × 8192
// Zellen".
std::string PatternTooLargeText();

// The German text (UTF-8) for a failed load of the file named sShownName: the file is damaged or
// no pattern file, too large, or it could not be opened, with the reason for the error number.
std::string PatternLoadMessage(const TPatternLoadOutcome& oOutcome, const std::string& sShownName);

// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

class QFile;

// Opening, creating and replacing files through descriptors, so that no open blocks, a failed
// write leaves nothing of its own behind, and every failure comes with its error number and the
// German reason for the user. Every file the program reads or writes goes through here.

struct TFileIOResult {
  int iErrno = 0;   // 0 on success
  QString sReason;  // the German reason; empty on success

  bool IsOk() const { return iErrno == 0; }
};

enum class TFileOpenStatus {
  Ok,
  NotRegular,  // opened, but a folder, a pipe, a device or a socket: closed again unread
  Failed,      // the open itself failed; see the error number
};

struct TFileOpenResult {
  TFileOpenStatus enStatus = TFileOpenStatus::Ok;
  TFileIOResult oError;  // set when Failed
};

// Opens sFileName for reading into oFile (which must be closed) without ever blocking: the open
// does not wait for a writer of a pipe, and only a regular file is handed on, checked on the
// opened descriptor itself, so a path swapped between check and open cannot slip through. On any
// status but Ok, oFile stays closed.
TFileOpenResult OpenRegularFileForReading(const QString& sFileName, QFile& oFile);

// Writes arBytes as the whole content of sFileName, creating or replacing it, as the Qt-free
// WriteFileReplacing (uFileReplace.h) does: a failure at any step leaves an earlier file as it was
// and no file of this call's own; the content is on disk before it takes the name.
TFileIOResult WriteFileReplacing(const QString& sFileName, const QByteArray& arBytes);

// Creates sFolder with any missing parent folders. Succeeds when sFolder is a folder afterwards
// (also when it was one before); otherwise the reason, e.g. a file of that name in the way.
TFileIOResult CreateFolderPath(const QString& sFolder);

// Makes a write beyond the process's file size limit (RLIMIT_FSIZE) fail with EFBIG instead of
// ending the process by SIGXFSZ. Called once at start-up.
void IgnoreFileSizeLimitSignal();

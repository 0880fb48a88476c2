// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Writing a file so that its name shows either the earlier file or the whole new content, never
// a part: the bytes go to a file without a name (or, where the file system has none, a hidden
// temporary one) in the target's folder, which takes the name only once it holds them all. A
// failure at any step leaves an earlier file as it was and no file of the write's own. No Qt: the
// headless runner writes its outputs through it, the window its saves (through uFileIO).

struct TFileWriteError {
  int iErrno = 0;       // 0 on success
  std::string sReason;  // the German reason, UTF-8; empty on success

  bool IsOk() const { return iErrno == 0; }
};

// One file being written: Open, any number of Write calls, then Commit. Destroyed without a
// successful Commit, it leaves nothing behind.
class TReplacingFile {
 public:
  TReplacingFile() = default;
  ~TReplacingFile();
  TReplacingFile(const TReplacingFile&) = delete;
  TReplacingFile& operator=(const TReplacingFile&) = delete;

  // Prepares writing sFileName, creating or replacing it (a symbolic link is followed; the
  // replaced file's permissions are kept). Refused up front, with nothing created: a name longer
  // than the file system allows, a target that is not a regular file, and replacing a file in a
  // folder that only allows adding files (append-only or immutable). lDurable: the content is on
  // disk (fsync) before it takes the name, for saves a user relies on; a batch of many outputs
  // may leave that to the system. lDevices: a name that is a device, a pipe or a socket (also
  // through a symbolic link, e.g. /dev/null or /dev/stdout) is written to as it is instead of
  // being refused; there is no earlier content to keep, and a named pipe without a reader is
  // refused at once rather than waited for.
  bool Open(const std::string& sFileName, bool lDurable = true, bool lDevices = false);
  // Appends bytes; false once any write failed (the error is kept).
  bool Write(const char* pData, std::size_t iSize);
  bool Write(std::string_view sData) { return Write(sData.data(), sData.size()); }
  // Gives the complete file its name; false with the error when anything failed.
  bool Commit();
  // Drops what was written; the name keeps what it had.
  void Discard();

  const TFileWriteError& Error() const { return m_oError; }

 private:
  bool Fail(int iErrno);
  bool Fail(int iErrno, const std::string& sReason);

  int m_iDir = -1;
  int m_iFile = -1;
  std::string m_sName;      // the target's name in its folder
  std::string m_sTempName;  // the hidden temporary name, when the file system has no unnamed files
  bool m_lReplace = false;  // a file of the name exists
  unsigned m_iMode = 0;     // the replaced file's permissions, 0 for a new file
  bool m_lDurable = true;
  bool m_lThrough = false;  // a device or pipe, written to directly
  TFileWriteError m_oError;
};

// Opens sFileName for writing with iFlags (O_WRONLY and what else is asked for) without waiting
// for a reader: a named pipe that nobody reads fails at once with ENXIO instead of blocking the
// program for ever; the descriptor then blocks on writes as usual. -1 with errno set.
int OpenWithoutWaiting(const std::string& sFileName, int iFlags, unsigned iMode = 0666);

// The German reason for a named pipe that nobody reads (ENXIO from OpenWithoutWaiting).
extern const char* const NoReaderText;

// Writes sData as the whole content of sFileName through a TReplacingFile.
TFileWriteError WriteFileReplacing(const std::string& sFileName, std::string_view sData,
                                   bool lDurable = true, bool lDevices = false);

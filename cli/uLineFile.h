// SPDX-License-Identifier: MIT
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

#include "uFileReplace.h"

// A file that takes whole lines as they come, for the runner's --json and --metrics: each Write
// is in the file at once (one write call, no buffer of the program's own), so that a batch stopped
// by a signal, SIGKILL included, leaves every line written before it. A write that fails part-way
// is cut off a regular file again, which so ends with the last whole line; after a failure
// nothing more is written and the error is kept.
class TLineFile {
 public:
  TLineFile() = default;
  ~TLineFile();
  TLineFile(const TLineFile&) = delete;
  TLineFile& operator=(const TLineFile&) = delete;

  // Creates sFileName or empties it (a symbolic link is followed, an existing file keeps its
  // permissions); a device or a pipe is written to as it is, and a named pipe without a reader is
  // refused at once rather than waited for. False with the error.
  bool Open(const std::string& sFileName);
  // Appends sLines, whole lines; false once any write failed.
  bool Write(std::string_view sLines);
  // Closes the file; false with the error when a write or the closing failed.
  bool Close();

  const TFileWriteError& Error() const { return m_oError; }

 private:
  bool Fail(int iErrno);

  int m_iFile = -1;
  bool m_lRegular = false;  // a regular file, which a failed write can be cut back on
  off_t m_iSize = 0;        // of a regular file: its bytes, every one of a whole line
  TFileWriteError m_oError;
};

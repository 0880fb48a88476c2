// SPDX-License-Identifier: MIT
#pragma once

#include <cstdio>
#include <string>
#include <thread>

// Keeps the lines a decoder library writes to standard error by itself off it: libpng reports a
// damaged PNG with "libpng error: ..." straight to standard error, where no message handler sees
// it, although the runner reports the file in its own German line. While the filter runs,
// standard error is a pipe read by a thread that passes every other line on unchanged; the
// program's own lines go to the stream Start returns, straight to the real standard error.
class TDecoderLineFilter {
 public:
  TDecoderLineFilter() = default;
  ~TDecoderLineFilter();  // stops: standard error restored, what is left passed on
  TDecoderLineFilter(const TDecoderLineFilter&) = delete;
  TDecoderLineFilter& operator=(const TDecoderLineFilter&) = delete;

  // Starts filtering; the stream for the program's own lines (unbuffered). When the filter cannot
  // start, nothing changes and that stream is stderr itself.
  std::FILE* Start();

  // Whether the line (without its end) is one a decoder wrote by itself.
  static bool IsDecoderLine(const std::string& sLine);

 private:
  void PassOn();

  int m_iRealStderr = -1;  // a copy of the real standard error, for restoring it
  int m_iRead = -1;        // the pipe's end the thread reads
  int m_iPass = -1;        // where the thread passes lines on
  std::FILE* m_pOwn = nullptr;
  std::thread m_oThread;
};

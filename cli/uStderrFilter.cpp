// SPDX-License-Identifier: MIT
#include "uStderrFilter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace {

// Writes all of sText to iFd; what cannot be written is dropped, as a lost line on a closed
// standard error would be.
void WriteAll(int iFd, const std::string& sText) {
  std::size_t iDone = 0;
  while (iDone < sText.size()) {
    const ssize_t n = ::write(iFd, sText.data() + iDone, sText.size() - iDone);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      return;
    }
    iDone += static_cast<std::size_t>(n);
  }
}

}  // namespace

bool TDecoderLineFilter::IsDecoderLine(const std::string& sLine) {
  return sLine.compare(0, 7, "libpng ") == 0;
}

std::FILE* TDecoderLineFilter::Start() {
  int arPipe[2] = {-1, -1};
  std::fflush(stderr);
  m_iRealStderr = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
  m_iPass = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
  const int iOwn = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
  m_pOwn = iOwn >= 0 ? ::fdopen(iOwn, "w") : nullptr;
  if (m_iRealStderr < 0 || m_iPass < 0 || m_pOwn == nullptr || ::pipe2(arPipe, O_CLOEXEC) != 0 ||
      ::dup2(arPipe[1], STDERR_FILENO) < 0) {
    for (const int iFd : {m_iRealStderr, m_iPass, arPipe[0], arPipe[1]}) {
      if (iFd >= 0) {
        ::close(iFd);
      }
    }
    if (m_pOwn != nullptr) {
      std::fclose(m_pOwn);
    } else if (iOwn >= 0) {
      ::close(iOwn);
    }
    m_iRealStderr = m_iPass = -1;
    m_pOwn = nullptr;
    return stderr;
  }
  ::close(arPipe[1]);  // standard error is now the pipe's only writer
  m_iRead = arPipe[0];
  std::setvbuf(m_pOwn, nullptr, _IONBF, 0);
  m_oThread = std::thread([this] { PassOn(); });
  return m_pOwn;
}

void TDecoderLineFilter::PassOn() {
  std::string sPending;
  char arBuffer[4096];
  for (;;) {
    const ssize_t n = ::read(m_iRead, arBuffer, sizeof arBuffer);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      break;
    }
    sPending.append(arBuffer, static_cast<std::size_t>(n));
    for (std::size_t iEnd; (iEnd = sPending.find('\n')) != std::string::npos;) {
      const std::string sLine = sPending.substr(0, iEnd);
      if (!IsDecoderLine(sLine)) {
        WriteAll(m_iPass, sLine + "\n");
      }
      sPending.erase(0, iEnd + 1);
    }
  }
  if (!sPending.empty() && !IsDecoderLine(sPending)) {
    WriteAll(m_iPass, sPending);
  }
}

TDecoderLineFilter::~TDecoderLineFilter() {
  if (m_iRealStderr < 0) {
    return;
  }
  std::fflush(stderr);
  // Standard error back to the real one closes the pipe's last writer: the thread sees its end.
  ::dup2(m_iRealStderr, STDERR_FILENO);
  m_oThread.join();
  std::fclose(m_pOwn);
  for (const int iFd : {m_iRealStderr, m_iPass, m_iRead}) {
    ::close(iFd);
  }
}

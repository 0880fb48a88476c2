// SPDX-License-Identifier: MIT
#include "uWorkerChannel.h"

#include <poll.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <new>
#include <string>

namespace {

// Moves whole messages over stream sockets and manages the mapping both processes share. A message
// goes out as head and record in one buffer, and comes in head first, whose length then sizes the
// record buffer. Partial sends and reads are continued until the full size is through, so a false
// return can leave a stream in mid-message. The shared memory starts with Create on the host's
// side and grows through Reserve, which maps the file again.
bool WriteAll(int iFd, const char* pBytes, std::size_t iSize) {
  while (iSize > 0) {
    // MSG_NOSIGNAL turns a closed peer into an error return; otherwise SIGPIPE would by default
    // end this process.
    const ssize_t iWritten = ::send(iFd, pBytes, iSize, MSG_NOSIGNAL);
    if (iWritten < 0 && errno == EINTR) {
      continue;
    }
    if (iWritten <= 0) {
      return false;
    }
    pBytes += iWritten;
    iSize -= static_cast<std::size_t>(iWritten);
  }
  return true;
}

// An end of stream (0) counts as failure even after some bytes; a size of 0 succeeds without a
// read, as for a message with an empty record.
bool ReadAll(int iFd, char* pBytes, std::size_t iSize) {
  while (iSize > 0) {
    const ssize_t iRead = ::read(iFd, pBytes, iSize);
    if (iRead < 0 && errno == EINTR) {
      continue;
    }
    if (iRead <= 0) {
      return false;
    }
    pBytes += iRead;
    iSize -= static_cast<std::size_t>(iRead);
  }
  return true;
}

}  // namespace

bool WriteMessage(int iFd, TMessage enType, const TWireWriter& oRecord) {
  const TMessageHead oHead{static_cast<std::uint32_t>(enType),
                           static_cast<std::uint32_t>(oRecord.Bytes().size())};
  // One write for both: each system call costs more than the copy.
  std::string sMessage(reinterpret_cast<const char*>(&oHead), sizeof oHead);
  sMessage += oRecord.Bytes();
  return WriteAll(iFd, sMessage.data(), sMessage.size());
}

bool AnnouncedWrite(int iFd, TMessage enType, const TWireWriter& oRecord,
                    std::atomic<std::uint32_t>& rAnnounced) {
  constexpr std::size_t SmallMessage = 32 * 1024;
  const bool lSmall = oRecord.Bytes().size() <= SmallMessage;
  if (!lSmall) {
    rAnnounced.fetch_add(1);
  }
  const bool lWritten = WriteMessage(iFd, enType, oRecord);
  if (lSmall) {
    rAnnounced.fetch_add(1);
  }
  return lWritten;
}

bool ReadMessage(int iFd, TMessageHead& rHead, std::vector<char>& rRecord) {
  if (!ReadAll(iFd, reinterpret_cast<char*>(&rHead), sizeof rHead) ||
      rHead.iLength > MaxMessageBytes) {
    return false;
  }
  try {
    rRecord.resize(rHead.iLength);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return ReadAll(iFd, rRecord.data(), rRecord.size());
}

bool WaitReadable(int iFd, int iMilliseconds) {
  pollfd oPoll{iFd, POLLIN, 0};
  for (;;) {
    const int iReady = ::poll(&oPoll, 1, iMilliseconds);
    if (iReady < 0 && errno == EINTR) {
      continue;
    }
    return iReady > 0;
  }
}

TSharedMemory::~TSharedMemory() {
  Unmap();
  if (m_lOwnFd && m_iFd >= 0) {
    ::close(m_iFd);
  }
}

void TSharedMemory::Unmap() {
  if (m_pBase != nullptr) {
    ::munmap(m_pBase, m_iBytes);
    m_pBase = nullptr;
  }
}

bool TSharedMemory::Create(std::size_t iBytes) {
  m_iFd = ::memfd_create("pixeltrace-worker", MFD_CLOEXEC);
  // Set before the checks, so that the destructor also closes a descriptor whose ftruncate or
  // mapping failed.
  m_lOwnFd = true;
  if (m_iFd < 0 || ::ftruncate(m_iFd, static_cast<off_t>(iBytes)) != 0) {
    return false;
  }
  return Map(m_iFd, iBytes);
}

bool TSharedMemory::Map(int iFd, std::size_t iBytes) {
  // Pointers taken earlier from Control, Cells or Ring are dead from here on, even when the new
  // mapping fails.
  Unmap();
  m_iFd = iFd;
  void* pBase = ::mmap(nullptr, iBytes, PROT_READ | PROT_WRITE, MAP_SHARED, iFd, 0);
  if (pBase == MAP_FAILED) {
    m_iBytes = 0;
    return false;
  }
  m_pBase = pBase;
  m_iBytes = iBytes;
  return true;
}

bool TSharedMemory::Reserve(std::size_t iBytes) {
  if (iBytes <= m_iBytes) {
    return true;
  }
  return ::ftruncate(m_iFd, static_cast<off_t>(iBytes)) == 0 && Map(m_iFd, iBytes);
}

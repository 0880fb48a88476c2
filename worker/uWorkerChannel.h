// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "uWireFormat.h"
#include "uWorkerProtocol.h"

// The two ends' shared pieces: whole messages over a socket, and the shared memory's parts.

// Writes one message whole; false when the other end has gone.
bool WriteMessage(int iFd, TMessage enType, const TWireWriter& oRecord);
// Writes one message and bumps rAnnounced, the counter the reader spins on: a small message is
// announced once it is written whole, so that the reader's read never waits for it; a large one
// (more than the socket holds) first, so that the reader drains the socket as it is written.
bool AnnouncedWrite(int iFd, TMessage enType, const TWireWriter& oRecord,
                    std::atomic<std::uint32_t>& rAnnounced);
// Reads one message whole, waiting for it; false when the other end has gone or sent what is no
// message.
bool ReadMessage(int iFd, TMessageHead& rHead, std::vector<char>& rRecord);
// Whether iFd has something to read (or has closed) within iMilliseconds.
bool WaitReadable(int iFd, int iMilliseconds);

// The shared memory: the control block, the cells and the ring, mapped from one descriptor.
class TSharedMemory {
 public:
  TSharedMemory() = default;
  ~TSharedMemory();
  TSharedMemory(const TSharedMemory&) = delete;
  TSharedMemory& operator=(const TSharedMemory&) = delete;

  // A new memfd of iBytes, mapped; false when the system refuses one.
  bool Create(std::size_t iBytes);
  // Maps iFd's first iBytes anew (the host grew the file); false when it cannot.
  bool Map(int iFd, std::size_t iBytes);
  // Grows the file and the mapping to at least iBytes (the host's side).
  bool Reserve(std::size_t iBytes);

  int Fd() const { return m_iFd; }
  std::size_t Bytes() const { return m_iBytes; }
  TSharedControl& Control() const { return *static_cast<TSharedControl*>(m_pBase); }
  std::uint32_t* Cells() const {
    return reinterpret_cast<std::uint32_t*>(static_cast<char*>(m_pBase) + SharedControlBytes);
  }
  // The ring follows the cells of a grid of iWidth x iHeight.
  std::int32_t* Ring(int iWidth, int iHeight) const {
    return reinterpret_cast<std::int32_t*>(Cells() + CellCount(iWidth, iHeight));
  }

  static std::size_t CellCount(int iWidth, int iHeight) {
    return static_cast<std::size_t>(iWidth + 1) * static_cast<std::size_t>(iHeight + 1);
  }
  // What a grid and a ring of that stride need.
  static std::size_t BytesFor(int iWidth, int iHeight, std::uint32_t iStride) {
    return SharedControlBytes + CellCount(iWidth, iHeight) * 4 +
           static_cast<std::size_t>(RingSlots) * iStride * 4;
  }

 private:
  void Unmap();

  int m_iFd = -1;
  bool m_lOwnFd = false;
  void* m_pBase = nullptr;
  std::size_t m_iBytes = 0;
};

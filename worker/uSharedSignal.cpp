// SPDX-License-Identifier: MIT
#include "uSharedSignal.h"

#include <linux/futex.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

// Wakes and sleeps on a futex word that two processes share, going straight to the system call.
void NotifySignal(std::atomic<std::uint32_t>& rWord, std::atomic<std::uint32_t>& rSleeping) {
  if (rSleeping.load() != 0) {
    rWord.fetch_add(1);
    // Shared between processes: no FUTEX_PRIVATE_FLAG.
    syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(&rWord), FUTEX_WAKE, 1, nullptr, nullptr,
            0);
  }
}

void FutexWait(std::atomic<std::uint32_t>& rWord, std::uint32_t iSeen,
               std::chrono::microseconds oTimeout) {
  timespec oWait{};
  oWait.tv_sec = static_cast<time_t>(oTimeout.count() / 1000000);
  oWait.tv_nsec = static_cast<long>((oTimeout.count() % 1000000) * 1000);
  // The kernel sleeps only while the word still holds iSeen, so a NotifySignal that bumped it just
  // before makes this return at once.
  syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(&rWord), FUTEX_WAIT, iSeen, &oWait, nullptr,
          0);
}

// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

// Waiting for the other process through a futex word in shared memory: spin briefly, then sleep
// on the word with its "sleeping" flag raised, so that the other side wakes it only then.

// Bumps rWord and wakes a sleeper on it when rSleeping is raised.
void NotifySignal(std::atomic<std::uint32_t>& rWord, std::atomic<std::uint32_t>& rSleeping);

// Waits until fnReady() is true, at most oTimeout, spinning first and then sleeping on rWord
// with rSleeping raised. True when ready.
template <typename TReady>
bool WaitSignal(std::atomic<std::uint32_t>& rWord, std::atomic<std::uint32_t>& rSleeping,
                std::chrono::microseconds oTimeout, TReady fnReady);

// Sleeps on rWord while it holds iSeen, at most oTimeout.
void FutexWait(std::atomic<std::uint32_t>& rWord, std::uint32_t iSeen,
               std::chrono::microseconds oTimeout);

template <typename TReady>
bool WaitSignal(std::atomic<std::uint32_t>& rWord, std::atomic<std::uint32_t>& rSleeping,
                std::chrono::microseconds oTimeout, TReady fnReady) {
  for (int i = 0; i < 2000; ++i) {  // some 20-50 us
    if (fnReady()) {
      return true;
    }
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
  }
  const std::uint32_t iSeen = rWord.load();
  rSleeping.store(1);
  if (fnReady()) {
    rSleeping.store(0);
    return true;
  }
  FutexWait(rWord, iSeen, oTimeout);
  rSleeping.store(0);
  return fnReady();
}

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

// Spins until fnReady() is true, for at most SpinTime: a wake-up from sleep costs tens of
// microseconds on a virtual machine, more than most waits last. True when ready.
constexpr std::chrono::microseconds SpinTime{200};
template <typename TReady>
bool SpinUntil(TReady fnReady) {
  const auto tEnd = std::chrono::steady_clock::now() + SpinTime;
  for (unsigned i = 1;; ++i) {
    if (fnReady()) {
      return true;
    }
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
    if ((i & 63u) == 0 && std::chrono::steady_clock::now() > tEnd) {
      return false;
    }
  }
}

// Sleeps on rWord while it holds iSeen, at most oTimeout.
void FutexWait(std::atomic<std::uint32_t>& rWord, std::uint32_t iSeen,
               std::chrono::microseconds oTimeout);

template <typename TReady>
bool WaitSignal(std::atomic<std::uint32_t>& rWord, std::atomic<std::uint32_t>& rSleeping,
                std::chrono::microseconds oTimeout, TReady fnReady) {
  if (SpinUntil(fnReady)) {
    return true;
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

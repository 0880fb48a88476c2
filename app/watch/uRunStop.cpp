// SPDX-License-Identifier: MIT
#include "uRunStop.h"

#include <stdexcept>

// Holds a stop request until Begin or End clears it; the run's next cell access turns it into an
// exception.
const char* const RunStoppedText = "Der Lauf wurde mit „Stopp“ beendet.";

TRunStop::TRunStop(IPixelCells& oCells, std::function<void()> fnPump)
    : m_rCells(oCells), m_fnPump(std::move(fnPump)) {}

void TRunStop::Begin() {
  m_lRequested = false;
  m_tLastPump = std::chrono::steady_clock::now();
}

bool TRunStop::End() {
  const bool lRequested = m_lRequested;
  m_lRequested = false;
  return lRequested;
}

void TRunStop::PumpWhenDue() const {
  const auto tNow = std::chrono::steady_clock::now();
  if (tNow - m_tLastPump < PumpPeriod) {
    return;
  }
  m_fnPump();
  // The clock is read anew so the period counts from the pump's end: slow event handling still
  // leaves the run 40 ms.
  m_tLastPump = std::chrono::steady_clock::now();
}

void TRunStop::ThrowStopped() {
  throw std::runtime_error(RunStoppedText);
}

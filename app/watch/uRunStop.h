// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <functional>

#include "uPixelCells.h"

// Stopping a run in the window ("Stopp", the button and Esc pressed twice): the cells a run that
// may not end by itself works through. At its next cell operation after Request the run ends
// with RunStoppedText; the cells stay as the run left them.
//
// An unwatched run gives the window no chance to handle a click, so these cells let the window
// handle its events (fnPump) every PumpPeriod of the run's cell operations: a plug-in that loops
// does not freeze the window. A built-in run that nobody watches goes straight to the window's
// cells instead, as fast as ever; it ends by itself in milliseconds.
class TRunStop final : public IPixelCells {
 public:
  TRunStop(IPixelCells& oCells, std::function<void()> fnPump);

  // A run starts over these cells: no stop is asked yet.
  void Begin();
  // The run ends at its next cell operation.
  void Request() { m_lRequested = true; }
  bool IsRequested() const { return m_lRequested; }
  // The run (or a kept run's answer to a click) has returned: whether a stop was asked for it.
  // The request goes with it, so the cells answer the next click instead of ending it.
  bool End();

  int GetGridWidth() const override { return m_rCells.GetGridWidth(); }
  int GetGridHeight() const override { return m_rCells.GetGridHeight(); }
  TAlphaColor GetPixelColor(int ix, int iy) const override {
    Check();
    return m_rCells.GetPixelColor(ix, iy);
  }
  void SetPixelColor(int ix, int iy, TAlphaColor oColor) override {
    Check();
    m_rCells.SetPixelColor(ix, iy, oColor);
  }

 private:
  static constexpr std::chrono::milliseconds PumpPeriod{40};

  // Throws once a stop is asked; every 64th operation looks at the clock and pumps when due.
  void Check() const {
    if ((++m_iOperations & 63u) == 0) {
      PumpWhenDue();
    }
    if (m_lRequested) {
      ThrowStopped();
    }
  }
  void PumpWhenDue() const;
  [[noreturn]] static void ThrowStopped();

  IPixelCells& m_rCells;
  std::function<void()> m_fnPump;
  bool m_lRequested = false;
  mutable unsigned m_iOperations = 0;
  mutable std::chrono::steady_clock::time_point m_tLastPump;
};

// The status line's text after a stopped run.
extern const char* const RunStoppedText;

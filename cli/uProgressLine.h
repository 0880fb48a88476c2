// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>

// The progress of a batch as one line on a terminal (standard error): inputs done of all, the
// rate, the time left. Redrawn in place, at most ten times a second, so that it costs nothing
// next to the runs; cleared before any other line goes to the terminal.
class TProgressLine {
 public:
  using TClock = std::function<std::chrono::steady_clock::time_point()>;

  // Draws to pOut, nothing at all when lShown is off. fnNow is the clock (a test's own).
  TProgressLine(std::size_t iTotal, bool lShown, std::FILE* pOut = stderr,
                TClock fnNow = &std::chrono::steady_clock::now);

  // iDone inputs are done: redraws when the last drawing is a tenth of a second old.
  void Done(std::size_t iDone);
  // Takes the line off the terminal, before another line is written there; the next Done draws
  // it again.
  void Clear();
  // The last state, with the whole time taken, and the end of the line.
  void Finish();

  // The line's text: e.g. "1234/10000 Muster (12 %), 850/s, noch 0:10".
  static std::string Text(std::size_t iDone, std::size_t iTotal, double dSeconds);

 private:
  void Draw(const std::string& sText);
  double Seconds() const;

  std::size_t m_iTotal;
  bool m_lShown;
  std::FILE* m_pOut;
  TClock m_fnNow;
  std::chrono::steady_clock::time_point m_tStart;
  std::chrono::steady_clock::time_point m_tDrawn;
  std::size_t m_iDone = 0;
  bool m_lOnScreen = false;
};

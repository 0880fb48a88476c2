// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>

// How the progress shows: not at all; as one line redrawn in place, for a terminal; or as plain
// lines now and then, for a file or a pipe, which keep no terminal codes.
enum class TProgressStyle { None, Live, Lines };

// The progress of a batch on standard error: inputs done of all, the rate, the time left. Live,
// the line is redrawn in place at most ten times a second, so that it costs nothing next to the
// runs, and cleared before any other line goes to the terminal. As lines, one is written every
// few seconds and one at the end, each ended by "\n".
class TProgressLine {
 public:
  using TClock = std::function<std::chrono::steady_clock::time_point()>;

  // Writes to pOut as enStyle says. fnNow is the clock (a test's own).
  TProgressLine(std::size_t iTotal, TProgressStyle enStyle, std::FILE* pOut = stderr,
                TClock fnNow = &std::chrono::steady_clock::now);

  // iDone inputs are done: live, redraws when the last drawing is a tenth of a second old; as
  // lines, writes one when the last is LinesEvery old.
  void Done(std::size_t iDone);
  // Takes the live line off the terminal, before another line is written there; the next Done
  // draws it again. Lines need no clearing.
  void Clear();
  // The last state, with the whole time taken, on a line of its own.
  void Finish();

  // How often the plain lines come.
  static constexpr std::chrono::seconds LinesEvery{5};

  // The line's text: e.g. "1234/10000 Muster (12 %), 850/s, noch 0:10".
  static std::string Text(std::size_t iDone, std::size_t iTotal, double dSeconds);

 private:
  void Draw(const std::string& sText);
  double Seconds() const;

  std::size_t m_iTotal;
  TProgressStyle m_enStyle;
  std::FILE* m_pOut;
  TClock m_fnNow;
  std::chrono::steady_clock::time_point m_tStart;
  std::chrono::steady_clock::time_point m_tDrawn;
  std::size_t m_iDone = 0;
  bool m_lOnScreen = false;
};

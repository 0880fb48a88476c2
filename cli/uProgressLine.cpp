// SPDX-License-Identifier: MIT
#include "uProgressLine.h"

#include <cmath>

namespace {

// Minutes and seconds, "m:ss"; hours first where there are any.
std::string Duration(double dSeconds) {
  // Negative times count as 0; 3725.4 s rounds to 3725 and gives "1:02:05".
  const long iTotal = std::lround(std::max(0.0, dSeconds));
  const long h = iTotal / 3600;
  const long m = iTotal / 60 % 60;
  const long s = iTotal % 60;
  char arText[32];
  if (h > 0) {
    std::snprintf(arText, sizeof arText, "%ld:%02ld:%02ld", h, m, s);
  } else {
    std::snprintf(arText, sizeof arText, "%ld:%02ld", m, s);
  }
  return arText;
}

constexpr auto RedrawEvery = std::chrono::milliseconds(100);

}  // namespace

// Members are initialised in the order the class declares them, so m_fnNow must stand before
// m_tStart, and m_tStart before m_tDrawn.
TProgressLine::TProgressLine(std::size_t iTotal, TProgressStyle enStyle, std::FILE* pOut,
                             TClock fnNow)
    : m_iTotal(iTotal),
      m_enStyle(enStyle),
      m_pOut(pOut),
      m_fnNow(std::move(fnNow)),
      m_tStart(m_fnNow()),
      m_tDrawn(m_tStart) {}

std::string TProgressLine::Text(std::size_t iDone, std::size_t iTotal, double dSeconds) {
  // An empty batch counts as complete; the cast below cuts off decimals, so 999 of 1000 shows 99
  // %, not 100.
  const double dShare = iTotal > 0 ? 100.0 * static_cast<double>(iDone) / iTotal : 100.0;
  std::string sText = std::to_string(iDone) + "/" + std::to_string(iTotal) + " Muster (" +
                      std::to_string(static_cast<int>(dShare)) + " %)";
  // Without elapsed time or a finished input there is no rate, and the remaining time would divide
  // by zero.
  if (dSeconds <= 0.0 || iDone == 0) {
    return sText;
  }
  // 50 of 200 in 10 s gives 5/s, and the 150 left take 30 s: "noch 0:30". At the end the elapsed
  // time stands there instead.
  const double dRate = static_cast<double>(iDone) / dSeconds;
  sText += ", " + std::to_string(std::lround(dRate)) + "/s";
  if (iDone < iTotal) {
    sText += ", noch " + Duration(static_cast<double>(iTotal - iDone) / dRate);
  } else {
    sText += ", " + Duration(dSeconds);
  }
  return sText;
}

double TProgressLine::Seconds() const {
  return std::chrono::duration<double>(m_fnNow() - m_tStart).count();
}

void TProgressLine::Draw(const std::string& sText) {
  if (m_enStyle == TProgressStyle::Lines) {
    std::fprintf(m_pOut, "%s\n", sText.c_str());
  } else {
    // Back to the line's start, the text, the rest of the old text erased.
    std::fprintf(m_pOut, "\r%s\033[K", sText.c_str());
    m_lOnScreen = true;
  }
  std::fflush(m_pOut);
}

void TProgressLine::Done(std::size_t iDone) {
  // Stored before the throttling below, so that Finish shows the latest count even if its drawing
  // was skipped.
  m_iDone = iDone;
  if (m_enStyle == TProgressStyle::None) {
    return;
  }
  const auto tNow = m_fnNow();
  // Lines waits out LinesEvery even before its first line; the other style draws at once when
  // nothing is on screen, as at the start or after Clear.
  if (m_enStyle == TProgressStyle::Lines ? tNow - m_tDrawn < LinesEvery
                                         : m_lOnScreen && tNow - m_tDrawn < RedrawEvery) {
    return;
  }
  m_tDrawn = tNow;
  Draw(Text(iDone, m_iTotal, Seconds()));
}

void TProgressLine::Clear() {
  if (m_lOnScreen) {
    std::fputs("\r\033[K", m_pOut);
    std::fflush(m_pOut);
    m_lOnScreen = false;
  }
}

void TProgressLine::Finish() {
  if (m_enStyle == TProgressStyle::None) {
    return;
  }
  // Drawn without regard to the intervals, so the final count appears.
  Draw(Text(m_iDone, m_iTotal, Seconds()));
  if (m_enStyle == TProgressStyle::Live) {
    std::fputc('\n', m_pOut);
    std::fflush(m_pOut);
    // The finished line stays: a later Clear finds nothing to erase.
    m_lOnScreen = false;
  }
}

// SPDX-License-Identifier: MIT
#include "uRunLimits.h"

#include <stdexcept>
#include <string>

namespace {

// Gates a run's cell reads and writes: both go through one shared operation count for the time
// check, and writes through a count of changes too, before they reach the wrapped cells.
std::string SecondsText(double dSeconds) {
  std::string sText = std::to_string(dSeconds);
  // std::to_string gives six decimals, so 2.5 arrives as "2.500000" and leaves as "2.5"; 2 becomes
  // "2." here and loses its point below.
  sText.erase(sText.find_last_not_of('0') + 1);
  if (!sText.empty() && sText.back() == '.') {
    sText.pop_back();
  }
  return sText;
}

}  // namespace

TLimitedCells::TLimitedCells(IPixelCells& oCells, const TRunLimits& oLimits)
    : m_rCells(oCells),
      m_oLimits(oLimits),
      m_tDeadline(std::chrono::steady_clock::now() +
                  std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                      std::chrono::duration<double>(oLimits.dSeconds))) {}

void TLimitedCells::CheckTime() const {
  if (m_oLimits.dSeconds > 0.0 && (++m_iOperations & 63u) == 0 &&
      std::chrono::steady_clock::now() > m_tDeadline) {
    throw std::runtime_error("Der Lauf wurde nach " + SecondsText(m_oLimits.dSeconds) +
                             " Sekunden abgebrochen (--timeout).");
  }
}

TAlphaColor TLimitedCells::GetPixelColor(int ix, int iy) const {
  CheckTime();
  return m_rCells.GetPixelColor(ix, iy);
}

void TLimitedCells::SetPixelColor(int ix, int iy, TAlphaColor oColor) {
  CheckTime();
  // Rewriting a cell's present colour does not count, and the throw comes before the write: with a
  // limit of 3, the fourth change is not stored.
  if (m_oLimits.iMaxChanges > 0 && m_rCells.GetPixelColor(ix, iy) != oColor &&
      ++m_iChanges > m_oLimits.iMaxChanges) {
    throw std::runtime_error("Der Lauf wurde nach " + std::to_string(m_oLimits.iMaxChanges) +
                             " Farbänderungen abgebrochen (" + m_oLimits.sChangesSetting + ").");
  }
  m_rCells.SetPixelColor(ix, iy, oColor);
}

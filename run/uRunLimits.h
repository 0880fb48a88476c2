// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstddef>

#include "uPixelCells.h"

// How long a run may go on, for the runner: a run of a plug-in may never end by itself.
struct TRunLimits {
  std::size_t iMaxChanges = 0;  // colour changes; 0: no limit
  double dSeconds = 0.0;        // time from the first cell operation; 0: no limit
  // Where the user sets the limit of changes, named in the text of a run that reached it.
  const char* sChangesSetting = "--max-steps";
};

// The cells of a run under limits: passes every operation on, and ends the run by throwing
// std::runtime_error, with a German text naming the limit, at the first cell operation past
// one. The time is read at every 64th operation; a run that stops operating on the cells is not
// interrupted.
class TLimitedCells final : public IPixelCells {
 public:
  TLimitedCells(IPixelCells& oCells, const TRunLimits& oLimits);

  int GetGridWidth() const override { return m_rCells.GetGridWidth(); }
  int GetGridHeight() const override { return m_rCells.GetGridHeight(); }
  TAlphaColor GetPixelColor(int ix, int iy) const override;
  void SetPixelColor(int ix, int iy, TAlphaColor oColor) override;

 private:
  void CheckTime() const;

  IPixelCells& m_rCells;
  TRunLimits m_oLimits;
  std::chrono::steady_clock::time_point m_tDeadline;
  mutable unsigned m_iOperations = 0;
  std::size_t m_iChanges = 0;
};

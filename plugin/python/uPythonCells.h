// SPDX-License-Identifier: MIT
#pragma once

#include <exception>
#include <string>
#include <vector>

#include "uPixelCells.h"

// The cells as a script's trace function sees them: width, height, get, set, is_empty, and
// figure to report a figure while the run goes on. Every operation goes to the host's cells, so a
// script's set is a colour change like any algorithm's: watched, recorded, paused and stopped by
// the host alike.
//
// What the host's cells throw (a stop, a limit of the runner) is kept here and raised in the
// script as RunStopped, a BaseException that no "except Exception" swallows; every later
// operation raises it again, and the run throws the kept error when the script has returned.
class TScriptCells {
 public:
  TScriptCells(IPixelCells& oCells, const std::vector<std::string>& arFigureKeys,
               std::vector<int>& rFigures);

  int Width() const { return m_iWidth; }
  int Height() const { return m_iHeight; }
  TAlphaColor Get(int ix, int iy);
  bool IsEmpty(int ix, int iy);
  // Raises IndexError for a cell off the visible grid and ValueError for a colour that is no
  // opaque 0xFFRRGGBB, each with a German text.
  void Set(int ix, int iy, long long iColor);
  // Raises KeyError for a key the script's figures do not name.
  void Figure(const std::string& sKey, int iValue);

  // Lets the host look at its cells while the script computes without touching them: a few reads
  // of the border cell, enough for the hosts that look at the clock every so many operations.
  // False when the run is to end: RunStopped is then set as the Python error.
  bool Poll();

  // After the run: further operations raise RunStopped (a script may have kept the object).
  void Detach();
  // What the host's cells threw, if anything.
  std::exception_ptr HostError() const { return m_pHostError; }

 private:
  void ThrowIfStopped() const;
  [[noreturn]] void Stop(std::exception_ptr pError);

  IPixelCells* m_pCells;
  int m_iWidth;
  int m_iHeight;
  const std::vector<std::string>& m_arFigureKeys;
  std::vector<int>& m_rFigures;
  std::exception_ptr m_pHostError;
};

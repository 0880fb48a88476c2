// SPDX-License-Identifier: MIT
// The heap a run takes at its peak on large patterns, per algorithm: a 4096 x 4096 random
// pattern 30 % dark and a 2048 x 2048 full one, each run as the runner runs it (the result's
// cells included). Prints the run's bytes per cell, the pattern's own 4 bytes a cell added, and
// fails when one passes 32; and, apart, the peak while its JSON line is written on top, whose
// polylines and cells grow with what the pattern holds: a random pattern's line is as large as
// its millions of short polylines.
//
//   build/bench/bench_run_peak            # all cases
//   build/bench/bench_run_peak 1024       # a smaller random pattern, for a quick look
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "uAlgorithmRegistry.h"
#include "uHeapCount.h"
#include "uPatternRun.h"
#include "uRunJson.h"

namespace {

constexpr double MaxBytesPerCell = 32.0;

TPixelCellStore RandomPattern(int iSide, int iPercent) {
  TPixelCellStore oCells(iSide, iSide);
  std::mt19937 oRandom(20240611u);
  std::uniform_int_distribution<int> oPercent(0, 99);
  for (int iy = 1; iy <= iSide; ++iy) {
    for (int ix = 1; ix <= iSide; ++ix) {
      if (oPercent(oRandom) < iPercent) {
        oCells.SetPixelColor(ix, iy, TAlphaColors::Black);
      }
    }
  }
  return oCells;
}

// One run's peak above what was held before it, in bytes per visible cell, the pattern's own
// cells added; prints its line.
double MeasureRun(const char* sCase, const TPixelCellStore& oPattern, const char* sKey) {
  TRunSetup oSetup = TRunSetup::Of(*Algorithms().FindByKey(sKey));
  oSetup.oStart = {oPattern.GetGridWidth() / 2, oPattern.GetGridHeight() / 2};
  const double dCells = static_cast<double>(oPattern.GetGridWidth()) * oPattern.GetGridHeight();
  ResetHeapPeak();
  const std::size_t iBefore = HeapBytesNow();
  const auto tStart = std::chrono::steady_clock::now();
  const TRunResult oResult = RunPattern(oPattern, oSetup, false);
  const double dSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - tStart).count();
  const double dPerCell = static_cast<double>(HeapPeakBytes() - iBefore) / dCells + 4.0;
  std::string sJson;
  AppendRunJson(sJson, "bench", oSetup, oResult);
  const double dWithJson = static_cast<double>(HeapPeakBytes() - iBefore) / dCells + 4.0;
  std::printf("%-16s %-14s %7.2f s %6.1f bytes/cell, %6.1f with its JSON line of %zu bytes\n",
              sCase, sKey, dSeconds, dPerCell, dWithJson, sJson.size());
  return dPerCell;
}

}  // namespace

int main(int argc, char** argv) {
  if (!HeapCounted()) {
    std::printf("the heap is not counted here (a sanitizer build?)\n");
    return 0;
  }
  const int iRandomSide = argc > 1 ? std::atoi(argv[1]) : 4096;
  const int iFullSide = argc > 1 ? iRandomSide / 2 : 2048;
  const char* arKeys[] = {"line1",     "zhang-suen",    "moore", "dfs",
                          "wavefront", "wall-follower", "line2"};
  double dWorst = 0.0;
  {
    const TPixelCellStore oRandom = RandomPattern(iRandomSide, 30);
    const std::string sCase = "random30 " + std::to_string(iRandomSide);
    for (const char* sKey : arKeys) {
      dWorst = std::max(dWorst, MeasureRun(sCase.c_str(), oRandom, sKey));
    }
  }
  {
    const TPixelCellStore oFull = RandomPattern(iFullSide, 100);
    const std::string sCase = "full " + std::to_string(iFullSide);
    for (const char* sKey : arKeys) {
      dWorst = std::max(dWorst, MeasureRun(sCase.c_str(), oFull, sKey));
    }
  }
  std::printf("peak %.1f bytes/cell, at most %.0f\n", dWorst, MaxBytesPerCell);
  return dWorst <= MaxBytesPerCell ? 0 : 1;
}

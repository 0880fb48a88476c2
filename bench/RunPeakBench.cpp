// SPDX-License-Identifier: MIT
// The heap a run takes at its peak on large patterns, per algorithm: a 4096 x 4096 random
// pattern 30 % dark, a 4096 x 4096 full one, thick strokes and a maze of one-cell corridors,
// each run as the runner runs it (the result's cells included). Prints the run's bytes per cell,
// the pattern's own 4 bytes a cell added, and what the output holds (polylines and their points,
// or the robot's walk), and fails when one passes 32; and, apart, the peak while its JSON line
// is written on top, whose polylines and cells grow with what the pattern holds: a random
// pattern's line is as large as its millions of short polylines.
//
//   build/bench/bench_run_peak            # all cases
//   build/bench/bench_run_peak 1024       # smaller patterns, for a quick look
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "uAlgorithmRegistry.h"
#include "uHeapCount.h"
#include "uPatternRun.h"
#include "uRunJson.h"
#include "uStrokePattern.h"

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

// The thick strokes at iSide x iSide.
TPixelCellStore StrokesPattern(int iSide) {
  TPixelCellStore oCells(iSide, iSide);
  DrawThickStrokes(oCells);
  return oCells;
}

// A perfect maze of dark one-cell corridors between one-cell walls: the rooms are the cells of
// odd column and row, joined along a random depth-first spanning tree, so every dark cell is
// reachable by exactly one path.
TPixelCellStore MazePattern(int iSide) {
  TPixelCellStore oCells(iSide, iSide);
  const int iRooms = (iSide + 1) / 2;
  std::vector<bool> arSeen(static_cast<std::size_t>(iRooms) * iRooms, false);
  std::vector<std::pair<int, int>> arStack{{0, 0}};
  arSeen[0] = true;
  oCells.SetPixelColor(1, 1, TAlphaColors::Black);
  std::mt19937 oRandom(20240612u);
  constexpr int arDx[] = {1, -1, 0, 0};
  constexpr int arDy[] = {0, 0, 1, -1};
  while (!arStack.empty()) {
    const auto [rx, ry] = arStack.back();
    int arFree[4];
    int iFree = 0;
    for (int d = 0; d < 4; ++d) {
      const int nx = rx + arDx[d];
      const int ny = ry + arDy[d];
      if (nx >= 0 && ny >= 0 && nx < iRooms && ny < iRooms &&
          !arSeen[static_cast<std::size_t>(ny) * iRooms + nx]) {
        arFree[iFree++] = d;
      }
    }
    if (iFree == 0) {
      arStack.pop_back();
      continue;
    }
    const int d = arFree[oRandom() % static_cast<unsigned>(iFree)];
    const int nx = rx + arDx[d];
    const int ny = ry + arDy[d];
    arSeen[static_cast<std::size_t>(ny) * iRooms + nx] = true;
    oCells.SetPixelColor(2 * rx + 1 + arDx[d], 2 * ry + 1 + arDy[d], TAlphaColors::Black);
    oCells.SetPixelColor(2 * nx + 1, 2 * ny + 1, TAlphaColors::Black);
    arStack.emplace_back(nx, ny);
  }
  return oCells;
}

// The first dark cell from the middle of the pattern on, row by row, for the robots to start
// from: the middle of a random or full pattern, the first corridor cell below it in the others.
TCell StartCell(const TPixelCellStore& oCells) {
  const int iWidth = oCells.GetGridWidth();
  const int iHeight = oCells.GetGridHeight();
  for (int iy = iHeight / 2; iy <= iHeight; ++iy) {
    for (int ix = iy == iHeight / 2 ? iWidth / 2 : 1; ix <= iWidth; ++ix) {
      if (!oCells.IsEmptyPixelColor(ix, iy)) {
        return {ix, iy};
      }
    }
  }
  return {1, 1};
}

// One run's peak above what was held before it, in bytes per visible cell, the pattern's own
// cells added; prints its line.
double MeasureRun(const std::string& sCase, const TPixelCellStore& oPattern, const char* sKey) {
  TRunSetup oSetup = TRunSetup::Of(*Algorithms().FindByKey(sKey));
  oSetup.oStart = StartCell(oPattern);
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
  const std::size_t iPath = oResult.oRobot ? oResult.oRobot->arPath.size() : 0;
  std::printf(
      "%-15s %-13s %6.2f s %6.1f bytes/cell, %6.1f with JSON (%zu bytes); "
      "%zu polylines, %zu points, walk %zu\n",
      sCase.c_str(), sKey, dSeconds, dPerCell, dWithJson, sJson.size(), oResult.arPolylines.size(),
      oResult.arPoints.size(), iPath);
  return dPerCell;
}

}  // namespace

int main(int argc, char** argv) {
  if (!HeapCounted()) {
    std::printf("the heap is not counted here (a sanitizer build?)\n");
    return 0;
  }
  const int iSide = argc > 1 ? std::atoi(argv[1]) : 4096;
  const char* arKeys[] = {"line1",     "zhang-suen",    "moore", "dfs",
                          "wavefront", "wall-follower", "line2"};
  struct TCase {
    const char* sName;
    TPixelCellStore (*fnMake)(int);
  };
  const TCase arCases[] = {
      {"random30", [](int n) { return RandomPattern(n, 30); }},
      {"full", [](int n) { return RandomPattern(n, 100); }},
      {"strokes", StrokesPattern},
      {"maze", MazePattern},
  };
  double dWorst = 0.0;
  for (const TCase& rCase : arCases) {
    const TPixelCellStore oPattern = rCase.fnMake(iSide);
    const std::string sCase = std::string(rCase.sName) + " " + std::to_string(iSide);
    for (const char* sKey : arKeys) {
      dWorst = std::max(dWorst, MeasureRun(sCase, oPattern, sKey));
    }
  }
  std::printf("peak %.1f bytes/cell, at most %.0f\n", dWorst, MaxBytesPerCell);
  return dWorst <= MaxBytesPerCell ? 0 : 1;
}

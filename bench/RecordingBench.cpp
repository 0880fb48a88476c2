// SPDX-License-Identifier: MIT
// What recording a run for its timeline and figures costs an unwatched run: the same full-grid
// runs with the recorder, the record and the figures on, and straight on the cells as before.
// Run both halves paired (--benchmark_repetitions) and compare the medians.
#include <benchmark/benchmark.h>

#include <random>

#include "uImageLineTrace1.h"
#include "uPixelCellStore.h"
#include "uRobotMoveTraceDFS.h"
#include "uRunRules.h"
#include "uRunTimeline.h"

namespace {

TPixelCellStore FullPattern() {
  TPixelCellStore oCells;
  for (int ix = 1; ix <= TPixelCellStore::GridWidth; ++ix) {
    for (int iy = 1; iy <= TPixelCellStore::GridHeight; ++iy) {
      oCells.SetPixelColor(ix, iy, TAlphaColors::Black);
    }
  }
  return oCells;
}

// About 60 % of the visible cells black, the same cells in every run.
TPixelCellStore DenseRandomPattern() {
  TPixelCellStore oCells;
  std::mt19937 oGen(20240611u);
  for (int ix = 1; ix <= TPixelCellStore::GridWidth; ++ix) {
    for (int iy = 1; iy <= TPixelCellStore::GridHeight; ++iy) {
      if (oGen() % 100 < 60) {
        oCells.SetPixelColor(ix, iy, TAlphaColors::Black);
      }
    }
  }
  return oCells;
}

// The robot as the window runs it from cell (20, 15); argument 1 records with the figures, 2
// records the colour changes alone, so that the figures' own share shows.
void BM_RobotFullGrid(benchmark::State& oState) {
  const bool lRecord = oState.range(0) != 0;
  const bool lFigures = oState.range(0) == 1;
  const TPixelCellStore oPattern = FullPattern();
  TPixelCellStore oCells;
  std::size_t iChanges = 0;
  TRunTimeline oTimeline(nullptr, nullptr, false);  // one for all runs, as the window keeps it
  for (auto _ : oState) {
    oCells = oPattern;
    TStepRecordingCells oRecorder(oCells, nullptr, &oCells);
    IPixelCells& rCells = lRecord ? static_cast<IPixelCells&>(oRecorder) : oCells;
    TRobotMoveTraceDFS oRobot(rCells);
    oRobot.SetOptions(true, false, false);
    if (lRecord) {
      oTimeline.Begin(nullptr, &oRobot, false);
      oRecorder.SetRecord(&oTimeline.Record(), lFigures ? &oTimeline.Figures() : nullptr);
    }
    oRobot.SetRobotPos({20, 15});
    rCells.SetPixelColor(20, 15, RobotStartColor);
    oRobot.Run();
    if (lRecord) {
      oTimeline.Finish(oCells);
      iChanges = oTimeline.GetStepCount();
    }
    benchmark::DoNotOptimize(oRobot.GetPolyIndex());
  }
  oState.counters["changes"] = static_cast<double>(iChanges);
}
BENCHMARK(BM_RobotFullGrid)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// Census plus line trace 1 on a pattern: argument 0 straight on the cells, 1 recorded with the
// figures, 2 recorded alone; 3, 4 and 5 the same on the dense pattern.
void BM_LineTrace1(benchmark::State& oState) {
  const int iMode = static_cast<int>(oState.range(0) % 3);
  const bool lRecord = iMode != 0;
  const bool lFigures = iMode == 1;
  const TPixelCellStore oPattern = oState.range(0) < 3 ? FullPattern() : DenseRandomPattern();
  TPixelCellStore oCells;
  TRunTimeline oTimeline(nullptr, nullptr, false);
  for (auto _ : oState) {
    oCells = oPattern;
    TStepRecordingCells oRecorder(oCells, nullptr, &oCells);
    IPixelCells* pCells = lRecord ? static_cast<IPixelCells*>(&oRecorder) : &oCells;
    TImageLineTrace1 oTracer(pCells, TraceGreyscaleLimit);
    if (lRecord) {
      oTimeline.Begin(&oTracer, nullptr, false);
      oRecorder.SetRecord(&oTimeline.Record(), lFigures ? &oTimeline.Figures() : nullptr);
    }
    benchmark::DoNotOptimize(oTracer.DoTrace());
    if (lRecord) {
      oTimeline.Finish(oCells);
    }
  }
}
BENCHMARK(BM_LineTrace1)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// SPDX-License-Identifier: MIT
// What recording a run for its timeline and figures costs an unwatched run: the same full-grid
// runs with the recorder, the record and the figures on, and straight on the cells as before.
// Run both halves paired (--benchmark_repetitions) and compare the medians.
#include <benchmark/benchmark.h>

#include <random>

#include "uAlgorithmRegistry.h"
#include "uPixelCellStore.h"
#include "uRun.h"
#include "uRunTimeline.h"

namespace {

TPixelCellStore FullPattern() {
  TPixelCellStore oCells;
  for (int ix = 1; ix <= TPixelCellStore::DefaultWidth; ++ix) {
    for (int iy = 1; iy <= TPixelCellStore::DefaultHeight; ++iy) {
      oCells.SetPixelColor(ix, iy, TAlphaColors::Black);
    }
  }
  return oCells;
}

// About 60 % of the visible cells black, the same cells in every run.
TPixelCellStore DenseRandomPattern() {
  TPixelCellStore oCells;
  std::mt19937 oGen(20240611u);
  for (int ix = 1; ix <= TPixelCellStore::DefaultWidth; ++ix) {
    for (int iy = 1; iy <= TPixelCellStore::DefaultHeight; ++iy) {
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
  const TAlgorithmInfo& rDfs = *Algorithms().FindByKey("dfs");
  const TPixelCellStore oPattern = FullPattern();
  TPixelCellStore oCells;
  std::size_t iChanges = 0;
  TRunTimeline oTimeline(nullptr, 0, false);  // one for all runs, as the window keeps it
  for (auto _ : oState) {
    oCells = oPattern;
    TStepRecordingCells oRecorder(oCells, nullptr, &oCells);
    IPixelCells& rCells = lRecord ? static_cast<IPixelCells&>(oRecorder) : oCells;
    TRun oRun(rDfs, rCells, rDfs.DefaultValues());
    if (lRecord) {
      oTimeline.Begin(lFigures ? &oRun.Run() : nullptr, rDfs.arFigures.size(), false);
      oRecorder.SetRecord(&oTimeline.Record(), lFigures ? &oTimeline.Figures() : nullptr);
    }
    const TCell oStart{20, 15};
    std::string sMessage;
    benchmark::DoNotOptimize(oRun.Execute(&oStart, sMessage));
    if (lRecord) {
      oTimeline.Finish(oCells);
      iChanges = oTimeline.GetStepCount();
    }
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
  const TAlgorithmInfo& rLine1 = *Algorithms().FindByKey("line1");
  const TPixelCellStore oPattern = oState.range(0) < 3 ? FullPattern() : DenseRandomPattern();
  TPixelCellStore oCells;
  TRunTimeline oTimeline(nullptr, 0, false);
  for (auto _ : oState) {
    oCells = oPattern;
    TStepRecordingCells oRecorder(oCells, nullptr, &oCells);
    IPixelCells& rCells = lRecord ? static_cast<IPixelCells&>(oRecorder) : oCells;
    TRun oRun(rLine1, rCells, rLine1.DefaultValues());
    if (lRecord) {
      oTimeline.Begin(lFigures ? &oRun.Run() : nullptr, rLine1.arFigures.size(), false);
      oRecorder.SetRecord(&oTimeline.Record(), lFigures ? &oTimeline.Figures() : nullptr);
    }
    std::string sMessage;
    benchmark::DoNotOptimize(oRun.Execute(nullptr, sMessage));
    if (lRecord) {
      oTimeline.Finish(oCells);
    }
  }
}
BENCHMARK(BM_LineTrace1)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

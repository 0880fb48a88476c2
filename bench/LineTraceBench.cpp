// Census plus DoTrace of line trace 1 on the largest patterns, without slow-step delay.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "uImageLineTrace1.h"
#include "uPixelCellStore.h"

namespace {

TPixelCellStore FullPattern() {
  TPixelCellStore oCells;
  for (int ix = 1; ix <= 40; ++ix) {
    for (int iy = 1; iy <= 30; ++iy) {
      oCells.SetPixelColor(ix, iy, TAlphaColors::Black);
    }
  }
  return oCells;
}

// About 60 % of the visible cells black, the same cells in every run.
TPixelCellStore DenseRandomPattern() {
  TPixelCellStore oCells;
  std::mt19937 oGen(20240611u);
  for (int ix = 1; ix <= 40; ++ix) {
    for (int iy = 1; iy <= 30; ++iy) {
      if (oGen() % 100 < 60) {
        oCells.SetPixelColor(ix, iy, TAlphaColors::Black);
      }
    }
  }
  return oCells;
}

// Each iteration restores the pattern (a 5 KB copy), takes the census and traces.
void RunTrace(benchmark::State& state, const TPixelCellStore& oPattern) {
  TPixelCellStore oCells;
  int iPixels = 0;
  int iPaths = 0;
  for (auto _ : state) {
    oCells.SetCells(oPattern.GetCells());
    TImageLineTrace1 oTrace(&oCells, 127);
    benchmark::DoNotOptimize(oTrace.DoTrace());
    iPixels = oTrace.GetPixelCount();
    iPaths = static_cast<int>(oTrace.GetListOfTraceObjects()->size());
  }
  state.counters["pixels"] = iPixels;
  state.counters["polylines"] = iPaths;
}

void BM_LineTrace1_Full(benchmark::State& state) {
  RunTrace(state, FullPattern());
}
void BM_LineTrace1_DenseRandom(benchmark::State& state) {
  RunTrace(state, DenseRandomPattern());
}

// On a machine shared with other work the minimum over the repetitions is the steadiest figure.
double Minimum(const std::vector<double>& arValues) {
  return *std::min_element(arValues.begin(), arValues.end());
}

BENCHMARK(BM_LineTrace1_Full)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ComputeStatistics("min", Minimum);
BENCHMARK(BM_LineTrace1_DenseRandom)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ComputeStatistics("min", Minimum);

}  // namespace

BENCHMARK_MAIN();

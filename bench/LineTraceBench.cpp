// SPDX-License-Identifier: MIT
// Census plus DoTrace of line trace 1 and of line trace 2 (maximum line width 10) on the largest
// patterns, without slow-step delay.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <type_traits>
#include <vector>

#include "uImageLineTrace1.h"
#include "uImageLineTrace2.h"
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
template <typename TTracer>
void RunTrace(benchmark::State& state, const TPixelCellStore& oPattern) {
  TPixelCellStore oCells;
  int iPixels = 0;
  int iPaths = 0;
  int iPoints = 0;
  for (auto _ : state) {
    oCells = oPattern;
    TTracer oTrace(&oCells, 127);
    if constexpr (std::is_same_v<TTracer, TImageLineTrace2>) {
      oTrace.SetMaxLineWidth(10);
    }
    benchmark::DoNotOptimize(oTrace.DoTrace());
    iPixels = oTrace.GetPixelCount();
    const TListOfTraceObjects* oList = oTrace.GetListOfTraceObjects();
    iPaths = oList == nullptr ? 0 : static_cast<int>(oList->size());
    iPoints = 0;
    for (int i = 0; i < iPaths; ++i) {
      iPoints += static_cast<const TTracePath&>(*(*oList)[i]).m_iPixelCntPath;
    }
  }
  state.counters["pixels"] = iPixels;
  state.counters["polylines"] = iPaths;
  state.counters["points"] = iPoints;
}

void BM_LineTrace1_Full(benchmark::State& state) {
  RunTrace<TImageLineTrace1>(state, FullPattern());
}
void BM_LineTrace1_DenseRandom(benchmark::State& state) {
  RunTrace<TImageLineTrace1>(state, DenseRandomPattern());
}
void BM_LineTrace2_Full(benchmark::State& state) {
  RunTrace<TImageLineTrace2>(state, FullPattern());
}
void BM_LineTrace2_DenseRandom(benchmark::State& state) {
  RunTrace<TImageLineTrace2>(state, DenseRandomPattern());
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

BENCHMARK(BM_LineTrace2_Full)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ComputeStatistics("min", Minimum);
BENCHMARK(BM_LineTrace2_DenseRandom)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ComputeStatistics("min", Minimum);

}  // namespace

BENCHMARK_MAIN();

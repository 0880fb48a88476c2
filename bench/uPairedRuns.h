// SPDX-License-Identifier: MIT
#pragma once

#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "uAllocCount.h"

// Paired runs of a product algorithm and its yardstick, for the algorithm benchmarks.

inline double ThreadSeconds() {
  timespec oNow{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &oNow);
  return static_cast<double>(oNow.tv_sec) + 1e-9 * static_cast<double>(oNow.tv_nsec);
}

// What reading the clock twice costs, taken off every measured interval.
inline double TimerCost() {
  static const double dCost = [] {
    std::vector<double> arCosts;
    for (int i = 0; i < 201; ++i) {
      const double t0 = ThreadSeconds();
      arCosts.push_back(ThreadSeconds() - t0);
    }
    std::nth_element(arCosts.begin(), arCosts.begin() + 100, arCosts.end());
    return arCosts[100];
  }();
  return dCost;
}

inline double Median(std::vector<double> arValues) {
  if (arValues.empty()) {
    return 0.0;
  }
  const auto iMiddle = arValues.begin() + static_cast<std::ptrdiff_t>(arValues.size() / 2);
  std::nth_element(arValues.begin(), iMiddle, arValues.end());
  return *iMiddle;
}

// Runs fnProduct and fnLean in turn, each after fnPrepare, the first of the pair alternating.
// Medians over the pairs, and the median of the pairs' ratios, so that a stretch in which the
// shared machine is busy does not move the figures.
template <typename TPrepare, typename TProduct, typename TLean>
void RunPaired(benchmark::State& oState, int iCells, TPrepare fnPrepare, TProduct fnProduct,
               TLean fnLean) {
  std::vector<double> arProduct;
  std::vector<double> arLean;
  std::vector<double> arRatio;
  std::uint64_t iAllocs = 0;
  for (auto _ : oState) {
    double dProduct = 0.0;
    double dLean = 0.0;
    for (int k = 0; k < 2; ++k) {
      fnPrepare();
      if (((arProduct.size() + k) & 1) == 0) {
        const std::uint64_t iBefore = HeapAllocationCount();
        const double t0 = ThreadSeconds();
        fnProduct();
        dProduct = ThreadSeconds() - t0 - TimerCost();
        iAllocs += HeapAllocationCount() - iBefore;
      } else {
        const double t0 = ThreadSeconds();
        fnLean();
        dLean = ThreadSeconds() - t0 - TimerCost();
      }
    }
    arProduct.push_back(dProduct);
    arLean.push_back(dLean);
    arRatio.push_back(dLean > 0.0 ? dProduct / dLean : 0.0);
  }
  const double dProduct = Median(arProduct);
  const double dLean = Median(arLean);
  oState.counters["product_us"] = 1e6 * dProduct;
  oState.counters["lean_us"] = 1e6 * dLean;
  oState.counters["ratio"] = Median(arRatio);
  oState.counters["allocs"] = static_cast<double>(iAllocs) /
                              static_cast<double>(std::max<std::size_t>(arProduct.size(), 1));
  if (iCells > 0) {
    oState.counters["product_ns_cell"] = 1e9 * dProduct / iCells;
    oState.counters["lean_ns_cell"] = 1e9 * dLean / iCells;
  }
}

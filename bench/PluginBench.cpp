// SPDX-License-Identifier: MIT
// Line trace 1 loaded as a plug-in (uLineTrace1Plugin.cpp, the same sources built as a shared
// library against the SDK) against the built-in one: what the plug-in interface and its guard
// cost a run, on the full grid and on a dense random pattern. Counters as in uPairedRuns.h, the
// plug-in's run as "product", the built-in's as "lean". Both are checked to give the same cells
// and polylines first.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "uAlgorithmRegistry.h"
#include "uBenchCells.h"
#include "uPairedRuns.h"
#include "uPatternRun.h"
#include "uPixelCellStore.h"
#include "uPluginLoader.h"
#include "uScriptLoader.h"

namespace {

const TAlgorithmInfo& PluginLineTrace1() {
  static const TAlgorithmInfo* pInfo = [] {
    static TAlgorithmRegistry oList({});
    for (const std::string& sError : LoadPlugin(PT_LINE1_PLUGIN, oList)) {
      std::fprintf(stderr, "%s\n", sError.c_str());
      std::abort();
    }
    return oList.FindByKey("line1-plugin");
  }();
  return *pInfo;
}

TRunOutput RunOnce(const TAlgorithmInfo& rInfo, IPixelCells& oCells) {
  std::unique_ptr<IAlgorithmRun> oRun = rInfo.fnMakeRun(oCells, rInfo.DefaultValues());
  oRun->Run(nullptr);
  TRunOutput oOutput;
  oRun->CollectOutput(oOutput);
  return oOutput;
}

const TPixelCellStore& Pattern(bool lDense) {
  return lDense ? StoreDense() : StoreFull();
}

void CheckSameRuns() {
  for (const bool lDense : {false, true}) {
    const TRunResult oPlugin =
        RunPattern(Pattern(lDense), TRunSetup::Of(PluginLineTrace1()), false);
    const TRunResult oBuiltIn =
        RunPattern(Pattern(lDense), TRunSetup::Of(*Algorithms().FindByKey("line1")), false);
    if (oPlugin.oCells != oBuiltIn.oCells || oPlugin.arPoints.size() != oBuiltIn.arPoints.size() ||
        !oPlugin.lOk) {
      std::fprintf(stderr, "line trace 1 as a plug-in differs from the built-in one\n");
      std::abort();
    }
  }
}

// range(0): 0 full, 1 dense.
void BM_LineTrace1Plugin(benchmark::State& oState) {
  static const bool lChecked = (CheckSameRuns(), true);
  (void)lChecked;
  const TPixelCellStore& oPattern = Pattern(oState.range(0) != 0);
  const TAlgorithmInfo& rBuiltIn = *Algorithms().FindByKey("line1");
  TPixelCellStore oCells;
  RunPaired(
      oState, 0, [&] { oCells = oPattern; },
      [&] { benchmark::DoNotOptimize(RunOnce(PluginLineTrace1(), oCells)); },
      [&] { benchmark::DoNotOptimize(RunOnce(rBuiltIn, oCells)); });
}

BENCHMARK(BM_LineTrace1Plugin)->ArgName("dense")->Arg(0)->Arg(1);

// The Python row scanner over the full grid: what one cell operation of a script costs, the
// interpreter's loop round it included. Counter us_per_cell_op: a run's median time over its
// cell operations (every cell read once and coloured once), against the bound of 1 us.
class TCountingCells final : public IPixelCells {
 public:
  explicit TCountingCells(IPixelCells& oCells) : m_rCells(oCells) {}
  int GetGridWidth() const override { return m_rCells.GetGridWidth(); }
  int GetGridHeight() const override { return m_rCells.GetGridHeight(); }
  TAlphaColor GetPixelColor(int ix, int iy) const override {
    ++m_iOperations;
    return m_rCells.GetPixelColor(ix, iy);
  }
  void SetPixelColor(int ix, int iy, TAlphaColor oColor) override {
    ++m_iOperations;
    m_rCells.SetPixelColor(ix, iy, oColor);
  }
  std::size_t Operations() const { return m_iOperations; }

 private:
  IPixelCells& m_rCells;
  mutable std::size_t m_iOperations = 0;
};

const TAlgorithmInfo& PythonRowScanner() {
  static const TAlgorithmInfo* pInfo = [] {
    static TAlgorithmRegistry oList({});
    for (const std::string& sError : LoadScript(PT_ROW_SCANNER_SCRIPT, oList)) {
      std::fprintf(stderr, "%s\n", sError.c_str());
      std::abort();
    }
    return oList.FindByKey("row-scanner-py");
  }();
  return *pInfo;
}

void BM_PythonRowScanner(benchmark::State& oState) {
  TPixelCellStore oCells = StoreFull();
  TCountingCells oCounted(oCells);
  RunOnce(PythonRowScanner(), oCounted);  // the count, and the check that it runs
  const double dOperations = static_cast<double>(oCounted.Operations());
  std::vector<double> arSeconds;
  for (auto _ : oState) {
    oState.PauseTiming();
    oCells = StoreFull();
    oState.ResumeTiming();
    const double t0 = ThreadSeconds();
    benchmark::DoNotOptimize(RunOnce(PythonRowScanner(), oCells));
    arSeconds.push_back(ThreadSeconds() - t0 - TimerCost());
  }
  oState.counters["cell_ops"] = dOperations;
  oState.counters["us_per_cell_op"] = Median(arSeconds) * 1e6 / dOperations;
}

BENCHMARK(BM_PythonRowScanner);

}  // namespace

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
    if (oPlugin.oCells.GetCells() != oBuiltIn.oCells.GetCells() ||
        oPlugin.arPoints.size() != oBuiltIn.arPoints.size() || !oPlugin.lOk) {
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

}  // namespace

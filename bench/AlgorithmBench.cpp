// SPDX-License-Identifier: MIT
// The algorithms against their lean yardsticks (uLeanRobot, uLeanLineTrace), which produce the
// same output with as little work as possible. Every benchmark runs the product and the lean
// version in turn, each on a freshly restored pattern, and reports:
//   product_us, lean_us  median CPU time of the thread per run, the timer's own cost taken off
//   ratio                median of product / lean over the pairs of runs
//   allocs               heap allocations of one product run (creation, run and destruction)
//   *_ns_cell            for the size series: time per cell of the grid
// The Time and CPU columns cover a whole pair with its preparation; read the counters. On the
// shared machine use repetitions and medians, e.g.
//   bench_algorithms --benchmark_repetitions=9 --benchmark_report_aggregates_only=true
//
// Before any figure is taken, the product and the lean versions are run on a set of patterns and
// compared output for output (uBenchCheck); a difference aborts.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "uAllocCount.h"
#include "uBenchCells.h"
#include "uBenchCheck.h"
#include "uImageLineTrace1.h"
#include "uImageLineTrace2.h"
#include "uLeanLineTrace.h"
#include "uLeanRobot.h"
#include "uPairedRuns.h"
#include "uPixelCellStore.h"
#include "uPlainClassics.h"
#include "uRobotMoveTraceDFS.h"

namespace {

constexpr int cGreyscaleLimit = 127;
constexpr int cLineWidth2 = 10;

// ---------------------------------------------------------------------------------------------
// Patterns

template <typename TCells>
TCells FullOf(TCells oCells) {
  FillFullPattern(oCells);
  return oCells;
}
template <typename TCells>
TCells DenseOf(TCells oCells) {
  FillRandomPattern(oCells, cBenchDenseSeed, cBenchDensePercent, false);
  return oCells;
}

// ---------------------------------------------------------------------------------------------
// One run of each algorithm, as the window makes it: create, run, destroy.

void ProductRobot(IPixelCells& oCells, int iOrder, TGridPos oStart) {
  TRobotMoveTraceDFS oRobot(oCells);
  oRobot.SetOptions(iOrder == 0, iOrder == 1, iOrder == 2);
  oRobot.SetRobotPos(oStart);
  oRobot.Run();
  benchmark::DoNotOptimize(oRobot.GetPolyIndex());
}

TLeanRobot::TOrder LeanOrder(int iOrder) {
  return iOrder == 0   ? TLeanRobot::TOrder::LeftHand
         : iOrder == 1 ? TLeanRobot::TOrder::WestBeforeSouth
         : iOrder == 2 ? TLeanRobot::TOrder::SouthBeforeEast
                       : TLeanRobot::TOrder::Plain;
}

void ProductTrace(IPixelCells& oCells, int iVariant) {
  if (iVariant == 1) {
    TImageLineTrace1 oTrace(&oCells, cGreyscaleLimit);
    benchmark::DoNotOptimize(oTrace.DoTrace());
  } else {
    TImageLineTrace2 oTrace(&oCells, cGreyscaleLimit);
    oTrace.SetMaxLineWidth(cLineWidth2);
    benchmark::DoNotOptimize(oTrace.DoTrace());
  }
}

// The run before the measured one in the "after" cases: line trace 1 on the full pattern, on
// cells of its own.
void EarlierFullRun() {
  static TPixelCellStore oCells;
  oCells = StoreFull();
  ProductTrace(oCells, 1);
}

// ---------------------------------------------------------------------------------------------
// 40 x 30, the window's grid

void BM_Robot(benchmark::State& oState) {
  const int iOrder = static_cast<int>(oState.range(0));
  TPixelCellStore oCells;
  TLeanRobot oLean;
  RunPaired(
      oState, 0, [&] { oCells = StoreFull(); },
      [&] {
        ProductRobot(oCells, iOrder, {20, 15});
      },
      [&] { oLean.Run(oCells, 20, 15, LeanOrder(iOrder)); });
}

// range(0): line trace 1 or 2; range(1): 0 full, 1 dense; range(2): 1 after a full-pattern run.
void BM_LineTrace(benchmark::State& oState) {
  const int iVariant = static_cast<int>(oState.range(0));
  const TPixelCellStore& oPattern = oState.range(1) == 0 ? StoreFull() : StoreDense();
  const bool lAfter = oState.range(2) != 0;
  TPixelCellStore oCells;
  TLeanLineTrace oLean;
  RunPaired(
      oState, 0,
      [&] {
        if (lAfter) {
          EarlierFullRun();
        }
        oCells = oPattern;
      },
      [&] { ProductTrace(oCells, iVariant); },
      [&] { oLean.Run(oCells, cGreyscaleLimit, iVariant, cLineWidth2); });
}

// ---------------------------------------------------------------------------------------------
// Cost per cell: the same work on grids of 40 x 30 to 400 x 300 (range(0) is the width; the
// height is three quarters of it).

void BM_PerCellRobot(benchmark::State& oState) {
  const int iWidth = static_cast<int>(oState.range(0));
  const int iHeight = iWidth * 3 / 4;
  const TBenchCells oPattern = FullOf(TBenchCells(iWidth, iHeight));
  TBenchCells oCells = oPattern;
  TLeanRobot oLean;
  const TGridPos oStart{iWidth / 2, iHeight / 2};
  RunPaired(
      oState, iWidth * iHeight, [&] { oCells.SetCells(oPattern.GetCells()); },
      [&] { ProductRobot(oCells, 0, oStart); },
      [&] { oLean.Run(oCells, oStart.ix, oStart.iy, TLeanRobot::TOrder::LeftHand); });
}

// range(1): line trace 1 or 2; range(2): 0 full, 1 dense.
void BM_PerCellLineTrace(benchmark::State& oState) {
  const int iWidth = static_cast<int>(oState.range(0));
  const int iHeight = iWidth * 3 / 4;
  const int iVariant = static_cast<int>(oState.range(1));
  const TBenchCells oPattern = oState.range(2) == 0 ? FullOf(TBenchCells(iWidth, iHeight))
                                                    : DenseOf(TBenchCells(iWidth, iHeight));
  TBenchCells oCells = oPattern;
  TLeanLineTrace oLean;
  RunPaired(
      oState, iWidth * iHeight, [&] { oCells.SetCells(oPattern.GetCells()); },
      [&] { ProductTrace(oCells, iVariant); },
      [&] { oLean.Run(oCells, cGreyscaleLimit, iVariant, cLineWidth2); });
}

BENCHMARK(BM_Robot)->ArgName("order")->DenseRange(0, 2);
BENCHMARK(BM_LineTrace)
    ->ArgNames({"trace", "dense", "after"})
    ->ArgsProduct({{1, 2}, {0, 1}, {0, 1}});
BENCHMARK(BM_PerCellRobot)->ArgName("width")->Arg(40)->Arg(80)->Arg(160)->Arg(400);
BENCHMARK(BM_PerCellLineTrace)
    ->ArgNames({"width", "trace", "dense"})
    ->ArgsProduct({{40, 80, 160, 400}, {1, 2}, {0, 1}});

// ---------------------------------------------------------------------------------------------
// Equality of product and lean before any figure.

void CheckAll() {
  using TOrder = TLeanRobot::TOrder;
  const TOrder arOrders[] = {TOrder::LeftHand, TOrder::WestBeforeSouth, TOrder::SouthBeforeEast,
                             TOrder::Plain};
  for (const TOrder enOrder : arOrders) {
    CheckRobotAgainstLean(StoreFull(), 20, 15, enOrder, "robot, full 40 x 30");
    CheckRobotAgainstLean(StoreDense(), 20, 15, enOrder, "robot, dense 40 x 30");
    CheckRobotAgainstLean(StoreDense(), 1, 1, enOrder, "robot, dense 40 x 30 from 1,1");
    for (unsigned iSeed = 1; iSeed <= 20; ++iSeed) {
      TPixelCellStore oCells;
      FillRandomPattern(oCells, iSeed, 30 + 3 * iSeed, false);
      const std::string sCase = "robot, random seed " + std::to_string(iSeed);
      CheckRobotAgainstLean(oCells, 1 + static_cast<int>(iSeed), 15, enOrder, sCase.c_str());
    }
  }
  for (const int iWidth : {80, 160, 400}) {
    const std::string sCase = "robot, full width " + std::to_string(iWidth);
    const int iHeight = iWidth * 3 / 4;
    CheckRobotAgainstLean(FullOf(TBenchCells(iWidth, iHeight)), iWidth / 2, iHeight / 2,
                          TOrder::LeftHand, sCase.c_str());
  }

  for (const int iVariant : {1, 2}) {
    const int arWidths[] = {10, 3, 20};
    for (const int iLineWidth : arWidths) {
      if (iVariant == 1 && iLineWidth != 10) {
        continue;
      }
      const std::string sTrace =
          "line trace " + std::to_string(iVariant) + " width " + std::to_string(iLineWidth);
      CheckLineTraceAgainstLean(StoreFull(), iVariant, iLineWidth, (sTrace + ", full").c_str());
      CheckLineTraceAgainstLean(StoreDense(), iVariant, iLineWidth, (sTrace + ", dense").c_str());
      for (const bool lGreys : {false, true}) {
        for (unsigned iPercent = 5; iPercent <= 95; iPercent += 10) {
          for (unsigned iSeed = 1; iSeed <= 10; ++iSeed) {
            TPixelCellStore oCells;
            FillRandomPattern(oCells, iSeed, iPercent, lGreys);
            const std::string sCase = sTrace + ", " + std::to_string(iPercent) + "% seed " +
                                      std::to_string(iSeed) + (lGreys ? " greys" : "");
            CheckLineTraceAgainstLean(oCells, iVariant, iLineWidth, sCase.c_str());
          }
        }
      }
    }
    for (const int iWidth : {80, 160, 400}) {
      const int iHeight = iWidth * 3 / 4;
      const std::string sSize =
          "line trace " + std::to_string(iVariant) + ", width " + std::to_string(iWidth);
      CheckLineTraceAgainstLean(FullOf(TBenchCells(iWidth, iHeight)), iVariant, cLineWidth2,
                                (sSize + " full").c_str());
      CheckLineTraceAgainstLean(DenseOf(TBenchCells(iWidth, iHeight)), iVariant, cLineWidth2,
                                (sSize + " dense").c_str());
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  CheckAll();
  CheckClassicsAgainstPlain();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// SPDX-License-Identifier: MIT
// Zhang-Suen's cost per cell from 256 x 256 to 2048 x 2048 cells, run as the program runs it
// (made from its registration, over the cells), against the plain loop that rescans the whole grid
// in every subiteration (uPlainClassics), as the product did before, in the same run. Both take
// the same input and do the same work: thinning, the colour write of every removed cell, the
// skeleton's polylines. The patterns are thick where a rescanning thinning suffers: strokes an
// eighth of the side thick, which need some side / 16 iterations, and the full grid, which needs
// side / 2.
//
// Counters: ns_cell (CPU time per cell of the grid, one run), iterations (of the thinning).
// Before any figure is taken, product and plain loop are compared on both patterns at 256 x 256:
// the same colour writes in the same order and the same polylines, else the program aborts.
// The plain loop on the full grid stops at 1024 x 1024, where one run takes seconds already.
#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "uAlgorithmRegistry.h"
#include "uBenchCells.h"
#include "uPlainClassics.h"
#include "uRecordingCells.h"
#include "uStrokePattern.h"

namespace {

enum TPattern { STROKES, FULL };
enum TVersion { PRODUCT, PLAIN };

const TAlgorithmInfo& ZhangSuen() {
  return *Algorithms().FindByKey("zhang-suen");
}

TAlphaColor RemovedColor() {
  return ZhangSuen().arLegend.at(0).arColors.at(0);
}

// The pattern on a square of iSide cells, made once per size and pattern.
const TBenchCells& PatternOf(int iSide, TPattern enPattern) {
  static std::map<std::pair<int, int>, std::unique_ptr<TBenchCells>> arMade;
  std::unique_ptr<TBenchCells>& rCells = arMade[{iSide, enPattern}];
  if (rCells == nullptr) {
    rCells = std::make_unique<TBenchCells>(iSide, iSide);
    if (enPattern == FULL) {
      FillFullPattern(*rCells);
    } else {
      DrawThickStrokes(*rCells);
    }
  }
  return *rCells;
}

double ThreadSeconds() {
  timespec oNow{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &oNow);
  return static_cast<double>(oNow.tv_sec) + 1e-9 * static_cast<double>(oNow.tv_nsec);
}

// One run of the product: made from its registration, run, output collected. Its iterations.
int RunProduct(IPixelCells& oCells, TRunOutput& rOutput) {
  const TAlgorithmInfo& rInfo = ZhangSuen();
  std::unique_ptr<IAlgorithmRun> oRun = rInfo.fnMakeRun(oCells, rInfo.DefaultValues());
  oRun->Run(nullptr);
  oRun->CollectOutput(rOutput);
  std::vector<int> arFigures(rInfo.arFigures.size());
  oRun->ReadFigures(arFigures.data());
  return arFigures.at(0);
}

// range(0): the side; range(1): TPattern; range(2): TVersion.
void BM_ZhangSuenBySize(benchmark::State& oState) {
  const int iSide = static_cast<int>(oState.range(0));
  const TBenchCells& rPattern = PatternOf(iSide, static_cast<TPattern>(oState.range(1)));
  const bool lPlain = oState.range(2) == PLAIN;
  TBenchCells oCells(iSide, iSide);
  int iIterations = 0;
  double dSeconds = 0.0;
  for (auto _ : oState) {
    oState.PauseTiming();
    oCells.SetCells(rPattern.GetCells());
    oState.ResumeTiming();
    const double t0 = ThreadSeconds();
    if (lPlain) {
      benchmark::DoNotOptimize(PlainZhangSuen(oCells, RemovedColor(), &iIterations));
    } else {
      TRunOutput oOutput;
      iIterations = RunProduct(oCells, oOutput);
      benchmark::DoNotOptimize(oOutput);
    }
    dSeconds += ThreadSeconds() - t0;
  }
  const double dCells = static_cast<double>(iSide) * iSide;
  oState.counters["ns_cell"] = 1e9 * dSeconds / (static_cast<double>(oState.iterations()) * dCells);
  oState.counters["iterations"] = iIterations;
}

void SizesAndVersions(benchmark::internal::Benchmark* pBench) {
  for (const int iPattern : {STROKES, FULL}) {
    for (const int iSide : {256, 512, 1024, 2048}) {
      pBench->Args({iSide, iPattern, PRODUCT});
      if (iPattern == STROKES || iSide <= 1024) {
        pBench->Args({iSide, iPattern, PLAIN});
      }
    }
  }
}

BENCHMARK(BM_ZhangSuenBySize)
    ->ArgNames({"side", "full", "plain"})
    ->Apply(SizesAndVersions)
    ->Unit(benchmark::kMillisecond);

void CheckAgainstPlain() {
  for (const TPattern enPattern : {STROKES, FULL}) {
    const TBenchCells& rPattern = PatternOf(256, enPattern);
    TBenchCells oProductCells = rPattern;
    TBenchCells oPlainCells = rPattern;
    TRecordingCells oProduct(oProductCells);
    TRecordingCells oPlain(oPlainCells);
    TRunOutput oOutput;
    RunProduct(oProduct, oOutput);
    const TCellLines arLines = PlainZhangSuen(oPlain, RemovedColor());
    bool lSame =
        oProduct.GetWrites() == oPlain.GetWrites() && oOutput.arPolylines.size() == arLines.size();
    for (std::size_t k = 0; lSame && k < arLines.size(); ++k) {
      const TRunPolyline& rLine = oOutput.arPolylines[k];
      lSame = rLine.iPointCount == arLines[k].size();
      for (std::size_t i = 0; lSame && i < rLine.iPointCount; ++i) {
        const Point& rPoint = oOutput.arPoints[rLine.iFirstPoint + i];
        lSame = static_cast<int>(rPoint.x) == arLines[k][i].ix &&
                static_cast<int>(rPoint.y) == arLines[k][i].iy;
      }
    }
    if (!lSame) {
      std::fprintf(stderr, "Zhang-Suen and its plain loop differ (%s, 256 x 256)\n",
                   enPattern == FULL ? "full" : "strokes");
      std::abort();
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  CheckAgainstPlain();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// SPDX-License-Identifier: MIT
// The classic algorithms (Zhang-Suen, Moore, wavefront, wall follower) run as the program runs
// them, through their registered descriptions, against plain loops of the same methods
// (uPlainClassics) on the full grid and on a dense random pattern. The counters are those of the
// other algorithm benchmarks (uPairedRuns.h): product_us, lean_us, ratio, allocs.
//
// Before any figure is taken, product and plain loop run on a set of patterns through recording
// cells and must write the same colours in the same order and give the same polylines or path.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "uAlgorithmRegistry.h"
#include "uBenchCells.h"
#include "uPairedRuns.h"
#include "uPixelCellStore.h"
#include "uPlainClassics.h"
#include "uRecordingCells.h"
#include "uRobotMoveTraceBase.h"
#include "uRobotRules.h"

namespace {

constexpr TCell cStart{20, 15};
const TAlphaColor cVisitColors[3] = {TRobotMoveTraceBase::VISIT_COLOR_1,
                                     TRobotMoveTraceBase::VISIT_COLOR_2,
                                     TRobotMoveTraceBase::VISIT_COLOR_3};

enum class TClassic { ZhangSuen, Moore, MooreHoles, Wavefront, WallFollower };

const TAlgorithmInfo& InfoOf(TClassic enClassic) {
  const char* sKey = enClassic == TClassic::ZhangSuen      ? "zhang-suen"
                     : enClassic == TClassic::Wavefront    ? "wavefront"
                     : enClassic == TClassic::WallFollower ? "wall-follower"
                                                           : "moore";
  return *Algorithms().FindByKey(sKey);
}

// The product's run as the runner makes it: made from the description, run, output collected.
TRunOutput RunProduct(TClassic enClassic, IPixelCells& oCells) {
  const TAlgorithmInfo& rInfo = InfoOf(enClassic);
  TOptionValues arOptions = rInfo.DefaultValues();
  if (enClassic == TClassic::MooreHoles) {
    arOptions.at(0) = 1;
  }
  std::unique_ptr<IAlgorithmRun> oRun = rInfo.fnMakeRun(oCells, arOptions);
  oRun->Run(&cStart);
  TRunOutput oOutput;
  oRun->CollectOutput(oOutput);
  return oOutput;
}

// The plain loop's output in the product's shape: polylines, or the path as the robot's.
TRunOutput RunPlain(TClassic enClassic, IPixelCells& oCells) {
  const TAlgorithmInfo& rInfo = InfoOf(enClassic);
  TRunOutput oOutput;
  const auto AddPath = [&](const std::vector<TCell>& arPath) {
    oOutput.oRobot.emplace();
    for (const TCell& rCell : arPath) {
      oOutput.oRobot->arPath.emplace_back(rCell.ix, rCell.iy);
    }
  };
  TCellLines arLines;
  switch (enClassic) {
    case TClassic::ZhangSuen:
      arLines = PlainZhangSuen(oCells, rInfo.arLegend.at(0).arColors.at(0));
      break;
    case TClassic::Moore:
    case TClassic::MooreHoles:
      arLines =
          PlainMoore(oCells, enClassic == TClassic::MooreHoles, rInfo.arLegend.at(0).arColors.at(0),
                     rInfo.arLegend.at(1).arColors.at(0));
      break;
    case TClassic::Wavefront:
      AddPath(PlainWavefront(oCells, cStart, RobotStartColor, rInfo.arLegend.at(0).arColors));
      break;
    case TClassic::WallFollower:
      AddPath(PlainWallFollower(oCells, cStart, RobotStartColor, cVisitColors));
      break;
  }
  for (std::size_t k = 0; k < arLines.size(); ++k) {
    AppendCellPolyline(oOutput, static_cast<int>(k), TAlphaColors::Black, arLines[k]);
  }
  return oOutput;
}

[[noreturn]] void Fail(const std::string& sCase, const char* sWhat) {
  std::fprintf(stderr, "product and plain loop differ (%s): %s\n", sCase.c_str(), sWhat);
  std::abort();
}

void CheckOne(TClassic enClassic, const TPixelCellStore& oPattern, const std::string& sCase) {
  TRecordingCells oProductCells{TPixelCellStore(oPattern)};
  TRecordingCells oPlainCells{TPixelCellStore(oPattern)};
  const TRunOutput oProduct = RunProduct(enClassic, oProductCells);
  const TRunOutput oPlain = RunPlain(enClassic, oPlainCells);
  if (!(oProductCells.GetWrites() == oPlainCells.GetWrites())) {
    Fail(sCase, "colour writes");
  }
  if (oProduct.arPoints.size() != oPlain.arPoints.size() ||
      oProduct.arPolylines.size() != oPlain.arPolylines.size()) {
    Fail(sCase, "polylines");
  }
  for (std::size_t i = 0; i < oProduct.arPoints.size(); ++i) {
    if (oProduct.arPoints[i].x != oPlain.arPoints[i].x ||
        oProduct.arPoints[i].y != oPlain.arPoints[i].y) {
      Fail(sCase, "polyline points");
    }
  }
  for (std::size_t i = 0; i < oProduct.arPolylines.size(); ++i) {
    if (oProduct.arPolylines[i].iPointCount != oPlain.arPolylines[i].iPointCount) {
      Fail(sCase, "polyline lengths");
    }
  }
  if (oProduct.oRobot.has_value() != oPlain.oRobot.has_value() ||
      (oProduct.oRobot && oProduct.oRobot->arPath != oPlain.oRobot->arPath)) {
    Fail(sCase, "path");
  }
}

const TPixelCellStore& Pattern(bool lDense) {
  return lDense ? StoreDense() : StoreFull();
}

// range(0): the algorithm (TClassic); range(1): 0 full, 1 dense.
void BM_Classic(benchmark::State& oState) {
  const auto enClassic = static_cast<TClassic>(oState.range(0));
  const TPixelCellStore& oPattern = Pattern(oState.range(1) != 0);
  TPixelCellStore oCells;
  RunPaired(
      oState, 0, [&] { oCells = oPattern; },
      [&] { benchmark::DoNotOptimize(RunProduct(enClassic, oCells)); },
      [&] { benchmark::DoNotOptimize(RunPlain(enClassic, oCells)); });
}

BENCHMARK(BM_Classic)->ArgNames({"algorithm", "dense"})->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1}});

}  // namespace

void CheckClassicsAgainstPlain() {
  for (const TClassic enClassic : {TClassic::ZhangSuen, TClassic::Moore, TClassic::MooreHoles,
                                   TClassic::Wavefront, TClassic::WallFollower}) {
    const std::string sName = InfoOf(enClassic).sKey;
    CheckOne(enClassic, Pattern(false), sName + ", full");
    CheckOne(enClassic, Pattern(true), sName + ", dense");
    for (unsigned iPercent = 10; iPercent <= 90; iPercent += 20) {
      for (unsigned iSeed = 1; iSeed <= 10; ++iSeed) {
        TPixelCellStore oCells;
        FillRandomPattern(oCells, iSeed, iPercent, false);
        CheckOne(enClassic, oCells,
                 sName + ", " + std::to_string(iPercent) + "% seed " + std::to_string(iSeed));
      }
    }
  }
}

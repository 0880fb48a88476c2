// SPDX-License-Identifier: MIT
// One run of the product and one of its lean version, each in a function of its own, for
// instruction counts that do not depend on the machine's load:
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*MeasuredProduct*'
//     --toggle-collect='*MeasuredLean*' bench_icount lt1-dense [WIDTH]
//   callgrind_annotate --inclusive=yes callgrind.out.<pid> | grep Measured
// Both run once before the measured run, so that the measured one finds what a repeated run
// finds (the lean version keeps its arrays, the heap has seen one run). Without WIDTH the cells
// are the window's 40 x 30 store; with it, cells of WIDTH x WIDTH * 3 / 4.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "uBenchCells.h"
#include "uImageLineTrace1.h"
#include "uImageLineTrace2.h"
#include "uLeanLineTrace.h"
#include "uLeanRobot.h"
#include "uPixelCellStore.h"
#include "uRobotMoveTraceDFS.h"

namespace {

std::unique_ptr<IPixelCells> g_oCells;
std::function<void()> g_fnRestore;
std::function<void()> g_fnProduct;
std::function<void()> g_fnLean;

__attribute__((noinline)) void MeasuredProduct() {
  g_fnProduct();
}
__attribute__((noinline)) void MeasuredLean() {
  g_fnLean();
}

void ProductTrace(int iVariant) {
  if (iVariant == 1) {
    TImageLineTrace1 oTrace(g_oCells.get(), 127);
    oTrace.DoTrace();
  } else {
    TImageLineTrace2 oTrace(g_oCells.get(), 127);
    oTrace.SetMaxLineWidth(10);
    oTrace.DoTrace();
  }
}

}  // namespace

int main(int argc, char** argv) {
  const char* sCase = argc > 1 ? argv[1] : "";
  TLeanRobot oLeanRobot;
  TLeanLineTrace oLeanTrace;
  const bool lDense = std::strstr(sCase, "dense") != nullptr;
  const int iWidth = argc > 2 ? std::atoi(argv[2]) : 0;
  if (iWidth > 0) {
    auto oCells = std::make_unique<TBenchCells>(iWidth, iWidth * 3 / 4);
    auto* pCells = oCells.get();
    g_oCells = std::move(oCells);
    g_fnRestore = [pCells, oPattern = std::vector<TAlphaColor>()]() mutable {
      if (oPattern.empty()) {
        oPattern = pCells->GetCells();
      }
      pCells->SetCells(oPattern);
    };
  } else {
    auto oCells = std::make_unique<TPixelCellStore>();
    auto* pCells = oCells.get();
    g_oCells = std::move(oCells);
    g_fnRestore = [pCells, oPattern = std::optional<TPixelCellStore>()]() mutable {
      if (!oPattern) {
        oPattern = *pCells;
      }
      *pCells = *oPattern;
    };
  }
  if (lDense) {
    FillRandomPattern(*g_oCells, 20240611u, 60, false);
  } else {
    FillFullPattern(*g_oCells);
  }
  g_fnRestore();
  const int iStartX = g_oCells->GetGridWidth() / 2;
  const int iStartY = g_oCells->GetGridHeight() / 2;
  if (std::strncmp(sCase, "robot", 5) == 0) {
    const int iOrder = sCase[5] - '0';
    g_fnProduct = [iOrder, iStartX, iStartY] {
      TRobotMoveTraceDFS oRobot(*g_oCells);
      oRobot.SetOptions(iOrder == 0, iOrder == 1, iOrder == 2);
      oRobot.SetRobotPos({iStartX, iStartY});
      oRobot.Run();
    };
    g_fnLean = [&oLeanRobot, iOrder, iStartX, iStartY] {
      oLeanRobot.Run(*g_oCells, iStartX, iStartY, static_cast<TLeanRobot::TOrder>(iOrder));
    };
  } else if (std::strncmp(sCase, "lt1", 3) == 0 || std::strncmp(sCase, "lt2", 3) == 0) {
    const int iVariant = sCase[2] - '0';
    g_fnProduct = [iVariant] { ProductTrace(iVariant); };
    g_fnLean = [&oLeanTrace, iVariant] { oLeanTrace.Run(*g_oCells, 127, iVariant, 10); };
  } else {
    std::fprintf(stderr,
                 "usage: bench_icount robot0|robot1|robot2|lt1-full|lt1-dense|lt2-full|"
                 "lt2-dense [WIDTH]\n");
    return 1;
  }
  g_fnRestore();
  g_fnProduct();
  g_fnRestore();
  g_fnLean();
  g_fnRestore();
  MeasuredProduct();
  g_fnRestore();
  MeasuredLean();
  return 0;
}

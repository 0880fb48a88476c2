// SPDX-License-Identifier: MIT
#include <benchmark/benchmark.h>

#include "uPixelCellStore.h"
#include "uRobotMoveTraceDFS.h"

namespace {

// Every visible cell a pattern cell: the longest run the grid allows (1200 cells, 2398 moves).
TPixelCellStore MakeFullPattern() {
  TPixelCellStore oCells;
  for (int ix = 1; ix <= TPixelCellStore::DefaultWidth; ++ix) {
    for (int iy = 1; iy <= TPixelCellStore::DefaultHeight; ++iy) {
      oCells.SetPixelColor(ix, iy, TAlphaColors::Black);
    }
  }
  return oCells;
}

// One whole run as the window makes it, without slow-step pauses. The argument picks the order:
// 0 left hand, 1 west before south, 2 south before east. The cells coloured by one run still
// count as pattern cells, so every iteration walks the same path on the same store.
void BM_RobotDFSFullGrid(benchmark::State& oState) {
  const int iOrder = static_cast<int>(oState.range(0));
  TPixelCellStore oCells = MakeFullPattern();
  for (auto _ : oState) {
    TRobotMoveTraceDFS oRobot(oCells);
    oRobot.SetOptions(iOrder == 0, iOrder == 1, iOrder == 2);
    oRobot.SetRobotPos({20, 15});
    oRobot.Run();
    benchmark::DoNotOptimize(oRobot.GetPolyIndex());
  }
}
BENCHMARK(BM_RobotDFSFullGrid)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

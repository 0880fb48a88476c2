// What a watched step costs beyond its delay, in the main window at its initial size: each
// colour change in slow-step mode repaints the grid, handles pending events and then waits.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>

#include "uMainForm.h"
#include "uPixelGrid.h"
#include "uRobotMoveTraceDFS.h"

namespace {

TfrmMain& Window() {
  static TfrmMain* pForm = [] {
    auto* p = new TfrmMain;
    p->show();
    QCoreApplication::processEvents();
    return p;
  }();
  return *pForm;
}

void FillGrid(TPixelGrid& oGrid) {
  oGrid.SetSlowStepMode(false, 0);
  for (int ix = 1; ix <= 40; ++ix) {
    for (int iy = 1; iy <= 30; ++iy) {
      oGrid.SetPixelColor(ix, iy, 0xFF000000);
    }
  }
}

// One SetPixelColor in slow-step mode with the given delay; the counter gives the time per step
// beyond the delay, and the CPU time column shows what the wait burns (a busy wait would show
// about its delay there).
void BM_WatchedStep(benchmark::State& state) {
  TPixelGrid& oGrid = *Window().GetPixelGrid();
  FillGrid(oGrid);
  const int iDelay = static_cast<int>(state.range(0));
  oGrid.SetSlowStepMode(true, iDelay);
  TAlphaColor oColor = 0xFF90EE90;
  int i = 0;
  QElapsedTimer oClock;
  oClock.start();
  for (auto _ : state) {
    oGrid.SetPixelColor(1 + i % 40, 1 + (i / 40) % 30, oColor);
    ++i;
    oColor ^= 0x00100000;
  }
  const double dPerStepMs = oClock.nsecsElapsed() / 1e6 / i;
  state.counters["overhead_ms"] = dPerStepMs - iDelay;
  oGrid.SetSlowStepMode(false, 0);
}
BENCHMARK(BM_WatchedStep)->Arg(0)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(500);
BENCHMARK(BM_WatchedStep)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(50);

// A watched robot run on a full grid (2399 entries of cells) with a delay of 2 ms per step.
void BM_WatchedRobotRun(benchmark::State& state) {
  TPixelGrid& oGrid = *Window().GetPixelGrid();
  const int iDelay = 2;
  int iSteps = 0;
  QElapsedTimer oClock;
  qint64 iNanos = 0;
  for (auto _ : state) {
    FillGrid(oGrid);
    TRobotMoveTraceDFS oRobot(oGrid);
    oRobot.SetOptions(true, false, false);
    oGrid.SetSlowStepMode(true, iDelay);
    oClock.start();
    oRobot.SetRobotPos({20, 15});
    oRobot.Run();
    iNanos += oClock.nsecsElapsed();
    oGrid.SetSlowStepMode(false, 0);
    iSteps += oRobot.GetPolyIndex() + 1;
  }
  const double dWatchedMs = iNanos / 1e6;
  state.counters["steps"] = iSteps;
  state.counters["delays_ms"] = iSteps * iDelay;
  state.counters["watched_ms"] = dWatchedMs;
  state.counters["overhead_per_step_ms"] = (dWatchedMs - iSteps * iDelay) / iSteps;
}
BENCHMARK(BM_WatchedRobotRun)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

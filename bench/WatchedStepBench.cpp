// SPDX-License-Identifier: MIT
// What a watched step costs beyond its delay, in the main window at its initial size: each
// colour change in slow-step mode repaints the grid, handles pending events and then waits.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMouseEvent>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>
#include <vector>

#include "uCategoryListView.h"
#include "uGridPainter.h"
#include "uMainForm.h"
#include "uPixelGrid.h"
#include "uRealSlider.h"
#include "uRobotMoveTraceDFS.h"
#include "uRunTimelineView.h"
#include "uRunWatch.h"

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

// The median and the mean of the step times beyond the delay: on shared cores a few late
// wake-ups of the scheduler move the mean, the median shows the step itself.
void ReportOverhead(benchmark::State& state, std::vector<double> arStepMs, int iDelay) {
  if (arStepMs.empty()) {
    return;
  }
  std::sort(arStepMs.begin(), arStepMs.end());
  double dSum = 0;
  for (double d : arStepMs) {
    dSum += d;
  }
  state.counters["over_median_ms"] = arStepMs[arStepMs.size() / 2] - iDelay;
  state.counters["over_mean_ms"] = dSum / static_cast<double>(arStepMs.size()) - iDelay;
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
  std::vector<double> arStepMs;
  QElapsedTimer oClock;
  for (auto _ : state) {
    oClock.start();
    oGrid.SetPixelColor(1 + i % 40, 1 + (i / 40) % 30, oColor);
    arStepMs.push_back(static_cast<double>(oClock.nsecsElapsed()) / 1e6);
    ++i;
    oColor ^= 0x00100000;
  }
  ReportOverhead(state, std::move(arStepMs), iDelay);
  oGrid.SetSlowStepMode(false, 0);
}
BENCHMARK(BM_WatchedStep)->Arg(0)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(500);
BENCHMARK(BM_WatchedStep)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(50);

// The step as it was before the wait slept until a precise wake-up, for a paired comparison in
// the same run: the cell repainted, events handled, then the event loop for all but the last
// millisecond and that one spent in 0.1 ms sleeps between event checks.
void EarlierWatchedStep(TPixelGrid& oGrid, int ix, int iy, int iDelay) {
  oGrid.repaint(GridCellRect(oGrid.GetWidth(), oGrid.GetHeight(), ix, iy, oGrid.devicePixelRatio())
                    .toAlignedRect());
  QCoreApplication::processEvents();
  if (iDelay <= 0) {
    return;
  }
  const QDeadlineTimer oDeadline(iDelay, Qt::PreciseTimer);
  constexpr qint64 LastStretchNs = 1'000'000;
  while (!oDeadline.hasExpired()) {
    const qint64 iLeftNs = oDeadline.remainingTimeNSecs();
    if (iLeftNs > 2 * LastStretchNs) {
      QEventLoop oWait;
      QTimer::singleShot(static_cast<int>((iLeftNs - LastStretchNs) / 1'000'000), Qt::PreciseTimer,
                         &oWait, &QEventLoop::quit);
      oWait.exec();
    } else {
      QCoreApplication::processEvents();
      std::this_thread::sleep_for(std::chrono::nanoseconds(std::min<qint64>(iLeftNs, 100'000)));
    }
  }
}

void BM_WatchedStepEarlier(benchmark::State& state) {
  TPixelGrid& oGrid = *Window().GetPixelGrid();
  FillGrid(oGrid);
  const int iDelay = static_cast<int>(state.range(0));
  TAlphaColor oColor = 0xFF90EE90;
  int i = 0;
  std::vector<double> arStepMs;
  QElapsedTimer oClock;
  for (auto _ : state) {
    const int ix = 1 + i % 40;
    const int iy = 1 + (i / 40) % 30;
    oClock.start();
    oGrid.SetPixelColor(ix, iy, oColor);
    EarlierWatchedStep(oGrid, ix, iy, iDelay);
    arStepMs.push_back(static_cast<double>(oClock.nsecsElapsed()) / 1e6);
    ++i;
    oColor ^= 0x00100000;
  }
  ReportOverhead(state, std::move(arStepMs), iDelay);
}
BENCHMARK(BM_WatchedStepEarlier)
    ->Arg(0)
    ->Arg(1)
    ->Arg(10)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(500);
BENCHMARK(BM_WatchedStepEarlier)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(50);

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

// The same run as the user starts it in the window: recorded for the timeline, its figures and
// the step detail (cell, colours, stack depth) shown under the grid and the robot's cell ringed.
// overhead_per_step_ms is what a step costs beyond its delay; the budget is 0.2 ms.
void BM_WatchedRobotRunInWindow(benchmark::State& state) {
  TfrmMain& rWindow = Window();
  TPixelGrid& oGrid = *rWindow.GetPixelGrid();
  const int iDelay = 2;
  auto* pList = rWindow.findChild<TCategoryListView*>(QStringLiteral("TableViewMain"));
  for (int i = 0; i < pList->GetItemCount(); ++i) {
    if (pList->GetItem(i).sCaption == QLatin1String("DFS")) {
      pList->ChooseItem(i);
    }
  }
  rWindow.findChild<TRealSlider*>(QStringLiteral("TrackBarStepSleepTime"))->SetValue(iDelay);
  auto* pStart = rWindow.findChild<QAbstractButton*>(QStringLiteral("btnTraceStart"));
  const QPointF oCell = GridCellRect(oGrid.GetWidth(), oGrid.GetHeight(), 20, 15).center();
  std::size_t iSteps = 0;
  qint64 iNanos = 0;
  QElapsedTimer oClock;
  for (auto _ : state) {
    FillGrid(oGrid);
    pStart->click();
    oClock.start();
    QMouseEvent oPress(QEvent::MouseButtonPress, oCell, oGrid.mapToGlobal(oCell), Qt::LeftButton,
                       Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&oGrid, &oPress);
    iNanos += oClock.nsecsElapsed();
    QMouseEvent oRelease(QEvent::MouseButtonRelease, oCell, oGrid.mapToGlobal(oCell),
                         Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&oGrid, &oRelease);
    const TRunWatch* pWatch = rWindow.findChild<TRunWatch*>();
    iSteps += pWatch->GetTimeline() != nullptr ? pWatch->GetTimeline()->GetStepCount() : 0;
    if (pWatch->GetView() == nullptr || pWatch->GetView()->GetStepDetailText().isEmpty()) {
      state.SkipWithError("the run shows no step detail");
      break;
    }
  }
  const double dWatchedMs = iNanos / 1e6;
  state.counters["steps"] = static_cast<double>(iSteps);
  state.counters["watched_ms"] = dWatchedMs;
  state.counters["overhead_per_step_ms"] =
      iSteps > 0 ? (dWatchedMs - static_cast<double>(iSteps) * iDelay) / iSteps : 0;
}
BENCHMARK(BM_WatchedRobotRunInWindow)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

// SPDX-License-Identifier: MIT
// A full repaint of the grid with the polylines drawn over it, at the window's initial grid size
// (809 x 566) on a raster image like the window's backing store. The densest pattern (every cell
// dark) gives the most polylines and points; the budget is 1 ms per repaint.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <type_traits>

#include "uAlgorithmLimits.h"
#include "uGridPainter.h"
#include "uImageLineTrace1.h"
#include "uImageLineTrace2.h"
#include "uPixelCellStore.h"
#include "uTraceOverlay.h"

namespace {

const QSize GridSize(809, 566);

TPixelCellStore DensestPattern() {
  TPixelCellStore oCells;
  for (int ix = 1; ix <= 40; ++ix) {
    for (int iy = 1; iy <= 30; ++iy) {
      oCells.SetPixelColor(ix, iy, TAlphaColors::Black);
    }
  }
  return oCells;
}

// The trace marks the cells it takes: the repaint paints the traced colours, as after a run.
// lNewSelection: each repaint follows a new selection, so the overlay draws its lines anew
// instead of copying its last drawing; without lOverlay the grid is painted alone, for comparison.
template <class TTracer>
void RepaintWithOverlay(benchmark::State& state, bool lOverlay, bool lNewSelection) {
  TPixelCellStore oCells = DensestPattern();
  TTracer oTracer(&oCells, TraceGreyscaleLimit);
  oTracer.DoTrace();
  TTraceOverlay oOverlay(*oTracer.GetListOfTraceObjects(),
                         std::is_same_v<TTracer, TImageLineTrace2>);
  QImage oImage(GridSize, QImage::Format_ARGB32_Premultiplied);
  int i = 0;
  for (auto _ : state) {
    oOverlay.SetSelected(lNewSelection ? i++ % 2 : 0);
    oImage.fill(Qt::white);
    QPainter oCanvas(&oImage);
    // As the grid control paints: on the background it has filled, which the painter knows.
    TGridLineOptions oLines;
    oLines.oBackground = qRgb(255, 255, 255);
    PaintPixelGrid(oCanvas, QSizeF(GridSize), oCells, oLines);
    if (lOverlay) {
      oOverlay.PaintOverlay(oCanvas, QSizeF(GridSize));
    }
  }
  state.counters["polylines"] = oOverlay.GetPolylineCount();
}

template <class TTracer>
void BM_RepaintGridOnly(benchmark::State& state) {
  RepaintWithOverlay<TTracer>(state, false, false);
}
template <class TTracer>
void BM_RepaintWithOverlay(benchmark::State& state) {
  RepaintWithOverlay<TTracer>(state, true, false);
}
template <class TTracer>
void BM_RepaintAfterNewSelection(benchmark::State& state) {
  RepaintWithOverlay<TTracer>(state, true, true);
}
BENCHMARK_TEMPLATE(BM_RepaintGridOnly, TImageLineTrace1)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_RepaintWithOverlay, TImageLineTrace1)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_RepaintWithOverlay, TImageLineTrace2)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_RepaintAfterNewSelection, TImageLineTrace1)->Unit(benchmark::kMicrosecond);

}  // namespace

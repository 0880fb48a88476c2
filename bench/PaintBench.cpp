// SPDX-License-Identifier: MIT
// A full repaint of the grid at the window's initial size (809 x 566) against a plain drawing of
// the same picture: one QPainter, every rectangle and colour worked out beforehand, the column
// lines in the opaque colour they show on the background. Wall time, since the raster engine may
// hand a fill to its painting threads and wait for them. Per pattern (full, robot colours):
//   product_us  PaintPixelGrid with the background known, as the grid control paints
//   blended_us  PaintPixelGrid with every line blended (the background unknown)
//   plain_us    the plain drawing
//   ratio       median of product / plain over the pairs of runs
// Each includes filling the image with the background, as a repaint of the control does. The
// widget series repaints the grid control itself, filling its background or not.
//
// Before any figure is taken the three pictures are compared pixel for pixel; a difference
// aborts. On the shared machine use repetitions, e.g.
//   bench_paint --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "uGridPainter.h"
#include "uPixelCellStore.h"
#include "uPixelGrid.h"
#include "uRobotMoveTraceDFS.h"

namespace {

const QSize cSize(809, 566);
constexpr QRgb cBackground = 0xFFEFEFEF;

TPixelCellStore FullStore() {
  TPixelCellStore oCells;
  for (int ix = 1; ix <= TPixelCellStore::DefaultWidth; ++ix) {
    for (int iy = 1; iy <= TPixelCellStore::DefaultHeight; ++iy) {
      oCells.SetPixelColor(ix, iy, TAlphaColors::Black);
    }
  }
  return oCells;
}

// The full pattern after a left-hand robot run from the middle: three greens and a few blacks.
TPixelCellStore RobotStore() {
  TPixelCellStore oCells = FullStore();
  TRobotMoveTraceDFS oRobot(oCells);
  oRobot.SetOptions(true, false, false);
  oRobot.SetRobotPos({20, 15});
  oRobot.Run();
  return oCells;
}

const TPixelCellStore& Store(int iPattern) {
  static const TPixelCellStore oFull = FullStore();
  static const TPixelCellStore oRobot = RobotStore();
  return iPattern == 0 ? oFull : oRobot;
}

// What a fill of iColor leaves on the background, taken from the raster engine itself.
QRgb ShownOnBackground(QRgb iColor) {
  QImage oProbe(1, 1, QImage::Format_ARGB32_Premultiplied);
  oProbe.fill(cBackground);
  QPainter(&oProbe).fillRect(QRect(0, 0, 1, 1), QColor::fromRgba(iColor));
  return oProbe.pixel(0, 0);
}

// The plain drawing's rectangles and colours, worked out once.
struct TPlainPicture {
  struct TFill {
    QRectF oRect;
    QColor oColor;
  };
  std::vector<TFill> arFills;

  explicit TPlainPicture(const TPixelCellStore& oCells) {
    const auto W = static_cast<float>(cSize.width());
    const auto H = static_cast<float>(cSize.height());
    const TGridLineOptions oDefault;
    const QRgb iFull = oDefault.iLineFill;
    const QRgb iFaded = (iFull & 0x00FFFFFFu) | (static_cast<QRgb>(qAlpha(iFull) * 0.4) << 24);
    for (const TGridLine& oLine : GridLines(W, GridCellWidth(W), oDefault.iMarks)) {
      arFills.push_back({QRectF(oLine.fPos, 0, 1, H),
                         QColor::fromRgba(oLine.lEmphasised ? iFull : ShownOnBackground(iFaded))});
    }
    for (const TGridLine& oLine : GridLines(H, GridCellHeight(H), oDefault.iMarks)) {
      arFills.push_back(
          {QRectF(0, oLine.fPos, W, 1), QColor::fromRgba(oLine.lEmphasised ? iFull : iFaded)});
    }
    for (int iy = 0; iy <= TPixelCellStore::DefaultHeight; ++iy) {
      for (int ix = 0; ix <= TPixelCellStore::DefaultWidth; ++ix) {
        const TAlphaColor oColor = oCells.GetPixelColor(ix, iy);
        if (oColor != TAlphaColors::White) {
          arFills.push_back({GridCellRect(W, H, ix, iy), QColor::fromRgba(oColor)});
        }
      }
    }
  }

  void Paint(QImage& oImage) const {
    oImage.fill(cBackground);
    QPainter oCanvas(&oImage);
    for (const TFill& oFill : arFills) {
      oCanvas.fillRect(oFill.oRect, oFill.oColor);
    }
  }
};

void PaintProduct(QImage& oImage, const TPixelCellStore& oCells, bool lBackgroundKnown) {
  oImage.fill(cBackground);
  QPainter oCanvas(&oImage);
  TGridLineOptions oLines;
  if (lBackgroundKnown) {
    oLines.oBackground = cBackground;
  }
  PaintPixelGrid(oCanvas, QSizeF(cSize), oCells, oLines);
}

double Median(std::vector<double> arValues) {
  const auto iMiddle = arValues.begin() + static_cast<std::ptrdiff_t>(arValues.size() / 2);
  std::nth_element(arValues.begin(), iMiddle, arValues.end());
  return *iMiddle;
}

template <typename TPaint>
double WallMicroseconds(TPaint fnPaint) {
  QElapsedTimer oClock;
  oClock.start();
  fnPaint();
  return static_cast<double>(oClock.nsecsElapsed()) / 1e3;
}

// The product, blended and plain drawing in turn, the first of each round rotating.
void BM_PaintGrid(benchmark::State& oState) {
  const TPixelCellStore& oCells = Store(static_cast<int>(oState.range(0)));
  const TPlainPicture oPlain(oCells);
  QImage oImage(cSize, QImage::Format_ARGB32_Premultiplied);

  PaintProduct(oImage, oCells, true);
  const QImage oProductPicture = oImage.copy();
  PaintProduct(oImage, oCells, false);
  const QImage oBlendedPicture = oImage.copy();
  oPlain.Paint(oImage);
  if (oProductPicture != oBlendedPicture || oProductPicture != oImage) {
    std::fprintf(stderr, "bench_paint: the pictures differ\n");
    std::abort();
  }

  std::vector<double> arProduct;
  std::vector<double> arBlended;
  std::vector<double> arPlain;
  std::vector<double> arRatio;
  for (auto _ : oState) {
    double arTimes[3] = {};
    for (int k = 0; k < 3; ++k) {
      const int iWhich = static_cast<int>((arProduct.size() + static_cast<std::size_t>(k)) % 3);
      arTimes[iWhich] = WallMicroseconds([&] {
        if (iWhich == 0) {
          PaintProduct(oImage, oCells, true);
        } else if (iWhich == 1) {
          PaintProduct(oImage, oCells, false);
        } else {
          oPlain.Paint(oImage);
        }
      });
    }
    arProduct.push_back(arTimes[0]);
    arBlended.push_back(arTimes[1]);
    arPlain.push_back(arTimes[2]);
    arRatio.push_back(arTimes[0] / arTimes[2]);
  }
  oState.counters["product_us"] = Median(arProduct);
  oState.counters["blended_us"] = Median(arBlended);
  oState.counters["plain_us"] = Median(arPlain);
  oState.counters["ratio"] = Median(arRatio);
}
BENCHMARK(BM_PaintGrid)->ArgName("robot")->Arg(0)->Arg(1)->Iterations(400);

// A full repaint of the grid control at 809 x 566, shown in its own window; with its background
// filled (as in the program) the column lines are plain fills, without it they are blended.
void BM_RepaintControl(benchmark::State& oState) {
  static TPixelGrid* pGrid = [] {
    auto* p = new TPixelGrid;
    p->resize(cSize);
    p->show();
    QCoreApplication::processEvents();
    return p;
  }();
  pGrid->SetCells(Store(static_cast<int>(oState.range(0))));
  pGrid->setAutoFillBackground(oState.range(1) != 0);
  QCoreApplication::processEvents();
  std::vector<double> arTimes;
  for (auto _ : oState) {
    arTimes.push_back(WallMicroseconds([] { pGrid->repaint(); }));
  }
  pGrid->setAutoFillBackground(true);
  oState.counters["repaint_us"] = Median(arTimes);
}
BENCHMARK(BM_RepaintControl)
    ->ArgNames({"robot", "filled"})
    ->ArgsProduct({{0, 1}, {1, 0}})
    ->Iterations(400);

}  // namespace

// SPDX-License-Identifier: MIT
// Fitting pictures to the cells: a P4 PBM read from memory and fitted row by row at sizes up to
// the largest the reader takes, so that the time per pixel shows whether the cost grows with the
// pixel count alone; and a decoded picture of each kind Qt hands over, fitted a strip at a time.
// CPU time of the reading thread; items are pixels.

#include <benchmark/benchmark.h>

#include <QImage>
#include <algorithm>
#include <cstring>
#include <string>

#include "uImageImport.h"
#include "uQtImageImport.h"

namespace {

// A P4 of iSide x iSide pixels, stripes of 64 pixels across.
std::string SquarePbm(int iSide) {
  std::string sRow(static_cast<std::size_t>(iSide) / 8, '\0');
  for (std::size_t i = 0; i < sRow.size(); ++i) {
    sRow[i] = (i / 8) % 2 == 0 ? '\xFF' : '\0';
  }
  std::string sData = "P4\n" + std::to_string(iSide) + " " + std::to_string(iSide) + "\n";
  sData.reserve(sData.size() + sRow.size() * static_cast<std::size_t>(iSide));
  for (int y = 0; y < iSide; ++y) {
    sData += sRow;
  }
  return sData;
}

void BM_PbmFit(benchmark::State& rState) {
  const int iSide = static_cast<int>(rState.range(0));
  const std::string sData = SquarePbm(iSide);
  for (auto _ : rState) {
    const TByteSource fnSource = StringByteSource(sData);
    TCellFit oFit;
    std::string sReason;
    if (!ReadPbm(fnSource, oFit, sReason)) {
      rState.SkipWithError(sReason.c_str());
      return;
    }
    benchmark::DoNotOptimize(oFit.Cells());
  }
  rState.SetItemsProcessed(rState.iterations() * iSide * iSide);
}
BENCHMARK(BM_PbmFit)->Arg(1024)->Arg(4096)->Arg(16384)->Unit(benchmark::kMillisecond);

void BM_PictureFit(benchmark::State& rState) {
  const auto enFormat = static_cast<QImage::Format>(rState.range(0));
  QImage oImage(4000, 4000, QImage::Format_RGB32);
  oImage.fill(Qt::white);
  for (int y = 1000; y < 2000; ++y) {
    std::fill_n(reinterpret_cast<QRgb*>(oImage.scanLine(y)) + 1000, 1000, 0xFF000000u);
  }
  oImage = oImage.convertToFormat(enFormat);
  for (auto _ : rState) {
    benchmark::DoNotOptimize(CellsFromImage(oImage));
  }
  rState.SetItemsProcessed(rState.iterations() * 4000 * 4000);
  rState.SetLabel("4000 x 4000");
}
BENCHMARK(BM_PictureFit)
    ->Arg(QImage::Format_ARGB32)
    ->Arg(QImage::Format_RGB32)
    ->Arg(QImage::Format_Grayscale8)
    ->Arg(QImage::Format_Mono)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

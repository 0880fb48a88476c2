// SPDX-License-Identifier: MIT
// A run of 1,000 colour changes written as an animated GIF at the default length (10 s, so two
// steps a frame at the shortest delay) and at a length that gives every step its own frame: the
// painting of the changed cells, the comparison with the last frame and the encoding. The file
// must be written within 2 s; the figure is the wall time of one GIF.

#include <benchmark/benchmark.h>

#include <string>

#include "uRunGif.h"

namespace {

// 1,000 changes that walk the grid row by row, each cell dark red, then every fifth one grey.
TStepRecord WalkRecord(TPixelCellStore& rStart) {
  rStart = TPixelCellStore();
  TStepRecord oRecord;
  for (int iy = 1; iy <= TPixelCellStore::DefaultHeight; ++iy) {
    for (int ix = 1; ix <= TPixelCellStore::DefaultWidth; ++ix) {
      rStart.SetPixelColor(ix, iy, 0xFF000000u);
    }
  }
  for (int i = 0; oRecord.Size() < 1000; ++i) {
    const int ix = 1 + i % TPixelCellStore::DefaultWidth;
    const int iy = 1 + (i / TPixelCellStore::DefaultWidth) % TPixelCellStore::DefaultHeight;
    oRecord.Add(ix, iy, 0xFF000000u, 0xFF8B0000u);
    if (i % 5 == 4) {
      oRecord.Add(ix, iy, 0xFF8B0000u, 0xFF808080u);
    }
  }
  return oRecord;
}

void BM_RunGif(benchmark::State& rState) {
  TPixelCellStore oStart;
  const TStepRecord oRecord = WalkRecord(oStart);
  const TGifPace oPace{0, static_cast<int>(rState.range(0))};
  std::size_t iBytes = 0;
  for (auto _ : rState) {
    std::string sGif;
    std::string sReason;
    if (!EncodeRunGif(oStart, oRecord, oPace, nullptr, sGif, sReason)) {
      rState.SkipWithError(sReason.c_str());
      return;
    }
    iBytes = sGif.size();
  }
  rState.counters["frames"] = static_cast<double>(PlanGifFrames(oRecord.Size(), oPace).size());
  rState.counters["kB"] = static_cast<double>(iBytes) / 1024.0;
}
BENCHMARK(BM_RunGif)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

// SPDX-License-Identifier: MIT
// The scores' cost against the run's own on the Hershey corpus the build writes (372 glyphs of
// three fonts at strokes 1 and 3): each pattern run from its start cells by every algorithm (the
// robots from its first pattern cell) and each result scored against the pattern's prepared
// truth, all timed in thread CPU time. Figures in bench/README.md.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <filesystem>

#include "uAlgorithmRegistry.h"
#include "uPatternLoad.h"
#include "uPatternRun.h"
#include "uRunMetrics.h"
#include "uTruthScores.h"

namespace {

double ThreadMicroseconds() {
  timespec oTime{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &oTime);
  return static_cast<double>(oTime.tv_sec) * 1e6 + static_cast<double>(oTime.tv_nsec) * 1e-3;
}

struct TGlyphPattern {
  TPixelCellStore oStart;  // the cells a run starts on
  TTruth oTruth;
  TCell oFirstCell{20, 15};  // the robots' start
};

// Every pattern of the corpus with its truth, in a fixed order.
const std::vector<TGlyphPattern>& Corpus() {
  static const std::vector<TGlyphPattern> arCorpus = [] {
    std::vector<std::string> arPaths;
    for (const auto& rEntry : std::filesystem::recursive_directory_iterator(PT_HERSHEY_CORPUS)) {
      if (rEntry.path().extension() == ".bin") {
        arPaths.push_back(rEntry.path().string());
      }
    }
    std::sort(arPaths.begin(), arPaths.end());
    std::vector<TGlyphPattern> arPatterns;
    for (const std::string& sPath : arPaths) {
      TGlyphPattern& r = arPatterns.emplace_back();
      std::string sError;
      if (LoadPatternCells(sPath, r.oStart).enStatus != TPatternFileStatus::Ok ||
          !FindTruth(sPath, r.oTruth, sError) || !sError.empty()) {
        arPatterns.pop_back();
        continue;
      }
      r.oStart = RunStartCells(r.oStart);
      for (int iy = r.oStart.GetGridHeight(); iy >= 1; --iy) {
        for (int ix = r.oStart.GetGridWidth(); ix >= 1; --ix) {
          if (!r.oStart.IsEmptyPixelColor(ix, iy)) {
            r.oFirstCell = {ix, iy};
          }
        }
      }
    }
    return arPatterns;
  }();
  return arCorpus;
}

// As the runner measures an input: its truth prepared once, then every algorithm run on it and
// scored. Per algorithm run_us and scores_us per run and their ratio; "all" the whole: every run
// and every score, the truths' preparing counted with the scores.
void BM_HersheyScoresAgainstRun(benchmark::State& state) {
  const std::vector<TGlyphPattern>& arCorpus = Corpus();
  const std::vector<TAlgorithmInfo>& arAlgorithms = Algorithms().All();
  std::vector<double> arRun(arAlgorithms.size(), 0.0);
  std::vector<double> arScores(arAlgorithms.size(), 0.0);
  double dPrepare = 0.0;
  std::size_t iPatterns = 0;
  for (auto _ : state) {
    for (const TGlyphPattern& r : arCorpus) {
      const double t0 = ThreadMicroseconds();
      const TPreparedTruth oTruth(r.oTruth);
      dPrepare += ThreadMicroseconds() - t0;
      ++iPatterns;
      for (std::size_t a = 0; a < arAlgorithms.size(); ++a) {
        TRunSetup oSetup = TRunSetup::Of(arAlgorithms[a]);
        oSetup.oStart = r.oFirstCell;
        const double t1 = ThreadMicroseconds();
        const TRunResult oResult = RunPattern(r.oStart, oSetup, false);
        const double t2 = ThreadMicroseconds();
        benchmark::DoNotOptimize(ScoreAgainstTruth(ResultPolylines(oResult), oTruth));
        arRun[a] += t2 - t1;
        arScores[a] += ThreadMicroseconds() - t2;
      }
    }
  }
  double dRun = 0.0;
  double dScores = dPrepare;
  for (std::size_t a = 0; a < arAlgorithms.size(); ++a) {
    const std::string& sKey = arAlgorithms[a].sKey;
    state.counters[sKey + "_run_us"] = arRun[a] / iPatterns;
    state.counters[sKey + "_scores_us"] = arScores[a] / iPatterns;
    state.counters[sKey + "_ratio"] = arScores[a] / arRun[a];
    dRun += arRun[a];
    dScores += arScores[a];
  }
  state.counters["prepare_us"] = dPrepare / iPatterns;
  state.counters["all_ratio"] = dScores / dRun;
  state.SetLabel(std::to_string(arCorpus.size()) + " Muster");
}
BENCHMARK(BM_HersheyScoresAgainstRun)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

// SPDX-License-Identifier: MIT
// The comparison of algorithms, as the runner and the window's comparison view run it.
//
// BM_RunnerAllWithMetrics: "pixeltrace-cli --algorithm all --start 20,15 --metrics FILE" over
// 10,000 pattern files, each drawn from random polylines, against each algorithm run alone over
// the same files with the same JSON output, on one thread: with truths=1 each pattern has its
// truth beside it, so every run is scored too; with alone_metrics=1 the runs alone write their
// metrics (and scores) too. Counter "ratio": runs per CPU-second of the comparison over those of
// the runs alone; it should stay at 0.8 or above. Measured (15 shared cores, Release), runs alone
// without metrics: 1.00 without truths; 0.52 with a truth beside every pattern (0.31 before the
// scores passed over what cannot change a figure, 0.50 before they measured from the result
// straightened): scoring a run costs about 16 microseconds on average (BM_ScoreRuns), reading
// and preparing a truth about 3 per run, against 24 for a run alone with its JSON line. The runs
// alone with their metrics and scores: 1.49 with truths. With the exact Hausdorff and Chamfer
// distances and the junction and end-point scores: 0.89 without truths, 0.15 with them (1.13
// with the runs alone measured too): scoring a run takes about 130 microseconds on these
// patterns.
//
// BM_ComparisonViewJob: the view's job on one pattern with a truth: every registered algorithm
// with its defaults (the robots from one start cell) and a 20-step sweep of line trace 2's line
// width; CPU time per job, which should stay within 50 ms.

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include "uAlgorithmRegistry.h"
#include "uCliMetrics.h"
#include "uCliRun.h"
#include "uComparison.h"
#include "uOrderedJobs.h"
#include "uPatternFormat.h"
#include "uRasterise.h"
#include "uSyntheticPatterns.h"

namespace {

constexpr int PatternCount = 10000;
const char* const Start = "20,15";

double CpuSeconds() {
  timespec oTime{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &oTime);
  return static_cast<double>(oTime.tv_sec) + static_cast<double>(oTime.tv_nsec) * 1e-9;
}

// A pattern drawn from 1 to 4 random polylines of 2 to 5 points, 1 to 3 cells thick, with the
// polylines as its truth.
TTruth RandomTruth(std::mt19937& rRandom, TPixelCellStore& rCells) {
  std::uniform_real_distribution<double> oX(1.0, 40.0);
  std::uniform_real_distribution<double> oY(1.0, 30.0);
  TTruth oTruth;
  const int iLines = 1 + static_cast<int>(rRandom() % 4);
  const int iWidth = 1 + static_cast<int>(rRandom() % 3);
  for (int i = 0; i < iLines; ++i) {
    TPolylineD& rLine = oTruth.arPolylines.emplace_back();
    const int iPoints = 2 + static_cast<int>(rRandom() % 4);
    for (int k = 0; k < iPoints; ++k) {
      rLine.push_back({oX(rRandom), oY(rRandom)});
    }
    RasterisePolyline(rCells, rLine, iWidth);
  }
  return oTruth;
}

// The pattern files, with their truths when lTruths, written once into a folder of their own,
// removed at exit.
class TCorpus {
 public:
  explicit TCorpus(bool lTruths) {
    char arName[] = "/tmp/pt-compare-bench-XXXXXX";
    m_sFolder = mkdtemp(arName);
    std::mt19937 oRandom(2026);
    for (int i = 0; i < PatternCount; ++i) {
      TPixelCellStore oCells;
      const TTruth oTruth = RandomTruth(oRandom, oCells);
      const std::vector<unsigned char> arBytes = EncodePixelPattern(oCells);
      const std::string sPath = m_sFolder + "/p" + std::to_string(10000 + i) + ".bin";
      std::ofstream(sPath, std::ios::binary)
          .write(reinterpret_cast<const char*>(arBytes.data()),
                 static_cast<std::streamsize>(arBytes.size()));
      if (lTruths) {
        std::ofstream(TruthPathOf(sPath), std::ios::binary) << TruthJson(oTruth);
      }
    }
  }
  ~TCorpus() { std::filesystem::remove_all(m_sFolder); }
  TCorpus(const TCorpus&) = delete;
  TCorpus& operator=(const TCorpus&) = delete;

  const std::string& Folder() const { return m_sFolder; }

 private:
  std::string m_sFolder;
};

// One batch over the corpus as the program runs it on one thread, with the JSON (and the metrics
// when asked for) written to /dev/null; the CPU seconds it took and the runs it made.
std::pair<double, std::size_t> RunBatch(const std::vector<std::string>& arArgs,
                                        const std::string& sFolder) {
  TCliOptions oOptions;
  std::string sError;
  std::vector<std::string> arAll = arArgs;
  arAll.insert(arAll.end(), {"--json", "/dev/null", sFolder});
  if (!ParseCliOptions(arAll, oOptions, sError)) {
    std::fprintf(stderr, "%s\n", sError.c_str());
    std::abort();
  }
  const std::vector<TPatternInput> arInputs = ExpandPatternInputs(oOptions.arPatterns);
  TPatternLoaders oLoaders;
  oLoaders.fnPatternFile = &LoadPatternFileCells;
  const TCliRun oRun(oOptions, true, oLoaders, nullptr);
  TCliMetricsSink oMetrics;
  oMetrics.Open(oOptions.sMetrics, false, stderr);
  std::FILE* pNull = std::fopen("/dev/null", "wb");
  std::size_t iRuns = 0;
  const double dStart = CpuSeconds();
  RunOrderedJobs(
      arInputs.size(), 1,
      [&](std::size_t i, TJobOutput& rOutput) { oRun.RunInput(arInputs[i], rOutput); },
      [&](TJobOutput& rOutput) {
        std::fwrite(rOutput.sJson.data(), 1, rOutput.sJson.size(), pNull);
        oMetrics.Add(rOutput.sMetrics, rOutput.arMeasured);
        iRuns +=
            static_cast<std::size_t>(std::count(rOutput.sJson.begin(), rOutput.sJson.end(), '\n'));
      });
  oMetrics.Close();
  const double dCpu = CpuSeconds() - dStart;
  std::fclose(pNull);
  return {dCpu, iRuns};
}

void BM_RunnerAllWithMetrics(benchmark::State& state) {
  const TCorpus oCorpus(state.range(0) != 0);
  const bool lAloneMetrics = state.range(1) != 0;
  for (auto _ : state) {
    double dAloneCpu = 0.0;
    std::size_t iAloneRuns = 0;
    for (const TAlgorithmInfo& rAlgorithm : Algorithms().All()) {
      std::vector<std::string> arArgs = {"--algorithm", rAlgorithm.sKey};
      if (rAlgorithm.lNeedsStartCell) {
        arArgs.insert(arArgs.end(), {"--start", Start});
      }
      if (lAloneMetrics) {
        arArgs.insert(arArgs.end(), {"--metrics", "/dev/null"});
      }
      const auto [dCpu, iRuns] = RunBatch(arArgs, oCorpus.Folder());
      dAloneCpu += dCpu;
      iAloneRuns += iRuns;
    }
    const auto [dAllCpu, iAllRuns] = RunBatch(
        {"--algorithm", "all", "--start", Start, "--metrics", "/dev/null"}, oCorpus.Folder());
    const double dAloneRate = static_cast<double>(iAloneRuns) / dAloneCpu;
    const double dAllRate = static_cast<double>(iAllRuns) / dAllCpu;
    state.counters["alone_runs_per_cpu_s"] = dAloneRate;
    state.counters["all_metrics_runs_per_cpu_s"] = dAllRate;
    state.counters["runs"] = static_cast<double>(iAllRuns);
    state.counters["ratio"] = dAllRate / dAloneRate;
    if (iAllRuns != iAloneRuns) {
      state.SkipWithError("the comparison made another number of runs than the runs alone");
    }
  }
}
BENCHMARK(BM_RunnerAllWithMetrics)
    ->ArgNames({"truths", "alone_metrics"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// The results of every registered algorithm (the robots from Start) on 500 patterns of the
// corpus's kind, each with its truth: what BM_ScoreRuns scores.
struct TScoredResult {
  std::vector<TPolylineD> arLines;
  std::size_t iTruth = 0;
};
struct TScoreCorpus {
  std::vector<TPreparedTruth> arTruths;
  std::vector<std::vector<TScoredResult>> arByAlgorithm;  // [algorithm][run]
};

const TScoreCorpus& ScoreCorpus() {
  static const TScoreCorpus oCorpus = [] {
    TScoreCorpus o;
    std::mt19937 oRandom(2026);
    o.arByAlgorithm.resize(Algorithms().All().size());
    for (std::size_t i = 0; i < 500; ++i) {
      TPixelCellStore oCells;
      o.arTruths.emplace_back(RandomTruth(oRandom, oCells));
      std::size_t a = 0;
      for (const TAlgorithmInfo& rAlgorithm : Algorithms().All()) {
        TRunSetup oSetup = TRunSetup::Of(rAlgorithm);
        oSetup.oStart = {20, 15};
        const TRunResult oResult = RunPattern(RunStartCells(oCells), oSetup, false);
        o.arByAlgorithm[a++].push_back({ResultPolylines(oResult), i});
      }
    }
    return o;
  }();
  return oCorpus;
}

// Scoring alone: every result of algorithm state.range(0) against its truth, with the scores
// the program uses (plain=0) or the direct measuring they are held to (plain=1); CPU time per
// run. Each run here meets a truth of its own, so nothing is shared between runs. Measured (15
// shared cores, Release), microseconds per run, direct / used: line1 80 / 19, line2 11 / 3.6,
// zhang-suen 52 / 31, moore 58 / 25, dfs 68 / 22, wavefront 11 / 4.8, wall-follower 19 / 8.
// With the exact distances and the junctions and ends, used (medians of 3, main's scores before
// them in brackets): line1 182 (28), line2 12.7 (4.3), zhang-suen 314 (42), moore 174 (36), dfs
// 257 (31), wavefront 27 (6.9), wall-follower 67 (13).
// Measuring the recall and the truth's side from the straightened result took line1 from 24 to
// 19, line2 from 6.0 to 3.6 and the others by up to a fifth (the old and the new build run in
// turn, median of three).
void BM_ScoreRuns(benchmark::State& state) {
  const TScoreCorpus& rCorpus = ScoreCorpus();
  const std::size_t iAlgorithm = static_cast<std::size_t>(state.range(0));
  const bool lPlain = state.range(1) != 0;
  state.SetLabel(Algorithms().All()[iAlgorithm].sKey + (lPlain ? " plain" : ""));
  const std::vector<TScoredResult>& arResults = rCorpus.arByAlgorithm[iAlgorithm];
  std::size_t iPoints = 0;
  for (const TScoredResult& r : arResults) {
    for (const TPolylineD& l : r.arLines) {
      iPoints += l.size();
    }
  }
  for (auto _ : state) {
    for (const TScoredResult& r : arResults) {
      const TPreparedTruth& rTruth = rCorpus.arTruths[r.iTruth];
      benchmark::DoNotOptimize(lPlain ? ScoreAgainstTruthPlain(r.arLines, rTruth.Truth())
                                      : ScoreAgainstTruth(r.arLines, rTruth));
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * arResults.size()));
  state.counters["points_per_run"] = static_cast<double>(iPoints) / arResults.size();
}
BENCHMARK(BM_ScoreRuns)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 6, 1), {0, 1}})
    ->ArgNames({"algorithm", "plain"})
    ->Unit(benchmark::kMicrosecond);

// The view's runs: every algorithm with its defaults, the robots from oStart, and line trace 2's
// line width from 1 to 20.
std::vector<TRunSetup> ViewSetups(TCell oStart) {
  std::vector<TRunSetup> arSetups;
  for (const TAlgorithmInfo& rAlgorithm : Algorithms().All()) {
    arSetups.push_back(TRunSetup::Of(rAlgorithm));
    arSetups.back().oStart = oStart;
  }
  const std::vector<TRunSetup> arSweep =
      SweepSetups(TRunSetup::Of(*Algorithms().FindByKey("line2")), {"max-line-width", 1, 20, 1});
  arSetups.insert(arSetups.end(), arSweep.begin(), arSweep.end());
  return arSetups;
}

// On the synthetic pattern state.range(0) (noisy cross and thick stroke by default), with its
// truth; CPU time per job.
void BM_ComparisonViewJob(benchmark::State& state) {
  const std::vector<TSyntheticPattern> arPatterns = SyntheticPatterns();
  const TSyntheticPattern& rPattern = arPatterns.at(static_cast<std::size_t>(state.range(0)));
  state.SetLabel(rPattern.sName);
  const std::vector<TRunSetup> arSetups = ViewSetups({20, 15});
  for (auto _ : state) {
    benchmark::DoNotOptimize(RunComparison(rPattern.oCells, arSetups, &rPattern.oTruth));
  }
  state.counters["runs"] = static_cast<double>(arSetups.size());
}
BENCHMARK(BM_ComparisonViewJob)->Arg(22)->Arg(20)->Arg(9)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

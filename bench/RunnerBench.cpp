// SPDX-License-Identifier: MIT
// The runner's batch of line trace 1 over random 40 x 30 pattern files (10-90 % dark), JSON
// written to /dev/null as "pixeltrace-cli --algorithm line1 --json /dev/null FOLDER" does: runs
// per second on one and on two threads, and per CPU-second with and without an SVG per run; each
// stage of a run on its own (loading the file, the run, the JSON line, the SVG), so that their
// shares show; beside the run, the tracer alone on the
// same cells, which is what the run costs beyond its recording and result.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "uAlgorithmLimits.h"
#include "uAlgorithmRegistry.h"
#include "uBenchCells.h"
#include "uCliRun.h"
#include "uImageLineTrace1.h"
#include "uOrderedJobs.h"
#include "uPatternFormat.h"
#include "uRunJson.h"
#include "uRunSvg.h"

namespace {

constexpr int PatternCount = 256;
constexpr std::size_t BatchRuns = 8 * PatternCount;

// The pattern files, written once into a folder of their own and removed at exit.
class TBatchFolder {
 public:
  TBatchFolder() {
    char arName[] = "/tmp/pt-runner-bench-XXXXXX";
    m_sFolder = mkdtemp(arName);
    for (int i = 0; i < PatternCount; ++i) {
      TBenchCells oCells(TPixelCellStore::GridWidth, TPixelCellStore::GridHeight);
      FillRandomPattern(oCells, 1000u + static_cast<unsigned>(i), 10u + (i * 7u) % 81u, false);
      TPixelCellStore oStore;
      for (int ix = 0; ix <= TPixelCellStore::GridWidth; ++ix) {
        for (int iy = 0; iy <= TPixelCellStore::GridHeight; ++iy) {
          oStore.SetPixelColor(ix, iy, oCells.GetPixelColor(ix, iy));
        }
      }
      unsigned char arBytes[PixelPatternFileSize];
      EncodePixelPattern(oStore.GetCells(), arBytes);
      m_arInputs.push_back({m_sFolder + "/p" + std::to_string(1000 + i) + ".bin", "", ""});
      std::ofstream(m_arInputs.back().sPath, std::ios::binary)
          .write(reinterpret_cast<const char*>(arBytes), sizeof arBytes);
    }
  }
  ~TBatchFolder() { std::filesystem::remove_all(m_sFolder); }
  TBatchFolder(const TBatchFolder&) = delete;
  TBatchFolder& operator=(const TBatchFolder&) = delete;

  const std::vector<TPatternInput>& Inputs() const { return m_arInputs; }

 private:
  std::string m_sFolder;
  std::vector<TPatternInput> m_arInputs;
};

const TBatchFolder& Batch() {
  static const TBatchFolder oBatch;
  return oBatch;
}

TCliOptions LineTrace1Options() {
  TCliOptions oOptions;
  oOptions.pAlgorithm = Algorithms().FindByKey("line1");
  oOptions.sJson = "/dev/null";
  return oOptions;
}

TPatternLoaders PatternFileLoaders() {
  TPatternLoaders oLoaders;
  oLoaders.fnPatternFile = &LoadPatternFileCells;
  return oLoaders;
}

// A batch as the program runs it, on state.range(0) threads: the pattern files eight times over,
// so that starting the threads weighs no more than in a batch of thousands. Wall time, since the
// threads share the work.
void BM_RunnerBatchLineTrace1(benchmark::State& state) {
  const std::vector<TPatternInput>& arInputs = Batch().Inputs();
  const TCliOptions oOptions = LineTrace1Options();
  const TCliRun oRun(oOptions, true, PatternFileLoaders(), nullptr);
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> pNull(std::fopen("/dev/null", "wb"),
                                                              &std::fclose);
  for (auto _ : state) {
    RunOrderedJobs(
        BatchRuns, static_cast<int>(state.range(0)),
        [&](std::size_t i, TJobOutput& rOutput) {
          oRun.RunInput(arInputs[i % arInputs.size()], rOutput);
        },
        [&](TJobOutput& rOutput) {
          std::fwrite(rOutput.sJson.data(), 1, rOutput.sJson.size(), pNull.get());
        });
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(BatchRuns));
}
BENCHMARK(BM_RunnerBatchLineTrace1)->ArgName("threads")->Arg(1)->Arg(2)->UseRealTime();

// The same batch on one thread per CPU-second of the whole process, the JSON alone (svg:0) and
// with an SVG file per run into a folder (svg:1), as "--svg FOLDER" writes them: the figures to
// hold against another tracer's runs per CPU-second on the same cells (bench/potrace-compare.sh).
void BM_RunnerBatchCpu(benchmark::State& state) {
  const std::vector<TPatternInput>& arInputs = Batch().Inputs();
  TCliOptions oOptions = LineTrace1Options();
  char arName[] = "/tmp/pt-runner-svg-XXXXXX";
  const std::string sSvgFolder = mkdtemp(arName);
  if (state.range(0) != 0) {
    oOptions.sSvg = sSvgFolder;
  }
  const TCliRun oRun(oOptions, true, PatternFileLoaders(), nullptr);
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> pNull(std::fopen("/dev/null", "wb"),
                                                              &std::fclose);
  for (auto _ : state) {
    RunOrderedJobs(
        BatchRuns, 1,
        [&](std::size_t i, TJobOutput& rOutput) {
          oRun.RunInput(arInputs[i % arInputs.size()], rOutput);
        },
        [&](TJobOutput& rOutput) {
          std::fwrite(rOutput.sJson.data(), 1, rOutput.sJson.size(), pNull.get());
        });
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(BatchRuns));
  std::filesystem::remove_all(sSvgFolder);
}
BENCHMARK(BM_RunnerBatchCpu)->ArgName("svg")->Arg(0)->Arg(1)->MeasureProcessCPUTime();

// The stages of one run, each over the whole batch.
void BM_RunnerStageLoad(benchmark::State& state) {
  const std::vector<TPatternInput>& arInputs = Batch().Inputs();
  TPixelCellStore oCells;
  std::string sReason;
  for (auto _ : state) {
    for (const TPatternInput& oInput : arInputs) {
      benchmark::DoNotOptimize(LoadPatternFileCells(oInput.sPath, oCells, sReason));
    }
  }
  state.SetItemsProcessed(state.iterations() * PatternCount);
}
BENCHMARK(BM_RunnerStageLoad);

std::vector<TPixelCellStore> LoadedBatch() {
  std::vector<TPixelCellStore> arCells(PatternCount);
  std::string sReason;
  for (int i = 0; i < PatternCount; ++i) {
    LoadPatternFileCells(Batch().Inputs()[static_cast<std::size_t>(i)].sPath,
                         arCells[static_cast<std::size_t>(i)], sReason);
  }
  return arCells;
}

void BM_RunnerStageRun(benchmark::State& state) {
  const std::vector<TPixelCellStore> arCells = LoadedBatch();
  const TRunSetup oSetup = TRunSetup::Of(*Algorithms().FindByKey("line1"));
  for (auto _ : state) {
    for (const TPixelCellStore& oCells : arCells) {
      benchmark::DoNotOptimize(RunPattern(oCells, oSetup, false).iSteps);
    }
  }
  state.SetItemsProcessed(state.iterations() * PatternCount);
}
BENCHMARK(BM_RunnerStageRun);

// The tracer alone on a copy of the cells, without the run's recording and result.
void BM_RunnerStageTracerAlone(benchmark::State& state) {
  const std::vector<TPixelCellStore> arCells = LoadedBatch();
  for (auto _ : state) {
    for (const TPixelCellStore& oCells : arCells) {
      TPixelCellStore oCopy = oCells;
      TImageLineTrace1 oTracer(&oCopy, TraceGreyscaleLimit);
      benchmark::DoNotOptimize(oTracer.DoTrace());
    }
  }
  state.SetItemsProcessed(state.iterations() * PatternCount);
}
BENCHMARK(BM_RunnerStageTracerAlone);

// The cells as the runner wrote them before --cells: all 31 rows of 41 colours, separated by
// spaces; the baseline of the JSON line's cost.
void AppendSpacedCells(std::string& rOut, const TPixelCellStore& oCells) {
  static constexpr char arHex[] = "0123456789ABCDEF";
  constexpr int Columns = TPixelCellStore::GridWidth + 1;
  constexpr int Rows = TPixelCellStore::GridHeight + 1;
  const std::size_t iStart = rOut.size();
  rOut.resize(iStart + 2 + Rows * (2 + Columns * 9 + 1));
  char* p = rOut.data() + iStart;
  *p++ = '[';
  for (int iy = 0; iy < Rows; ++iy) {
    if (iy > 0) {
      *p++ = ',';
      *p++ = ' ';
    }
    *p++ = '"';
    for (int ix = 0; ix < Columns; ++ix) {
      if (ix > 0) {
        *p++ = ' ';
      }
      const TAlphaColor oColor = oCells.GetCells()[ix][iy];
      for (int iShift = 28; iShift >= 0; iShift -= 4) {
        *p++ = arHex[(oColor >> iShift) & 0xFu];
      }
    }
    *p++ = '"';
  }
  *p++ = ']';
  rOut.resize(static_cast<std::size_t>(p - rOut.data()));
}

// The JSON line of each run, with the cells as --cells writes them (cells:0 none, 1 visible, the
// default, 2 all) and as they were written before (cells:3, the line without cells and the
// spaced cells of all rows added).
void BM_RunnerStageJson(benchmark::State& state) {
  const TRunSetup oSetup = TRunSetup::Of(*Algorithms().FindByKey("line1"));
  std::vector<TRunResult> arResults;
  for (const TPixelCellStore& oCells : LoadedBatch()) {
    arResults.push_back(RunPattern(oCells, oSetup, false));
  }
  const TRunCells arCells[] = {TRunCells::None, TRunCells::Visible, TRunCells::All,
                               TRunCells::None};
  const TRunCells enCells = arCells[state.range(0)];
  const bool lBefore = state.range(0) == 3;
  std::string sJson;
  for (auto _ : state) {
    for (const TRunResult& oResult : arResults) {
      sJson.clear();
      AppendRunJson(sJson, "/tmp/pt-runner-bench/p1000.bin", oSetup, oResult, enCells);
      if (lBefore) {
        AppendSpacedCells(sJson, oResult.oCells);
      }
      benchmark::DoNotOptimize(sJson.data());
    }
  }
  state.SetItemsProcessed(state.iterations() * PatternCount);
  state.counters["bytes"] = static_cast<double>(sJson.size());
}
BENCHMARK(BM_RunnerStageJson)->ArgName("cells")->DenseRange(0, 3);

// The SVG of each run, cells and polylines (style:0) or the polylines alone (style:1).
void BM_RunnerStageSvg(benchmark::State& state) {
  const TRunSetup oSetup = TRunSetup::Of(*Algorithms().FindByKey("line1"));
  std::vector<TRunResult> arResults;
  for (const TPixelCellStore& oCells : LoadedBatch()) {
    arResults.push_back(RunPattern(oCells, oSetup, false));
  }
  const TSvgStyle enStyle = state.range(0) == 0 ? TSvgStyle::Full : TSvgStyle::Paths;
  std::size_t iBytes = 0;
  for (auto _ : state) {
    iBytes = 0;
    for (const TRunResult& oResult : arResults) {
      const std::string sSvg = RunSvg(oResult, enStyle);
      iBytes += sSvg.size();
      benchmark::DoNotOptimize(sSvg.data());
    }
  }
  state.SetItemsProcessed(state.iterations() * PatternCount);
  state.counters["bytes"] = static_cast<double>(iBytes) / PatternCount;
}
BENCHMARK(BM_RunnerStageSvg)->ArgName("style")->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();

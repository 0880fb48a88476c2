// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>

#include "uCliMetrics.h"
#include "uCliOptions.h"
#include "uPatternInput.h"
#include "uResultsDb.h"

// What one input gives: its JSON lines, what it writes to standard output besides, its error
// lines and its exit status.
struct TJobOutput {
  std::string sJson;     // the run lines, for wherever --json sends them
  std::string sOut;      // the run files of the one option given "-" (standard output)
  std::string sErrors;   // one line per problem, each naming the file
  int iStatus = 0;       // 0 all runs ok, 1 some run failed, 2 the input or an output failed
  std::string sMetrics;  // the CSV lines of its runs, when --metrics asks for them
  std::vector<TCliMeasuredRun> arMeasured;  // its runs' metrics, when --summary asks for them
  std::vector<TResultRun> arStored;         // its runs as rows, when --db asks for them
};

// The exit status of two outcomes together: 2 over 1 over 0.
int CombineStatus(int iStatus, int iStatus1);

// Whether the command line asks for several runs, decided from the names and options alone: more
// than one pattern, a folder, "--start all", "all" for a choice option or for the algorithm, or a
// sweep. Then --steps, --board,
// --png and
// --svg name folders with one file per run.
bool HasSeveralRuns(const TCliOptions& oOptions);

// Loads a pattern file through the program's own loader, with its checks and its German texts,
// into cells of the default size; a TCellLoader.
bool LoadPatternFileCells(const std::string& sPath, TPixelCellStore& oCells, std::string& sReason);
// The same loader for cells of oSize: the file's cells placed into W x H, or at its own size.
TCellLoader PatternFileLoader(const TInputSize& oSize);

// Encodes a PNG of the cells into sPng; false with a German reason when it could not.
using TPngWriter =
    std::function<bool(const TPixelCellStore& oCells, std::string& sPng, std::string& sReason)>;

// Encodes the run from oStart through oRecord as an animated GIF into sGif; false with a German
// reason when it could not.
using TGifWriter = std::function<bool(const TPixelCellStore& oStart, const TStepRecord& oRecord,
                                      std::string& sGif, std::string& sReason)>;

// The runs of one input after another, with their output files.
class TCliRun {
 public:
  // lSeveral as HasSeveralRuns says; the output folders must exist. --json is not written here:
  // its lines go to each job's output. The loaders and the PNG
  // writer may be missing where no input or output needs them.
  TCliRun(const TCliOptions& oOptions, bool lSeveral, TPatternLoaders oLoaders,
          TPngWriter fnWritePng);

  // Writes --gif with fnWriteGif; without it a --gif output fails with a reason.
  void SetGifWriter(TGifWriter fnWriteGif) { m_fnWriteGif = std::move(fnWriteGif); }

  // Loads the input, runs every run of it and writes the output files of each. Safe to call
  // from several threads at once for different inputs.
  void RunInput(const TPatternInput& oInput, TJobOutput& rOutput) const;

  // The file of one run in the folder sFolder: the input's output name (TPatternInput), the
  // algorithm's key, its start cell and its options, then sSuffix, e.g.
  // "a.bin.dfs.x3y4.left-hand.png".
  static std::string RunFileName(const std::string& sFolder, const TPatternInput& oInput,
                                 const TRunSetup& oSetup, const char* sSuffix);

 private:
  // The output file for target sTarget of one run; empty when that output is not asked for, "-"
  // for standard output.
  std::string TargetOf(const std::string& sTarget, const TPatternInput& oInput,
                       const TRunSetup& oSetup, const char* sSuffix) const;
  // Writes sData to sTarget: standard output for "-" (into rOutput), else the file, whole or not
  // at all. A problem goes to rOutput and, named as the output sOutput, to rFailed.
  void WriteOutput(const char* sOutput, const std::string& sTarget, const std::string& sData,
                   TJobOutput& rOutput, std::vector<TOutputError>& rFailed) const;
  // One run of the input's setup oSetup with its files, its JSON line and its metrics.
  void RunOnce(const TPatternInput& oInput, const TRunSetup& oSetup, const TPixelCellStore& oLoaded,
               const TPixelCellStore& oStart, const TPreparedTruth* pTruth,
               TJobOutput& rOutput) const;
  // Whether the runs are measured, for --metrics, --summary or --db.
  bool Measures() const {
    return !m_oOptions.sMetrics.empty() || m_oOptions.lSummary || !m_oOptions.sDb.empty();
  }
  // Measures a run for --metrics, --summary and --db into rOutput.
  void AddMetrics(const TPatternInput& oInput, const TRunSetup& oSetup, const TRunResult& oResult,
                  const TPixelCellStore& oStartCells, double dRunMs, const TPreparedTruth* pTruth,
                  TJobOutput& rOutput) const;
  // Writes the run's --steps, --board, --png, --svg and --gif files; the problems go to rOutput,
  // and the outputs that failed are returned. oStart: the cells the run started from.
  std::vector<TOutputError> WriteRunFiles(const TPatternInput& oInput, const TRunSetup& oSetup,
                                          const TPixelCellStore& oStart, const TRunResult& oResult,
                                          TJobOutput& rOutput) const;

  const TCliOptions& m_oOptions;
  bool m_lSeveral;
  TPatternLoaders m_oLoaders;
  TPngWriter m_fnWritePng;
  TGifWriter m_fnWriteGif;
};

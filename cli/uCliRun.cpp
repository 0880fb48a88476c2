// SPDX-License-Identifier: MIT
#include "uCliRun.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>

#include "uAlgorithmRegistry.h"
#include "uCliDatabase.h"
#include "uCliMessage.h"
#include "uFileErrorText.h"
#include "uFileReplace.h"
#include "uPatternLoad.h"
#include "uRunJson.h"
#include "uRunPbm.h"
#include "uRunSvg.h"
#include "uTextBoard.h"

namespace {

bool IsVisibleCell(const TPixelCellStore& oCells, int ix, int iy) {
  return ix >= 1 && iy >= 1 && ix <= oCells.GetGridWidth() && iy <= oCells.GetGridHeight();
}

void AddError(TJobOutput& rOutput, const std::string& sFile, const std::string& sReason) {
  rOutput.sErrors += MessageLine(sFile + ": " + sReason);
  rOutput.iStatus = CombineStatus(rOutput.iStatus, 2);
}

// An output of a run that could not be written: its line on standard error, and its entry for
// the run's JSON line in rFailed.
void AddOutputError(TJobOutput& rOutput, std::vector<TOutputError>& rFailed, const char* sOutput,
                    const std::string& sFile, const std::string& sReason) {
  const std::string sMessage = "Datei kann nicht geschrieben werden: " + sReason;
  AddError(rOutput, sFile, sMessage);
  rFailed.push_back({sOutput, sFile, sMessage});
}

// A plug-in's failed run has its line on standard error too, as the user's own code went wrong:
// one line, a script's traceback lines joined by " | ". The exit status stays that of a failed run.
void AddPluginRunError(TJobOutput& rOutput, const std::string& sFile, std::string sMessage) {
  for (std::size_t i = sMessage.find('\n'); i != std::string::npos; i = sMessage.find('\n', i)) {
    sMessage.replace(i, 1, " | ");
  }
  rOutput.sErrors += MessageLine(sFile + ": " + sMessage);
}

}  // namespace

namespace {

bool LoadPatternFileAt(const std::string& sPath, const TInputSize& oSize, TPixelCellStore& oCells,
                       std::string& sReason) {
  TPixelCellStore oRead = oSize.lNative ? TPixelCellStore(1, 1) : oSize.FitCells();
  const TPatternLoadOutcome oOutcome =
      LoadPatternCells(sPath, oRead, oSize.lNative ? TPatternFit::Native : TPatternFit::Kept);
  if (oOutcome.enStatus == TPatternFileStatus::OpenFailed) {
    sReason = "Datei kann nicht geöffnet werden: " + FileErrorText(oOutcome.iErrno);
    return false;
  }
  if (oOutcome.enStatus == TPatternFileStatus::NotAFile) {
    sReason = "keine reguläre Datei";
    return false;
  }
  if (oOutcome.enStatus == TPatternFileStatus::TooLarge) {
    sReason = "zu groß: " + PatternTooLargeText();
    return false;
  }
  if (oOutcome.enStatus != TPatternFileStatus::Ok) {
    // The file's name stands before the reason already.
    sReason = "beschädigt oder keine Pixelmuster-Datei";
    return false;
  }
  oCells = std::move(oRead);
  return true;
}

}  // namespace

bool LoadPatternFileCells(const std::string& sPath, TPixelCellStore& oCells, std::string& sReason) {
  return LoadPatternFileAt(sPath, TInputSize(), oCells, sReason);
}

TCellLoader PatternFileLoader(const TInputSize& oSize) {
  return [oSize](const std::string& sPath, TPixelCellStore& oCells, std::string& sReason) {
    return LoadPatternFileAt(sPath, oSize, oCells, sReason);
  };
}

int CombineStatus(int iStatus, int iStatus1) {
  return std::max(iStatus, iStatus1);
}

bool HasSeveralRuns(const TCliOptions& oOptions) {
  if (oOptions.arPatterns.size() != 1 || oOptions.lStartAll || oOptions.HasOptionSweep() ||
      oOptions.lAllAlgorithms) {
    return true;
  }
  const std::string& sName = oOptions.arPatterns.front();
  std::error_code oError;
  return sName != "-" && std::filesystem::is_directory(sName, oError);
}

TCliRun::TCliRun(const TCliOptions& oOptions, bool lSeveral, TPatternLoaders oLoaders,
                 TPngWriter fnWritePng)
    : m_oOptions(oOptions),
      m_lSeveral(lSeveral),
      m_oLoaders(std::move(oLoaders)),
      m_fnWritePng(std::move(fnWritePng)) {}

std::string TCliRun::RunFileName(const std::string& sFolder, const TPatternInput& oInput,
                                 const TRunSetup& oSetup, const char* sSuffix) {
  std::string sName = !oInput.sOutputName.empty() ? oInput.sOutputName
                      : oInput.sPath == "-"
                          ? "stdin"
                          : std::filesystem::path(oInput.sPath).filename().string();
  const TAlgorithmInfo& rAlgorithm = *oSetup.pAlgorithm;
  sName += "." + rAlgorithm.sKey;
  if (rAlgorithm.lNeedsStartCell) {
    sName += ".x" + std::to_string(oSetup.oStart.ix) + "y" + std::to_string(oSetup.oStart.iy);
  }
  for (std::size_t i = 0; i < rAlgorithm.arOptions.size() && i < oSetup.arOptions.size(); ++i) {
    const TOptionSpec& rOption = rAlgorithm.arOptions[i];
    sName += "." + rOption.sFileTag + rOption.ValueText(oSetup.arOptions[i]);
  }
  return (std::filesystem::path(sFolder) / (sName + sSuffix)).string();
}

std::string TCliRun::TargetOf(const std::string& sTarget, const TPatternInput& oInput,
                              const TRunSetup& oSetup, const char* sSuffix) const {
  if (sTarget.empty() || sTarget == "-" || !m_lSeveral) {
    return sTarget;
  }
  return RunFileName(sTarget, oInput, oSetup, sSuffix);
}

void TCliRun::WriteOutput(const char* sOutput, const std::string& sTarget, const std::string& sData,
                          TJobOutput& rOutput, std::vector<TOutputError>& rFailed) const {
  if (sTarget == "-") {
    rOutput.sOut += sData;
    return;
  }
  // One file of a batch of many need not wait for the disk; a single output may.
  const TFileWriteError oError = WriteFileReplacing(sTarget, sData, !m_lSeveral, true);
  if (!oError.IsOk()) {
    AddOutputError(rOutput, rFailed, sOutput, sTarget, oError.sReason);
  }
}

std::vector<TOutputError> TCliRun::WriteRunFiles(const TPatternInput& oInput,
                                                 const TRunSetup& oSetup,
                                                 const TPixelCellStore& oStart,
                                                 const TRunResult& oResult,
                                                 TJobOutput& rOutput) const {
  std::vector<TOutputError> arFailed;
  // A picture that could not be made fails as its file does.
  const auto Encoded = [&](const char* sOutput, const std::string& sFile, bool lMade,
                           const std::string& sData, const std::string& sReason) {
    if (lMade) {
      WriteOutput(sOutput, sFile, sData, rOutput, arFailed);
      return;
    }
    AddOutputError(rOutput, arFailed, sOutput, sFile, sReason);
  };
  if (const std::string sFile = TargetOf(m_oOptions.sSteps, oInput, oSetup, ".steps.jsonl");
      !sFile.empty()) {
    std::string sSteps;
    AppendStepsJson(sSteps, oResult.oRecord);
    WriteOutput("steps", sFile, sSteps, rOutput, arFailed);
  }
  if (const std::string sFile = TargetOf(m_oOptions.sBoard, oInput, oSetup, ".txt");
      !sFile.empty()) {
    WriteOutput("board", sFile, WriteTextBoard(oResult.oCells), rOutput, arFailed);
  }
  if (const std::string sFile = TargetOf(m_oOptions.sPbm, oInput, oSetup, ".pbm"); !sFile.empty()) {
    WriteOutput("pbm", sFile, RunPbm(oResult.oCells), rOutput, arFailed);
  }
  if (const std::string sFile = TargetOf(m_oOptions.sSvg, oInput, oSetup, ".svg"); !sFile.empty()) {
    WriteOutput("svg", sFile, RunSvg(oResult, m_oOptions.enSvgStyle), rOutput, arFailed);
  }
  if (const std::string sFile = TargetOf(m_oOptions.sPng, oInput, oSetup, ".png"); !sFile.empty()) {
    std::string sPng;
    std::string sReason = "PNG-Dateien können hier nicht geschrieben werden";
    const bool lMade = m_fnWritePng && m_fnWritePng(oResult.oCells, sPng, sReason);
    Encoded("png", sFile, lMade, sPng, sReason);
  }
  if (const std::string sFile = TargetOf(m_oOptions.sGif, oInput, oSetup, ".gif"); !sFile.empty()) {
    std::string sGif;
    std::string sReason = "GIF-Dateien können hier nicht geschrieben werden";
    const bool lMade = m_fnWriteGif && m_fnWriteGif(oStart, oResult.oRecord, sGif, sReason);
    Encoded("gif", sFile, lMade, sGif, sReason);
  }
  return arFailed;
}

void TCliRun::RunInput(const TPatternInput& oInput, TJobOutput& rOutput) const {
  // An input without a run has a line of its own in the JSON too, so that results and failures
  // join on the pattern.
  const auto Failed = [&](const std::string& sReason) {
    AddError(rOutput, oInput.sPath, sReason);
    AppendFailedInputJson(rOutput.sJson, oInput.sPath, sReason);
  };
  if (!oInput.sError.empty()) {
    Failed(oInput.sError);
    return;
  }
  TPixelCellStore oLoaded;
  std::string sReason;
  if (!LoadPatternInput(oInput.sPath, m_oLoaders, oLoaded, sReason)) {
    Failed(sReason);
    return;
  }
  if (m_oOptions.oStart &&
      !IsVisibleCell(oLoaded, m_oOptions.oStart->first, m_oOptions.oStart->second)) {
    Failed("die Startzelle " + std::to_string(m_oOptions.oStart->first) + "," +
           std::to_string(m_oOptions.oStart->second) + " liegt außerhalb des Musters (" +
           std::to_string(oLoaded.GetGridWidth()) + " × " +
           std::to_string(oLoaded.GetGridHeight()) + ")");
    return;
  }
  // The start cells of "--start all" are the pattern cells of the loaded pattern: the marks of
  // earlier runs are not empty, and a run turns them into pattern cells.
  const std::vector<TRunSetup> arSetups = RunSetupsOf(m_oOptions, oLoaded);
  // The cells every run starts from: the first frame of a GIF, the ground of the metrics.
  const TPixelCellStore oStart =
      m_oOptions.sGif.empty() && !Measures() ? TPixelCellStore() : RunStartCells(oLoaded);
  // A run's line is up to 10 kB of cells plus the polylines, some 30 kB on a busy pattern: room for
  // one such line spares most of the string's growing. (Below 64 kB, whose freeing makes the
  // allocator tidy up its whole heap.)
  if (!m_oOptions.sJson.empty()) {
    rOutput.sJson.reserve(48 * 1024);
  }
  // The metrics need the pattern's truth, once per input.
  std::optional<TPreparedTruth> oTruth;
  if (Measures()) {
    TTruth oFound;
    std::string sTruthError;
    if (FindTruth(oInput.sPath, oFound, sTruthError, oLoaded.GetGridWidth(),
                  oLoaded.GetGridHeight()) &&
        sTruthError.empty()) {
      oTruth.emplace(std::move(oFound), m_oOptions.dTolerance);
    }
    if (!sTruthError.empty()) {
      rOutput.sErrors += MessageLine(sTruthError);
      rOutput.iStatus = CombineStatus(rOutput.iStatus, 2);
    }
  }
  for (const TRunSetup& oSetup : arSetups) {
    RunOnce(oInput, oSetup, oLoaded, oStart, oTruth ? &*oTruth : nullptr, rOutput);
  }
}

void TCliRun::RunOnce(const TPatternInput& oInput, const TRunSetup& oSetup,
                      const TPixelCellStore& oLoaded, const TPixelCellStore& oStart,
                      const TPreparedTruth* pTruth, TJobOutput& rOutput) const {
  const bool lRecord = !m_oOptions.sSteps.empty() || !m_oOptions.sGif.empty();
  const auto tStart = std::chrono::steady_clock::now();
  const TRunResult oResult = RunPattern(oLoaded, oSetup, lRecord);
  const double dRunMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - tStart).count();
  rOutput.iStatus = CombineStatus(rOutput.iStatus, oResult.lOk ? 0 : 1);
  if (!oResult.lOk && TAlgorithmRegistry::IsAdded(*oSetup.pAlgorithm)) {
    AddPluginRunError(rOutput, oInput.sPath, oResult.sMessage);
  }
  // The files first, so that the run's line can name those that could not be written.
  const std::vector<TOutputError> arFailed =
      WriteRunFiles(oInput, oSetup, oStart, oResult, rOutput);
  if (!m_oOptions.sJson.empty()) {
    AppendRunJson(rOutput.sJson, oInput.sPath, oSetup, oResult, m_oOptions.enCells, arFailed);
  }
  if (Measures()) {
    AddMetrics(oInput, oSetup, oResult, oStart, dRunMs, pTruth, rOutput);
  }
}

void TCliRun::AddMetrics(const TPatternInput& oInput, const TRunSetup& oSetup,
                         const TRunResult& oResult, const TPixelCellStore& oStartCells,
                         double dRunMs, const TPreparedTruth* pTruth, TJobOutput& rOutput) const {
  TRunMetrics oMetrics = MeasureRun(oStartCells, oResult, dRunMs, pTruth);
  if (oSetup.oScenario) {
    const TScenarioScore oScore =
        ScoreScenario(*oSetup.oScenario,
                      oResult.oRobot ? oResult.oRobot->arPath : std::vector<std::pair<int, int>>());
    oMetrics.lScenario = true;
    oMetrics.dScenarioSuccess = oScore.lSuccess ? 1.0 : 0.0;
    if (oScore.lSuccess) {
      oMetrics.dScenarioLength = oScore.dLength;
      oMetrics.dSuboptimality = oScore.dSuboptimality;
    }
  }
  if (!m_oOptions.sMetrics.empty()) {
    AppendMetricsCsv(rOutput.sMetrics, oInput.sPath, oSetup, oResult, oMetrics);
  }
  if (!m_oOptions.sDb.empty()) {
    AppendResultRun(rOutput.arStored, oInput.sPath, oSetup, oResult, oMetrics);
  }
  if (m_oOptions.lSummary) {
    rOutput.arMeasured.push_back(
        {oSetup.pAlgorithm->sKey, SetupParameters(oSetup), std::move(oMetrics)});
  }
}

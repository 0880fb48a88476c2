// SPDX-License-Identifier: MIT
#include "uCliDatabase.h"

#include <algorithm>
#include <map>

#include "uComparison.h"
#include "uMetricColumns.h"
#include "uMetricSummary.h"
#include "uReport.h"
#include "uResultsMerge.h"
#include "uResultsRead.h"
#include "uRunJson.h"
#include "uRunSvg.h"

namespace {

// Connects the runner to its results database, both for storing runs and for tasks on stored ones.
// AppendResultRun turns each measured run into a row, and TCliDbSink passes an input's rows to the
// writer that Open has prepared. For the tasks, CheckDatabaseTask must accept the command line
// before RunDatabaseTask acts on it. The columns and the values of a row are both built by walking
// MetricColumns(), which is what keeps them aligned.
const char* AppliesText(TMetricColumn::TApplies enApplies) {
  switch (enApplies) {
    case TMetricColumn::TApplies::Polylines:
      return "polylines";
    case TMetricColumn::TApplies::Robot:
      return "robot";
    case TMetricColumn::TApplies::Scored:
      return "scored";
    case TMetricColumn::TApplies::Scenario:
      return "scenario";
    case TMetricColumn::TApplies::Always:
      break;
  }
  return "always";
}

void PrintError(std::FILE* pErrors, const std::string& sText) {
  std::fprintf(pErrors, "pixeltrace-cli: %s\n", sText.c_str());
}

// The summary of the runs in the database, as --summary prints it for the runs of a call: the
// database's columns taken by the names of this runner's.
int PrintStoredSummary(const std::string& sPath, std::FILE* pErrors) {
  TStoredResults oResults;
  std::string sError;
  if (!ReadResults(sPath, oResults, sError)) {
    PrintError(pErrors, sPath + ": " + sError);
    return 2;
  }
  // Columns are matched by name because the database may hold them in another order or number than
  // this runner does.
  std::map<std::string, std::size_t> arStoredColumn;
  for (std::size_t i = 0; i < oResults.arColumns.size(); ++i) {
    arStoredColumn[oResults.arColumns[i].sName] = i;
  }
  TMetricSummary oSummary;
  for (const TStoredRun& rRun : oResults.arRuns) {
    std::vector<std::optional<double>> arValues;
    for (const TMetricColumn& rColumn : MetricColumns()) {
      const auto itStored = arStoredColumn.find(rColumn.sKey);
      // A column the database lacks becomes an empty value, so the values keep the order of
      // MetricColumns(). The stored index is used unchecked: each run must hold a value for each
      // of the database's columns.
      arValues.push_back(itStored != arStoredColumn.end() ? rRun.arValues[itStored->second]
                                                          : std::nullopt);
    }
    oSummary.Add(rRun.sAlgorithm, rRun.sParameters, rRun.lOk, arValues);
  }
  const std::string sTable = oSummary.Markdown();
  std::fwrite(sTable.data(), 1, sTable.size(), stdout);
  // fwrite may only fill the buffer. Flushing here makes a failed write show up while it can still
  // become exit status 2.
  if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
    PrintError(pErrors, "-: Standardausgabe kann nicht geschrieben werden");
    return 2;
  }
  return 0;
}

}  // namespace

std::vector<TResultColumn> RunnerResultColumns() {
  std::vector<TResultColumn> arColumns;
  for (const TMetricColumn& rColumn : MetricColumns()) {
    arColumns.push_back(
        {rColumn.sKey, rColumn.sCaption, rColumn.iDecimals, AppliesText(rColumn.enApplies)});
  }
  return arColumns;
}

void AppendResultRun(std::vector<TResultRun>& rRuns, const std::string& sPattern,
                     const TRunSetup& oSetup, const TRunResult& oResult,
                     const TRunMetrics& oMetrics) {
  TResultRun oRun;
  oRun.sPattern = sPattern;
  oRun.sAlgorithm = oSetup.pAlgorithm->sKey;
  AppendOptionsJson(oRun.sOptions, oSetup);
  oRun.sParameters = SetupParameters(oSetup);
  // Other algorithms leave oStart empty, so that no start cell is recorded that played no part in
  // the run.
  if (oSetup.pAlgorithm->lNeedsStartCell) {
    oRun.oStart = std::make_pair(oSetup.oStart.ix, oSetup.oStart.iy);
  }
  oRun.lOk = oResult.lOk;
  oRun.sMessage = oResult.sMessage;
  for (const TMetricColumn& rColumn : MetricColumns()) {
    // The values go in without names, so this loop must keep the same order as
    // RunnerResultColumns.
    oRun.arValues.push_back(ColumnValue(rColumn, oMetrics));
  }
  // The runs of an input come start by start, each with every set, so that an earlier run of
  // the set lies few places back.
  const bool lSetSeen = std::any_of(rRuns.rbegin(), rRuns.rend(), [&](const TResultRun& rEarlier) {
    return rEarlier.sAlgorithm == oRun.sAlgorithm && rEarlier.sParameters == oRun.sParameters;
  });
  // The pattern is not compared, so rRuns must hold the runs of one input only; another input's
  // run with the same set would suppress the picture. With sets x and y and two starts, the runs
  // come as x, y, x, y, and the first two get pictures.
  if (!lSetSeen) {
    oRun.sSvg = RunSvg(oResult);
  }
  oRun.sRecordedAt = IsoUtcTime(std::chrono::system_clock::now());
  rRuns.push_back(std::move(oRun));
}

bool TCliDbSink::Open(const std::string& sPath, const std::string& sRunnerVersion,
                      std::FILE* pErrors) {
  m_sPath = sPath;
  m_pErrors = pErrors;
  std::string sError;
  // An empty path counts as success without touching the writer; Add tests for it again and then
  // drops the runs.
  if (sPath.empty() || m_oWriter.Open(sPath, RunnerResultColumns(), sRunnerVersion, sError)) {
    return true;
  }
  PrintError(pErrors, sPath + ": " + sError);
  return false;
}

void TCliDbSink::Add(const std::vector<TResultRun>& arRuns) {
  std::string sError;
  // The order matters: Append is reached only with a path given and no earlier failure. The first
  // failure sets m_lFailed, which silences later calls and makes Close return false.
  if (m_sPath.empty() || m_lFailed || m_oWriter.Append(arRuns, sError)) {
    return;
  }
  PrintError(m_pErrors, m_sPath + ": Läufe können nicht geschrieben werden: " + sError);
  m_lFailed = true;
}

bool IsDatabaseTask(const TCliOptions& oOptions) {
  return !oOptions.sDbMerge.empty() || !oOptions.sReport.empty() || !oOptions.sSummaryFrom.empty();
}

bool CheckDatabaseTask(const TCliOptions& oOptions, std::string& sError) {
  const int iTasks = int(!oOptions.sDbMerge.empty()) + int(!oOptions.sReport.empty()) +
                     int(!oOptions.sSummaryFrom.empty());
  // With no task given this would name "--summary-from", so the function is meant for command
  // lines that IsDatabaseTask accepts. With several tasks the name goes unused, as the first
  // branch reports them all.
  const std::string sTask = !oOptions.sDbMerge.empty()  ? "--db-merge"
                            : !oOptions.sReport.empty() ? "--report"
                                                        : "--summary-from";
  const std::size_t iNames = oOptions.arPatterns.size();
  if (iTasks > 1) {
    sError = "--db-merge, --report und --summary-from schließen sich aus";
  } else if (oOptions.pAlgorithm != nullptr || oOptions.lAllAlgorithms || !oOptions.sDb.empty() ||
             oOptions.oShard || !oOptions.sFilesFrom.empty()) {
    sError = sTask +
             " liest Datenbanken und führt keine Läufe aus (ohne --algorithm, --db, "
             "--shard und --files-from)";
  } else if (!oOptions.sReport.empty() && iNames != 1) {
    sError = "--report braucht genau einen Ordner für die Seite: --report DATENBANK ORDNER";
  } else if (!oOptions.sDbMerge.empty() && iNames == 0) {
    sError =
        "--db-merge braucht die Datenbanken, die es zusammenführt: --db-merge AUSGABE "
        "EINGABE ...";
  } else if (!oOptions.sSummaryFrom.empty() && iNames != 0) {
    sError = "--summary-from liest nur die Datenbank, keine Muster";
  } else {
    return true;
  }
  return false;
}

int RunDatabaseTask(const TCliOptions& oOptions, std::FILE* pErrors) {
  if (!oOptions.sSummaryFrom.empty()) {
    return PrintStoredSummary(oOptions.sSummaryFrom, pErrors);
  }
  std::string sError;
  // front() needs at least one name, which CheckDatabaseTask guarantees for --report. Whatever is
  // neither a summary nor a merge is treated as a report.
  const bool lDone = !oOptions.sDbMerge.empty()
                         ? MergeResults(oOptions.sDbMerge, oOptions.arPatterns, sError)
                         : WriteReport(oOptions.sReport, oOptions.arPatterns.front(), sError);
  if (!lDone) {
    PrintError(pErrors, sError);
    return 2;
  }
  return 0;
}

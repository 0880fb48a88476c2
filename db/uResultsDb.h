// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "uResultsSchema.h"
#include "uSqlite.h"

// Appending runs to a results database (uResultsSchema.h).

// One run as the database keeps it.
struct TResultRun {
  std::string sPattern;
  std::string sAlgorithm;
  std::string sOptions;     // the run's options as the JSON object of its JSON line
  std::string sParameters;  // the same as the CSV's "parameters": "max-line-width=5"
  std::optional<std::pair<int, int>> oStart;  // an algorithm's that waits for a start cell
  bool lOk = false;
  std::string sMessage;  // empty: none
  // Per column the writer was opened with; empty where there is nothing to measure.
  std::vector<std::optional<double>> arValues;
  std::string sSvg;         // the run as an SVG; empty: none
  std::string sRecordedAt;  // UTC, ISO 8601 (IsoUtcTime)
};

// The time as UTC in ISO 8601 with milliseconds: "2026-11-01T09:30:00.125Z".
std::string IsoUtcTime(std::chrono::system_clock::time_point tTime);

// A results database open for appending: each Append is one transaction, so that a runner that
// is killed leaves the runs of every Append that returned, and none of the one under way.
class TResultsWriter {
 public:
  TResultsWriter();
  ~TResultsWriter();
  TResultsWriter(const TResultsWriter&) = delete;
  TResultsWriter& operator=(const TResultsWriter&) = delete;

  // Opens sPath, creating it (or laying out an empty file) where needed, and adds the columns
  // its catalog lacks. sRunnerVersion goes into every run's row. False with a German reason.
  bool Open(const std::string& sPath, const std::vector<TResultColumn>& arColumns,
            const std::string& sRunnerVersion, std::string& sError);
  // Appends the runs, all or none; false with the reason.
  bool Append(const std::vector<TResultRun>& arRuns, std::string& sError);

 private:
  bool AppendRun(const TResultRun& oRun, std::string& sError);

  TSqlite m_oDb;
  std::vector<std::string> m_arNames;  // the columns, in the order of each run's values
  std::string m_sVersion;
  std::unique_ptr<TStatement> m_pRun;
  std::unique_ptr<TStatement> m_pSvg;
};

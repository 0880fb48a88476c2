// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "uResultsSchema.h"

// Reading a results database (uResultsSchema.h) back: its runs with their figures, and the runs'
// pictures.

// One run as read back.
struct TStoredRun {
  long long iId = 0;
  std::string sPattern;
  std::string sAlgorithm;
  std::string sOptions;  // the JSON object of its options
  std::string sParameters;
  std::optional<std::pair<int, int>> oStart;
  bool lOk = false;
  std::string sMessage;
  std::string sRunnerVersion;
  std::string sRecordedAt;
  std::vector<std::optional<double>> arValues;  // per column of TStoredResults::arColumns
  bool lHasSvg = false;                         // a picture of the run is kept
};

struct TStoredResults {
  std::vector<TResultColumn> arColumns;  // the database's catalog, in order
  std::vector<TStoredRun> arRuns;        // in the order they were written
};

// Reads every run of the results database sPath, which is only read from. False with a
// German reason (not a results database, of a newer layout, unreadable).
bool ReadResults(const std::string& sPath, TStoredResults& rResults, std::string& sError);

// Calls fnTake with the id and the SVG of each run that has one, in the runs' order, until it
// returns false. False with a German reason when the database cannot be read.
bool ReadRunSvgs(const std::string& sPath,
                 const std::function<bool(long long iId, const std::string& sSvg)>& fnTake,
                 std::string& sError);

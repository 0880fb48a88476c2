// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "uSqlite.h"

// The layout of a results database (README, "A results database"): one row per run in "run",
// its own columns first, then one column per figure and score of the catalog "metric", which
// gives each its heading, decimals and the runs it applies to; the pictures of runs in
// "run_svg". The layout's version is the database's user_version and the one row of
// "schema_version".
//
// The figures are columns, taken from the runner's list when a database is opened (a new one is
// added with ALTER TABLE, which SQLite does without rewriting a row; earlier runs read NULL
// there), so that a score the runner learns reaches its databases without a change to this
// code, the table reads as the CSV does, and a run costs one row.

constexpr int ResultsSchemaVersion = 1;

// One figure or score the runs are measured by, as the runner's CSV column of that name.
struct TResultColumn {
  std::string sName;     // "recall"
  std::string sCaption;  // the German heading, "Recall"
  int iDecimals = 0;     // digits after the point where it is shown
  std::string sApplies;  // the runs it has a value for: "always", "polylines", "robot", "scored",
                         // "scenario"
};

// Makes a database without tables a results database, or checks that one with tables is a
// results database of a layout this program writes. False with a German reason.
bool PrepareResultsSchema(const TSqlite& oDb, std::string& sError);

// Checks that the database is a results database of a layout this program reads; false with a
// German reason.
bool CheckResultsSchema(const TSqlite& oDb, std::string& sError);

// Adds the columns the catalog does not hold yet after those it holds, each to the catalog and
// as a column of "run". A name that is one of the run's own columns is refused. False with the
// reason.
bool AddResultColumns(const TSqlite& oDb, const std::vector<TResultColumn>& arColumns,
                      std::string& sError);

// The catalog's columns in their order; false with the reason.
bool ReadResultColumns(const TSqlite& oDb, std::vector<TResultColumn>& rColumns,
                       std::string& sError);

// The run's own columns in "run", in order, as a list for SQL ("pattern, algorithm, ...").
extern const char* const RunOwnColumns;

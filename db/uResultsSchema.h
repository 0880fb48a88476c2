// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "uSqlite.h"

// The layout of a results database (README, "A results database"): one row per run in "run", its
// figures and scores as rows of "run_metric" named by the catalog "metric", its picture in
// "run_svg", and the view "run_wide" with one column per figure. The layout's version is the
// database's user_version and the one row of "schema_version".
//
// The figures are rows rather than columns so that a score the runner learns reaches its
// databases without any change to their layout, and databases of runners with other scores join
// without reconciling columns; the view gives the one-column-per-figure reading for queries.

constexpr int ResultsSchemaVersion = 1;

// One figure or score the runs are measured by, as the runner's CSV column of that name.
struct TResultColumn {
  std::string sName;     // "recall"
  std::string sCaption;  // the German heading, "Recall"
  int iDecimals = 0;     // digits after the point where it is shown
  std::string sApplies;  // the runs it has a value for: "always", "polylines", "robot", "scored"
};

// Makes a database without tables a results database, or checks that one with tables is a
// results database of a layout this program writes. False with a German reason.
bool PrepareResultsSchema(const TSqlite& oDb, std::string& sError);

// Checks that the database is a results database of a layout this program reads; false with a
// German reason.
bool CheckResultsSchema(const TSqlite& oDb, std::string& sError);

// Adds the columns the catalog does not hold yet after those it holds, and makes "run_wide" show
// every column of the catalog. False with the reason.
bool AddResultColumns(const TSqlite& oDb, const std::vector<TResultColumn>& arColumns,
                      std::string& sError);

// The catalog's columns in their order; false with the reason.
bool ReadResultColumns(const TSqlite& oDb, std::vector<TResultColumn>& rColumns,
                       std::string& sError);

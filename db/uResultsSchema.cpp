// SPDX-License-Identifier: MIT
#include "uResultsSchema.h"

#include <algorithm>

// Lays out, checks and extends the tables of a results database. A new file gets the whole script
// under a write lock; one with tables is judged by its user_version and table names. Catalog and
// run table grow together, a row in "metric" for each column added to "run". The order of the
// names below matters, since the reader fetches them by place, and IsOwnColumn() splits the list
// at comma and space.
const char* const RunOwnColumns =
    "pattern, algorithm, options, parameters, start_x, start_y, ok, message, runner_version, "
    "recorded_at";

namespace {

// Runs as one script inside PrepareResultsSchema's transaction. The version stands in it twice as
// a literal, and both must move with ResultsSchemaVersion; only user_version is read back.
const char* const SchemaSql = R"(
CREATE TABLE schema_version (version INTEGER NOT NULL);
INSERT INTO schema_version (version) VALUES (1);
CREATE TABLE run (
  id INTEGER PRIMARY KEY,
  pattern TEXT NOT NULL,
  algorithm TEXT NOT NULL,
  options TEXT NOT NULL,
  parameters TEXT NOT NULL,
  start_x INTEGER,
  start_y INTEGER,
  ok INTEGER NOT NULL CHECK (ok IN (0, 1)),
  message TEXT,
  runner_version TEXT NOT NULL,
  recorded_at TEXT NOT NULL
);
CREATE INDEX run_by_algorithm ON run (algorithm, parameters);
CREATE INDEX run_by_pattern ON run (pattern);
CREATE TABLE metric (
  name TEXT PRIMARY KEY,
  caption TEXT NOT NULL,
  decimals INTEGER NOT NULL,
  applies TEXT NOT NULL,
  position INTEGER NOT NULL UNIQUE
);
CREATE TABLE run_svg (
  run_id INTEGER PRIMARY KEY REFERENCES run (id),
  svg TEXT NOT NULL
);
PRAGMA user_version = 1;
)";

// The database's user_version and how many tables it has; false with the reason.
bool ReadLayout(const TSqlite& oDb, long long& iVersion, long long& iTables, std::string& sError) {
  TStatement oVersion(oDb, "PRAGMA user_version");
  TStatement oTables(oDb, "SELECT count(*) FROM sqlite_master WHERE type = 'table'");
  if (!oVersion.Step() || !oTables.Step()) {
    sError = !oVersion.IsOk() ? oVersion.Reason() : oTables.Reason();
    return false;
  }
  iVersion = oVersion.Int(0);
  iTables = oTables.Int(0);
  return true;
}

// Whether the tables this program reads and writes are all there.
bool HasResultTables(const TSqlite& oDb) {
  TStatement oCount(oDb,
                    "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN "
                    "('schema_version', 'run', 'metric', 'run_svg')");
  return oCount.Step() && oCount.Int(0) == 4;
}

// A newer version is reported before the tables are looked at. Version 0 is SQLite's default, so
// an empty file, or another program's database that sets no version, ends in the second refusal.
bool CheckLayout(const TSqlite& oDb, long long iVersion, std::string& sError) {
  if (iVersion > ResultsSchemaVersion) {
    sError = "Ergebnisdatenbank der Schema-Version " + std::to_string(iVersion) +
             "; dieses Programm kennt nur Version " + std::to_string(ResultsSchemaVersion);
    return false;
  }
  if (iVersion < 1 || !HasResultTables(oDb)) {
    sError = "keine Ergebnisdatenbank von pixeltrace-cli";
    return false;
  }
  return true;
}

// Folds only A to Z, as SQLite does for names; other bytes, such as those of umlauts, stay as they
// are.
std::string Lower(const std::string& sText) {
  std::string sLower;
  for (const char c : sText) {
    sLower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  return sLower;
}

// Whether sName is one of the run's own columns, in any case, as SQLite compares names.
bool IsOwnColumn(const std::string& sName) {
  const std::string sOwn = std::string("id, ") + RunOwnColumns;
  for (std::size_t i = 0; i < sOwn.size();) {
    // Cuts out one name per turn: "id" ends at 2, the next starts at 4. The last has no separator,
    // so min() puts its end at the end of the text. Comparing the whole piece keeps "start" from
    // matching "start_x".
    const std::size_t iEnd = std::min(sOwn.find(", ", i), sOwn.size());
    if (sOwn.compare(i, iEnd - i, Lower(sName)) == 0) {
      return true;
    }
    i = iEnd + 2;
  }
  return false;
}

}  // namespace

bool PrepareResultsSchema(const TSqlite& oDb, std::string& sError) {
  long long iVersion = 0;
  long long iTables = 0;
  // The write lock first, so that two runners starting on one new file do not both lay it out.
  if (!oDb.Exec("BEGIN IMMEDIATE", sError)) {
    return false;
  }
  // Only version 0 without tables counts as new. A runner that waited for the lock while another
  // laid out the file finds version 1 here and merely checks it.
  const bool lOk = ReadLayout(oDb, iVersion, iTables, sError) &&
                   (iVersion == 0 && iTables == 0 ? oDb.Exec(SchemaSql, sError)
                                                  : CheckLayout(oDb, iVersion, sError));
  std::string sIgnored;
  // The rollback's own reason is dropped so that sError keeps the first failure.
  return lOk ? oDb.Exec("COMMIT", sError) : (oDb.Exec("ROLLBACK", sIgnored), false);
}

bool CheckResultsSchema(const TSqlite& oDb, std::string& sError) {
  long long iVersion = 0;
  long long iTables = 0;
  return ReadLayout(oDb, iVersion, iTables, sError) && CheckLayout(oDb, iVersion, sError);
}

bool AddResultColumns(const TSqlite& oDb, const std::vector<TResultColumn>& arColumns,
                      std::string& sError) {
  std::vector<TResultColumn> arKnown;
  if (!ReadResultColumns(oDb, arKnown, sError)) {
    return false;
  }
  TStatement oInsert(oDb,
                     "INSERT INTO metric (name, caption, decimals, applies, position) "
                     "VALUES (?, ?, ?, ?, ?)");
  for (const TResultColumn& rColumn : arColumns) {
    // arKnown grows with each column added, so a name given twice is added once; a known one keeps
    // its stored caption and decimals.
    const bool lKnown = std::any_of(arKnown.begin(), arKnown.end(), [&](const TResultColumn& r) {
      return r.sName == rColumn.sName;
    });
    if (lKnown) {
      continue;
    }
    if (IsOwnColumn(rColumn.sName)) {
      sError = "die Kennzahl " + rColumn.sName + " heißt wie eine Spalte des Laufs";
      return false;
    }
    oInsert.Bind(1, rColumn.sName);
    oInsert.Bind(2, rColumn.sCaption);
    oInsert.Bind(3, static_cast<long long>(rColumn.iDecimals));
    oInsert.Bind(4, rColumn.sApplies);
    // The next position: with three columns at 0 to 2, the new ones get 3, then 4.
    oInsert.Bind(5, static_cast<long long>(arKnown.size()));
    // An INSERT gives no row, so Step() is false on success too; IsOk() decides, and its answer
    // survives Reset().
    oInsert.Step();
    oInsert.Reset();
    if (!oInsert.IsOk()) {
      sError = oInsert.Reason();
      return false;
    }
    // A column name cannot be bound as a parameter, hence the quoting.
    if (!oDb.Exec("ALTER TABLE run ADD COLUMN " + QuotedIdentifier(rColumn.sName) + " REAL",
                  sError)) {
      return false;
    }
    arKnown.push_back(rColumn);
  }
  return true;
}

bool ReadResultColumns(const TSqlite& oDb, std::vector<TResultColumn>& rColumns,
                       std::string& sError) {
  rColumns.clear();
  // This order also decides which entry of a run's arValues belongs to which column.
  TStatement oRead(oDb, "SELECT name, caption, decimals, applies FROM metric ORDER BY position");
  while (oRead.Step()) {
    rColumns.push_back(
        {oRead.Text(0), oRead.Text(1), static_cast<int>(oRead.Int(2)), oRead.Text(3)});
  }
  if (!oRead.IsOk()) {
    sError = oRead.Reason();
    return false;
  }
  return true;
}

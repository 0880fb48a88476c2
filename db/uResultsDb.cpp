// SPDX-License-Identifier: MIT
#include "uResultsDb.h"

#include <sqlite3.h>

#include <cstdio>
#include <ctime>

// Appends runs to an SQLite database through two INSERT statements prepared once. Open sets up the
// file, adds missing columns and builds the statements; Append wraps its runs in one transaction
// and has AppendRun bind and insert each. Open must have returned true before Append is called
// with runs, as AppendRun uses both statements without checking that they exist. The order of
// m_arNames ties the columns, the placeholders and each run's values together.
std::string IsoUtcTime(std::chrono::system_clock::time_point tTime) {
  const auto tMs = std::chrono::time_point_cast<std::chrono::milliseconds>(tTime);
  const std::time_t tSeconds = std::chrono::system_clock::to_time_t(tMs);
  const long long iMs = (tMs.time_since_epoch().count() % 1000 + 1000) % 1000;
  std::tm oTime{};
  // gmtime_r fills the caller's own struct, where gmtime would share a static one between threads.
  gmtime_r(&tSeconds, &oTime);
  char arText[96];
  std::snprintf(arText, sizeof arText, "%04d-%02d-%02dT%02d:%02d:%02d.%03lldZ",
                oTime.tm_year + 1900, oTime.tm_mon + 1, oTime.tm_mday, oTime.tm_hour, oTime.tm_min,
                oTime.tm_sec, iMs);
  return arText;
}

TResultsWriter::TResultsWriter() = default;
TResultsWriter::~TResultsWriter() = default;

bool TResultsWriter::Open(const std::string& sPath, const std::vector<TResultColumn>& arColumns,
                          const std::string& sRunnerVersion, std::string& sError) {
  m_sVersion = sRunnerVersion;
  // Cleared so that opening again does not add to the names of the time before.
  m_arNames.clear();
  for (const TResultColumn& rColumn : arColumns) {
    m_arNames.push_back(rColumn.sName);
  }
  std::string sIgnored;
  // A killed process's finished transactions are in the file itself, which stays valid as it
  // is: a rollback journal, synced at each commit's critical points only (a kill loses nothing
  // the system has; only a power failure could reach the last commit).
  if (!m_oDb.Open(sPath, TSqlite::TMode::ReadWriteCreate, sError) ||
      !m_oDb.Exec("PRAGMA journal_mode = DELETE; PRAGMA synchronous = NORMAL", sError) ||
      !PrepareResultsSchema(m_oDb, sError) || !m_oDb.Exec("BEGIN IMMEDIATE", sError)) {
    return false;
  }
  if (!AddResultColumns(m_oDb, arColumns, sError) || !m_oDb.Exec("COMMIT", sError)) {
    // The rollback's own message goes to sIgnored, so that sError keeps the reason of the failure.
    m_oDb.Exec("ROLLBACK", sIgnored);
    return false;
  }
  std::string sColumns = RunOwnColumns;
  // Ten places for the columns of RunOwnColumns, bound as 1 to 10 in AppendRun; the three have to
  // change together. Each measured column adds one, so two columns make places 11 and 12.
  std::string sPlaces = "?, ?, ?, ?, ?, ?, ?, ?, ?, ?";
  // Names cannot be bound as parameters, so they go into the SQL text as quoted identifiers.
  for (const std::string& sName : m_arNames) {
    sColumns += ", " + QuotedIdentifier(sName);
    sPlaces += ", ?";
  }
  m_pRun = std::make_unique<TStatement>(
      m_oDb, "INSERT INTO run (" + sColumns + ") VALUES (" + sPlaces + ")");
  m_pSvg = std::make_unique<TStatement>(m_oDb, "INSERT INTO run_svg (run_id, svg) VALUES (?, ?)");
  for (const TStatement* pStatement : {m_pRun.get(), m_pSvg.get()}) {
    if (!pStatement->IsOk()) {
      sError = pStatement->Reason();
      return false;
    }
  }
  return true;
}

bool TResultsWriter::AppendRun(const TResultRun& oRun, std::string& sError) {
  TStatement& rRun = *m_pRun;
  rRun.Bind(1, oRun.sPattern);
  rRun.Bind(2, oRun.sAlgorithm);
  rRun.Bind(3, oRun.sOptions);
  rRun.Bind(4, oRun.sParameters);
  // Places 5, 6 and 8 are bound only when there is a value, and SQLite stores NULL for an unbound
  // one. This needs Reset to leave nothing bound from the run before.
  if (oRun.oStart) {
    rRun.Bind(5, static_cast<long long>(oRun.oStart->first));
    rRun.Bind(6, static_cast<long long>(oRun.oStart->second));
  }
  rRun.Bind(7, static_cast<long long>(oRun.lOk ? 1 : 0));
  if (!oRun.sMessage.empty()) {
    rRun.Bind(8, oRun.sMessage);
  }
  rRun.Bind(9, m_sVersion);
  rRun.Bind(10, oRun.sRecordedAt);
  for (std::size_t i = 0; i < m_arNames.size(); ++i) {
    // A run with fewer values than columns is filled up with empty ones; surplus values are
    // ignored.
    rRun.Bind(11 + static_cast<int>(i), i < oRun.arValues.size() ? oRun.arValues[i] : std::nullopt);
  }
  rRun.Step();
  // Reset comes before the check, so that a failed statement is not left active when Append rolls
  // back.
  rRun.Reset();
  if (!rRun.IsOk()) {
    sError = rRun.Reason();
    return false;
  }
  if (!oRun.sSvg.empty()) {
    // The row id of the run just inserted on this connection. It has to be read before any other
    // INSERT, as that would replace it.
    m_pSvg->Bind(1, static_cast<long long>(sqlite3_last_insert_rowid(m_oDb.Handle())));
    m_pSvg->Bind(2, oRun.sSvg);
    m_pSvg->Step();
    m_pSvg->Reset();
    if (!m_pSvg->IsOk()) {
      sError = m_pSvg->Reason();
      return false;
    }
  }
  return true;
}

// An empty list succeeds without a transaction. Otherwise the first run that fails undoes those
// before it in the same call, while earlier calls stay committed.
bool TResultsWriter::Append(const std::vector<TResultRun>& arRuns, std::string& sError) {
  if (arRuns.empty()) {
    return true;
  }
  if (!m_oDb.Exec("BEGIN IMMEDIATE", sError)) {
    return false;
  }
  for (const TResultRun& rRun : arRuns) {
    if (!AppendRun(rRun, sError)) {
      std::string sIgnored;
      m_oDb.Exec("ROLLBACK", sIgnored);
      return false;
    }
  }
  return m_oDb.Exec("COMMIT", sError);
}

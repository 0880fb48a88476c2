// SPDX-License-Identifier: MIT
#include "uSqlite.h"

#include <sqlite3.h>

namespace {

// How long a statement waits for another process's lock before it fails.
constexpr int BusyTimeoutMs = 10000;

}  // namespace

// Wraps SQLite's C interface so that failures come back as false with a German reason. TSqlite
// owns the connection; a TStatement borrows its handle and so must not be used after it is closed.
// A statement remembers its failure, from preparing or stepping, and then refuses further steps,
// so callers can bind and loop first and ask IsOk() once at the end.
std::string SqliteReason(int iCode, const std::string& sDetail) {
  std::string sReason;
  // The low byte is the primary code: the extended code 517, a kind of SQLITE_BUSY, is 2 * 256 + 5
  // and is treated as 5.
  switch (iCode & 0xFF) {
    case SQLITE_NOTADB:
      sReason = "keine SQLite-Datenbank";
      break;
    case SQLITE_CANTOPEN:
      sReason = "Datei kann nicht geöffnet werden";
      break;
    case SQLITE_FULL:
      sReason = "kein Platz mehr auf dem Datenträger";
      break;
    case SQLITE_READONLY:
    case SQLITE_PERM:
      sReason = "Datei kann nicht geschrieben werden";
      break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      sReason = "von einem anderen Prozess gesperrt";
      break;
    case SQLITE_CORRUPT:
      sReason = "Datenbank beschädigt";
      break;
    case SQLITE_IOERR:
      sReason = "Ein-/Ausgabefehler";
      break;
    default:
      sReason = "SQLite-Fehler";
      break;
  }
  return sDetail.empty() ? sReason : sReason + " (" + sDetail + ")";
}

std::string QuotedIdentifier(const std::string& sName) {
  std::string sQuoted = "\"";
  for (const char c : sName) {
    sQuoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  }
  return sQuoted + "\"";
}

void TSqlite::TClose::operator()(sqlite3* pDb) const {
  sqlite3_close_v2(pDb);
}

bool TSqlite::Open(const std::string& sPath, TMode enMode, std::string& sError) {
  const int iFlags =
      enMode == TMode::Read ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  sqlite3* pDb = nullptr;
  const int iCode = sqlite3_open_v2(sPath.c_str(), &pDb, iFlags | SQLITE_OPEN_NOMUTEX, nullptr);
  // SQLite usually hands out a handle on failure too; holding it here gets it closed, but its
  // message must be read before that.
  m_pDb.reset(pDb);
  if (iCode != SQLITE_OK) {
    sError = SqliteReason(iCode, pDb != nullptr ? sqlite3_errmsg(pDb) : "");
    m_pDb.reset();
    return false;
  }
  sqlite3_extended_result_codes(pDb, 1);
  sqlite3_busy_timeout(pDb, BusyTimeoutMs);
  return true;
}

bool TSqlite::Exec(const std::string& sSql, std::string& sError) const {
  // Stops at the first failing statement; those before it keep their effect unless a surrounding
  // transaction is rolled back.
  if (sqlite3_exec(m_pDb.get(), sSql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
    sError = LastReason();
    return false;
  }
  return true;
}

std::string TSqlite::LastReason() const {
  return SqliteReason(sqlite3_errcode(m_pDb.get()), sqlite3_errmsg(m_pDb.get()));
}

void TStatement::TFinalize::operator()(sqlite3_stmt* pStatement) const {
  sqlite3_finalize(pStatement);
}

TStatement::TStatement(const TSqlite& oDb, const std::string& sSql) : m_pDb(oDb.Handle()) {
  sqlite3_stmt* pStatement = nullptr;
  m_iCode = sqlite3_prepare_v2(m_pDb, sSql.c_str(), -1, &pStatement, nullptr);
  m_pStatement.reset(pStatement);
  m_lOk = m_iCode == SQLITE_OK;
  if (!m_lOk) {
    // Copied at once, as a later call on the connection may replace the message.
    m_sDetail = sqlite3_errmsg(m_pDb);
  }
}

std::string TStatement::Reason() const {
  return SqliteReason(m_iCode, m_sDetail);
}

void TStatement::Bind(int iPlace, const std::string& sText) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so sText need not outlive this call.
  sqlite3_bind_text(m_pStatement.get(), iPlace, sText.data(), static_cast<int>(sText.size()),
                    SQLITE_TRANSIENT);
}

void TStatement::Bind(int iPlace, long long iValue) {
  sqlite3_bind_int64(m_pStatement.get(), iPlace, iValue);
}

// Callers must pass an optional: a bare double would pick the long long overload, and 2.5 would be
// stored as 2.
void TStatement::Bind(int iPlace, std::optional<double> oValue) {
  if (oValue) {
    sqlite3_bind_double(m_pStatement.get(), iPlace, *oValue);
  } else {
    BindNull(iPlace);
  }
}

void TStatement::BindNull(int iPlace) {
  sqlite3_bind_null(m_pStatement.get(), iPlace);
}

// A failure is final, even after Reset(). After a normal end, another call without Reset() would
// run the statement from the start again.
bool TStatement::Step() {
  if (!m_lOk) {
    return false;
  }
  const int iCode = sqlite3_step(m_pStatement.get());
  if (iCode == SQLITE_ROW) {
    return true;
  }
  if (iCode != SQLITE_DONE) {
    m_lOk = false;
    m_iCode = iCode;
    m_sDetail = sqlite3_errmsg(m_pDb);
  }
  return false;
}

void TStatement::Reset() {
  sqlite3_reset(m_pStatement.get());
  // sqlite3_reset() keeps the bindings; clearing them makes a place not bound again NULL instead
  // of the previous run's value.
  sqlite3_clear_bindings(m_pStatement.get());
}

int TStatement::ColumnCount() const {
  return sqlite3_column_count(m_pStatement.get());
}

std::string TStatement::ColumnName(int iColumn) const {
  const char* sName = sqlite3_column_name(m_pStatement.get(), iColumn);
  return sName != nullptr ? sName : "";
}

bool TStatement::IsNull(int iColumn) const {
  return sqlite3_column_type(m_pStatement.get(), iColumn) == SQLITE_NULL;
}

std::string TStatement::Text(int iColumn) const {
  // The text is fetched before its length, because the fetch may convert the value and change its
  // byte count. The result is a copy, as SQLite's pointer does not outlast the next step.
  const unsigned char* pText = sqlite3_column_text(m_pStatement.get(), iColumn);
  if (pText == nullptr) {
    return {};
  }
  return std::string(reinterpret_cast<const char*>(pText),
                     static_cast<std::size_t>(sqlite3_column_bytes(m_pStatement.get(), iColumn)));
}

long long TStatement::Int(int iColumn) const {
  // NULL reads as 0 here, so ask IsNull() first where the difference matters.
  return sqlite3_column_int64(m_pStatement.get(), iColumn);
}

std::optional<double> TStatement::Real(int iColumn) const {
  // Asked first, since sqlite3_column_double() would make a missing figure 0.0.
  if (IsNull(iColumn)) {
    return std::nullopt;
  }
  return sqlite3_column_double(m_pStatement.get(), iColumn);
}

// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <optional>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

// A thin hold on SQLite: a connection and its prepared statements that close themselves, and
// SQLite's errors as German reasons (its own English text in brackets).

class TSqlite {
 public:
  // Read: an existing file, which is only read from, but may be written where a killed writer
  // left a transaction half done, which the first reader undoes (a write-protected file is only
  // read). ReadWriteCreate: the file is made where it is missing.
  enum class TMode { Read, ReadWriteCreate };

  // Opens sPath; false with a German reason. Another process holding the file waits a few
  // seconds before a statement gives up.
  bool Open(const std::string& sPath, TMode enMode, std::string& sError);
  // Runs one or more statements that give no rows; false with the reason.
  bool Exec(const std::string& sSql, std::string& sError) const;
  // The reason of the connection's last failure.
  std::string LastReason() const;
  sqlite3* Handle() const { return m_pDb.get(); }

 private:
  struct TClose {
    void operator()(sqlite3* pDb) const;
  };
  std::unique_ptr<sqlite3, TClose> m_pDb;
};

// One prepared statement. Bind places count from 1, columns from 0.
class TStatement {
 public:
  TStatement(const TSqlite& oDb, const std::string& sSql);

  // False when the statement did not prepare or a step failed; Reason() says why.
  bool IsOk() const { return m_lOk; }
  std::string Reason() const;

  void Bind(int iPlace, const std::string& sText);
  void Bind(int iPlace, long long iValue);
  void Bind(int iPlace, std::optional<double> oValue);  // empty: NULL
  void BindNull(int iPlace);

  // The next row: true while there is one; false at the end and on a failure (then !IsOk()).
  bool Step();
  // Ready to run again with new bindings.
  void Reset();

  int ColumnCount() const;
  std::string ColumnName(int iColumn) const;
  bool IsNull(int iColumn) const;
  std::string Text(int iColumn) const;  // "" for NULL
  long long Int(int iColumn) const;
  std::optional<double> Real(int iColumn) const;  // empty for NULL

 private:
  struct TFinalize {
    void operator()(sqlite3_stmt* pStatement) const;
  };
  sqlite3* m_pDb = nullptr;
  std::unique_ptr<sqlite3_stmt, TFinalize> m_pStatement;
  bool m_lOk = false;
  int m_iCode = 0;  // the failure's result code
  std::string m_sDetail;
};

// SQLite's result code iCode as a German reason, with SQLite's message sDetail in brackets.
std::string SqliteReason(int iCode, const std::string& sDetail);

// sName as an SQL identifier in double quotes, its own quotes doubled.
std::string QuotedIdentifier(const std::string& sName);

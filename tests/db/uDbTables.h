// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "uSqlite.h"

// A query's result as text: the column names and each row's fields, NULL as no value.
struct TQueryTable {
  std::vector<std::string> arNames;
  std::vector<std::vector<std::optional<std::string>>> arRows;

  // The place of the column sName; fails the test when there is none.
  std::size_t Column(const std::string& sName) const {
    for (std::size_t i = 0; i < arNames.size(); ++i) {
      if (arNames[i] == sName) {
        return i;
      }
    }
    ADD_FAILURE() << "no column " << sName;
    return 0;
  }
};

inline TQueryTable QueryTable(const std::string& sPath, const std::string& sSql) {
  TQueryTable oTable;
  TSqlite oDb;
  std::string sError;
  EXPECT_TRUE(oDb.Open(sPath, TSqlite::TMode::Read, sError)) << sPath << ": " << sError;
  TStatement oQuery(oDb, sSql);
  for (int i = 0; i < oQuery.ColumnCount(); ++i) {
    oTable.arNames.push_back(oQuery.ColumnName(i));
  }
  while (oQuery.Step()) {
    std::vector<std::optional<std::string>> arRow;
    for (int i = 0; i < oQuery.ColumnCount(); ++i) {
      arRow.push_back(oQuery.IsNull(i) ? std::nullopt : std::optional(oQuery.Text(i)));
    }
    oTable.arRows.push_back(std::move(arRow));
  }
  EXPECT_TRUE(oQuery.IsOk()) << sSql << ": " << oQuery.Reason();
  return oTable;
}

// The fields of a CSV line, quoted ones unquoted.
inline std::vector<std::string> CsvFields(const std::string& sLine) {
  std::vector<std::string> arFields(1);
  bool lQuoted = false;
  for (std::size_t i = 0; i < sLine.size(); ++i) {
    const char c = sLine[i];
    if (lQuoted && c == '"' && i + 1 < sLine.size() && sLine[i + 1] == '"') {
      arFields.back() += '"';
      ++i;
    } else if (c == '"') {
      lQuoted = !lQuoted;
    } else if (c == ',' && !lQuoted) {
      arFields.emplace_back();
    } else {
      arFields.back() += c;
    }
  }
  return arFields;
}

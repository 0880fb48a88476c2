// SPDX-License-Identifier: MIT
// The results database as a library: its layout, runs written and read back as they were, a
// column the runner learns joining an existing database, files that are none refused, and the
// time as UTC.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "uResultsDb.h"
#include "uResultsRead.h"
#include "uSqlite.h"
#include "uTempFolder.h"

namespace {

const std::vector<TResultColumn> TwoColumns = {{"steps", "Schritte", 0, "always"},
                                               {"recall", "Recall", 3, "scored"}};

// A tracer's run with both figures, and a robot's that failed, with only the first.
std::vector<TResultRun> TwoRuns() {
  TResultRun oTrace;
  oTrace.sPattern = "muster/kreuz.bin";
  oTrace.sAlgorithm = "line2";
  oTrace.sOptions = "{\"maxLineWidth\": 5}";
  oTrace.sParameters = "max-line-width=5";
  oTrace.lOk = true;
  oTrace.arValues = {12.0, 0.875};
  oTrace.sSvg = "<svg>trace</svg>";
  oTrace.sRecordedAt = "2026-11-01T09:30:00.125Z";
  TResultRun oRobot;
  oRobot.sPattern = "muster/t.bin";
  oRobot.sAlgorithm = "dfs";
  oRobot.sOptions = "{\"order\": \"left-hand\"}";
  oRobot.sParameters = "order=left-hand";
  oRobot.oStart = std::make_pair(20, 15);
  oRobot.lOk = false;
  oRobot.sMessage = "Startfeld leer";
  oRobot.arValues = {0.0, std::nullopt};
  oRobot.sRecordedAt = "2026-11-01T09:30:01.000Z";
  return {oTrace, oRobot};
}

bool WriteRuns(const std::string& sPath, const std::vector<TResultColumn>& arColumns,
               const std::vector<TResultRun>& arRuns, std::string& sError) {
  TResultsWriter oWriter;
  return oWriter.Open(sPath, arColumns, "9.8", sError) && oWriter.Append(arRuns, sError);
}

// The first column of the query's rows as text ("NULL" for NULL).
std::vector<std::string> Query(const std::string& sPath, const std::string& sSql) {
  TSqlite oDb;
  std::string sError;
  EXPECT_TRUE(oDb.Open(sPath, TSqlite::TMode::Read, sError)) << sError;
  TStatement oQuery(oDb, sSql);
  std::vector<std::string> arRows;
  while (oQuery.Step()) {
    arRows.push_back(oQuery.IsNull(0) ? "NULL" : oQuery.Text(0));
  }
  EXPECT_TRUE(oQuery.IsOk()) << sSql << ": " << oQuery.Reason();
  return arRows;
}

using TRows = std::vector<std::string>;

}  // namespace

class ResultsDb : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m_oFolder.IsValid()); }
  TTempFolder m_oFolder;
};

TEST_F(ResultsDb, ANewFileIsLaidOutWithItsVersionIndexesAndColumns) {
  const std::string sDb = m_oFolder.Path("r.sqlite");
  std::string sError;
  ASSERT_TRUE(WriteRuns(sDb, TwoColumns, {}, sError)) << sError;
  EXPECT_EQ(Query(sDb, "PRAGMA user_version"), TRows{"1"});
  EXPECT_EQ(Query(sDb, "SELECT version FROM schema_version"), TRows{"1"});
  EXPECT_EQ(Query(sDb,
                  "SELECT name FROM sqlite_master WHERE type = 'index' AND name LIKE "
                  "'run_by_%' ORDER BY name"),
            (TRows{"run_by_algorithm", "run_by_pattern"}));
  EXPECT_EQ(Query(sDb,
                  "SELECT name || ':' || caption || ':' || decimals || ':' || applies FROM "
                  "metric ORDER BY position"),
            (TRows{"steps:Schritte:0:always", "recall:Recall:3:scored"}));
  // The figures are columns of the run's row, after its own.
  EXPECT_EQ(Query(sDb, "SELECT name FROM pragma_table_info('run') WHERE cid >= 11 ORDER BY cid"),
            (TRows{"steps", "recall"}));
}

TEST_F(ResultsDb, RunsReadBackAsWrittenWithNullWhereNothingWasMeasured) {
  const std::string sDb = m_oFolder.Path("r.sqlite");
  std::string sError;
  ASSERT_TRUE(WriteRuns(sDb, TwoColumns, TwoRuns(), sError)) << sError;
  TStoredResults oResults;
  ASSERT_TRUE(ReadResults(sDb, oResults, sError)) << sError;
  ASSERT_EQ(oResults.arRuns.size(), 2u);
  const std::vector<TResultRun> arWritten = TwoRuns();
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const TStoredRun& rRead = oResults.arRuns[i];
    const TResultRun& rWritten = arWritten[i];
    EXPECT_EQ(rRead.iId, static_cast<long long>(i + 1));
    EXPECT_EQ(rRead.sPattern, rWritten.sPattern);
    EXPECT_EQ(rRead.sAlgorithm, rWritten.sAlgorithm);
    EXPECT_EQ(rRead.sOptions, rWritten.sOptions);
    EXPECT_EQ(rRead.sParameters, rWritten.sParameters);
    EXPECT_EQ(rRead.oStart, rWritten.oStart);
    EXPECT_EQ(rRead.lOk, rWritten.lOk);
    EXPECT_EQ(rRead.sMessage, rWritten.sMessage);
    EXPECT_EQ(rRead.sRunnerVersion, "9.8");
    EXPECT_EQ(rRead.sRecordedAt, rWritten.sRecordedAt);
    EXPECT_EQ(rRead.arValues, rWritten.arValues);
    EXPECT_EQ(rRead.lHasSvg, !rWritten.sSvg.empty());
  }
  // In SQL too: no start and no message are NULL, and so is a score with nothing to measure,
  // while a figure of 0 stays 0.
  EXPECT_EQ(Query(sDb,
                  "SELECT quote(start_x) || quote(message) || quote(steps) || quote(recall) "
                  "FROM run ORDER BY id"),
            (TRows{"NULLNULL12.00.875", "20'Startfeld leer'0.0NULL"}));
  std::vector<std::string> arSvgs;
  ASSERT_TRUE(ReadRunSvgs(
      sDb,
      [&](long long iId, const std::string& sSvg) {
        arSvgs.push_back(std::to_string(iId) + sSvg);
        return true;
      },
      sError));
  EXPECT_EQ(arSvgs, TRows{"1<svg>trace</svg>"});
}

// A score the runner learns after a database was made joins it: the catalog and the table gain
// its column, earlier runs read NULL there, and a runner that lacks a column of the database
// leaves it NULL in its runs.
TEST_F(ResultsDb, AColumnTheRunnerLearnsJoinsAnExistingDatabase) {
  const std::string sDb = m_oFolder.Path("r.sqlite");
  std::string sError;
  ASSERT_TRUE(WriteRuns(sDb, TwoColumns, {TwoRuns()[0]}, sError)) << sError;
  std::vector<TResultColumn> arMore = TwoColumns;
  arMore.insert(arMore.begin(), {"tolerance", "Toleranz", 2, "scored"});
  TResultRun oLater = TwoRuns()[0];
  oLater.arValues = {0.5, 13.0, 0.75};
  ASSERT_TRUE(WriteRuns(sDb, arMore, {oLater}, sError)) << sError;
  TResultRun oOlder = TwoRuns()[0];
  oOlder.arValues = {14.0};
  ASSERT_TRUE(WriteRuns(sDb, {TwoColumns[0]}, {oOlder}, sError)) << sError;

  TStoredResults oResults;
  ASSERT_TRUE(ReadResults(sDb, oResults, sError)) << sError;
  std::vector<std::string> arNames;
  for (const TResultColumn& rColumn : oResults.arColumns) {
    arNames.push_back(rColumn.sName);
  }
  EXPECT_EQ(arNames, (TRows{"steps", "recall", "tolerance"}));
  ASSERT_EQ(oResults.arRuns.size(), 3u);
  using TValues = std::vector<std::optional<double>>;
  EXPECT_EQ(oResults.arRuns[0].arValues, (TValues{12.0, 0.875, std::nullopt}));
  EXPECT_EQ(oResults.arRuns[1].arValues, (TValues{13.0, 0.75, 0.5}));
  EXPECT_EQ(oResults.arRuns[2].arValues, (TValues{14.0, std::nullopt, std::nullopt}));
}

TEST_F(ResultsDb, AColumnNamedLikeOneOfTheRunsOwnIsRefused) {
  std::string sError;
  EXPECT_FALSE(
      WriteRuns(m_oFolder.Path("r.sqlite"), {{"Pattern", "Muster", 0, "always"}}, {}, sError));
  EXPECT_EQ(sError, "die Kennzahl Pattern heißt wie eine Spalte des Laufs");
}

// Files that are no results database of this program's layout are refused by the writer and the
// reader alike, and left as they were; an empty file is laid out.
TEST_F(ResultsDb, FilesThatAreNoResultsDatabaseAreRefused) {
  const struct {
    const char* sName;
    const char* sSql;  // run on a new database first; null: sText is the file's content
    const char* sText;
    const char* sReason;  // the start of the reason; null: taken
  } arCases[] = {
      {"text", nullptr, "pattern,algorithm\nkreuz.bin,line1\n", "keine SQLite-Datenbank"},
      {"another program's", "CREATE TABLE notes (text TEXT)", nullptr,
       "keine Ergebnisdatenbank von pixeltrace-cli"},
      {"newer layout", "CREATE TABLE run (id INTEGER); PRAGMA user_version = 2", nullptr,
       "Ergebnisdatenbank der Schema-Version 2; dieses Programm kennt nur Version 1"},
      {"empty", nullptr, "", nullptr},
  };
  for (const auto& rCase : arCases) {
    SCOPED_TRACE(rCase.sName);
    const std::string sDb = m_oFolder.Path(std::string(rCase.sName) + ".sqlite");
    std::string sError;
    if (rCase.sSql != nullptr) {
      TSqlite oDb;
      ASSERT_TRUE(oDb.Open(sDb, TSqlite::TMode::ReadWriteCreate, sError));
      ASSERT_TRUE(oDb.Exec(rCase.sSql, sError)) << sError;
    } else {
      std::ofstream(sDb) << rCase.sText;
    }
    const auto iSize = std::filesystem::file_size(sDb);
    TResultsWriter oWriter;
    const bool lOpened = oWriter.Open(sDb, TwoColumns, "9.8", sError);
    if (rCase.sReason == nullptr) {
      EXPECT_TRUE(lOpened) << sError;
      continue;
    }
    EXPECT_FALSE(lOpened);
    EXPECT_EQ(sError.rfind(rCase.sReason, 0), 0u) << sError;
    EXPECT_EQ(std::filesystem::file_size(sDb), iSize);
    TStoredResults oResults;
    sError.clear();
    EXPECT_FALSE(ReadResults(sDb, oResults, sError));
    EXPECT_EQ(sError.rfind(rCase.sReason, 0), 0u) << sError;
  }
  std::string sError;
  TStoredResults oResults;
  EXPECT_FALSE(ReadResults(m_oFolder.Path("missing.sqlite"), oResults, sError));
  EXPECT_EQ(sError.rfind("Datei kann nicht geöffnet werden", 0), 0u) << sError;
  EXPECT_FALSE(std::filesystem::exists(m_oFolder.Path("missing.sqlite")));
}

// A writer that dies in the middle of a transaction leaves its journal beside the file; the next
// reader undoes the transaction and reads the runs committed before it.
TEST_F(ResultsDb, AReaderUndoesTheTransactionADeadWriterLeftHalfDone) {
  const std::string sDb = m_oFolder.Path("r.sqlite");
  std::string sError;
  ASSERT_TRUE(WriteRuns(sDb, TwoColumns, {TwoRuns()[0]}, sError)) << sError;
  const pid_t iChild = fork();
  ASSERT_GE(iChild, 0);
  if (iChild == 0) {
    // With a cache of one page the transaction's pages reach the file before its end.
    TSqlite oDb;
    const bool lWritten =
        oDb.Open(sDb, TSqlite::TMode::ReadWriteCreate, sError) &&
        oDb.Exec(
            "PRAGMA cache_size = 1; BEGIN IMMEDIATE; INSERT INTO run (pattern, algorithm, "
            "options, parameters, ok, runner_version, recorded_at) WITH RECURSIVE n(i) AS "
            "(SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) SELECT 'p' || i, "
            "'line1', '{}', '', 1, '9.8', 't' FROM n",
            sError);
    _exit(lWritten ? 0 : 1);
  }
  int iStatus = 0;
  ASSERT_EQ(waitpid(iChild, &iStatus, 0), iChild);
  ASSERT_TRUE(WIFEXITED(iStatus) && WEXITSTATUS(iStatus) == 0);
  ASSERT_TRUE(std::filesystem::exists(sDb + "-journal")) << "no transaction was left half done";
  TStoredResults oResults;
  ASSERT_TRUE(ReadResults(sDb, oResults, sError)) << sError;
  ASSERT_EQ(oResults.arRuns.size(), 1u);
  EXPECT_EQ(oResults.arRuns[0].sPattern, "muster/kreuz.bin");
  EXPECT_EQ(Query(sDb, "PRAGMA integrity_check"), TRows{"ok"});
}

TEST(IsoUtcTime, IsUtcWithMilliseconds) {
  using namespace std::chrono;
  const struct {
    long long iMs;  // since 1970
    const char* sText;
  } arCases[] = {
      {0, "1970-01-01T00:00:00.000Z"},
      {1250, "1970-01-01T00:00:01.250Z"},
      {1793525400125, "2026-11-01T09:30:00.125Z"},
      {951782400999, "2000-02-29T00:00:00.999Z"},
  };
  for (const auto& rCase : arCases) {
    EXPECT_EQ(IsoUtcTime(system_clock::time_point(milliseconds(rCase.iMs))), rCase.sText);
  }
}

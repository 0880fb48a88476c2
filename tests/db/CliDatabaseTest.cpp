// SPDX-License-Identifier: MIT
// The runner's results database run as a process: each run's row holds what its CSV line and its
// JSON line hold, calls append, the summary read back is that of the runs, a killed runner leaves
// a valid database of the inputs it finished, and databases that cannot be written are refused
// before any run.
#include <gtest/gtest.h>
#include <signal.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <fstream>

#include "uAsciiPattern.h"
#include "uCliDatabase.h"
#include "uCliProcess.h"
#include "uDbTables.h"
#include "uMetricColumns.h"
#include "uResultsDb.h"
#include "uTextBoard.h"
#include "uVersion.h"

namespace {

// A line along row 2 from column 3 to 14, and three lone cells.
const std::vector<std::string> Line = {"", "..############"};
const std::vector<std::string> Dots = {"", ".#", "", "....#", "", "........#"};
const char* const LineTruth = R"({"polylines": [[[3, 2], [14, 2]]]})";

QByteArray ReadAll(const QString& sFile) {
  QFile oFile(sFile);
  return oFile.open(QIODevice::ReadOnly) ? oFile.readAll() : QByteArray();
}

std::vector<std::string> Lines(const QByteArray& arText) {
  std::vector<std::string> arLines;
  for (const QByteArray& arLine : arText.split('\n')) {
    if (!arLine.isEmpty()) {
      arLines.push_back(arLine.toStdString());
    }
  }
  return arLines;
}

const TMetricColumn* FindColumn(const std::string& sKey) {
  for (const TMetricColumn& rColumn : MetricColumns()) {
    if (sKey == rColumn.sKey) {
      return &rColumn;
    }
  }
  return nullptr;
}

}  // namespace

class CliDatabase : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m_oDir.isValid()); }

  QString Path(const QString& sName) const { return m_oDir.filePath(sName); }
  std::string DbPath(const QString& sName = "r.sqlite") const { return Path(sName).toStdString(); }

  // A text board in the test folder, with its truth beside it when one is given.
  QString Board(const QString& sName, const std::vector<std::string>& arRows,
                const char* sTruth = nullptr) const {
    std::ofstream(Path(sName + ".txt").toStdString()) << WriteTextBoard(PatternFromAscii(arRows));
    if (sTruth != nullptr) {
      std::ofstream(Path(sName + ".truth.json").toStdString()) << sTruth;
    }
    return Path(sName + ".txt");
  }

  QTemporaryDir m_oDir;
};

// Every run's row against its CSV line and its JSON line, field by field: the same list of
// figures, NULL exactly where the CSV is empty (a figure of 0 stays 0), the options object of the
// JSON line, the runner's version and the time of the call in UTC.
TEST_F(CliDatabase, EachRowHoldsWhatTheRunsCsvAndJsonLinesHold) {
  const QString sLine = Board("linie", Line, LineTruth);
  const QString sDots = Board("punkte", Dots);
  const std::string sBefore = IsoUtcTime(std::chrono::system_clock::now());
  const TCliOutcome oOutcome =
      RunCli({"--algorithm", "all", "--start", "3,2", "--metrics", Path("m.csv"), "--json",
              Path("j.jsonl"), "--db", Path("r.sqlite"), sLine, sDots});
  const std::string sAfter = IsoUtcTime(std::chrono::system_clock::now());
  // The line tracers refuse the lone cells: failed runs have their rows too.
  ASSERT_EQ(oOutcome.iExitCode, 1) << oOutcome.arErr.toStdString();

  const std::vector<std::string> arCsv = Lines(ReadAll(Path("m.csv")));
  const std::vector<QJsonObject> arJson = JsonLines(ReadAll(Path("j.jsonl")));
  const TQueryTable oRuns = QueryTable(DbPath(), "SELECT * FROM run ORDER BY id");
  ASSERT_EQ(oRuns.arRows.size() + 1, arCsv.size());
  ASSERT_EQ(oRuns.arRows.size(), arJson.size());
  const std::vector<std::string> arHeader = CsvFields(arCsv[0]);
  const QRegularExpression oIso("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}Z$");
  int iNullScores = 0;
  int iZeroFigures = 0;
  for (std::size_t i = 0; i < oRuns.arRows.size(); ++i) {
    const auto& rRow = oRuns.arRows[i];
    const std::vector<std::string> arCsvRow = CsvFields(arCsv[i + 1]);
    const auto Field = [&](const char* sName) {
      return rRow[oRuns.Column(sName)].value_or("NULL");
    };
    SCOPED_TRACE(arCsv[i + 1]);
    ASSERT_EQ(arCsvRow.size(), arHeader.size());
    EXPECT_EQ(Field("pattern"), arCsvRow[0]);
    EXPECT_EQ(Field("pattern"), arJson[i]["pattern"].toString().toStdString());
    EXPECT_EQ(Field("algorithm"), arCsvRow[1]);
    EXPECT_EQ(Field("start_x"), arCsvRow[2].empty() ? "NULL" : arCsvRow[2]);
    EXPECT_EQ(Field("start_y"), arCsvRow[3].empty() ? "NULL" : arCsvRow[3]);
    EXPECT_EQ(Field("parameters"), arCsvRow[4]);
    EXPECT_EQ(Field("ok"), arCsvRow[5] == "true" ? "1" : "0");
    EXPECT_EQ(Field("message"), arCsvRow[6].empty() ? "NULL" : arCsvRow[6]);
    EXPECT_EQ(QJsonDocument::fromJson(QByteArray::fromStdString(Field("options"))).object(),
              arJson[i]["options"].toObject());
    EXPECT_EQ(Field("runner_version"), AppVersion);
    const std::string sAt = Field("recorded_at");
    EXPECT_TRUE(oIso.match(QString::fromStdString(sAt)).hasMatch()) << sAt;
    EXPECT_TRUE(sBefore <= sAt && sAt <= sAfter) << sBefore << " " << sAt << " " << sAfter;
    for (std::size_t k = 7; k < arHeader.size(); ++k) {
      const TMetricColumn* pColumn = FindColumn(arHeader[k]);
      ASSERT_NE(pColumn, nullptr) << arHeader[k];
      const std::optional<std::string>& oValue = rRow[oRuns.Column(arHeader[k])];
      const std::string sStored =
          oValue ? FormatMetric(std::stod(*oValue), pColumn->iDecimals) : std::string();
      EXPECT_EQ(sStored, arCsvRow[k]) << arHeader[k];
      iNullScores += !oValue && pColumn->enApplies == TMetricColumn::TApplies::Scored ? 1 : 0;
      iZeroFigures += oValue && std::stod(*oValue) == 0.0 ? 1 : 0;
    }
  }
  EXPECT_GT(iNullScores, 0) << "the runs on a pattern without a truth";
  EXPECT_EQ(
      QueryTable(DbPath(), "SELECT count(*) FROM run WHERE ok = 0 AND message > ''").arRows[0][0],
      "2");
  EXPECT_GT(iZeroFigures, 0);
  // A picture for each algorithm and parameter set on each pattern.
  const TQueryTable oPictures =
      QueryTable(DbPath(),
                 "SELECT count(*), count(DISTINCT pattern || algorithm || parameters), "
                 "min(instr(svg, '<svg ') > 0) FROM run_svg JOIN run ON run.id = run_svg.run_id");
  EXPECT_EQ(oPictures.arRows[0][0], oPictures.arRows[0][1]);
  EXPECT_EQ(oPictures.arRows[0][0], std::to_string(oRuns.arRows.size()));
  EXPECT_EQ(oPictures.arRows[0][2], "1");
}

// A second call appends after the first call's rows, which stay as they were; the summary of the
// database is that of its runs, as --summary printed it for the call that wrote them.
TEST_F(CliDatabase, CallsAppendAndTheStoredSummaryIsThatOfTheRuns) {
  const QStringList arCall = {"--algorithm",
                              "all",
                              "--start",
                              "3,2",
                              "--db",
                              Path("r.sqlite"),
                              "--summary",
                              Board("linie", Line, LineTruth),
                              Board("punkte", Dots)};
  const TCliOutcome oFirst = RunCli(arCall);
  ASSERT_EQ(oFirst.iExitCode, 1) << oFirst.arErr.toStdString();
  const TCliOutcome oStored = RunCli({"--summary-from", Path("r.sqlite")});
  ASSERT_EQ(oStored.iExitCode, 0) << oStored.arErr.toStdString();
  EXPECT_EQ(oStored.arOut.toStdString(), oFirst.arOut.toStdString());

  const TQueryTable oBefore = QueryTable(DbPath(), "SELECT * FROM run ORDER BY id");
  ASSERT_EQ(RunCli(arCall).iExitCode, 1);
  const TQueryTable oAfter = QueryTable(DbPath(), "SELECT * FROM run ORDER BY id");
  ASSERT_EQ(oAfter.arRows.size(), 2 * oBefore.arRows.size());
  for (std::size_t i = 0; i < oAfter.arRows.size(); ++i) {
    EXPECT_EQ(oAfter.arRows[i][0], std::to_string(i + 1));
    if (i < oBefore.arRows.size()) {
      EXPECT_EQ(oAfter.arRows[i], oBefore.arRows[i]);
    }
  }
  // Every set now has the runs of both calls on both patterns.
  const std::vector<std::string> arTable =
      Lines(RunCli({"--summary-from", Path("r.sqlite")}).arOut);
  int iSets = 0;
  for (const std::string& sRow : arTable) {
    const QStringList arCells = QString::fromStdString(sRow).split(" | ");
    if (sRow.rfind("| ", 0) == 0 && arCells.size() > 3 && arCells[0] != "| Algorithmus") {
      EXPECT_EQ(arCells[2], "4") << sRow;
      ++iSets;
    }
  }
  EXPECT_EQ(iSets, static_cast<int>(oBefore.arRows.size() / 2));
}

// Killed in the middle of a batch, the runner leaves a database that is whole, with every run of
// each input whose runs it wrote and none of the next; the next call appends to it.
TEST_F(CliDatabase, AKilledRunnerLeavesTheRunsOfTheInputsItFinished) {
  const QString sCross = QString::fromUtf8(PT_EXAMPLES_DIR "/kreuz.bin");
  QFile oList(Path("liste.txt"));
  ASSERT_TRUE(oList.open(QIODevice::WriteOnly));
  for (int i = 0; i < 3000; ++i) {
    oList.write(sCross.toUtf8() + "\n");
  }
  oList.close();
  // One input alone, for its number of runs.
  ASSERT_EQ(RunCli({"--algorithm", "all", "--start", "all", "--json", "/dev/null", "--db",
                    Path("eins.sqlite"), sCross})
                .iExitCode,
            0);
  const TQueryTable oOne = QueryTable(DbPath("eins.sqlite"), "SELECT count(*) FROM run");
  const long long iPerInput = std::stoll(*oOne.arRows[0][0]);
  ASSERT_GT(iPerInput, 1);

  QProcess oRunner;
  oRunner.start(QStringLiteral(PT_CLI_PATH),
                {"--algorithm", "all", "--start", "all", "-j", "2", "-q", "--json", "/dev/null",
                 "--db", Path("r.sqlite"), "--files-from", Path("liste.txt")});
  ASSERT_TRUE(oRunner.waitForStarted(10000));
  // Killed once some inputs are in: a read waits for the writer's transaction to end.
  QElapsedTimer oTimer;
  oTimer.start();
  long long iRuns = 0;
  while (iRuns == 0 && oTimer.elapsed() < 20000 && oRunner.state() == QProcess::Running) {
    QThread::msleep(5);
    if (QFile::exists(Path("r.sqlite"))) {
      TSqlite oDb;
      std::string sError;
      if (oDb.Open(DbPath(), TSqlite::TMode::Read, sError)) {
        TStatement oCount(oDb, "SELECT count(*) FROM run");
        iRuns = oCount.Step() ? oCount.Int(0) : 0;
      }
    }
  }
  ASSERT_EQ(oRunner.state(), QProcess::Running) << "the batch ended before it could be killed";
  ::kill(static_cast<pid_t>(oRunner.processId()), SIGKILL);
  ASSERT_TRUE(oRunner.waitForFinished(10000));

  EXPECT_EQ(QueryTable(DbPath(), "PRAGMA integrity_check").arRows[0][0], "ok");
  const TQueryTable oCount = QueryTable(DbPath(), "SELECT count(*) FROM run");
  const long long iKept = std::stoll(*oCount.arRows[0][0]);
  EXPECT_GE(iKept, iRuns);
  EXPECT_LT(iKept, 3000 * iPerInput);
  EXPECT_EQ(iKept % iPerInput, 0) << iKept << " runs, " << iPerInput << " per input";
  // The next call finds the database as the finished inputs left it and appends after them.
  ASSERT_EQ(RunCli({"--algorithm", "all", "--start", "all", "--json", "/dev/null", "--db",
                    Path("r.sqlite"), sCross})
                .iExitCode,
            0);
  const TQueryTable oNext = QueryTable(DbPath(), "SELECT count(*), max(id) FROM run");
  EXPECT_EQ(oNext.arRows[0][0], std::to_string(iKept + iPerInput));
  EXPECT_EQ(oNext.arRows[0][1], std::to_string(iKept + iPerInput));
}

// A database that cannot take the runs ends the call before any run: exit status 2, one line
// naming the file, no output written.
TEST_F(CliDatabase, ADatabaseThatCannotTakeTheRunsEndsTheCallBeforeAnyRun) {
  const QString sLine = Board("linie", Line);
  std::ofstream(Path("notizen.txt").toStdString()) << "keine Datenbank\n";
  {
    TSqlite oDb;
    std::string sError;
    ASSERT_TRUE(oDb.Open(DbPath("neuer.sqlite"), TSqlite::TMode::ReadWriteCreate, sError));
    ASSERT_TRUE(oDb.Exec("CREATE TABLE run (id INTEGER); PRAGMA user_version = 7", sError));
  }
  const struct {
    QStringList arArgs;
    QString sError;
  } arCases[] = {
      {{"--db", "-"}, "--db: eine Datenbank braucht eine Datei, nicht die Standardausgabe"},
      {{"--db", Path("notizen.txt")}, Path("notizen.txt") + ": keine SQLite-Datenbank"},
      {{"--db", Path("neuer.sqlite")},
       Path("neuer.sqlite") +
           ": Ergebnisdatenbank der Schema-Version 7; dieses Programm kennt nur Version 1"},
      {{"--db", sLine}, sLine + ": --db nennt eine Eingabe"},
      {{"--db", Path("m.csv"), "--metrics", Path("m.csv")},
       Path("m.csv") + ": --metrics und --db nennen dieselbe Datei"},
  };
  for (const auto& rCase : arCases) {
    SCOPED_TRACE(rCase.arArgs.join(' ').toStdString());
    const TCliOutcome oOutcome = RunCli(
        QStringList{"--algorithm", "line1", "--json", Path("j.jsonl"), sLine} + rCase.arArgs);
    EXPECT_EQ(oOutcome.iExitCode, 2);
    ASSERT_EQ(oOutcome.ErrLines().size(), 1) << oOutcome.arErr.toStdString();
    EXPECT_TRUE(oOutcome.ErrLines()[0].startsWith("pixeltrace-cli: " + rCase.sError))
        << oOutcome.ErrLines()[0].toStdString();
    EXPECT_FALSE(QFile::exists(Path("j.jsonl")));
  }
  EXPECT_EQ(ReadAll(Path("notizen.txt")), "keine Datenbank\n");
}

// The tasks on databases read databases and run nothing; each takes the names it needs.
TEST(CliDatabaseTasks, CommandLinesAreCheckedAsTheTaskNeedsThem) {
  using TArgs = std::vector<std::string>;
  const struct {
    TArgs arArgs;
    const char* sError;  // empty: taken
  } arCases[] = {
      {{"--report", "r.sqlite", "bericht"}, ""},
      {{"--report=r.sqlite", "bericht"}, ""},
      {{"--db-merge", "alle.sqlite", "a.sqlite", "b.sqlite"}, ""},
      {{"--summary-from", "r.sqlite"}, ""},
      {{"--report", "r.sqlite"},
       "--report braucht genau einen Ordner für die Seite: --report DATENBANK ORDNER"},
      {{"--report", "r.sqlite", "a", "b"},
       "--report braucht genau einen Ordner für die Seite: --report DATENBANK ORDNER"},
      {{"--db-merge", "alle.sqlite"},
       "--db-merge braucht die Datenbanken, die es zusammenführt: --db-merge AUSGABE EINGABE ..."},
      {{"--summary-from", "r.sqlite", "kreuz.bin"},
       "--summary-from liest nur die Datenbank, keine Muster"},
      {{"--report", "r.sqlite", "bericht", "--algorithm", "line1"},
       "--report liest Datenbanken und führt keine Läufe aus (ohne --algorithm, --db, --shard "
       "und --files-from)"},
      {{"--summary-from", "r.sqlite", "--db", "s.sqlite"},
       "--summary-from liest Datenbanken und führt keine Läufe aus (ohne --algorithm, --db, "
       "--shard und --files-from)"},
      {{"--summary-from", "r.sqlite", "--db-merge", "o.sqlite", "a.sqlite"},
       "--db-merge, --report und --summary-from schließen sich aus"},
  };
  for (const auto& rCase : arCases) {
    std::string sArgs;
    for (const std::string& sArg : rCase.arArgs) {
      sArgs += sArg + " ";
    }
    SCOPED_TRACE(sArgs);
    TCliOptions oOptions;
    std::string sError;
    EXPECT_EQ(ParseCliOptions(rCase.arArgs, oOptions, sError), *rCase.sError == '\0');
    EXPECT_EQ(sError, rCase.sError);
  }
  TCliOptions oOptions;
  std::string sError;
  ASSERT_TRUE(
      ParseCliOptions({"--db-merge", "alle.sqlite", "a.sqlite", "b.sqlite"}, oOptions, sError));
  EXPECT_EQ(oOptions.sDbMerge, "alle.sqlite");
  EXPECT_EQ(oOptions.arPatterns, (TArgs{"a.sqlite", "b.sqlite"}));
  oOptions = {};
  ASSERT_TRUE(ParseCliOptions({"--report", "r.sqlite", "bericht"}, oOptions, sError));
  EXPECT_EQ(oOptions.sReport, "r.sqlite");
  EXPECT_EQ(oOptions.arPatterns, (TArgs{"bericht"}));
  oOptions = {};
  ASSERT_TRUE(ParseCliOptions({"--summary-from=r.sqlite"}, oOptions, sError));
  EXPECT_EQ(oOptions.sSummaryFrom, "r.sqlite");
  oOptions = {};
  ASSERT_TRUE(
      ParseCliOptions({"--algorithm", "line1", "--db", "r.sqlite", "p.bin"}, oOptions, sError));
  EXPECT_EQ(oOptions.sDb, "r.sqlite");
}

// What a task could not read or write is named with its reason, exit status 2.
TEST_F(CliDatabase, ATaskNamesTheDatabaseItCannotRead) {
  std::ofstream(Path("notizen.txt").toStdString()) << "keine Datenbank\n";
  const struct {
    QStringList arArgs;
    QString sError;
  } arCases[] = {
      {{"--summary-from", Path("fehlt.sqlite")},
       Path("fehlt.sqlite") + ": Datei kann nicht geöffnet werden"},
      {{"--report", Path("notizen.txt"), Path("bericht")},
       Path("notizen.txt") + ": keine SQLite-Datenbank"},
      {{"--db-merge", Path("alle.sqlite"), Path("notizen.txt")},
       Path("notizen.txt") + ": keine SQLite-Datenbank"},
  };
  for (const auto& rCase : arCases) {
    SCOPED_TRACE(rCase.arArgs.join(' ').toStdString());
    const TCliOutcome oOutcome = RunCli(rCase.arArgs);
    EXPECT_EQ(oOutcome.iExitCode, 2);
    ASSERT_EQ(oOutcome.ErrLines().size(), 1) << oOutcome.arErr.toStdString();
    EXPECT_TRUE(oOutcome.ErrLines()[0].startsWith("pixeltrace-cli: " + rCase.sError))
        << oOutcome.ErrLines()[0].toStdString();
    EXPECT_TRUE(oOutcome.arOut.isEmpty());
  }
  EXPECT_FALSE(QFile::exists(Path("alle.sqlite")));
  EXPECT_FALSE(QFile::exists(Path("bericht/index.html")));
}

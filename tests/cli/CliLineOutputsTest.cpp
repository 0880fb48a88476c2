// SPDX-License-Identifier: MIT
// The runner's outputs in trouble: a batch stopped by a signal keeps every line of --json and
// --metrics that was finished, a full disk leaves whole lines only, a run whose file could not be
// written says so in its JSON line, and a named pipe nobody reads never blocks the runner.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>

#include "uAsciiPattern.h"
#include "uCliProcess.h"
#include "uTextBoard.h"

namespace {

QByteArray ReadAll(const QString& sFile) {
  QFile oFile(sFile);
  return oFile.open(QIODevice::ReadOnly) ? oFile.readAll() : QByteArray();
}

void WriteAll(const QString& sFile, const QByteArray& arData) {
  QFile oFile(sFile);
  ASSERT_TRUE(oFile.open(QIODevice::WriteOnly | QIODevice::Truncate)) << sFile.toStdString();
  oFile.write(arData);
}

// A Python plug-in whose every run takes a tenth of a second: a batch long enough to stop.
const char* const SlowScript =
    "import time\n"
    "name = 'slow'\n"
    "caption = 'Langsam'\n"
    "def trace(cells, options, start):\n"
    "    time.sleep(0.1)\n"
    "    return {'polylines': [[(3, 4), (4, 4)]]}\n";

// The lines of a text, each with its end; a last line without one is left out and counted in
// rCut.
QList<QByteArray> WholeLines(const QByteArray& arText, bool& rCut) {
  QList<QByteArray> arLines = arText.split('\n');
  rCut = !arLines.isEmpty() && !arLines.back().isEmpty();
  arLines.pop_back();
  return arLines;
}

}  // namespace

class CliLineOutputs : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_oDir.isValid());
    ASSERT_TRUE(QDir(m_oDir.path()).mkdir("in"));
    for (int i = 0; i < InputCount; ++i) {
      const TPixelCellStore oCells =
          PatternFromAscii({"##########", "#........#", "##########"}, 3 + i % 20, 4 + i % 7);
      WriteAll(Input(i), QByteArray::fromStdString(WriteTextBoard(oCells)));
    }
  }
  QString Path(const QString& sName) const { return m_oDir.filePath(sName); }
  // The i-th input as the runner names it in a folder; in name order.
  QString Input(int i) const {
    return Path(QStringLiteral("in/p%1.txt").arg(i, 3, 10, QChar('0')));
  }

  static constexpr int InputCount = 60;
  QTemporaryDir m_oDir;
};

// A batch stopped by SIGTERM, SIGINT or SIGKILL keeps every line of --json and --metrics that was
// finished, each whole, in input order; so does standard output that is a file.
TEST_F(CliLineOutputs, ABatchStoppedBySignalKeepsEveryFinishedLine) {
  WriteAll(Path("slow.py"), SlowScript);
  const struct {
    int iSignal;
    bool lStdout;  // the JSON on standard output, which is a file
  } arCases[] = {{SIGTERM, false}, {SIGINT, false}, {SIGKILL, false}, {SIGKILL, true}};
  for (const auto& rCase : arCases) {
    SCOPED_TRACE(std::to_string(rCase.iSignal) + (rCase.lStdout ? " standard output" : ""));
    const QString sJson = Path("runs.jsonl");
    WriteAll(sJson, "an earlier file\n");
    QFile::remove(Path("m.csv"));
    QStringList arArgs = {"--script",  Path("slow.py"), "--algorithm", "slow",
                          "--metrics", Path("m.csv"),   Path("in")};
    QProcess oRunner;
    if (rCase.lStdout) {
      oRunner.setStandardOutputFile(sJson);
    } else {
      arArgs << "--json" << sJson;
    }
    oRunner.start(QStringLiteral(PT_CLI_PATH), arArgs);
    ASSERT_TRUE(oRunner.waitForStarted(10000));
    // Stopped once three inputs are done: the batch has some six seconds to go.
    QElapsedTimer oWaited;
    oWaited.start();
    while (ReadAll(sJson).count('\n') < 3 && oWaited.elapsed() < 30000) {
      QThread::msleep(20);
    }
    ASSERT_EQ(::kill(static_cast<pid_t>(oRunner.processId()), rCase.iSignal), 0);
    ASSERT_TRUE(oRunner.waitForFinished(10000));
    EXPECT_EQ(oRunner.exitStatus(), QProcess::CrashExit) << "ended by the signal";

    bool lCut = false;
    const QList<QByteArray> arLines = WholeLines(ReadAll(sJson), lCut);
    EXPECT_FALSE(lCut) << "no part of a line";
    EXPECT_GE(arLines.size(), 3);
    EXPECT_LT(arLines.size(), InputCount) << "stopped before its end";
    for (int i = 0; i < arLines.size(); ++i) {
      const std::vector<QJsonObject> arRun = JsonLines(arLines[i]);
      ASSERT_EQ(arRun.size(), 1u);
      EXPECT_EQ(arRun[0]["pattern"].toString(), Input(i)) << "in input order";
    }
    // The metrics of an input follow its JSON line: as many, or the last one still to come.
    const QList<QByteArray> arRows = WholeLines(ReadAll(Path("m.csv")), lCut);
    EXPECT_FALSE(lCut);
    ASSERT_FALSE(arRows.isEmpty());
    EXPECT_TRUE(arRows[0].startsWith("pattern,algorithm,"));
    EXPECT_GE(arRows.size() - 1, arLines.size() - 1);
    EXPECT_LE(arRows.size() - 1, arLines.size());
    for (int i = 1; i < arRows.size(); ++i) {
      EXPECT_TRUE(arRows[i].startsWith((Input(i - 1) + ",slow,").toUtf8())) << arRows[i].data();
    }
  }
}

// A full disk (here a file size limit, or /dev/full) stops the lines where the first does not
// fit: the file keeps the whole lines before it and no part of it, and the status is 2 with one
// line naming the file. The runs go on and their other outputs are written.
TEST_F(CliLineOutputs, AFullDiskLeavesTheWholeLinesBeforeTheOneThatDidNotFit) {
  const QStringList arRun = {"--algorithm", "line1", "--cells", "none", "in"};
  const TCliOutcome oFull = RunCli(arRun + QStringList{"--metrics", "all.csv"}, m_oDir.path());
  ASSERT_EQ(oFull.iExitCode, 0) << oFull.arErr.toStdString();
  const QByteArray arAllCsv = ReadAll(Path("all.csv"));
  for (const char* sOption : {"--json", "--metrics"}) {
    SCOPED_TRACE(sOption);
    const QByteArray arComplete = std::string(sOption) == "--json" ? oFull.arOut : arAllCsv;
    ASSERT_GT(arComplete.size(), 4 * 1024) << "more than the limit";
    WriteAll(Path("out"), "earlier\n");
    const TCliOutcome oLimited =
        RunCliInShell(QStringLiteral("ulimit -f 2; exec \"$CLI\" %1 %2 out --board boards")
                          .arg(arRun.join(' '), sOption),
                      m_oDir.path());
    EXPECT_EQ(oLimited.iExitCode, 2);
    ASSERT_EQ(oLimited.ErrLines().size(), 1) << oLimited.arErr.toStdString();
    EXPECT_TRUE(oLimited.ErrLines()[0].startsWith(
        "pixeltrace-cli: out: Datei kann nicht geschrieben werden: "))
        << oLimited.arErr.toStdString();
    const QByteArray arKept = ReadAll(Path("out"));
    EXPECT_GT(arKept.size(), 1024);
    EXPECT_LE(arKept.size(), 2 * 1024);
    bool lCut = false;
    const QList<QByteArray> arKeptLines = WholeLines(arKept, lCut);
    EXPECT_FALSE(lCut) << "no part of a line";
    // The first lines as a whole run writes them, up to the time each run took.
    const QList<QByteArray> arAllLines = WholeLines(arComplete, lCut);
    for (int i = 0; i < arKeptLines.size(); ++i) {
      const QByteArray& arLine = arKeptLines[i];
      EXPECT_EQ(arLine.left(arLine.indexOf(',')), arAllLines[i].left(arAllLines[i].indexOf(',')));
    }
    EXPECT_EQ(QDir(Path("boards")).entryList(QDir::Files).size(), InputCount);
  }
  const TCliOutcome oDevice = RunCli(arRun + QStringList{"--json", "/dev/full"}, m_oDir.path());
  EXPECT_EQ(oDevice.iExitCode, 2);
  ASSERT_EQ(oDevice.ErrLines().size(), 1) << oDevice.arErr.toStdString();
  EXPECT_TRUE(oDevice.ErrLines()[0].startsWith("pixeltrace-cli: /dev/full: "));
}

// A run whose file cannot be written names that output in its JSON line, with the file and the
// reason standard error gives; "ok" stays the run's own outcome. In a batch only the line of the
// run that lost its file has the key.
TEST_F(CliLineOutputs, ARunWhoseFileCannotBeWrittenNamesItInItsLine) {
  for (const char* sOutput : {"steps", "board", "svg", "png", "gif"}) {
    SCOPED_TRACE(sOutput);
    const TCliOutcome oOutcome = RunCli({"--algorithm", "line1", "--cells", "none",
                                         QString("--") + sOutput, "/dev/full", Input(0)});
    EXPECT_EQ(oOutcome.iExitCode, 2);
    ASSERT_EQ(oOutcome.ErrLines().size(), 1) << oOutcome.arErr.toStdString();
    const QString sPrefix = "pixeltrace-cli: /dev/full: ";
    ASSERT_TRUE(oOutcome.ErrLines()[0].startsWith(sPrefix + "Datei kann nicht geschrieben werden"))
        << oOutcome.arErr.toStdString();
    const std::vector<QJsonObject> arRuns = JsonLines(oOutcome.arOut);
    ASSERT_EQ(arRuns.size(), 1u);
    EXPECT_EQ(arRuns[0]["ok"], QJsonValue(true));
    const QJsonObject oExpected = {{"output", sOutput},
                                   {"file", "/dev/full"},
                                   {"message", oOutcome.ErrLines()[0].mid(sPrefix.size())}};
    EXPECT_EQ(arRuns[0]["outputErrors"], QJsonValue(QJsonArray{oExpected}));
    EXPECT_EQ(arRuns[0].keys().size(), 13) << "the run's keys and outputErrors";
  }
  // A folder where the board of the second input's run should go.
  ASSERT_TRUE(QDir(m_oDir.path()).mkpath("boards/p001.txt.line1.txt"));
  const TCliOutcome oBatch = RunCli(
      {"--algorithm", "line1", "--board", "boards", Input(0), Input(1), Input(2)}, m_oDir.path());
  EXPECT_EQ(oBatch.iExitCode, 2);
  const std::vector<QJsonObject> arRuns = JsonLines(oBatch.arOut);
  ASSERT_EQ(arRuns.size(), 3u);
  EXPECT_FALSE(arRuns[0].contains("outputErrors"));
  EXPECT_FALSE(arRuns[2].contains("outputErrors"));
  const QJsonArray arErrors = arRuns[1]["outputErrors"].toArray();
  ASSERT_EQ(arErrors.size(), 1);
  EXPECT_EQ(arErrors[0]["output"].toString(), "board");
  EXPECT_EQ(arErrors[0]["file"].toString(), "boards/p001.txt.line1.txt");
  EXPECT_EQ(QDir(Path("boards")).entryList(QDir::Files).size(), 2);
}

// A named pipe as an output blocks nothing: with nobody reading it, --json and --metrics are
// refused before any run and a run's file fails at once, each in a German line; with a reader the
// lines go through it.
TEST_F(CliLineOutputs, ANamedPipeNobodyReadsIsRefusedInsteadOfWaitedFor) {
  ASSERT_EQ(mkfifo(Path("fifo").toLocal8Bit().constData(), 0600), 0);
  const QString sLine =
      "pixeltrace-cli: fifo: Datei kann nicht geschrieben werden: eine benannte Pipe, aus der "
      "niemand liest";
  for (const char* sOption : {"--json", "--metrics", "--svg"}) {
    SCOPED_TRACE(sOption);
    const TCliOutcome oOutcome =
        RunCli({"--algorithm", "line1", sOption, "fifo", Input(0)}, m_oDir.path());
    EXPECT_EQ(oOutcome.iExitCode, 2);
    EXPECT_EQ(oOutcome.ErrLines(), QStringList{sLine}) << oOutcome.arErr.toStdString();
    const bool lBeforeAnyRun = std::string(sOption) != "--svg";
    EXPECT_EQ(oOutcome.arOut.isEmpty(), lBeforeAnyRun) << oOutcome.arOut.left(100).toStdString();
  }
  // The shell holds the pipe open for reading (and writing, so that opening it waits for
  // nobody) while the runner writes into it, then reads what it holds.
  const TCliOutcome oRead = RunCliInShell(
      "exec 3<>fifo; \"$CLI\" --algorithm line1 --json fifo in/p000.txt; s=$?;"
      " exec 4<fifo 3>&-; cat <&4 > got; exit $s",
      m_oDir.path());
  EXPECT_EQ(oRead.iExitCode, 0) << oRead.arErr.toStdString();
  EXPECT_EQ(JsonLines(ReadAll(Path("got"))).size(), 1u);
}

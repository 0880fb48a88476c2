// SPDX-License-Identifier: MIT
// Plug-ins that would take the runner down with them run in a worker process: whatever the
// worker does (a crash, an exit, an escaped exception, a loop or a sleep, a huge allocation),
// that run fails with its cause, the other runs and inputs go on and every output file is whole.
// A plug-in that crashes or hangs while it loads is named and the program starts all the same.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QTemporaryDir>

#include "uCliProcess.h"

namespace {

constexpr TAlphaColor Mark = 0xFF00FF00;  // what the faulty plug-ins paint (2, 2) first

QString PluginFile(const char* sName) {
  return QStringLiteral(PT_TEST_PLUGIN_DIR "/%1.so").arg(QLatin1String(sName));
}

QString ScriptFile(const char* sName) {
  return QStringLiteral(PT_TEST_SCRIPT_DIR "/%1.py").arg(QLatin1String(sName));
}

QByteArray FileText(const QString& sFile) {
  QFile oFile(sFile);
  return oFile.open(QIODevice::ReadOnly) ? oFile.readAll() : QByteArray();
}

// The runs in a --metrics file: its lines that begin with a pattern (a script's message may span
// lines of its own).
int CsvRunCount(const QByteArray& arCsv) {
  int iRuns = 0;
  for (const QByteArray& rLine : arCsv.split('\n')) {
    iRuns += rLine.startsWith("ring.txt,") || rLine.startsWith("shapes.txt,") ? 1 : 0;
  }
  return iRuns;
}

struct TFault {
  const char* sCase;
  QStringList arLoad;  // --plugin FILE or --script FILE
  const char* sKey;
  int iFault;
  const char* sMessage;  // the start of each run's message
};

// Each fault on two inputs, with the JSON and the CSV written to files: both runs fail with the
// cause, the cells show the change made before it, and both files hold both runs.
void ExpectEachRunFailsWithItsCause(const TFault& rCase) {
  SCOPED_TRACE(rCase.sCase);
  QTemporaryDir oDir;
  const QString sJson = oDir.filePath("runs.jsonl");
  const QString sCsv = oDir.filePath("runs.csv");
  const TCliOutcome oRun =
      RunCli(rCase.arLoad + QStringList{"--algorithm", rCase.sKey, "--fault",
                                        QString::number(rCase.iFault), "--timeout", "0.3", "--json",
                                        sJson, "--metrics", sCsv, "ring.txt", "shapes.txt"},
             CliDataDir());
  EXPECT_EQ(oRun.iExitCode, 1) << oRun.arErr.toStdString();
  const std::vector<QJsonObject> arLines = JsonLines(FileText(sJson));
  ASSERT_EQ(arLines.size(), 2u) << oRun.arErr.toStdString();
  for (const QJsonObject& oLine : arLines) {
    EXPECT_FALSE(oLine["ok"].toBool());
    EXPECT_TRUE(oLine["message"].toString().startsWith(QString::fromUtf8(rCase.sMessage)))
        << oLine["message"].toString().toStdString();
    EXPECT_EQ(CellsOfRun(oLine).GetPixelColor(2, 2), Mark);
  }
  EXPECT_EQ(CsvRunCount(FileText(sCsv)), 2);
}

}  // namespace

TEST(PluginFaultsInTheRunner, ACrashExitOrEscapedExceptionFailsThatRunWithItsCause) {
  const QStringList arCpp = {"--plugin", PluginFile("crashing")};
  const QStringList arPython = {"--script", ScriptFile("crashes")};
  const TFault arCases[] = {
      {"null pointer", arCpp, "crashing", 1,
       "Das Plug-in „crashing.so“ ist abgestürzt: Speicherzugriffsfehler (Signal 11)."},
      {"abort", arCpp, "crashing", 2, "Das Plug-in „crashing.so“ ist abgestürzt: abgebrochen"},
      {"exit", arCpp, "crashing", 3, "Das Plug-in „crashing.so“ hat sich beendet (Exit-Status 3)."},
      {"escaped exception", arCpp, "crashing", 4,
       "Das Plug-in „crashing.so“ ist abgestürzt: abgebrochen (abort) (Signal 6)."},
      {"os._exit", arPython, "crashes", 1,
       "Das Plug-in „crashes.py“ hat sich beendet (Exit-Status 7)."},
  };
  for (const TFault& rCase : arCases) {
    ExpectEachRunFailsWithItsCause(rCase);
  }
}

TEST(PluginFaultsInTheRunner, ALoopOrSleepEndsAtTheTimeoutAndAHugeAllocationAtTheMemoryLimit) {
  const QStringList arCpp = {"--plugin", PluginFile("crashing")};
  const QStringList arPython = {"--script", ScriptFile("crashes")};
  const TFault arCases[] = {
    {"loop without cells", arCpp, "crashing", 5,
     "Der Lauf wurde nach 0.3 Sekunden abgebrochen (--timeout)."},
    {"sleep", arCpp, "crashing", 6, "Der Lauf wurde nach 0.3 Sekunden abgebrochen (--timeout)."},
    {"Python sleep", arPython, "crashes", 2,
     "Der Lauf wurde nach 0.3 Sekunden abgebrochen (--timeout)."},
#if !defined(__SANITIZE_ADDRESS__)  // the sanitizer's build sets no limit
    {"3 GB", arCpp, "crashing", 7,
     "Das Plug-in „crashing.so“ hat die Speichergrenze von 2048 MB je Lauf erreicht."},
    {"Python 3 GB", arPython, "crashes", 3,
     PT_TEST_SCRIPT_DIR "/crashes.py: Python-Fehler in "
                        "Zeile 21: MemoryError"},
#endif
  };
  for (const TFault& rCase : arCases) {
    ExpectEachRunFailsWithItsCause(rCase);
  }
}

// With every algorithm on two inputs, the crashing plug-in's runs fail and all the others' lines
// are written as without it.
TEST(PluginFaultsInTheRunner, EveryOtherRunIsWrittenBesideACrashingPlugin) {
  QTemporaryDir oDir;
  const auto Run = [&](const QStringList& arLoad, const QString& sName) {
    const QString sJson = oDir.filePath(sName + ".jsonl");
    const QString sCsv = oDir.filePath(sName + ".csv");
    const TCliOutcome oRun =
        RunCli(arLoad + QStringList{"--algorithm", "all", "--start", "10,10", "-j", "1", "--json",
                                    sJson, "--metrics", sCsv, "ring.txt", "shapes.txt"},
               CliDataDir());
    EXPECT_EQ(oRun.iExitCode, arLoad.isEmpty() ? 0 : 1) << oRun.arErr.toStdString();
    return std::make_pair(JsonLines(FileText(sJson)), CsvRunCount(FileText(sCsv)));
  };
  const auto [arPlain, iPlainCsv] = Run({}, "plain");
  const auto [arLoaded, iLoadedCsv] = Run({"--plugin", PluginFile("crashing")}, "loaded");
  ASSERT_EQ(arLoaded.size(), arPlain.size() + 2);
  EXPECT_EQ(iLoadedCsv, iPlainCsv + 2);
  int iCrashed = 0;
  for (const QJsonObject& oLine : arLoaded) {
    const bool lCrashing = oLine["algorithm"].toString() == QStringLiteral("crashing");
    iCrashed += lCrashing ? 1 : 0;
    EXPECT_EQ(oLine["ok"].toBool(), !lCrashing) << oLine["algorithm"].toString().toStdString();
  }
  EXPECT_EQ(iCrashed, 2);
}

// The user's plug-in folder with files that crash, end the process or hang while they load:
// --help lists what loaded and names each of the others on a line of its own.
TEST(PluginFaultsInTheRunner, APluginThatCrashesOrHangsWhileLoadingIsNamedAndTheOthersLoad) {
  QTemporaryDir oDir;
  const QString sPlugins = oDir.filePath("data/pixeltrace/plugins");
  ASSERT_TRUE(QDir().mkpath(sPlugins));
  const QStringList arBroken = {PluginFile("crashes-on-load"), ScriptFile("exits_on_load"),
                                ScriptFile("hangs_on_load")};
  for (const QString& sFile : arBroken + QStringList{PluginFile("row-scanner")}) {
    ASSERT_TRUE(QFile::copy(sFile, sPlugins + "/" + QFileInfo(sFile).fileName()));
  }
  QElapsedTimer oClock;
  oClock.start();
  const TCliOutcome oHelp = RunCliWith(
      {{"HOME", oDir.filePath("home")}, {"XDG_DATA_HOME", oDir.filePath("data")}}, {"--help"});
  EXPECT_LT(oClock.elapsed(), 5000);
  EXPECT_EQ(oHelp.iExitCode, 0);
  EXPECT_TRUE(oHelp.arOut.contains("row-scanner")) << oHelp.arOut.toStdString();
  const QStringList arErr = oHelp.ErrLines();
  ASSERT_EQ(arErr.size(), arBroken.size()) << oHelp.arErr.toStdString();
  const char* arReasons[] = {"ist abgestürzt: Speicherzugriffsfehler (Signal 11)",
                             "hat sich beendet (Exit-Status 3)", "hängt beim Laden (nach 2 s"};
  for (int i = 0; i < arErr.size(); ++i) {
    const QString sName = sPlugins + "/" + QFileInfo(arBroken[i]).fileName();
    EXPECT_TRUE(arErr[i].startsWith("pixeltrace-cli: " + sName + ": ")) << arErr[i].toStdString();
    EXPECT_TRUE(arErr[i].contains(QString::fromUtf8(arReasons[i]))) << arErr[i].toStdString();
  }
}

// A description is kept in the cache folder after the first start and made anew once its file
// changes.
TEST(PluginFaultsInTheRunner, DescriptionsAreKeptInTheCacheUntilTheirFileChanges) {
  QTemporaryDir oDir;
  const QString sPlugins = oDir.filePath("data/pixeltrace/plugins");
  ASSERT_TRUE(QDir().mkpath(sPlugins));
  const QString sPlugin = sPlugins + "/mine.so";
  ASSERT_TRUE(QFile::copy(PluginFile("row-scanner"), sPlugin));
  const TEnvironment arHome = {{"HOME", oDir.filePath("home")},
                               {"XDG_DATA_HOME", oDir.filePath("data")},
                               {"XDG_CACHE_HOME", oDir.filePath("cache")}};
  const TCliOutcome oFirst = RunCliWith(arHome, {"--help"});
  EXPECT_TRUE(oFirst.arOut.contains("row-scanner"));
  EXPECT_EQ(QDir(oDir.filePath("cache/pixeltrace/plugins")).entryList(QDir::Files).size(), 1);

  ASSERT_TRUE(QFile::remove(sPlugin));
  ASSERT_TRUE(QFile::copy(PluginFile("duplicate"), sPlugin));
  const TCliOutcome oChanged = RunCliWith(arHome, {"--help"});
  EXPECT_FALSE(oChanged.arOut.contains("row-scanner"));
  EXPECT_TRUE(oChanged.arOut.contains("duplicate-neighbour")) << oChanged.arOut.toStdString();
}

// A write off the visible cells fails the run naming the cell, whether the array would store it
// (row or column 0) or not, in C++ as in Python; the journal holds only the changes before it.
TEST(PluginFaultsInTheRunner, AWriteOffTheVisibleCellsFailsTheRunAndStaysOutOfTheJournal) {
  const struct {
    QStringList arLoad;
    const char* sMessage;
  } arCases[] = {
      {{"--plugin", PluginFile("bad-runs"), "--algorithm", "sets-outside"}, "Zelle (0, 3)"},
      {{"--plugin", PluginFile("bad-runs"), "--algorithm", "sets-past-right"}, "Zelle (41, 1)"},
      {{"--plugin", PluginFile("bad-runs"), "--algorithm", "sets-past-bottom"}, "Zelle (1, 31)"},
      {{"--plugin", PluginFile("bad-runs"), "--algorithm", "sets-left-of-array"}, "Zelle (-1, 3)"},
      {{"--script", ScriptFile("faults"), "--algorithm", "faults", "--fault", "2"},
       "Zelle (41, 3)"},
  };
  for (const auto& rCase : arCases) {
    SCOPED_TRACE(rCase.sMessage);
    QTemporaryDir oDir;
    const QString sJson = oDir.filePath("runs.jsonl");
    const TCliOutcome oRun = RunCli(
        rCase.arLoad + QStringList{"--json", sJson, "--steps", "-", "ring.txt"}, CliDataDir());
    EXPECT_EQ(oRun.iExitCode, 1) << oRun.arErr.toStdString();
    const std::vector<QJsonObject> arRuns = JsonLines(FileText(sJson));
    ASSERT_EQ(arRuns.size(), 1u) << oRun.arErr.toStdString();
    EXPECT_FALSE(arRuns[0]["ok"].toBool());
    const QString sMessage = arRuns[0]["message"].toString();
    EXPECT_TRUE(sMessage.contains(QString::fromUtf8(rCase.sMessage)) &&
                sMessage.contains(QString::fromUtf8("außerhalb des Gitters")))
        << sMessage.toStdString();
    const std::vector<QJsonObject> arSteps = JsonLines(oRun.arOut);
    ASSERT_EQ(arSteps.size(), 1u) << oRun.arOut.toStdString();
    EXPECT_EQ(arSteps[0]["x"].toInt(), 2);
    EXPECT_EQ(arSteps[0]["y"].toInt(), 2);
  }
}

// A plug-in named without a folder is the file in the working folder, as any other file named on
// the command line, not a library for the system to look up.
TEST(PluginFaultsInTheRunner, APluginNamedWithoutAFolderIsTakenFromTheWorkingFolder) {
  const TCliOutcome oRun = RunCli({"--plugin", "row-scanner.so", "--algorithm", "row-scanner",
                                   QDir(CliDataDir()).filePath("ring.txt")},
                                  QStringLiteral(PT_TEST_PLUGIN_DIR));
  EXPECT_EQ(oRun.iExitCode, 0) << oRun.arErr.toStdString();
  const std::vector<QJsonObject> arRuns = JsonLines(oRun.arOut);
  ASSERT_EQ(arRuns.size(), 1u) << oRun.arErr.toStdString();
  EXPECT_TRUE(arRuns[0]["ok"].toBool());
}

// A plug-in's figures are columns of --metrics, named by their keys; a key a metric has already
// is qualified by the algorithm's.
TEST(PluginFaultsInTheRunner, APluginsFiguresAreColumnsOfTheMetrics) {
  const TCliOutcome oRun =
      RunCli({"--plugin", PluginFile("row-scanner"), "--algorithm", "row-scanner", "--metrics", "-",
              "--json", "/dev/null", "ring.txt"},
             CliDataDir());
  ASSERT_EQ(oRun.iExitCode, 0) << oRun.arErr.toStdString();
  const QList<QByteArray> arLines = oRun.arOut.trimmed().split('\n');
  ASSERT_EQ(arLines.size(), 2);
  const QList<QByteArray> arNames = arLines[0].split(',');
  const QList<QByteArray> arValues = arLines[1].split(',');
  ASSERT_EQ(arNames.size(), arValues.size());
  ASSERT_GE(arNames.size(), 2);
  EXPECT_EQ(arNames[arNames.size() - 2], "cellsScanned");
  EXPECT_EQ(arNames.back(), "row-scanner.polylines");
  EXPECT_EQ(arValues[arValues.size() - 2], "17");
  EXPECT_EQ(arValues.back(), "9");
}

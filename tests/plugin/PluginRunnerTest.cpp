// SPDX-License-Identifier: MIT
// Plug-ins in the runner: --plugin FILE brings an algorithm with its key into the options, the
// help and the JSON; a file that is no plug-in ends the program with one German line; a run that
// throws is a failed run with its text, and the other inputs go on.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include "uCliProcess.h"

namespace {

QString PluginFile(const char* sName) {
  return QStringLiteral(PT_TEST_PLUGIN_DIR "/%1.so").arg(QLatin1String(sName));
}

// A file's lines, as text that a failed comparison shows readably.
std::vector<std::string> FileLines(const QString& sFile) {
  QFile oFile(sFile);
  std::vector<std::string> arLines;
  for (const QByteArray& rLine :
       (oFile.open(QIODevice::ReadOnly) ? oFile.readAll() : QByteArray()).split('\n')) {
    arLines.push_back(rLine.toStdString());
  }
  return arLines;
}

}  // namespace

TEST(PluginRunner, APluginsAlgorithmRunsUnderItsKeyAndIsListedInTheHelp) {
  const TCliOutcome oRun =
      RunCli({"--plugin", PluginFile("row-scanner"), "--algorithm", "row-scanner", "ring.txt"},
             CliDataDir());
  EXPECT_EQ(oRun.iExitCode, 0) << oRun.arErr.toStdString();
  const std::vector<QJsonObject> arLines = JsonLines(oRun.arOut);
  ASSERT_EQ(arLines.size(), 1u);
  EXPECT_EQ(arLines[0]["algorithm"].toString(), QStringLiteral("row-scanner"));
  EXPECT_TRUE(arLines[0]["ok"].toBool());
  EXPECT_EQ(arLines[0]["polylines"].toArray().size(), 9);  // 1 + 2 + 3 + 2 + 1 row runs

  const TCliOutcome oHelp =
      RunCli({QStringLiteral("--plugin=") + PluginFile("row-scanner"), "--help"});
  EXPECT_EQ(oHelp.iExitCode, 0);
  EXPECT_TRUE(oHelp.arOut.contains("row-scanner    Zeilenscanner (Eigene Algorithmen)"))
      << oHelp.arOut.toStdString();
}

// Without any option the runner loads the user's plug-in folder, C++ and Python alike:
// $XDG_DATA_HOME/pixeltrace/plugins when that names an absolute folder, else
// ~/.local/share/pixeltrace/plugins. Each case has a home and data folder of its own.
TEST(PluginRunner, TheUsersPluginFolderIsLoadedWithoutAnyOption) {
  const struct {
    const char* sCase;
    const char* sPlugins;   // below the case's folder
    const char* sDataHome;  // "/..." below the case's folder, "" unset, else as it stands
    bool lLoaded;
  } arCases[] = {
      {"XDG_DATA_HOME's", "data/pixeltrace/plugins", "/data", true},
      {"the home's, no XDG_DATA_HOME", "home/.local/share/pixeltrace/plugins", "", true},
      {"the home's, XDG_DATA_HOME relative", "home/.local/share/pixeltrace/plugins", "data", true},
      {"not the home's beside XDG_DATA_HOME", "home/.local/share/pixeltrace/plugins", "/data",
       false},
  };
  for (const auto& rCase : arCases) {
    SCOPED_TRACE(rCase.sCase);
    QTemporaryDir oDir;
    const QString sPlugins = oDir.filePath(rCase.sPlugins);
    ASSERT_TRUE(QDir().mkpath(sPlugins));
    ASSERT_TRUE(QFile::copy(PluginFile("row-scanner"), sPlugins + "/row-scanner.so"));
    ASSERT_TRUE(QFile::copy(PT_EXAMPLE_SCRIPT_DIR "/row_scanner.py", sPlugins + "/row_scanner.py"));
    const QString sDataHome = QString(rCase.sDataHome).startsWith('/')
                                  ? oDir.path() + rCase.sDataHome
                                  : QString(rCase.sDataHome);
    const TEnvironment arHome = {{"HOME", oDir.filePath("home")}, {"XDG_DATA_HOME", sDataHome}};
    for (const char* sKey : {"row-scanner", "row-scanner-py"}) {
      const TCliOutcome oRun = RunCliWith(arHome, {"--algorithm", sKey, "ring.txt"}, CliDataDir());
      if (rCase.lLoaded) {
        EXPECT_EQ(oRun.iExitCode, 0) << sKey << ": " << oRun.arErr.toStdString();
        const std::vector<QJsonObject> arLines = JsonLines(oRun.arOut);
        ASSERT_EQ(arLines.size(), 1u) << sKey;
        EXPECT_TRUE(arLines[0]["ok"].toBool()) << sKey;
      } else {
        EXPECT_EQ(oRun.iExitCode, 2) << sKey;
        EXPECT_TRUE(oRun.arErr.contains("ist keiner der Werte")) << oRun.arErr.toStdString();
      }
    }
  }
}

// The example robot visits the start's region row by row: the ring from its top-left corner is
// 16 cells; the dot inside is no part of that region.
TEST(PluginRunner, TheExampleRobotWalksFromItsStartCell) {
  const TCliOutcome oRun = RunCli({"--plugin", PluginFile("snake-robot"), "--algorithm",
                                   "snake-robot", "--start", "10,10", "ring.txt"},
                                  CliDataDir());
  EXPECT_EQ(oRun.iExitCode, 0) << oRun.arErr.toStdString();
  const std::vector<QJsonObject> arLines = JsonLines(oRun.arOut);
  ASSERT_EQ(arLines.size(), 1u);
  const QJsonObject oRobot = arLines[0]["robot"].toObject();
  EXPECT_EQ(oRobot["path"].toArray().size(), 16);
  EXPECT_EQ(oRobot["path"].toArray().first().toArray(), QJsonArray({10, 10}));
  EXPECT_EQ(arLines[0]["figures"].toObject()["cellsVisited"].toInt(), 16);
}

TEST(PluginRunner, AFileThatIsNoPluginEndsTheProgramWithOneLine) {
  const TCliOutcome oRun = RunCli(
      {"--plugin", PluginFile("no-entry"), "--algorithm", "line1", "ring.txt"}, CliDataDir());
  EXPECT_EQ(oRun.iExitCode, 2);
  EXPECT_TRUE(oRun.arOut.isEmpty());
  EXPECT_EQ(
      oRun.ErrLines(),
      QStringList({"pixeltrace-cli: " + PluginFile("no-entry") +
                   ": kein PixelTrace-Plug-in (der Einsprungpunkt pixeltrace_plugin fehlt)"}));
}

TEST(PluginRunner, ARunThatThrowsFailsWithItsTextAndTheNextInputRuns) {
  const TCliOutcome oRun = RunCli({"--plugin", PluginFile("bad-runs"), "--algorithm",
                                   "run-throws-int", "ring.txt", "shapes.txt"},
                                  CliDataDir());
  EXPECT_EQ(oRun.iExitCode, 1);
  const std::vector<QJsonObject> arLines = JsonLines(oRun.arOut);
  ASSERT_EQ(arLines.size(), 2u);
  for (const QJsonObject& oLine : arLines) {
    EXPECT_FALSE(oLine["ok"].toBool());
    EXPECT_EQ(oLine["message"].toString(),
              QStringLiteral("Der Algorithmus brach mit einer unbekannten Ausnahme ab."));
  }
}

// A run that never ends is stopped at the limit of its changes or of its time, as a failed run
// with a text naming the limit; the next input runs all the same.
TEST(PluginRunner, RunsThatNeverEndAreStoppedAtTheirLimits) {
  const struct {
    const char* sKey;
    QStringList arLimit;
    QString sMessage;
  } arCases[] = {
      {"loops-writing",
       {"--max-steps", "1000"},
       "Der Lauf wurde nach 1000 Farbänderungen abgebrochen (--max-steps)."},
      {"loops-writing",
       {},
       "Der Lauf wurde nach 1000000 Farbänderungen abgebrochen (--max-steps)."},
      {"loops-reading",
       {"--timeout", "0.2"},
       "Der Lauf wurde nach 0.2 Sekunden abgebrochen (--timeout)."},
  };
  for (const auto& rCase : arCases) {
    SCOPED_TRACE(rCase.sKey);
    const TCliOutcome oRun = RunCli(QStringList{"--plugin", PluginFile("bad-runs"), "--algorithm",
                                                rCase.sKey, "ring.txt", "shapes.txt"} +
                                        rCase.arLimit,
                                    CliDataDir());
    EXPECT_EQ(oRun.iExitCode, 1);
    const std::vector<QJsonObject> arLines = JsonLines(oRun.arOut);
    ASSERT_EQ(arLines.size(), 2u);
    for (const QJsonObject& oLine : arLines) {
      EXPECT_FALSE(oLine["ok"].toBool());
      EXPECT_EQ(oLine["message"].toString(), rCase.sMessage);
    }
  }
}

// Python plug-ins: --script FILE brings the script's algorithm in like --plugin a library's.
TEST(PluginRunner, AScriptsAlgorithmRunsUnderItsKeyLikeItsCppTwin) {
  const QString sScript = QStringLiteral(PT_EXAMPLE_SCRIPT_DIR "/row_scanner.py");
  const TCliOutcome oRun = RunCli({"--script", sScript, "--plugin", PluginFile("row-scanner"),
                                   "--algorithm", "row-scanner-py", "ring.txt"},
                                  CliDataDir());
  EXPECT_EQ(oRun.iExitCode, 0) << oRun.arErr.toStdString();
  const TCliOutcome oCpp =
      RunCli({"--plugin", PluginFile("row-scanner"), "--algorithm", "row-scanner", "ring.txt"},
             CliDataDir());
  const std::vector<QJsonObject> arPython = JsonLines(oRun.arOut);
  const std::vector<QJsonObject> arCpp = JsonLines(oCpp.arOut);
  ASSERT_EQ(arPython.size(), 1u);
  ASSERT_EQ(arCpp.size(), 1u);
  for (const char* sKey : {"ok", "polylines", "cells", "figures", "steps"}) {
    EXPECT_EQ(arPython[0][sKey], arCpp[0][sKey]) << sKey;
  }

  const TCliOutcome oHelp = RunCli({QStringLiteral("--script=") + sScript, "--help"});
  EXPECT_TRUE(oHelp.arOut.contains("row-scanner-py  Zeilenscanner (Python) (Eigene Algorithmen)"))
      << oHelp.arOut.toStdString();
  EXPECT_TRUE(oHelp.arOut.contains("--script DATEI"));
}

// A script that cannot be read ends the program with one line naming its line; a run's error is
// a failed run with one line on standard error too, the other inputs going on.
TEST(PluginRunner, AScriptsErrorsAreOneLineOnStandardErrorAndInTheJson) {
  const QString sBroken = QStringLiteral(PT_TEST_SCRIPT_DIR "/syntax_error.py");
  const TCliOutcome oLoad =
      RunCli({"--script", sBroken, "--algorithm", "line1", "ring.txt"}, CliDataDir());
  EXPECT_EQ(oLoad.iExitCode, 2);
  ASSERT_EQ(oLoad.ErrLines().size(), 1);
  EXPECT_TRUE(oLoad.ErrLines()[0].startsWith("pixeltrace-cli: " + sBroken +
                                             ": Python-Fehler in Zeile 5: SyntaxError: "))
      << oLoad.arErr.toStdString();

  const QString sFaults = QStringLiteral(PT_TEST_SCRIPT_DIR "/faults.py");
  const TCliOutcome oRun = RunCli(
      {"--script", sFaults, "--algorithm", "faults", "--fault", "1", "ring.txt", "shapes.txt"},
      CliDataDir());
  EXPECT_EQ(oRun.iExitCode, 1);
  const QString sMessage =
      sFaults + ": Python-Fehler in Zeile 16: ZeroDivisionError: division by zero";
  const std::vector<QJsonObject> arLines = JsonLines(oRun.arOut);
  ASSERT_EQ(arLines.size(), 2u);
  const QStringList arErr = oRun.ErrLines();
  ASSERT_EQ(arErr.size(), 2) << oRun.arErr.toStdString();
  for (int i = 0; i < 2; ++i) {
    EXPECT_FALSE(arLines[i]["ok"].toBool());
    EXPECT_TRUE(arLines[i]["message"].toString().startsWith(sMessage + "\n"));
    EXPECT_TRUE(arErr[i].startsWith(QStringLiteral("pixeltrace-cli: %1: %2 | ")
                                        .arg(i == 0 ? "ring.txt" : "shapes.txt", sMessage)))
        << arErr[i].toStdString();
  }
}

// A plug-in's options stand in its own line's "options" alone: with a script of one option loaded,
// the program's own algorithms write the same lines, byte for byte, and the CSV the same columns
// but for the script's figure, which comes last.
TEST(PluginRunner, APluginsOptionsLeaveTheOtherAlgorithmsLinesAndColumnsAlone) {
  QTemporaryDir oDir;
  // Every algorithm on the ring; arLoad brings plug-ins in. The JSON's lines and the CSV's heading.
  const auto Run = [&](const QStringList& arLoad, const QString& sName) {
    const QString sJson = oDir.filePath(sName + ".jsonl");
    const QString sCsv = oDir.filePath(sName + ".csv");
    const TCliOutcome oRun =
        RunCli(arLoad + QStringList{"--algorithm", "all", "--start", "10,10", "--json", sJson,
                                    "--metrics", sCsv, "ring.txt"},
               CliDataDir());
    EXPECT_EQ(oRun.iExitCode, 0) << oRun.arErr.toStdString();
    return std::make_pair(FileLines(sJson), FileLines(sCsv).front());
  };
  const auto [arPlain, arPlainHeading] = Run({}, "plain");
  auto [arLoaded, arLoadedHeading] =
      Run({"--script", QStringLiteral(PT_TEST_SCRIPT_DIR "/faults.py")}, "loaded");
  EXPECT_EQ(arLoadedHeading, arPlainHeading + ",sets");
  ASSERT_EQ(arLoaded.size(), arPlain.size() + 1);
  const std::string sScriptLine = arLoaded[arLoaded.size() - 2];  // the last run's
  arLoaded.erase(arLoaded.end() - 2);
  EXPECT_EQ(arLoaded, arPlain);
  const std::vector<QJsonObject> arScript = JsonLines(QByteArray::fromStdString(sScriptLine));
  ASSERT_EQ(arScript.size(), 1u);
  EXPECT_EQ(arScript[0]["algorithm"].toString(), QStringLiteral("faults"));
  EXPECT_EQ(arScript[0]["options"].toObject(), (QJsonObject{{"fault", 0}}));
}

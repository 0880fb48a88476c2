// SPDX-License-Identifier: MIT
// Plug-ins in the runner: --plugin FILE brings an algorithm with its key into the options, the
// help and the JSON; a file that is no plug-in ends the program with one German line; a run that
// throws is a failed run with its text, and the other inputs go on.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

#include "uCliProcess.h"

namespace {

QString PluginFile(const char* sName) {
  return QStringLiteral(PT_TEST_PLUGIN_DIR "/%1.so").arg(QLatin1String(sName));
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

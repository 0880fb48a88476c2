// SPDX-License-Identifier: MIT
// The runner on benchmark grid maps: scenario lists played and scored line by line and in the
// CSV, maps found in folders, a goal asked for, and the refusals.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

#include "uCliProcess.h"

namespace {

// A 5 x 3 map with a wall in its middle row and a cell walled off in its corner:
//   .....
//   .@@@@
//   ...@.
// No diagonal passes the wall's end (map cell 1, 1) without cutting its corner; the bottom right
// cell is walled off.
const char* const WalledMap = "type octile\nheight 3\nwidth 5\nmap\n.....\n.@@@@\n...@.\n";

class CliScenario : public ::testing::Test {
 protected:
  void Write(const QString& sName, const QByteArray& arData) {
    QFile oFile(m_oDir.filePath(sName));
    ASSERT_TRUE(oFile.open(QIODevice::WriteOnly));
    oFile.write(arData);
  }
  QString Path(const QString& sName) const { return m_oDir.filePath(sName); }

  QTemporaryDir m_oDir;
};

}  // namespace

// Without a map named the list's map beside it is run: one line per scenario in the list's order,
// with success, octile length and suboptimality against the list's length (the third's is given
// too short on purpose), and the same figures in the CSV, empty where nothing was found.
TEST_F(CliScenario, EachScenarioIsOneScoredLineAndCsvRow) {
  Write("walled.map", WalledMap);
  Write("walled.map.scen",
        "version 1\n"
        "0\twalled.map\t5\t3\t0\t0\t2\t2\t4\n"
        "0\twalled.map\t5\t3\t0\t2\t0\t2\t0\n"
        "1\twalled.map\t5\t3\t4\t0\t0\t2\t4\n"
        "1\twalled.map\t5\t3\t0\t0\t4\t2\t0\n");
  const TCliOutcome oRun = RunCli({"--algorithm", "astar", "--scen", Path("walled.map.scen"),
                                   "--cells", "none", "--metrics", Path("runs.csv")});
  ASSERT_EQ(oRun.iExitCode, 0) << oRun.arErr.toStdString();
  const std::vector<QJsonObject> arLines = JsonLines(oRun.arOut);
  ASSERT_EQ(arLines.size(), 4u);
  const struct {
    QJsonArray oStart;
    bool lSuccess;
    double dLength;
    double dSuboptimality;
  } arExpected[] = {
      {{1, 1}, true, 4.0, 0.0},
      {{1, 3}, true, 0.0, 0.0},
      {{5, 1}, true, 6.0, 0.5},
      {{1, 1}, false, 0.0, 0.0},
  };
  for (std::size_t i = 0; i < arLines.size(); ++i) {
    SCOPED_TRACE(i);
    const QJsonObject oScenario = arLines[i]["scenario"].toObject();
    EXPECT_EQ(arLines[i]["start"].toArray(), arExpected[i].oStart);
    EXPECT_EQ(oScenario["map"].toString(), "walled.map");
    EXPECT_EQ(oScenario["success"].toBool(), arExpected[i].lSuccess);
    if (arExpected[i].lSuccess) {
      EXPECT_NEAR(oScenario["length"].toDouble(), arExpected[i].dLength, 1e-8);
      EXPECT_NEAR(oScenario["suboptimality"].toDouble(), arExpected[i].dSuboptimality, 1e-8);
      const QJsonArray oPath = arLines[i]["robot"].toObject()["path"].toArray();
      EXPECT_EQ(oPath.last().toArray(), oScenario["goal"].toArray());
    } else {
      EXPECT_TRUE(oScenario["length"].isNull());
      EXPECT_TRUE(oScenario["suboptimality"].isNull());
    }
  }
  QFile oCsv(Path("runs.csv"));
  ASSERT_TRUE(oCsv.open(QIODevice::ReadOnly));
  const QList<QByteArray> arRows = oCsv.readAll().trimmed().split('\n');
  ASSERT_EQ(arRows.size(), 5);
  const QList<QByteArray> arHead = arRows[0].split(',');
  const int iSuccess = static_cast<int>(arHead.indexOf("scenarioSuccess"));
  const int iLength = static_cast<int>(arHead.indexOf("scenarioLength"));
  const int iSub = static_cast<int>(arHead.indexOf("suboptimality"));
  ASSERT_GE(iSuccess, 0);
  ASSERT_GE(iLength, 0);
  ASSERT_GE(iSub, 0);
  EXPECT_EQ(arRows[1].split(',')[iSuccess], "1");
  EXPECT_EQ(arRows[1].split(',')[iLength], "4.000");
  EXPECT_EQ(arRows[3].split(',')[iSub], "0.500000");
  EXPECT_EQ(arRows[4].split(',')[iSuccess], "0");
  EXPECT_EQ(arRows[4].split(',')[iLength], "");
}

// A map is an input in a folder too; --goal asks for the path to one cell; a plain run has no
// scenario and empty scenario columns.
TEST_F(CliScenario, MapsInFoldersAndAGoal) {
  ASSERT_TRUE(QDir(m_oDir.path()).mkdir("maps"));
  Write("maps/walled.map", WalledMap);
  Write("maps/notes.md", "not a map");
  const TCliOutcome oRun = RunCli(
      {"--algorithm", "astar", "--start", "1,1", "--goal", "3,3", "--cells", "none", Path("maps")});
  ASSERT_EQ(oRun.iExitCode, 0) << oRun.arErr.toStdString();
  const std::vector<QJsonObject> arLines = JsonLines(oRun.arOut);
  ASSERT_EQ(arLines.size(), 1u);
  EXPECT_FALSE(arLines[0].contains("scenario"));
  EXPECT_EQ(arLines[0]["pixelCount"].toInt(), 10);
  const QJsonArray oPath = arLines[0]["robot"].toObject()["path"].toArray();
  EXPECT_EQ(oPath.size(), 5);  // down the left column, then along the bottom row
  EXPECT_EQ(oPath.last().toArray(), (QJsonArray{3, 3}));
}

// A map that is too large or damaged is an input that gives no run; options that do not fit a
// scenario list are refused before any run.
TEST_F(CliScenario, RefusesBadMapsAndOptionsThatDoNotFit) {
  Write("huge.map", "type octile\nheight 9000\nwidth 9000\nmap\n");
  Write("short.map", "type octile\nheight 2\nwidth 3\nmap\n...\n..\n");
  const TCliOutcome oMaps =
      RunCli({"--algorithm", "astar", "--start", "1,1", Path("huge.map"), Path("short.map")});
  EXPECT_EQ(oMaps.iExitCode, 2);
  const std::vector<QJsonObject> arFailed = JsonLines(oMaps.arOut);
  ASSERT_EQ(arFailed.size(), 2u);
  EXPECT_TRUE(arFailed[0]["error"].toString().contains("height 9000 liegt nicht in 1..8192"));
  EXPECT_TRUE(arFailed[1]["error"].toString().contains("Zeile 6: 2 statt 3 Zeichen"));

  Write("a.scen", "version 1\n0 a.map 3 2 0 0 1 1 1.41421356\n");
  Write("bad.scen", "version 1\n0 a.map 3 2 0 0 1\n");
  const struct {
    QStringList arArgs;
    const char* sError;
  } arCases[] = {
      {{"--algorithm", "line1", "--scen", Path("a.scen")}, "--scen gilt nur für einen Planer"},
      {{"--algorithm", "dfs", "--start", "1,1", "--goal", "2,2", Path("short.map")},
       "--goal gilt nur für einen Planer"},
      {{"--algorithm", "astar", "--start", "1,1", "--scen", Path("a.scen")},
       "--scen gibt Start und Ziel vor"},
      {{"--algorithm", "astar", "--scen", Path("bad.scen")}, "Zeile 2: 9 Felder erwartet"},
      {{"--algorithm", "astar", "--scen", Path("missing.scen")}, "kann nicht gelesen werden"},
  };
  for (const auto& rCase : arCases) {
    SCOPED_TRACE(rCase.arArgs.join(' ').toStdString());
    const TCliOutcome oRun = RunCli(rCase.arArgs);
    EXPECT_EQ(oRun.iExitCode, 2);
    EXPECT_TRUE(oRun.arErr.contains(rCase.sError)) << oRun.arErr.toStdString();
  }
}

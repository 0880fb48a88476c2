// SPDX-License-Identifier: MIT
// The runner comparing algorithms: every algorithm at once, a sweep of an option, the metrics
// as CSV with the scores against a truth beside the pattern, and the summary over a corpus.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "uAlgorithmRegistry.h"
#include "uAsciiPattern.h"
#include "uCliProcess.h"
#include "uTextBoard.h"

namespace {

// A line along row 2 from column 3 to 14.
const std::vector<std::string> Line = {"", "..############"};

QByteArray ReadAll(const QString& sFile) {
  QFile oFile(sFile);
  return oFile.open(QIODevice::ReadOnly) ? oFile.readAll() : QByteArray();
}

// The CSV's lines split into fields (none of the tests' fields holds a comma or a quote).
std::vector<QStringList> CsvRows(const QByteArray& arCsv) {
  std::vector<QStringList> arRows;
  for (const QString& sLine : QString::fromUtf8(arCsv).split('\n', Qt::SkipEmptyParts)) {
    arRows.push_back(sLine.split(','));
  }
  return arRows;
}

QStringList KeysOf(const std::vector<QJsonObject>& arRuns) {
  QStringList arKeys;
  for (const QJsonObject& oRun : arRuns) {
    arKeys << oRun["algorithm"].toString();
  }
  return arKeys;
}

QStringList AllKeys(bool lRobots) {
  QStringList arKeys;
  for (const TAlgorithmInfo& rAlgorithm : Algorithms().All()) {
    if (lRobots || !rAlgorithm.lNeedsStartCell) {
      arKeys << QString::fromStdString(rAlgorithm.sKey);
    }
  }
  return arKeys;
}

// An algorithm's options at their defaults as the CSV names them: "max-line-width=10".
QString DefaultParameters(const QString& sAlgorithm) {
  const TAlgorithmInfo* pAlgorithm = Algorithms().FindByKey(sAlgorithm.toStdString());
  if (pAlgorithm == nullptr) {
    return QStringLiteral("(no such algorithm)");
  }
  QStringList arPairs;
  for (const TOptionSpec& rOption : pAlgorithm->arOptions) {
    arPairs << QString::fromStdString(rOption.sKey + "=" + rOption.ValueText(rOption.iDefault));
  }
  return arPairs.join(", ");
}

}  // namespace

class CliCompare : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m_oDir.isValid()); }

  QString Path(const QString& sName) const { return m_oDir.filePath(sName); }

  // A text board of the rows in the test folder, with a truth beside it when sTruth is given.
  QString Board(const QString& sName, const std::vector<std::string>& arRows,
                const QByteArray& arTruth = QByteArray()) const {
    QFile oFile(Path(sName + ".txt"));
    EXPECT_TRUE(oFile.open(QIODevice::WriteOnly));
    oFile.write(QByteArray::fromStdString(WriteTextBoard(PatternFromAscii(arRows))));
    if (!arTruth.isEmpty()) {
      QFile oTruth(Path(sName + ".truth.json"));
      EXPECT_TRUE(oTruth.open(QIODevice::WriteOnly));
      oTruth.write(arTruth);
    }
    return oFile.fileName();
  }

  QTemporaryDir m_oDir;
};

// "all" runs every registered algorithm with its defaults, in the registry's order; the robots
// only with a start cell. A start on an empty cell runs the robots from there as the window does,
// and the others go on.
TEST_F(CliCompare, AllRunsEveryAlgorithmAndTheRobotsFromTheStartGiven) {
  const QString sBoard = Board("linie", Line);
  const TCliOutcome oNoStart = RunCli({"--algorithm", "all", sBoard});
  ASSERT_EQ(0, oNoStart.iExitCode) << oNoStart.arErr.toStdString();
  EXPECT_EQ(AllKeys(false), KeysOf(JsonLines(oNoStart.arOut)));

  const TCliOutcome oStart = RunCli({"--algorithm", "all", "--start", "3,2", sBoard});
  ASSERT_EQ(0, oStart.iExitCode) << oStart.arErr.toStdString();
  const std::vector<QJsonObject> arRuns = JsonLines(oStart.arOut);
  EXPECT_EQ(AllKeys(true), KeysOf(arRuns));
  for (const QJsonObject& oRun : arRuns) {
    EXPECT_TRUE(oRun["ok"].toBool()) << oRun["algorithm"].toString().toStdString();
  }

  const TCliOutcome oEmpty = RunCli({"--algorithm", "all", "--start", "1,1", sBoard});
  EXPECT_EQ(0, oEmpty.iExitCode) << oEmpty.arErr.toStdString();
  EXPECT_EQ(AllKeys(true), KeysOf(JsonLines(oEmpty.arOut)));
}

// A sweep runs each value from FROM to TO in steps; with "all" only for the algorithms that have
// the option.
TEST_F(CliCompare, SweepRunsEachValueOfTheOption) {
  const QString sBoard = Board("linie", Line);
  const TCliOutcome oOutcome =
      RunCli({"--algorithm", "line2", "--sweep", "max-line-width=1..10:3", sBoard});
  ASSERT_EQ(0, oOutcome.iExitCode) << oOutcome.arErr.toStdString();
  QList<int> arWidths;
  for (const QJsonObject& oRun : JsonLines(oOutcome.arOut)) {
    arWidths << oRun["options"]["maxLineWidth"].toInt();
  }
  EXPECT_EQ((QList<int>{1, 4, 7, 10}), arWidths);

  const TCliOutcome oAll = RunCli({"--algorithm", "all", "--sweep", "max-line-width=2..3", sBoard});
  ASSERT_EQ(0, oAll.iExitCode) << oAll.arErr.toStdString();
  QStringList arExpected = AllKeys(false);
  arExpected.insert(arExpected.indexOf("line2") + 1, "line2");
  EXPECT_EQ(arExpected, KeysOf(JsonLines(oAll.arOut)));
}

// One CSV row per run; the scores only for the pattern with a truth beside it, the robot's
// figures only for the robot. The line tracer finds the whole line: recall and precision 1.
TEST_F(CliCompare, MetricsGiveOneRowPerRunWithScoresWhereATruthLies) {
  const QString sScored = Board("a", Line, "{\"polylines\": [[[3, 2], [14, 2]]]}");
  const QString sPlain = Board("b", Line);
  const QString sCsv = Path("m.csv");
  const TCliOutcome oOutcome = RunCli({"--algorithm", "all", "--start", "3,2", "--metrics", sCsv,
                                       "--json", Path("runs.jsonl"), sScored, sPlain});
  ASSERT_EQ(0, oOutcome.iExitCode) << oOutcome.arErr.toStdString();
  const std::vector<QStringList> arRows = CsvRows(ReadAll(sCsv));
  ASSERT_EQ(1 + 2 * AllKeys(true).size(), arRows.size());
  const QStringList& rHeader = arRows[0];
  const auto Field = [&](const QStringList& rRow, const char* sKey) {
    return rRow.value(rHeader.indexOf(sKey));
  };
  // The run's own options in one column: no algorithm's options add columns to the others' rows.
  EXPECT_EQ(
      (QStringList{"pattern", "algorithm", "startX", "startY", "parameters", "ok", "message"}),
      rHeader.mid(0, 7));
  for (const char* sKey : {"algorithm",
                           "startX",
                           "parameters",
                           "ok",
                           "polylines",
                           "points",
                           "totalLength",
                           "meanLength",
                           "singlePointPolylines",
                           "darkCoveredPercent",
                           "darkLeftOver",
                           "steps",
                           "runMs",
                           "moves",
                           "cellsEntered",
                           "mostVisits",
                           "recall",
                           "precision",
                           "hausdorff",
                           "fragments"}) {
    EXPECT_GE(rHeader.indexOf(sKey), 0) << sKey;
  }
  for (std::size_t i = 1; i < arRows.size(); ++i) {
    const QStringList& rRow = arRows[i];
    ASSERT_EQ(rHeader.size(), rRow.size());
    const bool lScored = Field(rRow, "pattern") == sScored;
    const bool lRobot = !Field(rRow, "startX").isEmpty();
    SCOPED_TRACE(Field(rRow, "algorithm").toStdString());
    EXPECT_EQ("true", Field(rRow, "ok"));
    EXPECT_EQ(lScored, !Field(rRow, "recall").isEmpty());
    EXPECT_EQ(lRobot, !Field(rRow, "moves").isEmpty());
    EXPECT_EQ(!lRobot, !Field(rRow, "polylines").isEmpty());
    EXPECT_EQ(DefaultParameters(Field(rRow, "algorithm")), Field(rRow, "parameters"));
  }
  EXPECT_EQ("1.000", Field(arRows[1], "recall"));
  EXPECT_EQ("1.000", Field(arRows[1], "precision"));
  EXPECT_EQ("0", Field(arRows[1], "darkLeftOver"));
  EXPECT_EQ(AllKeys(true).size() * 2, JsonLines(ReadAll(Path("runs.jsonl"))).size());
}

// A sidecar that cannot be read is reported by name and the runs go on without scores.
TEST_F(CliCompare, ABrokenTruthIsReportedAndTheRunsGoOn) {
  const QString sBoard = Board("kaputt", Line, "{\"polylines\": [[[3, 2], [99, 2]]]}");
  const TCliOutcome oOutcome = RunCli({"--algorithm", "line1", "--metrics", "-", sBoard});
  EXPECT_EQ(2, oOutcome.iExitCode);
  EXPECT_EQ(QStringList{"pixeltrace-cli: " + Path("kaputt.truth.json") +
                        ": Polylinie 1, Punkt 2 liegt außerhalb des Rasters (x -0,5 bis 40,5, "
                        "y -0,5 bis 30,5)"},
            oOutcome.ErrLines());
  const std::vector<QStringList> arRows = CsvRows(oOutcome.arOut);
  ASSERT_EQ(2u, arRows.size());
  EXPECT_EQ("", arRows[1].value(arRows[0].indexOf("recall")));
}

// The summary takes standard output as a Markdown table; the JSON then goes only to --json.
TEST_F(CliCompare, SummaryIsAMarkdownTableAndTheJsonGoesToItsFile) {
  const QString sBoard = Board("linie", Line, "{\"polylines\": [[[3, 2], [14, 2]]]}");
  const TCliOutcome oOutcome = RunCli({"--algorithm", "line2", "--sweep", "max-line-width=1..2",
                                       "--summary", sBoard, sBoard, "--json", Path("runs.jsonl")});
  ASSERT_EQ(0, oOutcome.iExitCode) << oOutcome.arErr.toStdString();
  const QStringList arLines = QString::fromUtf8(oOutcome.arOut).split('\n');
  ASSERT_GE(arLines.size(), 4);
  EXPECT_TRUE(arLines[0].startsWith("| Algorithmus | Parameter | Läufe | fehlgeschlagen |"));
  EXPECT_TRUE(arLines[2].startsWith("| line2 | max-line-width=1 | 2 | 0 |"))
      << arLines[2].toStdString();
  EXPECT_TRUE(arLines[3].startsWith("| line2 | max-line-width=2 | 2 | 0 |"));
  EXPECT_EQ(4u, JsonLines(ReadAll(Path("runs.jsonl"))).size());

  const TCliOutcome oNoJson = RunCli({"--algorithm", "line1", "--summary", sBoard});
  EXPECT_FALSE(oNoJson.arOut.contains("{\"pattern\""));
}

TEST_F(CliCompare, BadComparisonOptionsExitWithTwoAndOneGermanLine) {
  const QString sBoard = Board("linie", Line);
  const std::vector<std::pair<QStringList, QString>> arCases = {
      {{"--algorithm", "line1", "--sweep", "max-line-width=1..3"},
       "--sweep: line1 hat keine Option max-line-width"},
      {{"--algorithm", "line2", "--sweep", "max-line-width=0..3"},
       "--sweep: max-line-width geht bei line2 nur von 1 bis 20"},
      {{"--algorithm", "line2", "--sweep", "max-line-width=5..3"}, "VON ist größer als BIS"},
      {{"--algorithm", "line2", "--sweep", "max-line-width=1..5:0"},
       "SCHRITT muss eine ganze Zahl ab 1 sein"},
      {{"--algorithm", "line2", "--sweep", "max-line-width"}, "hat nicht die Form OPTION=VON..BIS"},
      {{"--algorithm", "all", "--sweep", "holes=0..1"}, "holes ist keine ganzzahlige Option"},
      {{"--algorithm", "all", "--sweep", "nix=1..2"}, "kein Algorithmus hat die Option nix"},
      {{"--algorithm", "line2", "--max-line-width", "3", "--sweep", "max-line-width=1..2"},
       "schließen sich aus"},
      {{"--algorithm", "line1", "--summary", "--board", "-"},
       "nur eine Ausgabe kann die Standardausgabe (-) sein"},
      {{"--algorithm", "line1", "--summary", "--metrics", "-"},
       "nur eine Ausgabe kann die Standardausgabe (-) sein"},
      {{"--algorithm", "line1", "--metrics", sBoard}, "--metrics nennt eine Eingabe"},
  };
  for (const auto& [arArgs, sReason] : arCases) {
    SCOPED_TRACE(arArgs.join(' ').toStdString());
    const TCliOutcome oOutcome = RunCli(arArgs + QStringList{sBoard});
    EXPECT_EQ(2, oOutcome.iExitCode);
    ASSERT_EQ(1, oOutcome.ErrLines().size());
    EXPECT_TRUE(oOutcome.ErrLines()[0].contains(sReason)) << oOutcome.arErr.toStdString();
  }
}

// The tolerance says how near to the truth counts: a truth two rows off the line is missed at
// the default of 1 cell and found at 2; the distances do not change with it.
TEST_F(CliCompare, ToleranceWidensWhatCountsAsFound) {
  const QString sBoard = Board("versetzt", Line, "{\"polylines\": [[[3, 4], [14, 4]]]}");
  std::vector<QStringList> arRows[2];
  for (const int iTolerance : {1, 2}) {
    QStringList arArgs = {"--algorithm", "line1", "--metrics", "-", sBoard};
    if (iTolerance != 1) {
      arArgs << "--tolerance" << QString::number(iTolerance);
    }
    const TCliOutcome oOutcome = RunCli(arArgs);
    ASSERT_EQ(0, oOutcome.iExitCode) << oOutcome.arErr.toStdString();
    arRows[iTolerance - 1] = CsvRows(oOutcome.arOut);
    ASSERT_EQ(2u, arRows[iTolerance - 1].size());
  }
  const QStringList& rHeader = arRows[0][0];
  const auto Field = [&](int iTolerance, const char* sKey) {
    return arRows[iTolerance - 1][1].value(rHeader.indexOf(sKey));
  };
  for (const char* sKey : {"recall", "precision", "fMeasure", "endRecall", "endPrecision"}) {
    EXPECT_EQ("0.000", Field(1, sKey)) << sKey;
    EXPECT_EQ("1.000", Field(2, sKey)) << sKey;
  }
  EXPECT_EQ("2.00", Field(1, "hausdorff"));
  EXPECT_EQ("2.00", Field(2, "chamfer"));
  EXPECT_EQ("", Field(2, "junctionRecall"));

  const TCliOutcome oBad = RunCli({"--algorithm", "line1", "--tolerance", "0,5", sBoard});
  EXPECT_EQ(2, oBad.iExitCode);
  EXPECT_TRUE(oBad.arErr.contains("'0,5' ist keine Zahl von Zellen über 0 bis 50"))
      << oBad.arErr.toStdString();
}

// A figure with nothing to measure stays empty rather than 0: without dark cells no share is
// covered, without polylines there is no mean length, without a truth's length no recall. A run
// that failed (line trace 1 finds too few cells) shows no figure at all.
TEST_F(CliCompare, FiguresWithNothingToMeasureAreEmpty) {
  const QString sEmpty = Board("leer", {""}, "{\"polylines\": [[[3, 3]]]}");
  const TCliOutcome oOutcome = RunCli({"--algorithm", "zhang-suen", "--metrics", "-", sEmpty});
  ASSERT_EQ(0, oOutcome.iExitCode) << oOutcome.arErr.toStdString();
  const std::vector<QStringList> arRows = CsvRows(oOutcome.arOut);
  ASSERT_EQ(2u, arRows.size());
  const auto Field = [&](const char* sKey) { return arRows[1].value(arRows[0].indexOf(sKey)); };
  EXPECT_EQ("0", Field("polylines"));
  for (const char* sKey : {"meanLength", "darkCoveredPercent", "recall", "precision", "fMeasure",
                           "hausdorff", "chamfer"}) {
    EXPECT_EQ("", Field(sKey)) << sKey;
  }
  EXPECT_EQ("0.00", Field("fragments"));  // no result polyline for the one of the truth

  const TCliOutcome oFailed = RunCli({"--algorithm", "line1", "--metrics", "-", sEmpty});
  EXPECT_EQ(1, oFailed.iExitCode);
  const std::vector<QStringList> arFailed = CsvRows(oFailed.arOut);
  ASSERT_EQ(2u, arFailed.size());
  EXPECT_EQ("false", arFailed[1].value(arFailed[0].indexOf("ok")));
  for (int i = arFailed[0].indexOf("polylines"); i < arFailed[0].size(); ++i) {
    EXPECT_EQ("", arFailed[1].value(i)) << arFailed[0][i].toStdString();
  }
}

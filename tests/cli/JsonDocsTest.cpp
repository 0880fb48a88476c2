// SPDX-License-Identifier: MIT
// What the runner's documentation promises about its JSON: the README's jq examples print what
// the README shows, and every line of every algorithm is valid against the installed schema.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "uAlgorithmRegistry.h"
#include "uCliProcess.h"

namespace {

// One command of the README's examples and what it prints.
struct TExample {
  QString sCommand;
  QString sExpected;
};

// The examples between the README's jq-examples markers: an indented "$ " line is a command,
// "> " lines continue it, the other lines up to the next command are its output.
std::vector<TExample> ReadmeExamples() {
  QFile oReadme(QStringLiteral(PT_README));
  EXPECT_TRUE(oReadme.open(QIODevice::ReadOnly));
  const QString sText = QString::fromUtf8(oReadme.readAll());
  const qsizetype iStart = sText.indexOf("<!-- jq-examples -->\n");
  const qsizetype iEnd = sText.indexOf("<!-- /jq-examples -->");
  EXPECT_GT(iStart, 0);
  EXPECT_GT(iEnd, iStart);
  std::vector<TExample> arExamples;
  const QString sBlock = sText.mid(iStart, iEnd - iStart);
  for (QString sLine : sBlock.split('\n').mid(1)) {
    if (!sLine.startsWith("    ")) {
      continue;
    }
    sLine = sLine.mid(4);
    if (sLine.startsWith("$ ")) {
      arExamples.push_back({sLine.mid(2), QString()});
    } else if (sLine.startsWith("> ") && !arExamples.empty()) {
      arExamples.back().sCommand += "\n" + sLine.mid(2);
    } else if (!arExamples.empty()) {
      arExamples.back().sExpected += sLine + "\n";
    }
  }
  return arExamples;
}

// Runs sCommand with bash in sFolder, the runner on the path; its output and error together.
QString RunShell(const QString& sCommand, const QString& sFolder) {
  QProcess oShell;
  QProcessEnvironment oEnv = QProcessEnvironment::systemEnvironment();
  oEnv.insert("PATH", QFileInfo(QStringLiteral(PT_CLI_PATH)).path() + ":" + oEnv.value("PATH"));
  oShell.setProcessEnvironment(oEnv);
  oShell.setWorkingDirectory(sFolder);
  oShell.setProcessChannelMode(QProcess::MergedChannels);
  oShell.start("bash", {"-c", sCommand});
  EXPECT_TRUE(oShell.waitForFinished(60000));
  return QString::fromUtf8(oShell.readAll());
}

// The installed schema, parsed.
QJsonObject ReadSchema() {
  QFile oSchema(QStringLiteral(PT_SCHEMA));
  EXPECT_TRUE(oSchema.open(QIODevice::ReadOnly));
  return QJsonDocument::fromJson(oSchema.readAll()).object();
}

// The member at the end of a path of names, undefined where one is missing.
QJsonValue Member(QJsonValue oValue, std::initializer_list<const char*> arPath) {
  for (const char* sName : arPath) {
    oValue = oValue.toObject().value(QLatin1String(sName));
  }
  return oValue;
}

QJsonValue Ref(const char* sDefinition) {
  return QJsonObject{{"$ref", QStringLiteral("#/$defs/") + sDefinition}};
}

QJsonArray Names(const std::vector<std::string>& arNames) {
  QJsonArray arList;
  for (const std::string& sName : arNames) {
    arList.append(QString::fromStdString(sName));
  }
  return arList;
}

// What the schema must say of one option: its range, or its choices' keys.
void ExpectOptionRule(const TOptionSpec& oOption, const QJsonObject& oRule) {
  SCOPED_TRACE(oOption.sKey);
  if (oOption.enKind == TOptionSpec::TKind::Integer) {
    EXPECT_EQ(oRule["type"], QJsonValue("integer"));
    EXPECT_EQ(oRule["minimum"], QJsonValue(oOption.iMin));
    EXPECT_EQ(oRule["maximum"], QJsonValue(oOption.iMax));
    return;
  }
  std::vector<std::string> arKeys;
  for (const TOptionChoice& rChoice : oOption.arChoices) {
    arKeys.push_back(rChoice.sKey);
  }
  EXPECT_EQ(oRule["enum"], Names(arKeys));
}

// What the schema must say of one built-in algorithm's line: its start, exactly its options and
// exactly its figures, each figure a count or a cell as it is.
void ExpectAlgorithmRule(const TAlgorithmInfo& oAlgorithm, const QJsonObject& oProperties) {
  const QJsonValue oNull = QJsonObject{{"type", "null"}};
  EXPECT_EQ(oProperties["start"], oAlgorithm.lNeedsStartCell ? Ref("cell") : oNull);
  const QJsonObject oOptions = oProperties["options"].toObject();
  std::vector<std::string> arOptionKeys;
  for (const TOptionSpec& rOption : oAlgorithm.arOptions) {
    arOptionKeys.push_back(rOption.JsonKey());
    ExpectOptionRule(
        rOption,
        oOptions["properties"].toObject()[QString::fromStdString(rOption.JsonKey())].toObject());
  }
  EXPECT_EQ(oOptions["required"].toArray(), Names(arOptionKeys));
  EXPECT_EQ(oOptions["properties"].toObject().size(), static_cast<int>(arOptionKeys.size()));
  EXPECT_EQ(oOptions["additionalProperties"], QJsonValue(false));

  const QJsonObject oFigures = oProperties["figures"].toObject();
  std::vector<std::string> arFigureKeys;
  for (const TFigureSpec& rFigure : oAlgorithm.arFigures) {
    arFigureKeys.push_back(rFigure.sKey);
    EXPECT_EQ(oFigures["properties"].toObject()[QString::fromStdString(rFigure.sKey)],
              Ref(rFigure.enKind == TFigureSpec::TKind::Cell ? "cell" : "count"))
        << rFigure.sKey;
  }
  EXPECT_EQ(oFigures["required"].toArray(), Names(arFigureKeys));
  EXPECT_EQ(oFigures["properties"].toObject().size(), static_cast<int>(arFigureKeys.size()));
  EXPECT_EQ(oFigures["additionalProperties"], QJsonValue(false));
}

}  // namespace

// Each jq example of the README, run as it stands on the examples it names, prints what the
// README shows below it (jq, Debian's package, is needed).
TEST(JsonDocs, ReadmeJqExamplesPrintWhatTheReadmeShows) {
  QTemporaryDir oDir;
  for (const char* sName : {"kreuz.bin", "spirale.bin"}) {
    ASSERT_TRUE(QFile::copy(QStringLiteral(PT_EXAMPLES_DIR "/") + sName, oDir.filePath(sName)))
        << sName;
  }
  const std::vector<TExample> arExamples = ReadmeExamples();
  ASSERT_GE(arExamples.size(), 6u);
  int iJq = 0;
  for (const TExample& rExample : arExamples) {
    SCOPED_TRACE(rExample.sCommand.toStdString());
    iJq += rExample.sCommand.startsWith("jq ") ? 1 : 0;
    // As text, so that a difference shows as the lines that differ.
    EXPECT_EQ(RunShell(rExample.sCommand, oDir.path()).toStdString(),
              rExample.sExpected.toStdString());
  }
  EXPECT_GE(iJq, 4) << "a jq example for each common question";
}

// Every registered algorithm, with each of its choices and every start, on patterns that run,
// fail and cannot be read, with each kind of cells: every line of the JSON and of the journal is
// valid against the schema (validated by Debian's python3-jsonschema).
TEST(JsonDocs, EveryLineOfEveryAlgorithmIsValidAgainstTheSchema) {
  QTemporaryDir oDir;
  QStringList arJsonFiles;
  QStringList arJournalFiles;
  int iCase = 0;
  // Runs the runner with arArgs into a JSON file of its own, and with lSteps a journal folder.
  const auto Run = [&](QStringList arArgs, bool lSteps) {
    const QString sJson = oDir.filePath(QStringLiteral("runs%1.jsonl").arg(iCase));
    const QString sSteps = oDir.filePath(QStringLiteral("steps%1").arg(iCase++));
    arArgs << "--json" << sJson;
    if (lSteps) {
      arArgs << "--steps" << sSteps;
    }
    const TCliOutcome oOutcome = RunCli(arArgs << "missing.txt", CliDataDir());
    EXPECT_EQ(oOutcome.iExitCode, 2) << "missing.txt cannot be read";
    arJsonFiles << sJson;
    for (const QString& sFile : QDir(sSteps).entryList(QDir::Files)) {
      arJournalFiles << sSteps + "/" + sFile;
    }
  };
  for (const TAlgorithmInfo& rAlgorithm : Algorithms().All()) {
    for (const char* sCells : {"visible", "all", "none"}) {
      SCOPED_TRACE(rAlgorithm.sKey + " --cells " + sCells);
      const QStringList arBase = {"--algorithm", QString::fromStdString(rAlgorithm.sKey), "--cells",
                                  sCells};
      // Every choice and every start on small boards, of which some fail; then a busy pattern.
      QStringList arEvery = arBase;
      if (rAlgorithm.lNeedsStartCell) {
        arEvery << "--start"
                << "all";
      }
      for (const TOptionSpec& rOption : rAlgorithm.arOptions) {
        if (rOption.enKind == TOptionSpec::TKind::Choice) {
          arEvery << QString::fromStdString("--" + rOption.sKey) << "all";
        }
      }
      Run(arEvery << "shapes.txt"
                  << "ring.txt"
                  << "ten.txt"
                  << "dots.txt",
          sCells == std::string("visible"));
      QStringList arBusy = arBase;
      if (rAlgorithm.lNeedsStartCell) {
        arBusy << "--start"
               << "1,1";
      }
      Run(arBusy << "random60.txt", sCells == std::string("visible"));
    }
  }
  // Scenario runs, solved and not, have their score on their lines.
  {
    QFile oMap(oDir.filePath("walled.map"));
    ASSERT_TRUE(oMap.open(QIODevice::WriteOnly));
    oMap.write("type octile\nheight 2\nwidth 3\nmap\n.@.\n..@\n");
    QFile oScen(oDir.filePath("walled.scen"));
    ASSERT_TRUE(oScen.open(QIODevice::WriteOnly));
    oScen.write("version 1\n0 walled.map 3 2 0 0 1 1 1.41421356\n0 walled.map 3 2 0 0 2 0 0\n");
  }
  Run({"--algorithm", "astar", "--scen", oDir.filePath("walled.scen"), oDir.filePath("walled.map")},
      false);
  // A run whose board could not be written (a folder stands in its place) names the output.
  ASSERT_TRUE(QDir(oDir.path()).mkpath("boards/shapes.txt.line1.txt"));
  Run({"--algorithm", "line1", "--board", oDir.filePath("boards"), "shapes.txt"}, false);
  QFile oFailedOutput(arJsonFiles.back());
  ASSERT_TRUE(oFailedOutput.open(QIODevice::ReadOnly));
  EXPECT_TRUE(oFailedOutput.readAll().contains("\"outputErrors\": [{\"output\": \"board\""));
  ASSERT_FALSE(arJournalFiles.isEmpty());
  const auto Validate = [](const QString& sDefinition, const QStringList& arFiles) {
    QProcess oValidator;
    oValidator.setProcessChannelMode(QProcess::MergedChannels);
    oValidator.start(PT_PYTHON3, QStringList{PT_VALIDATOR, PT_SCHEMA, sDefinition} + arFiles);
    EXPECT_TRUE(oValidator.waitForFinished(300000));
    EXPECT_EQ(oValidator.exitCode(), 0) << oValidator.readAll().left(4000).toStdString();
  };
  Validate("runLine|inputFailure", arJsonFiles);
  Validate("journalLine", arJournalFiles);
}

// The schema catches what it is for: lines that break it are refused.
TEST(JsonDocs, TheSchemaRefusesLinesThatBreakIt) {
  QTemporaryDir oDir;
  const TCliOutcome oRun = RunCli({"--algorithm", "line2", "shapes.txt"}, CliDataDir());
  ASSERT_EQ(oRun.iExitCode, 0);
  const QByteArray arLine = oRun.arOut;
  const struct {
    const char* sWhat;
    QByteArray arFrom, arTo;
  } arBreaks[] = {
      {"ok not a boolean", "\"ok\": true", "\"ok\": 1"},
      {"cells with spaces", "FFFFFFFFFFFFFFFF", "FFFFFFFF FFFFFFFF"},
      {"a direction unknown", "\"DIR270\"", "\"DIR271\""},
      {"a key missing", "\"steps\": ", "\"stepz\": "},
      {"another algorithm's option", "\"maxLineWidth\": 10}",
       "\"maxLineWidth\": 10, \"order\": 0}"},
      {"an option out of its range", "\"maxLineWidth\": 10", "\"maxLineWidth\": 21"},
      {"an option as a column of its own", "\"options\": {", "\"holes\": null, \"options\": {"},
      {"a start cell for an algorithm without one", "\"start\": null", "\"start\": [1, 1]"},
      {"a figure renamed", "\"yellowCells\": ", "\"yellowCell\": "},
      {"an output error of no output", "\"figures\": {",
       "\"outputErrors\": [{\"output\": \"json\", \"file\": \"x\", \"message\": \"m\"}], "
       "\"figures\": {"},
      {"an output error without its file", "\"figures\": {",
       "\"outputErrors\": [{\"output\": \"svg\", \"message\": \"m\"}], \"figures\": {"},
      {"no output errors listed", "\"figures\": {", "\"outputErrors\": [], \"figures\": {"},
  };
  for (const auto& rBreak : arBreaks) {
    SCOPED_TRACE(rBreak.sWhat);
    QByteArray arBroken = arLine;
    arBroken.replace(rBreak.arFrom, rBreak.arTo);
    ASSERT_NE(arBroken, arLine);
    QFile oFile(oDir.filePath("broken.jsonl"));
    ASSERT_TRUE(oFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
    oFile.write(arBroken);
    oFile.close();
    QProcess oValidator;
    oValidator.start(PT_PYTHON3,
                     {PT_VALIDATOR, PT_SCHEMA, "runLine|inputFailure", oFile.fileName()});
    ASSERT_TRUE(oValidator.waitForFinished(60000));
    EXPECT_EQ(oValidator.exitCode(), 1) << oValidator.readAllStandardError().toStdString();
  }
}

// The schema names each built-in algorithm's start, options and figures as the registry has
// them, in the registry's order, and no algorithm the registry lacks: an option or figure added,
// renamed, retyped or dropped in the code fails here until the schema follows.
TEST(JsonDocs, TheSchemaNamesWhatTheRegistryGivesEachBuiltInAlgorithm) {
  const QJsonArray arRules =
      Member(ReadSchema(), {"$defs", "builtInAlgorithms", "allOf"}).toArray();
  std::vector<std::string> arSchemaKeys;
  for (const QJsonValue& rRule : arRules) {
    const std::string sKey =
        Member(rRule, {"if", "properties", "algorithm", "const"}).toString().toStdString();
    SCOPED_TRACE(sKey);
    arSchemaKeys.push_back(sKey);
    const TAlgorithmInfo* pAlgorithm = Algorithms().FindByKey(sKey);
    ASSERT_NE(pAlgorithm, nullptr) << "the schema names an algorithm the registry lacks";
    ExpectAlgorithmRule(*pAlgorithm, Member(rRule, {"then", "properties"}).toObject());
  }
  std::vector<std::string> arRegistryKeys;
  for (const TAlgorithmInfo& rAlgorithm : Algorithms().All()) {
    arRegistryKeys.push_back(rAlgorithm.sKey);
  }
  EXPECT_EQ(arSchemaKeys, arRegistryKeys);
}

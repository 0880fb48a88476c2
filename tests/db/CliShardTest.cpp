// SPDX-License-Identifier: MIT
// The runner's --shard I/N: the inputs cut into N runs of consecutive inputs, and the outputs of
// N processes, one after another, those of one process over all inputs.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "uCliProcess.h"
#include "uDbTables.h"
#include "uShard.h"

namespace {

QByteArray ReadAll(const QString& sFile) {
  QFile oFile(sFile);
  return oFile.open(QIODevice::ReadOnly) ? oFile.readAll() : QByteArray();
}

// The CSV's rows without its head, the field of the column sBlank emptied in each (the runner's
// own algorithms' fields hold no comma).
QByteArrayList CsvRowsBlanking(const QByteArray& arCsv, const QByteArray& sBlank) {
  QByteArrayList arRows = arCsv.split('\n');
  const qsizetype iBlank = arRows.takeFirst().split(',').indexOf(sBlank);
  EXPECT_GE(iBlank, 0) << sBlank.toStdString();
  arRows.removeAll(QByteArray());
  for (QByteArray& rRow : arRows) {
    QByteArrayList arFields = rRow.split(',');
    arFields[iBlank].clear();
    rRow = arFields.join(',');
  }
  return arRows;
}

// The table's rows with the fields of the named columns emptied.
std::vector<std::vector<std::optional<std::string>>> RowsBlanking(
    const TQueryTable& oTable, const std::vector<std::string>& arNames) {
  auto arRows = oTable.arRows;
  for (const std::string& sName : arNames) {
    for (auto& rRow : arRows) {
      rRow[oTable.Column(sName)].reset();
    }
  }
  return arRows;
}

}  // namespace

// Every input falls in exactly one shard, in order, the shards' sizes differing by one at most.
TEST(Shard, CutsTheInputsIntoConsecutiveRunsOfEqualLength) {
  for (const std::size_t iInputs : {0u, 1u, 3u, 4u, 7u, 23u, 100u}) {
    for (const int iCount : {1, 2, 3, 4, 7, 30}) {
      SCOPED_TRACE(std::to_string(iInputs) + " inputs, " + std::to_string(iCount) + " shards");
      std::size_t iNext = 0;
      std::size_t iSmallest = iInputs;
      std::size_t iLargest = 0;
      for (int i = 1; i <= iCount; ++i) {
        const auto [iFirst, iEnd] = ShardRange(iInputs, {i, iCount});
        EXPECT_EQ(iFirst, iNext);
        EXPECT_LE(iFirst, iEnd);
        iSmallest = std::min(iSmallest, iEnd - iFirst);
        iLargest = std::max(iLargest, iEnd - iFirst);
        iNext = iEnd;
      }
      EXPECT_EQ(iNext, iInputs);
      EXPECT_LE(iLargest - iSmallest, 1u);
    }
  }
  std::vector<TPatternInput> arInputs;
  for (const char* sName : {"a", "b", "c", "d", "e"}) {
    arInputs.push_back({sName, "", ""});
  }
  KeepShard(arInputs, {2, 3});
  ASSERT_EQ(arInputs.size(), 2u);
  EXPECT_EQ(arInputs[0].sPath, "b");
  EXPECT_EQ(arInputs[1].sPath, "c");
}

TEST(Shard, TakesOnlyAPartOfWholeNumbers) {
  for (const char* sBad : {"0/4", "5/4", "1/0", "-1/4", "1/", "/4", "1-4", "a/b", "1/4x", "1 /4"}) {
    SCOPED_TRACE(sBad);
    TShard oShard{7, 9};
    std::string sError;
    EXPECT_FALSE(ParseShard(sBad, oShard, sError));
    EXPECT_EQ(sError,
              "'" + std::string(sBad) + "' ist kein Teil I/N mit ganzen Zahlen 1 <= I <= N");
    EXPECT_EQ(oShard.iIndex, 7);
  }
  TShard oShard;
  std::string sError;
  ASSERT_TRUE(ParseShard("3/4", oShard, sError)) << sError;
  EXPECT_EQ(oShard.iIndex, 3);
  EXPECT_EQ(oShard.iCount, 4);
  ASSERT_TRUE(ParseShard("1/1", oShard, sError)) << sError;
}

// Four processes, each on its shard of the synthetic examples with the folder of pictures too,
// joined: the database's rows are those of one process but for the time and the measured
// milliseconds, and the JSON lines and the CSV rows one after another are the same.
TEST(CliShard, FourShardsJoinedAreOneProcessOverAllInputs) {
  QTemporaryDir oDir;
  ASSERT_TRUE(oDir.isValid());
  const QStringList arRun = {"--algorithm",
                             "all",
                             "--start",
                             "20,15",
                             QStringLiteral(PT_EXAMPLES_DIR "/synthetisch"),
                             QStringLiteral(PT_EXAMPLES_DIR "/kreuz.bin")};
  const auto Outputs = [&](const QString& sName) {
    return QStringList{
        "--db",      oDir.filePath(sName + ".sqlite"), "--json", oDir.filePath(sName + ".jsonl"),
        "--metrics", oDir.filePath(sName + ".csv"),    "--svg",  oDir.filePath(sName + "-bilder")};
  };
  const TCliOutcome oOne = RunCli(arRun + Outputs("eins"));
  ASSERT_EQ(oOne.iExitCode, 0) << oOne.arErr.toStdString();
  QStringList arShards;
  QByteArray arJson;
  QByteArrayList arCsv;
  for (int i = 1; i <= 4; ++i) {
    const QString sName = QString("teil-%1").arg(i);
    const TCliOutcome oShard =
        RunCli(arRun + Outputs(sName) + QStringList{"--shard", QString("%1/4").arg(i), "-j", "1"});
    ASSERT_EQ(oShard.iExitCode, 0) << oShard.arErr.toStdString();
    arShards << oDir.filePath(sName + ".sqlite");
    arJson += ReadAll(oDir.filePath(sName + ".jsonl"));
    arCsv += CsvRowsBlanking(ReadAll(oDir.filePath(sName + ".csv")), "runMs");
  }
  const TCliOutcome oMerge =
      RunCli(QStringList{"--db-merge", oDir.filePath("alle.sqlite")} + arShards);
  ASSERT_EQ(oMerge.iExitCode, 0) << oMerge.arErr.toStdString();

  const QByteArray arOneJson = ReadAll(oDir.filePath("eins.jsonl"));
  EXPECT_EQ(std::count(arOneJson.begin(), arOneJson.end(), '\n'), 24 * 8);
  EXPECT_EQ(arJson, arOneJson);
  EXPECT_EQ(arCsv, CsvRowsBlanking(ReadAll(oDir.filePath("eins.csv")), "runMs"));

  const std::string sSql = "SELECT * FROM run ORDER BY id";
  const TQueryTable oJoined = QueryTable(oDir.filePath("alle.sqlite").toStdString(), sSql);
  const TQueryTable oSingle = QueryTable(oDir.filePath("eins.sqlite").toStdString(), sSql);
  EXPECT_EQ(oJoined.arNames, oSingle.arNames);
  ASSERT_EQ(oJoined.arRows.size(), 24u * 8u);
  EXPECT_EQ(RowsBlanking(oJoined, {"recorded_at", "runMs"}),
            RowsBlanking(oSingle, {"recorded_at", "runMs"}));
  const std::string sPictures = "SELECT run_id, svg FROM run_svg ORDER BY run_id";
  EXPECT_EQ(QueryTable(oDir.filePath("alle.sqlite").toStdString(), sPictures).arRows,
            QueryTable(oDir.filePath("eins.sqlite").toStdString(), sPictures).arRows);
  // The run files are named as by one process, in the one folder of each.
  QStringList arShardFiles;
  for (int i = 1; i <= 4; ++i) {
    arShardFiles += QDir(oDir.filePath(QString("teil-%1-bilder").arg(i))).entryList(QDir::Files);
  }
  arShardFiles.sort();
  EXPECT_EQ(arShardFiles, QDir(oDir.filePath("eins-bilder")).entryList(QDir::Files, QDir::Name));
}

// A shard without inputs (more shards than inputs) writes empty outputs and a database without
// runs, and ends with status 0.
TEST(CliShard, AShardWithoutInputsWritesEmptyOutputs) {
  QTemporaryDir oDir;
  ASSERT_TRUE(oDir.isValid());
  const TCliOutcome oOutcome =
      RunCli({"--algorithm", "line1", "--shard", "2/3", "--db", oDir.filePath("r.sqlite"), "--json",
              oDir.filePath("j.jsonl"), QStringLiteral(PT_EXAMPLES_DIR "/kreuz.bin")});
  ASSERT_EQ(oOutcome.iExitCode, 0) << oOutcome.arErr.toStdString();
  EXPECT_TRUE(QFile::exists(oDir.filePath("j.jsonl")));
  EXPECT_TRUE(ReadAll(oDir.filePath("j.jsonl")).isEmpty());
  EXPECT_EQ(
      QueryTable(oDir.filePath("r.sqlite").toStdString(), "SELECT count(*) FROM run").arRows[0][0],
      "0");
}

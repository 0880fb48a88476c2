// SPDX-License-Identifier: MIT
// Joining results databases: the runs in the order of the inputs under new ids, with their
// figures and pictures, every input's columns; a refused join leaves the output as it was.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "uResultsDb.h"
#include "uResultsMerge.h"
#include "uResultsRead.h"
#include "uTempFolder.h"

namespace {

// A run on sPattern whose picture names it, its figures in the given columns' order.
TResultRun RunOn(const std::string& sPattern, std::vector<std::optional<double>> arValues) {
  TResultRun oRun;
  oRun.sPattern = sPattern;
  oRun.sAlgorithm = "line1";
  oRun.sOptions = "{}";
  oRun.lOk = true;
  oRun.arValues = std::move(arValues);
  oRun.sSvg = "<svg>" + sPattern + "</svg>";
  oRun.sRecordedAt = "2026-11-01T09:30:00.000Z";
  return oRun;
}

void Write(const std::string& sPath, const std::vector<TResultColumn>& arColumns,
           const std::vector<TResultRun>& arRuns) {
  TResultsWriter oWriter;
  std::string sError;
  ASSERT_TRUE(oWriter.Open(sPath, arColumns, "1.0", sError)) << sError;
  ASSERT_TRUE(oWriter.Append(arRuns, sError)) << sError;
}

// Each run as "id pattern values... picture".
std::vector<std::string> Described(const std::string& sPath) {
  TStoredResults oResults;
  std::string sError;
  EXPECT_TRUE(ReadResults(sPath, oResults, sError)) << sError;
  std::map<long long, std::string> arSvgs;
  EXPECT_TRUE(ReadRunSvgs(
      sPath,
      [&](long long iId, const std::string& sSvg) {
        arSvgs[iId] = sSvg;
        return true;
      },
      sError));
  std::vector<std::string> arRuns;
  for (const TStoredRun& rRun : oResults.arRuns) {
    std::ostringstream oText;
    oText << rRun.iId << " " << rRun.sPattern;
    for (const std::optional<double>& oValue : rRun.arValues) {
      oText << " " << (oValue ? std::to_string(*oValue).substr(0, 4) : "-");
    }
    oText << " " << arSvgs[rRun.iId];
    arRuns.push_back(oText.str());
  }
  return arRuns;
}

std::string Contents(const std::string& sPath) {
  std::ifstream oFile(sPath, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(oFile), {});
}

const TResultColumn Steps{"steps", "Schritte", 0, "always"};
const TResultColumn Recall{"recall", "Recall", 3, "scored"};

}  // namespace

class ResultsMerge : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m_oFolder.IsValid()); }
  TTempFolder m_oFolder;
};

TEST_F(ResultsMerge, JoinsTheInputsInTheirOrderUnderNewIds) {
  const std::string sA = m_oFolder.Path("a.sqlite");
  const std::string sB = m_oFolder.Path("b.sqlite");
  Write(sA, {Steps}, {RunOn("a1", {1.0}), RunOn("a2", {2.0})});
  // Another runner, with one column more and in another order.
  Write(sB, {Recall, Steps}, {RunOn("b1", {0.5, 3.0})});
  const std::string sOut = m_oFolder.Path("out.sqlite");
  std::string sError;
  ASSERT_TRUE(MergeResults(sOut, {sB, sA}, sError)) << sError;
  // The catalog's columns are those of the first input first.
  EXPECT_EQ(Described(sOut),
            (std::vector<std::string>{"1 b1 0.50 3.00 <svg>b1</svg>", "2 a1 - 1.00 <svg>a1</svg>",
                                      "3 a2 - 2.00 <svg>a2</svg>"}));
  // Joined again into an existing file, the same: the output is replaced, not added to.
  ASSERT_TRUE(MergeResults(sOut, {sA, sB}, sError)) << sError;
  EXPECT_EQ(Described(sOut),
            (std::vector<std::string>{"1 a1 1.00 - <svg>a1</svg>", "2 a2 2.00 - <svg>a2</svg>",
                                      "3 b1 3.00 0.50 <svg>b1</svg>"}));
  // The same inputs give the same file.
  const std::string sAgain = m_oFolder.Path("again.sqlite");
  ASSERT_TRUE(MergeResults(sAgain, {sA, sB}, sError)) << sError;
  EXPECT_EQ(Contents(sAgain), Contents(sOut));
}

TEST_F(ResultsMerge, ARefusedJoinLeavesTheOutputAsItWasAndNothingBeside) {
  const std::string sA = m_oFolder.Path("a.sqlite");
  Write(sA, {Steps}, {RunOn("a1", {1.0})});
  const std::string sText = m_oFolder.Path("notes.txt");
  std::ofstream(sText) << "no database\n";
  const std::string sOut = m_oFolder.Path("out.sqlite");
  std::ofstream(sOut) << "earlier\n";
  const struct {
    std::vector<std::string> arInputs;
    std::string sError;
  } arCases[] = {
      {{sA, sOut}, sOut + ": die Ausgabe von --db-merge kann nicht zugleich Eingabe sein"},
      {{sA, sText}, sText + ": keine SQLite-Datenbank"},
      {{sA, m_oFolder.Path("missing.sqlite")},
       m_oFolder.Path("missing.sqlite") + ": Datei kann nicht geöffnet werden"},
  };
  for (const auto& rCase : arCases) {
    SCOPED_TRACE(rCase.sError);
    std::string sError;
    EXPECT_FALSE(MergeResults(sOut, rCase.arInputs, sError));
    EXPECT_EQ(sError.rfind(rCase.sError, 0), 0u) << sError;
    EXPECT_EQ(Contents(sOut), "earlier\n");
    std::vector<std::string> arFiles;
    for (const auto& rEntry : std::filesystem::directory_iterator(m_oFolder.Root())) {
      arFiles.push_back(rEntry.path().filename().string());
    }
    std::sort(arFiles.begin(), arFiles.end());
    EXPECT_EQ(arFiles, (std::vector<std::string>{"a.sqlite", "notes.txt", "out.sqlite"}));
  }
}

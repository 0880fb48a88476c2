// SPDX-License-Identifier: MIT
// Loading plug-ins into a list of algorithms, and runs of their algorithms: the example row
// scanner works like a built-in algorithm; every plug-in that goes wrong is refused with a German
// line naming its file, and what loaded before stays.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "uAsciiPattern.h"
#include "uPatternRun.h"
#include "uPluginApi.h"
#include "uPluginLoader.h"
#include "uRun.h"
#include "uRunReading.h"

namespace {

std::string PluginFile(const char* sName) {
  return std::string(PT_TEST_PLUGIN_DIR) + "/" + sName + ".so";
}

// A list with one built-in algorithm, as the program's list starts.
TAlgorithmRegistry SmallList() {
  return TAlgorithmRegistry({*Algorithms().FindByKey("line1")});
}

bool Contains(const std::string& sText, const std::string& sPart) {
  return sText.find(sPart) != std::string::npos;
}

}  // namespace

TEST(PluginLoader, TheRowScannerJoinsTheListAndRunsLikeABuiltInAlgorithm) {
  TAlgorithmRegistry oList = SmallList();
  EXPECT_TRUE(LoadPlugin(PluginFile("row-scanner"), oList).empty());
  const TAlgorithmInfo* pScanner = oList.FindByKey("row-scanner");
  ASSERT_NE(pScanner, nullptr);
  EXPECT_EQ(pScanner->sCategory, "Eigene Algorithmen");
  EXPECT_EQ(pScanner->iId, TAlgorithmRegistry::FirstAddedId);
  EXPECT_EQ(oList.KeyList(", ", " oder "), "line1 oder row-scanner");

  const TRunResult oResult = RunPattern(PatternFromAscii({"##.###", "......", "#....."}, 2, 2),
                                        TRunSetup::Of(*pScanner), false);
  EXPECT_TRUE(oResult.lOk);
  EXPECT_EQ(oResult.iSteps, 6u);
  EXPECT_EQ(CellLinesOf(oResult),
            std::vector<TCellLine>({{{2, 2}, {3, 2}}, {{5, 2}, {6, 2}, {7, 2}}, {{2, 4}}}));
  EXPECT_EQ(oResult.arFigures, std::vector<int>({6, 3}));
}

TEST(PluginLoader, RefusesWhatGoesWrongWithItsReasonAndKeepsTheRest) {
  const std::string sNoLibrary = testing::TempDir() + "/kein-plugin.so";
  std::ofstream(sNoLibrary) << "just text\n";
  const struct {
    std::string sFile;
    std::string sReason;
    std::vector<std::string> arAdded;
  } arCases[] = {
      {sNoLibrary, "kein Plug-in (die Bibliothek lässt sich nicht laden", {}},
      {PluginFile("no-entry"), "der Einsprungpunkt pixeltrace_plugin fehlt", {}},
      {PluginFile("old-version"),
       "gebaut für die Plug-in-Schnittstelle " +
           std::to_string(PixelTracePluginInterfaceVersion + 1) + ", dieses Programm hat " +
           std::to_string(PixelTracePluginInterfaceVersion),
       {}},
      {PluginFile("throws"), "das Plug-in meldet einen Fehler: keine Lizenz gefunden", {}},
      {PluginFile("duplicate"),
       "der Algorithmus „line1“ ist schon vorhanden",
       {"duplicate-neighbour"}},
      {PluginFile("missing"), "kein Plug-in", {}},
  };
  for (const auto& rCase : arCases) {
    SCOPED_TRACE(rCase.sFile);
    TAlgorithmRegistry oList = SmallList();
    const std::vector<std::string> arErrors = LoadPlugin(rCase.sFile, oList);
    ASSERT_EQ(arErrors.size(), 1u);
    EXPECT_EQ(arErrors[0].rfind(rCase.sFile + ": ", 0), 0u) << arErrors[0];
    EXPECT_TRUE(Contains(arErrors[0], rCase.sReason)) << arErrors[0];
    EXPECT_EQ(oList.Size(), 1 + rCase.arAdded.size());
    EXPECT_EQ(oList.At(0).sCategory, "Linien Trace") << "the first of a key stays";
    for (const std::string& sKey : rCase.arAdded) {
      EXPECT_NE(oList.FindByKey(sKey), nullptr) << sKey;
    }
  }
}

TEST(PluginLoader, FoldersLoadTheirPluginsInNameOrderAndReportTheBrokenOnes) {
  const std::filesystem::path oFolder = std::filesystem::path(testing::TempDir()) / "plugins";
  std::filesystem::remove_all(oFolder);
  std::filesystem::create_directories(oFolder);
  std::filesystem::copy_file(PluginFile("row-scanner"), oFolder / "b-row-scanner.so");
  std::filesystem::copy_file(PluginFile("no-entry"), oFolder / "a-no-entry.so");
  std::ofstream(oFolder / "notes.txt") << "not a plug-in, and not taken for one\n";

  TAlgorithmRegistry oList = SmallList();
  const std::vector<std::string> arErrors =
      LoadPluginFolders({(oFolder / "missing").string(), oFolder.string()}, oList);
  ASSERT_EQ(arErrors.size(), 1u);
  EXPECT_TRUE(Contains(arErrors[0], "a-no-entry.so: ")) << arErrors[0];
  EXPECT_NE(oList.FindByKey("row-scanner"), nullptr);
}

// A plug-in's run that cannot be made, throws what is no std::exception, writes where or what it
// must not, hands back a point off the grid or cannot count its pixels ends as an error with a
// text; the cells stay as the run left them.
TEST(PluginLoader, BrokenRunsEndInAnErrorWithAText) {
  TAlgorithmRegistry oList = SmallList();
  ASSERT_TRUE(LoadPlugin(PluginFile("bad-runs"), oList).empty());
  const struct {
    const char* sKey;
    const char* sMessage;
    bool lFirstCellColoured;
  } arCases[] = {
      {"factory-throws", "Fabrik kaputt", false},
      {"makes-nothing", "Der Algorithmus makes-nothing hat keinen Lauf erzeugt.", false},
      {"run-throws-int", "Der Algorithmus brach mit einer unbekannten Ausnahme ab.", true},
      {"sets-outside", "Das Plug-in setzt die Zelle (0, 3) außerhalb des Gitters.", true},
      {"sets-see-through",
       "Das Plug-in setzt die Zelle (3, 2) auf die nicht deckende Farbe 8000FF00.", true},
      {"point-off-grid",
       "Das Plug-in gibt einen Polylinienpunkt außerhalb des Gitters an (2.000000, 31.000000).",
       true},
      {"cannot-count", "Zählen geht nicht", false},
  };
  for (const auto& rCase : arCases) {
    SCOPED_TRACE(rCase.sKey);
    const TPixelCellStore oPattern = PatternFromAscii({"###"}, 2, 2);
    const TRunResult oResult =
        RunPattern(oPattern, TRunSetup::Of(*oList.FindByKey(rCase.sKey)), false);
    EXPECT_FALSE(oResult.lOk);
    EXPECT_EQ(oResult.sMessage, rCase.sMessage);
    EXPECT_TRUE(oResult.arPolylines.empty());
    TPixelCellStore oLeft = oPattern;
    if (rCase.lFirstCellColoured) {
      oLeft.SetPixelColor(2, 2, 0xFF00FF00);
    }
    EXPECT_EQ(AsciiFromCells(oResult.oCells), AsciiFromCells(oLeft));
  }
}

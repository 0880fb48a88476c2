// SPDX-License-Identifier: MIT
// Loading plug-ins into a list of algorithms, and runs of their algorithms: the example row
// scanner works like a built-in algorithm; every plug-in that goes wrong is refused with a German
// line naming its file, and what loaded before stays.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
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
#include "uWorkerRun.h"

namespace {

// The path is only put together, not looked up: "missing" gives a name under the plug-in folder
// that no file needs to have, which one of the refusal cases relies on.
std::string PluginFile(const char* sName) {
  return std::string(PT_TEST_PLUGIN_DIR) + "/" + sName + ".so";
}

// A list with one built-in algorithm, as the program's list starts.
TAlgorithmRegistry SmallList() {
  // The entry is copied out of the program's own list, so each test adds to a list of its own and
  // the shared one stays as it was. The lookup is dereferenced unchecked: the key "line1" has to
  // exist among the program's algorithms.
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
  // line1 came in through the constructor and was not added later, so the scanner is the first
  // added algorithm and gets the first id of that range.
  EXPECT_EQ(pScanner->iId, TAlgorithmRegistry::FirstAddedId);
  // With two keys only the last separator appears; the ", " would show from three keys on.
  EXPECT_EQ(oList.KeyList(", ", " oder "), "line1 oder row-scanner");

  // The pattern's top left character lies at (2, 2), so the first row covers columns 2 to 7 with a
  // gap at column 4, and the single cell of the third row is (2, 4).
  const TRunResult oResult = RunPattern(PatternFromAscii({"##.###", "......", "#....."}, 2, 2),
                                        TRunSetup::Of(*pScanner), false);
  EXPECT_TRUE(oResult.lOk);
  // One step for each set cell: 2 + 3 in the first row and 1 in the third make 6. Empty cells cost
  // no step.
  EXPECT_EQ(oResult.iSteps, 6u);
  // Each unbroken stretch of a row is a line of its own: the gap at column 4 splits the first row
  // in two, and a lone cell still gives a line with one point.
  EXPECT_EQ(CellLinesOf(oResult),
            std::vector<TCellLine>({{{2, 2}, {3, 2}}, {{5, 2}, {6, 2}, {7, 2}}, {{2, 4}}}));
  // The scanner's own figures agree with the run: 6 cells and 3 lines.
  EXPECT_EQ(oResult.arFigures, std::vector<int>({6, 3}));
}

// Each case loads one file into a fresh list and expects exactly one message. A refusal may
// concern the whole file or a single algorithm in it, so the size of the list is checked along
// with the text.
TEST(PluginLoader, RefusesWhatGoesWrongWithItsReasonAndKeepsTheRest) {
  const std::string sNoLibrary = testing::TempDir() + "/kein-plugin.so";
  std::ofstream(sNoLibrary) << "just text\n";
  const struct {
    std::string sFile;
    // Looked for anywhere in the message, so a telling part of it is enough; the file name in
    // front is checked separately.
    std::string sReason;
    // Keys the file still adds in spite of its message; empty where nothing of it may be loaded.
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
      {PluginFile("old-string-abi"),
       "gebaut gegen libstdc++ mit _GLIBCXX_USE_CXX11_ABI=0 ohne _GLIBCXX_DEBUG, dieses Programm "
       "gegen libstdc++ mit _GLIBCXX_USE_CXX11_ABI=1 ohne _GLIBCXX_DEBUG",
       {}},
      {PluginFile("debug-containers"),
       "mit _GLIBCXX_USE_CXX11_ABI=1 und _GLIBCXX_DEBUG, dieses",
       {}},
      {PluginFile("crashes-on-load"),
       "das Plug-in ist abgestürzt: Speicherzugriffsfehler (Signal 11), während es geladen wurde",
       {}},
      {PluginFile("hangs-on-load"), "hängt beim Laden (nach 0.3 s abgebrochen)", {}},
  };
  // The shortened limit keeps the hanging plug-in from holding up the test, and its case expects
  // this very number: 300 ms appear as "0.3 s" in the message. The other settings keep their
  // values, as the struct starts as a copy of the current ones.
  TPluginRunSettings oShort = PluginRunSettings();
  oShort.oDescribeTimeout = std::chrono::milliseconds(300);
  SetPluginRunSettings(oShort);
  for (const auto& rCase : arCases) {
    SCOPED_TRACE(rCase.sFile);
    TAlgorithmRegistry oList = SmallList();
    const std::vector<std::string> arErrors = LoadPlugin(rCase.sFile, oList);
    ASSERT_EQ(arErrors.size(), 1u);
    // Searching backwards from position 0 can only match at the very start, so this means "begins
    // with the file's name".
    EXPECT_EQ(arErrors[0].rfind(rCase.sFile + ": ", 0), 0u) << arErrors[0];
    EXPECT_TRUE(Contains(arErrors[0], rCase.sReason)) << arErrors[0];
    // The 1 is the built-in line1. For "duplicate" the size is 1 + 1 = 2: its second line1 is
    // refused and duplicate-neighbour is added.
    EXPECT_EQ(oList.Size(), 1 + rCase.arAdded.size());
    EXPECT_EQ(oList.At(0).sCategory, "Linien Trace") << "the first of a key stays";
    for (const std::string& sKey : rCase.arAdded) {
      EXPECT_NE(oList.FindByKey(sKey), nullptr) << sKey;
    }
  }
  // LoadPlugin takes the limit from the shared settings and not from a parameter, so the defaults
  // are put back for the tests that follow.
  SetPluginRunSettings(TPluginRunSettings());
}

// An option whose default its control could not show is refused at load, named with the file,
// the algorithm and the option; the file's other algorithms are added.
TEST(PluginLoader, RefusesAnAlgorithmWhoseOptionDefaultLiesOutsideItsRange) {
  TAlgorithmRegistry oList = SmallList();
  const std::string sFile = PluginFile("bad-options");
  const std::vector<std::string> arErrors = LoadPlugin(sFile, oList);
  // The whole list is compared, so the order of the messages and their full wording count. The
  // range 0..0 of "side" has the single value 0, which puts a default of 1 just past its end.
  const std::vector<std::string> arExpected = {
      sFile +
          ": der Algorithmus „default-above“ gibt der Option „level“ den Vorgabewert 9 "
          "außerhalb ihres Bereichs 1..5; dieser wird nicht geladen",
      sFile +
          ": der Algorithmus „choice-past“ gibt der Option „side“ den Vorgabewert 1 "
          "außerhalb ihres Bereichs 0..0; dieser wird nicht geladen"};
  EXPECT_EQ(arErrors, arExpected);
  EXPECT_EQ(oList.FindByKey("default-above"), nullptr);
  EXPECT_EQ(oList.FindByKey("choice-past"), nullptr);
  EXPECT_NE(oList.FindByKey("good-options"), nullptr);
}

// A plug-in file, its folder or a folder above it that others may change, or one that belongs to
// another user, is not loaded; a folder above the plug-in's own that anyone may write is accepted
// with its sticky bit, as /tmp.
TEST(PluginLoader, OnlyPluginsNoOneElseMayChangeAreLoaded) {
  namespace fs = std::filesystem;
  // Each case has its own folder below this one, with "plugins" inside, so the mode of the parent
  // can be changed without touching another case.
  const fs::path oRoot = fs::path(testing::TempDir()) / "trust";
  const struct {
    const char* sCase;
    const char* sFolder;  // the plug-in's folder below oRoot
    fs::perms iFileMode;
    fs::perms iFolderMode;  // of the plug-in's folder
    fs::perms iParentMode;  // of the folder above it
    bool lOwnedByNobody;
    const char* sReason;  // empty: loaded
  } arCases[] = {
      {"as installed", "a/plugins", fs::perms(0644), fs::perms(0755), fs::perms(0755), false, ""},
      {"file anyone may write", "b/plugins", fs::perms(0666), fs::perms(0755), fs::perms(0755),
       false, "wird nicht geladen: andere dürfen es ändern (Modus 0666)"},
      {"file the group may write", "c/plugins", fs::perms(0664), fs::perms(0755), fs::perms(0755),
       false, "andere dürfen es ändern (Modus 0664)"},
      {"folder anyone may write", "d/plugins", fs::perms(0644), fs::perms(0777), fs::perms(0755),
       false, "andere dürfen den Ordner "},
      {"own folder sticky", "e/plugins", fs::perms(0644), fs::perms(01777), fs::perms(0755), false,
       "(Modus 1777)"},
      {"folder above anyone may write", "f/plugins", fs::perms(0644), fs::perms(0755),
       fs::perms(0777), false, "(Modus 0777)"},
      {"folder above sticky", "g/plugins", fs::perms(0644), fs::perms(0755), fs::perms(01777),
       false, ""},
      {"file of another user", "h/plugins", fs::perms(0644), fs::perms(0755), fs::perms(0755), true,
       "gehört nobody"},
  };
  for (const auto& rCase : arCases) {
    SCOPED_TRACE(rCase.sCase);
    const fs::path oFolder = oRoot / rCase.sFolder;
    // An earlier run may have left the folder behind, and copy_file throws when its target exists.
    fs::remove_all(oFolder.parent_path());
    fs::create_directories(oFolder);
    const fs::path oFile = oFolder / "row-scanner.so";
    fs::copy_file(PluginFile("row-scanner"), oFile);
    // The modes are set outright once everything is in place, because the umask shapes new folders
    // and a copied file takes over its source's mode.
    fs::permissions(oFile, rCase.iFileMode);
    fs::permissions(oFolder, rCase.iFolderMode);
    fs::permissions(oFolder.parent_path(), rCase.iParentMode);
    // The order matters: chown is tried only as root, and the case is skipped when it cannot be
    // set up. Skipping also passes over the reset at the loop's end, which changes nothing here as
    // this case's parent has 0755 already.
    if (rCase.lOwnedByNobody && (geteuid() != 0 || chown(oFile.c_str(), 65534, 65534) != 0)) {
      continue;  // only root gives a file away
    }
    TAlgorithmRegistry oList = SmallList();
    const std::vector<std::string> arErrors = LoadPlugin(oFile.string(), oList);
    if (*rCase.sReason == '\0') {
      // The streamed text is evaluated only when the expectation fails, so front() is not called
      // on an empty list.
      EXPECT_TRUE(arErrors.empty()) << arErrors.front();
      EXPECT_NE(oList.FindByKey("row-scanner"), nullptr);
    } else {
      ASSERT_EQ(arErrors.size(), 1u);
      EXPECT_EQ(arErrors[0].rfind(oFile.string() + ": wird nicht geladen: ", 0), 0u) << arErrors[0];
      EXPECT_TRUE(Contains(arErrors[0], rCase.sReason)) << arErrors[0];
      EXPECT_EQ(oList.FindByKey("row-scanner"), nullptr);
    }
    // Parents that were opened to everyone, with 0777 or 01777, do not stay so after their case.
    fs::permissions(oFolder.parent_path(), fs::perms(0755));
  }
}

TEST(PluginLoader, FoldersLoadTheirPluginsInNameOrderAndReportTheBrokenOnes) {
  const std::filesystem::path oFolder = std::filesystem::path(testing::TempDir()) / "plugins";
  std::filesystem::remove_all(oFolder);
  std::filesystem::create_directories(oFolder);
  // The prefixes put the broken file first in name order, so finding the scanner afterwards shows
  // that a failure does not end the loading of a folder.
  std::filesystem::copy_file(PluginFile("row-scanner"), oFolder / "b-row-scanner.so");
  std::filesystem::copy_file(PluginFile("no-entry"), oFolder / "a-no-entry.so");
  std::ofstream(oFolder / "notes.txt") << "not a plug-in, and not taken for one\n";

  TAlgorithmRegistry oList = SmallList();
  // The folder that does not exist is passed over silently: the one message expected below belongs
  // to a-no-entry.so, and notes.txt causes none either.
  const std::vector<std::string> arErrors =
      LoadPluginFolders({(oFolder / "missing").string(), oFolder.string()}, oList);
  ASSERT_EQ(arErrors.size(), 1u);
  EXPECT_TRUE(Contains(arErrors[0], "a-no-entry.so: ")) << arErrors[0];
  EXPECT_NE(oList.FindByKey("row-scanner"), nullptr);
}

// The user's folder comes before the installed one, so a key in both is the user's; the file
// that loses its key is named.
TEST(PluginLoader, TheUsersFolderComesFirstAndTheLaterFileOfAKeyIsNamed) {
  namespace fs = std::filesystem;
  const fs::path oRoot = fs::path(testing::TempDir()) / "two-homes";
  fs::remove_all(oRoot);
  fs::create_directories(oRoot / "pixeltrace" / "plugins");
  const char* sOld = std::getenv("XDG_DATA_HOME");
  // The value is copied before setenv, which may invalidate the pointer from getenv. After that
  // the pointer serves only to tell whether the variable was set.
  const std::string sKept = sOld != nullptr ? sOld : "";
  setenv("XDG_DATA_HOME", oRoot.c_str(), 1);
  const std::vector<std::string> arFolders = PluginFolders();
  // A variable that was not set is removed again instead of being left empty, since the two can be
  // told apart.
  sOld != nullptr ? setenv("XDG_DATA_HOME", sKept.c_str(), 1) : unsetenv("XDG_DATA_HOME");
  ASSERT_EQ(arFolders.size(), 2u);
  EXPECT_EQ(arFolders[0], (oRoot / "pixeltrace" / "plugins").string());

  const fs::path oSystem = oRoot / "system";
  fs::create_directories(oSystem);
  // By file name alone a-installed.so would come before z-mine.so. The names are chosen against
  // the order of the folders, so only the folder order can let the user's file win.
  fs::copy_file(PluginFile("row-scanner"), oRoot / "pixeltrace" / "plugins" / "z-mine.so");
  fs::copy_file(PluginFile("row-scanner"), oSystem / "a-installed.so");
  TAlgorithmRegistry oList = SmallList();
  const std::vector<std::string> arErrors =
      LoadPluginFolders({arFolders[0], oSystem.string()}, oList);
  ASSERT_EQ(arErrors.size(), 1u);
  EXPECT_EQ(arErrors[0], (oSystem / "a-installed.so").string() +
                             ": der Algorithmus „row-scanner“ ist schon vorhanden; dieser wird "
                             "nicht geladen");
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
    // Whether the run got as far as painting (2, 2) before it failed. The factory failures never
    // have a run, and cannot-count ends with its cells untouched.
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
    // The expected cells are the pattern plus that one change at most. The refused write itself
    // must not show: for sets-see-through, (3, 2) keeps its colour from the pattern.
    TPixelCellStore oLeft = oPattern;
    if (rCase.lFirstCellColoured) {
      oLeft.SetPixelColor(2, 2, 0xFF00FF00);
    }
    EXPECT_EQ(AsciiFromCells(oResult.oCells), AsciiFromCells(oLeft));
  }
}

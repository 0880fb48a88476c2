// SPDX-License-Identifier: MIT
// Python plug-ins without a window: the example scripts run like their C++ twins; a script that
// cannot be read is refused with its file, line and traceback; a run's error ends the run with
// such a text and leaves the cells as the run left them; a run that loops is stopped by the
// runner's limits even where it swallows every exception or never touches the cells.
#include <gtest/gtest.h>

#include "uAsciiPattern.h"
#include "uPluginLoader.h"
#include "uRunReading.h"
#include "uScriptLoader.h"

namespace {

const std::string ScriptDir = PT_TEST_SCRIPT_DIR;
const std::string ExampleDir = PT_EXAMPLE_SCRIPT_DIR;

// The scripts and plug-ins join the program's list once, for every test here.
void LoadOnce() {
  static const bool lLoaded = [] {
    const std::string sPlugins = PT_TEST_PLUGIN_DIR;
    return LoadScript(ExampleDir + "/row_scanner.py", AlgorithmRegistry()).empty() &&
           LoadScript(ExampleDir + "/snake_robot.py", AlgorithmRegistry()).empty() &&
           LoadScript(ScriptDir + "/faults.py", AlgorithmRegistry()).empty() &&
           LoadPlugin(sPlugins + "/row-scanner.so", AlgorithmRegistry()).empty() &&
           LoadPlugin(sPlugins + "/snake-robot.so", AlgorithmRegistry()).empty();
  }();
  ASSERT_TRUE(lLoaded);
}

// A ring with a dot inside and a bar below: several runs per row, two regions.
TPixelCellStore Pattern() {
  return PatternFromAscii(
      {"#####.##", "#...#...", "#.#.#.##", "#...#...", "#####...", "", "..####.#"}, 3, 2);
}

TRunResult RunFault(int iFault, TRunLimits oLimits = {}) {
  TRunSetup oSetup = TRunSetup::Of(*Algorithms().FindByKey("faults"));
  oSetup.arOptions = {iFault};
  oSetup.oLimits = oLimits;
  return RunPattern(Pattern(), oSetup, false);
}

}  // namespace

TEST(PythonScripts, TheExampleScriptsRunLikeTheirCppTwins) {
  LoadOnce();
  const struct {
    const char* sCpp;
    const char* sPython;
  } arPairs[] = {{"row-scanner", "row-scanner-py"}, {"snake-robot", "snake-robot-py"}};
  for (const auto& rPair : arPairs) {
    SCOPED_TRACE(rPair.sPython);
    ASSERT_TRUE(IsScriptAlgorithm(*Algorithms().FindByKey(rPair.sPython)));
    EXPECT_FALSE(IsScriptAlgorithm(*Algorithms().FindByKey(rPair.sCpp)));
    const TRunResult oCpp = RunAlgorithm(rPair.sCpp, Pattern(), {}, {4, 3});
    const TRunResult oPython = RunAlgorithm(rPair.sPython, Pattern(), {}, {4, 3});
    ASSERT_TRUE(oPython.lOk) << oPython.sMessage;
    EXPECT_EQ(AsciiFromCells(oPython.oCells), AsciiFromCells(oCpp.oCells));
    EXPECT_EQ(oPython.iSteps, oCpp.iSteps);
    EXPECT_EQ(oPython.arFigures, oCpp.arFigures);
    EXPECT_EQ(CellLinesOf(oPython), CellLinesOf(oCpp));
    EXPECT_EQ(oPython.arDirs, oCpp.arDirs);
    EXPECT_EQ(oPython.oRobot.has_value(), oCpp.oRobot.has_value());
    if (oCpp.oRobot) {
      EXPECT_EQ(oPython.oRobot->arPath, oCpp.oRobot->arPath);
      EXPECT_EQ(oPython.oRobot->iMoves, oCpp.oRobot->iMoves);
    }
  }
}

TEST(PythonScripts, AScriptThatCannotBeReadIsRefusedWithItsFileLineAndTraceback) {
  LoadOnce();
  const struct {
    const char* sFile;
    std::vector<std::string> arParts;
  } arCases[] = {
      {"syntax_error.py",
       {"syntax_error.py: Python-Fehler in Zeile 5: SyntaxError: ",
        "Letzte Zeilen der Ablaufverfolgung:", "def trace(cells, options, start)"}},
      {"raises_on_load.py",
       {"raises_on_load.py: Python-Fehler in Zeile 5: KeyError: 'missing'",
        "raises_on_load.py\", line 5, in <module>"}},
      {"no_trace.py", {"no_trace.py: das Python-Skript hat keine Funktion trace"}},
      {"misspelled.py",
       {"misspelled.py: das Python-Skript nennt die Variable optionz, die das Programm nicht "
        "kennt; gemeint ist wohl options"}},
      {"missing.py", {"missing.py: das Python-Skript lässt sich nicht lesen"}},
  };
  for (const auto& rCase : arCases) {
    SCOPED_TRACE(rCase.sFile);
    TAlgorithmRegistry oList({});
    const std::vector<std::string> arErrors = LoadScript(ScriptDir + "/" + rCase.sFile, oList);
    ASSERT_EQ(arErrors.size(), 1u);
    EXPECT_EQ(arErrors[0].rfind(ScriptDir + "/" + rCase.sFile + ": ", 0), 0u) << arErrors[0];
    for (const std::string& sPart : rCase.arParts) {
      EXPECT_NE(arErrors[0].find(sPart), std::string::npos) << arErrors[0];
    }
    EXPECT_EQ(oList.Size(), 0u);
  }
}

// The second script with a key already listed is refused; the first stays.
TEST(PythonScripts, ASecondAlgorithmWithTheSameKeyIsRefused) {
  TAlgorithmRegistry oList({});
  ASSERT_TRUE(LoadScript(ExampleDir + "/row_scanner.py", oList).empty());
  const std::vector<std::string> arErrors = LoadScript(ExampleDir + "/row_scanner.py", oList);
  ASSERT_EQ(arErrors.size(), 1u);
  EXPECT_NE(arErrors[0].find("row-scanner-py"), std::string::npos) << arErrors[0];
  ASSERT_EQ(oList.Size(), 1u);
  EXPECT_EQ(oList.At(0).sCaption, "Zeilenscanner (Python)");
}

// Each fault colours (2, 2) red first: the cells stay as the run left them.
TEST(PythonScripts, ARunsErrorEndsItWithTheLineAndKeepsTheCells) {
  LoadOnce();
  const std::string sFile = ScriptDir + "/faults.py";
  const struct {
    int iFault;
    std::vector<std::string> arParts;
  } arCases[] = {
      {1,
       {sFile + ": Python-Fehler in Zeile 16: ZeroDivisionError: division by zero",
        "line 25, in trace", "return a / b"}},
      {2,
       {sFile + ": Python-Fehler in Zeile 27: IndexError: set: die Zelle (41, 3) liegt "
                "außerhalb des Gitters (1..40, 1..30)."}},
      {3,
       {sFile + ": Python-Fehler in Zeile 29: ValueError: set: 0x80FF0000 ist keine deckende "
                "Farbe 0xFFRRGGBB (Zelle (3, 3))."}},
      {4,
       {"Das Plug-in gibt einen Polylinienpunkt außerhalb des Gitters an (50.000000, 3.000000)."}},
  };
  for (const auto& rCase : arCases) {
    SCOPED_TRACE(rCase.iFault);
    const TRunResult oRun = RunFault(rCase.iFault);
    EXPECT_FALSE(oRun.lOk);
    for (const std::string& sPart : rCase.arParts) {
      EXPECT_NE(oRun.sMessage.find(sPart), std::string::npos) << oRun.sMessage;
    }
    EXPECT_EQ(oRun.oCells.GetPixelColor(2, 2), 0xFFFF0000u);
    EXPECT_EQ(oRun.oCells.GetPixelColor(3, 3), Pattern().GetPixelColor(3, 3));
    EXPECT_TRUE(oRun.arPolylines.empty());
  }
  const TRunResult oFine = RunFault(0);
  EXPECT_TRUE(oFine.lOk) << oFine.sMessage;
  EXPECT_EQ(oFine.arPolylines.size(), 1u);
}

// A robot's walk must keep to what was pattern as the run started (it may leap), and a script
// hands back the product it names; anything else fails the run with the cell named.
TEST(PythonScripts, ARobotWalkOverEmptyCellsOrTheWrongProductIsRefused) {
  TAlgorithmRegistry oList({});
  ASSERT_TRUE(LoadScript(ScriptDir + "/robot_faults.py", oList).empty());
  const TPixelCellStore oPattern = PatternFromAscii({"###"}, 2, 2);  // (2..4, 2); (2, 3) empty
  const struct {
    int iFault;
    const char* sMessage;  // empty: the run succeeds
  } arCases[] = {
      {0, ""},
      {1, ""},
      {2, "trace gibt einen Roboterweg über die leere Zelle (2, 3) zurück."},
      {3, "trace gibt Polylinien, obwohl product = \"robot\" ist, zurück."},
  };
  for (const auto& rCase : arCases) {
    SCOPED_TRACE(rCase.iFault);
    TRunSetup oSetup = TRunSetup::Of(*oList.FindByKey("robot-faults"));
    oSetup.arOptions = {rCase.iFault};
    oSetup.oStart = {2, 2};
    const TRunResult oRun = RunPattern(oPattern, oSetup, false);
    EXPECT_EQ(oRun.lOk, *rCase.sMessage == '\0') << oRun.sMessage;
    EXPECT_NE(oRun.sMessage.find(rCase.sMessage), std::string::npos) << oRun.sMessage;
  }
}

// A script looping forever: writing (the change limit), computing without a cell operation and
// swallowing every exception (the time limit, through the interpreter's poll).
TEST(PythonScripts, ARunThatNeverEndsIsStoppedAtTheRunnersLimits) {
  LoadOnce();
  const struct {
    int iFault;
    TRunLimits oLimits;
    std::string sMessage;
  } arCases[] = {
      {5, {1000, 0.0}, "Der Lauf wurde nach 1000 Farbänderungen abgebrochen (--max-steps)."},
      {6, {0, 0.2}, "Der Lauf wurde nach 0.2 Sekunden abgebrochen (--timeout)."},
      {7, {0, 0.2}, "Der Lauf wurde nach 0.2 Sekunden abgebrochen (--timeout)."},
  };
  for (const auto& rCase : arCases) {
    SCOPED_TRACE(rCase.iFault);
    const TRunResult oRun = RunFault(rCase.iFault, rCase.oLimits);
    EXPECT_FALSE(oRun.lOk);
    EXPECT_EQ(oRun.sMessage, rCase.sMessage);
    EXPECT_EQ(oRun.oCells.GetPixelColor(2, 2), 0xFFFF0000u);
  }
}

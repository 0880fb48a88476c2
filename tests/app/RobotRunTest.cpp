// SPDX-License-Identifier: MIT
#include <QKeyEvent>
#include <QRadioButton>
#include <QTimer>

#include "uAsciiPattern.h"
#include "uExpectedColors.h"
#include "uMainFormFixture.h"
#include "uRobotMoveTraceDFS.h"

namespace {

const QString AskForStart = QStringLiteral(
    "Roboterbewegungsplanung nach dem DFS-Algoritmus (Depth First Search) - Bitte Startpunkt "
    "selektieren!");
const QString RobotDone = QStringLiteral("Roboterbewegungsplanung wurde beendet!");

// The cells an unwatched run leaves behind, computed without a window.
TPixelCellStore UnwatchedRun(const TPixelCellStore& oPattern, int ix, int iy, bool lLeft,
                             bool lWest, bool lSouth) {
  TPixelCellStore oCells = oPattern;
  TRobotMoveTraceDFS oRobot(oCells);
  oRobot.SetOptions(lLeft, lWest, lSouth);
  oRobot.SetRobotPos({ix, iy});
  oCells.SetPixelColor(ix, iy, cDarkRed);
  oRobot.Run();
  return oCells;
}

}  // namespace

class RobotRun : public MainFormFixture {
 protected:
  void Prepare(const TPixelCellStore& oPattern, double dDelay, const char* sOrder = "rbxLeftHand") {
    SetPattern(oPattern);
    SetDelay(dDelay);
    ChooseItem("DFS");
    QTest::mouseClick(Find<QRadioButton>(sOrder), Qt::LeftButton);
    Click("btnTraceStart");
  }
};

TEST_F(RobotRun, WaitsForAStartCellIgnoringMarginClicksThenRunsToItsEnd) {
  Prepare(PatternFromAscii({"##"}, 5, 5), 0);
  EXPECT_EQ(Status(), AskForStart);
  EXPECT_EQ(m_oForm->GetMouseRoute(), TfrmMain::TMouseRoute::StartCellSelection);
  EXPECT_EQ(m_oForm->GetAlgorithmObjectCount(), 1);

  QTest::mouseClick(&Grid(), Qt::LeftButton, {}, QPoint(807, 50));  // right margin
  QTest::mouseClick(&Grid(), Qt::LeftButton, {}, QPoint(50, 564));  // bottom margin
  EXPECT_EQ(Status(), AskForStart);
  EXPECT_EQ(Cells(), PatternFromAscii({"##"}, 5, 5));

  ClickCell(5, 5);
  EXPECT_EQ(Status(), RobotDone);
  EXPECT_EQ(Cells().GetPixelColor(5, 5), cGreen) << "start, right cell, start: two visits";
  EXPECT_EQ(Cells().GetPixelColor(6, 5), cLightGreen);
  EXPECT_EQ(m_oForm->GetAlgorithmObjectCount(), 0) << "the planner is freed at the end";
  EXPECT_EQ(m_oForm->GetMouseRoute(), TfrmMain::TMouseRoute::PatternEditing);
  EXPECT_FALSE(Grid().IsSlowStepMode());
  EXPECT_TRUE(m_oDialogs->arErrors.empty());

  ClickCell(7, 7);
  EXPECT_EQ(Cells().GetPixelColor(7, 7), cWhite) << "algorithm mode edits nothing";
  Click("btnReset");
  EXPECT_EQ(Cells(), PatternFromAscii({"##"}, 5, 5));
}

TEST_F(RobotRun, StartCellStaysDarkRedUnlessTheRobotComesBack) {
  Prepare(PatternFromAscii({"#"}, 3, 3), 0);
  ClickCell(3, 3);
  EXPECT_EQ(Cells().GetPixelColor(3, 3), cDarkRed);
}

// Each order of the radio group reaches the planner; the window's result equals an unwatched
// run of the same planner.
TEST_F(RobotRun, EachOrderGivesTheResultOfTheUnwatchedPlanner) {
  const TPixelCellStore oPattern = PatternFromAscii({"..#..", "#####", "..#.#", "..###"}, 10, 10);
  const std::tuple<const char*, bool, bool, bool> arOrders[] = {
      {"rbxLeftHand", true, false, false},
      {"rbxWestBeforeSouth", false, true, false},
      {"rbxSouthBeforeEast", false, false, true}};
  for (const auto& [sOrder, lLeft, lWest, lSouth] : arOrders) {
    RestartForm();
    Prepare(oPattern, 0, sOrder);
    ClickCell(12, 11);
    EXPECT_EQ(Cells(), UnwatchedRun(oPattern, 12, 11, lLeft, lWest, lSouth)) << sOrder;
  }
}

TEST_F(RobotRun, SlowRunShowsEachStepAndHandlesEventsInTheMiddle) {
  Prepare(PatternFromAscii({"#####"}, 1, 1), 2);
  EXPECT_TRUE(Grid().IsSlowStepMode());
  EXPECT_EQ(Grid().GetSlowStepTime(), 2);
  int iColouredMidRun = -1;
  DuringTheRun([&] {
    iColouredMidRun = 0;
    for (int ix = 1; ix <= 5; ++ix) {
      iColouredMidRun += Cells().GetPixelColor(ix, 1) != cBlack;
    }
  });
  ClickCell(1, 1);
  EXPECT_GE(iColouredMidRun, 1);
  EXPECT_LT(iColouredMidRun, 5) << "the timer fired while the walk was still going";
  EXPECT_EQ(Status(), RobotDone);
  EXPECT_FALSE(Grid().IsSlowStepMode());
}

TEST_F(RobotRun, DelayOfOneOrLessRunsWithoutSlowStep) {
  for (double dDelay : {0.0, 1.0}) {
    RestartForm();
    Prepare(PatternFromAscii({"##"}), dDelay);
    EXPECT_FALSE(Grid().IsSlowStepMode()) << dDelay;
  }
  RestartForm();
  Prepare(PatternFromAscii({"##"}), 1.2);
  EXPECT_TRUE(Grid().IsSlowStepMode());
  EXPECT_EQ(Grid().GetSlowStepTime(), 1);
}

// Esc outside a run changes nothing: pressed while the robot waits for its start cell, it leaves
// the coming run watched.
TEST_F(RobotRun, EscapeWhileWaitingForTheStartCellKeepsTheComingRunWatched) {
  Prepare(PatternFromAscii({"#####"}, 1, 1), 2);
  QTest::keyClick(m_oForm.get(), Qt::Key_Escape);
  EXPECT_TRUE(Grid().IsSlowStepMode());
  bool lWatched = false;
  DuringTheRun([&] { lWatched = true; });
  ClickCell(1, 1);
  EXPECT_TRUE(lWatched) << "the run handled events between its steps";
  EXPECT_EQ(Status(), RobotDone);
}

// During a watched run nothing may free or re-enter the planner: every such command is dimmed
// and does nothing, further grid clicks are ignored, and the result is that of an unwatched run.
TEST_F(RobotRun, CommandsAndGridClicksAreHeldOffDuringARun) {
  const TPixelCellStore oPattern = PatternFromAscii({"######", "#....#", "######"}, 2, 2);
  Prepare(oPattern, 2);
  bool lChecked = false;
  DuringTheRun([&] {
    for (const char* sName : {"btnReset", "btnPixelpatternDefMode", "btnAlgoritmenRunMode",
                              "btnLoadPixelPattern", "btnTraceStart", "btnPixelPatternClear"}) {
      EXPECT_FALSE(Find(sName)->isEnabled()) << sName;
      EXPECT_DOUBLE_EQ(GetButtonOpacity(Find(sName)), 0.4) << sName;
      Click(sName);
    }
    EXPECT_FALSE(Find<TCategoryListView>("TableViewMain")->GetBackButton()->isEnabled());
    ClickBack();
    ClickCell(2, 2);
    ClickCell(30, 20);
    EXPECT_TRUE(m_oForm->IsRunInProgress());
    EXPECT_EQ(m_oForm->GetAlgorithmObjectCount(), 1);
    lChecked = true;
  });
  ClickCell(2, 2);
  ASSERT_TRUE(lChecked);
  EXPECT_TRUE(m_oDialogs->arOpenRequests.empty()) << "no load dialog opened";
  EXPECT_EQ(Cells(), UnwatchedRun(oPattern, 2, 2, true, false, false));
  EXPECT_EQ(Status(), RobotDone);
  EXPECT_TRUE(Find("btnReset")->isEnabled());
  EXPECT_TRUE(Find("btnTraceStart")->isEnabled());
}

TEST_F(RobotRun, EscapeEndsTheWatchingAndTheRunCompletesWithTheSameResult) {
  Prepare(FullPattern(), 1000);  // 2398 steps of a second each, unless cut short
  DuringTheRun([&] { QTest::keyClick(m_oForm.get(), Qt::Key_Escape); });
  ClickCell(20, 15);
  EXPECT_EQ(Status(), RobotDone);
  EXPECT_EQ(Cells(), UnwatchedRun(FullPattern(), 20, 15, true, false, false));
}

TEST_F(RobotRun, ClosingDuringARunFinishesItAndThenCloses) {
  Prepare(FullPattern(), 1000);
  DuringTheRun([&] { m_oForm->close(); });
  ClickCell(1, 1);
  EXPECT_TRUE(m_oForm->isVisible()) << "the window stays until the run has returned";
  EXPECT_EQ(Status(), RobotDone);
  QTest::qWait(0);
  QCoreApplication::processEvents();
  EXPECT_FALSE(m_oForm->isVisible());
}

TEST_F(RobotRun, ResetWhileWaitingFreesThePlannerAndKeepsThePrompt) {
  Prepare(PatternFromAscii({"##"}), 0);
  Click("btnReset");
  EXPECT_EQ(m_oForm->GetAlgorithmObjectCount(), 0);
  EXPECT_EQ(m_oForm->GetMouseRoute(), TfrmMain::TMouseRoute::PatternEditing);
  EXPECT_EQ(Status(), AskForStart);
  ClickCell(1, 1);
  EXPECT_EQ(Cells().GetPixelColor(1, 1), cBlack) << "no run starts";
}

// The start cell is marked during and after the run; the reset gives back the pattern as it was
// before the run, by each way that resets: a start cell that was empty is empty again, one that
// was a pattern cell stays one.
TEST_F(RobotRun, ResetAfterARunGivesBackThePatternBeforeIt) {
  const TPixelCellStore oPattern = PatternFromAscii({"###", "#.#", "###"}, 4, 4);
  struct Case {
    const char* sWhere;
    int ix, iy;
    const char* sReset;
  };
  for (const Case& c :
       {Case{"empty, in the hole", 5, 5, "btnReset"}, Case{"empty, far away", 30, 20, "btnReset"},
        Case{"empty, by Musterdef.", 5, 5, "btnPixelpatternDefMode"},
        Case{"a pattern cell", 4, 4, "btnReset"}}) {
    RestartForm();
    Prepare(oPattern, 0);
    ClickCell(c.ix, c.iy);
    ASSERT_EQ(Status(), RobotDone) << c.sWhere;
    EXPECT_NE(Cells().GetPixelColor(c.ix, c.iy), TAlphaColors::White) << c.sWhere;
    Click(c.sReset);
    EXPECT_EQ(AsciiFromCells(Cells()), AsciiFromCells(oPattern)) << c.sWhere;
  }
}

// Drawn after the run, the start cell is the user's: a later reset keeps it.
TEST_F(RobotRun, ResetKeepsACellDrawnOnTheStartCellAfterTheRun) {
  Prepare(PatternFromAscii({"##"}, 4, 4), 0);
  ClickCell(10, 10);
  Click("btnAlgoritmenRunMode");  // pattern-definition mode without a reset
  Click("btnPixelPatternClear");
  ClickCell(10, 10);
  ASSERT_EQ(Cells().GetPixelColor(10, 10), TAlphaColors::Black);
  Click("btnPixelpatternDefMode");
  EXPECT_EQ(Cells().GetPixelColor(10, 10), TAlphaColors::Black);
}

// SPDX-License-Identifier: MIT
#include <QAction>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QMenu>
#include <QToolButton>
#include <functional>

#include "uComparisonSetupPanel.h"
#include "uComparisonView.h"
#include "uEditingFixture.h"
#include "uRunWatch.h"

namespace {

// The pattern every edit of the table starts from: a bar and a dot.
const std::vector<std::string> StartRows = {"....", ".###", "....", "#..."};

// Watches for the first popup menu while it lives: notes its commands, triggers the one named
// sTrigger (if any) and closes it.
class MenuWatch {
 public:
  explicit MenuWatch(QString sTrigger = QString()) {
    QObject::connect(&m_oPoll, &QTimer::timeout, [this, sTrigger] {
      auto* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (pMenu == nullptr) {
        return;
      }
      m_oPoll.stop();
      for (QAction* pAction : pMenu->actions()) {
        if (!pAction->isSeparator()) {
          m_arTexts.push_back(pAction->text());
        }
      }
      pMenu->close();
      for (QAction* pAction : pMenu->actions()) {
        if (!sTrigger.isEmpty() && pAction->text() == sTrigger) {
          pAction->trigger();
        }
      }
    });
    m_oPoll.start(5);
  }
  bool Opened() const { return !m_arTexts.isEmpty(); }
  QStringList Texts() const { return m_arTexts; }

 private:
  QTimer m_oPoll;
  QStringList m_arTexts;
};

}  // namespace

class PatternEdits : public EditingFixture {};

TEST_F(PatternEdits, EachKindOfEditIsOneStepThatUndoAndRedoReplay) {
  const QString sFile = SavePattern("cross.bin", PatternFromAscii({".#.", "###", ".#."}, 20, 10));
  const QString sImage = SaveImage("bar.png", {400, 300}, {0, 150, 400, 10}, "PNG");
  struct TCase {
    const char* sKind;
    std::function<void()> fnEdit;
  };
  const std::vector<TCase> arCases = {
      {"click", [&] { ClickCell(1, 1); }},
      {"click on a pattern cell", [&] { ClickCell(2, 2); }},
      {"drag stroke",
       [&] {
         Stroke({{5, 5}, {6, 5}, {7, 5}, {7, 6}});
       }},
      {"stroke that erases and repaints",
       [&] {
         Stroke({{3, 2}, {3, 2}, {3, 3}});
       }},  // the press empties, the move fills again
      {"Space on the cell cursor",
       [&] {
         Grid().setFocus();
         QTest::keyClick(&Grid(), Qt::Key_Right);
         QTest::keyClick(&Grid(), Qt::Key_Space);
       }},
      {"clear", [&] { Click("btnPixelPatternClear"); }},
      {"load", [&] { Load(sFile); }},
      {"image import", [&] { Import(sImage); }},
  };
  for (const TCase& oCase : arCases) {
    SCOPED_TRACE(oCase.sKind);
    RestartForm();
    Click("btnPixelpatternDefMode");
    DrawAscii(Grid(), StartRows);
    const std::string sBefore = Ascii();
    oCase.fnEdit();
    const std::string sAfter = Ascii();
    ASSERT_NE(sAfter, sBefore);
    EXPECT_EQ(History().GetStepCount(), 1);
    Undo();
    EXPECT_EQ(Ascii(), sBefore);
    Redo();
    EXPECT_EQ(Ascii(), sAfter);
    Undo();
    RedoByY();
    EXPECT_EQ(Ascii(), sAfter);
    EXPECT_TRUE(m_oDialogs->arErrors.empty()) << m_oDialogs->LastError().toStdString();
  }
}

TEST_F(PatternEdits, KeepsMoreThanAHundredStepsAndANewEditDropsTheRedoneOnes) {
  constexpr int Steps = 150;
  for (int i = 0; i < Steps; ++i) {
    ClickCell(i % 40 + 1, i / 40 + 1);
  }
  const std::string sDrawn = Ascii();
  EXPECT_EQ(History().GetStepCount(), Steps);
  for (int i = 0; i < Steps; ++i) {
    Undo();
  }
  EXPECT_EQ(Ascii(), AsciiFromCells(TPixelCellStore()));
  for (int i = 0; i < Steps; ++i) {
    RedoByY();
  }
  EXPECT_EQ(Ascii(), sDrawn);

  Undo();
  ClickCell(40, 30);
  Redo();  // nothing left to redo
  EXPECT_EQ(Grid().GetPixelColor(40, 30), cBlack);
  EXPECT_EQ(Grid().GetPixelColor(30, 4), cWhite) << "the undone click stays undone";
}

// A dialog opened by a press (a run's error box) may take its release.
TEST_F(PatternEdits, APressWhoseReleaseNeverCameEndsItsStepAtTheNextPress) {
  SendMouse(QEvent::MouseButtonPress, 1, 1, Qt::RightButton, Qt::RightButton);
  ClickCell(2, 1);
  EXPECT_EQ(History().GetStepCount(), 2);
  Undo();
  EXPECT_EQ(Ascii(), AsciiFromCells(PatternFromAscii({"#"})));
}

TEST_F(PatternEdits, RunColoursAreNoEditsAndNoStepBringsThemBack) {
  DrawAscii(Grid(), {"############"});
  Click("btnAlgoritmenRunMode");
  ChooseItem("Linientrace 1");
  Click("btnTraceStart");
  ASSERT_NE(Grid().GetPixelColor(1, 1), cBlack) << "the run has coloured the line";
  Undo();  // refused in algorithm mode
  EXPECT_NE(Grid().GetPixelColor(1, 1), cBlack);
  EXPECT_EQ(History().GetStepCount(), 0);

  // A second click on "Algoritmen" gives pattern-definition mode with the colours kept.
  Click("btnAlgoritmenRunMode");
  ASSERT_TRUE(m_oForm->IsPatternDefinitionMode());
  Stroke({{1, 3}, {2, 3}});
  EXPECT_EQ(History().GetStepCount(), 1);
  Undo();
  EXPECT_EQ(Ascii(), AsciiFromCells(PatternFromAscii({"############"})))
      << "undo gives the pattern as a reset gives it";
  Redo();
  EXPECT_EQ(Ascii(), AsciiFromCells(PatternFromAscii({"############", "", "##"})));
}

// A robot run that started on an empty cell marks it; a reset empties it again, and so does undo.
TEST_F(PatternEdits, TheRobotsEmptyStartCellStaysEmptyThroughUndo) {
  DrawAscii(Grid(), {"###"});
  Click("btnAlgoritmenRunMode");
  ChooseItem("DFS");
  Click("btnTraceStart");
  ClickCell(4, 1);  // empty, beside the bar
  ASSERT_NE(Grid().GetPixelColor(4, 1), cWhite);
  Click("btnAlgoritmenRunMode");  // pattern definition, the run's colours kept
  ClickCell(10, 10);
  Undo();
  EXPECT_EQ(Ascii(), AsciiFromCells(PatternFromAscii({"###"})));
  Redo();
  TPixelCellStore oRedone = PatternFromAscii({"###"});
  oRedone.SetPixelColor(10, 10, cBlack);
  EXPECT_EQ(Ascii(), AsciiFromCells(oRedone));
}

TEST_F(PatternEdits, UndoAndRedoAreRefusedDuringARun) {
  ClickCell(1, 1);
  Click("btnAlgoritmenRunMode");
  SetPattern(FullPattern());
  SetDelay(1000);
  ChooseItem("DFS");
  Click("btnTraceStart");
  Click("btnAlgoritmenRunMode");  // pattern definition while the planner waits for its cell
  ASSERT_TRUE(m_oForm->IsPatternDefinitionMode());
  bool lUndoEnabled = true;
  DuringTheRun([&] {
    lUndoEnabled = m_oForm->findChild<QAction*>("actUndo")->isEnabled();
    Undo();
    QTest::keyClick(m_oForm.get(), Qt::Key_Escape);
  });
  ClickCell(20, 15);  // starts the run, no edit
  EXPECT_FALSE(lUndoEnabled);
  EXPECT_EQ(History().GetStepCount(), 1) << "only the first click";
}

TEST_F(PatternEdits, ClosingWithUnsavedEditsAsksAndOnlySaveOrDiscardClose) {
  struct TCase {
    const char* sName;
    bool lEdit;
    std::vector<TSaveChangesAnswer> arAnswers;
    QString sSaveAs;  // the save dialog's answer; empty cancels it
    bool lAsked;
    bool lClosed;
  };
  const QString sSaved = StartDir() + "/Files/saved.bin";
  const QString sUnwritable = StartDir() + "/missing/saved.bin";
  const std::vector<TCase> arCases = {
      {"no edits", false, {}, {}, false, true},
      {"discard", true, {TSaveChangesAnswer::Discard}, {}, true, true},
      {"cancel", true, {TSaveChangesAnswer::Cancel}, {}, true, false},
      {"save", true, {TSaveChangesAnswer::Save}, sSaved, true, true},
      {"save, dialog cancelled", true, {TSaveChangesAnswer::Save}, {}, true, false},
      {"save fails", true, {TSaveChangesAnswer::Save}, sUnwritable, true, false},
  };
  for (const TCase& oCase : arCases) {
    SCOPED_TRACE(oCase.sName);
    QFile::remove(sSaved);
    m_oDialogs = std::make_shared<TDialogLog>();
    RestartForm();
    Click("btnPixelpatternDefMode");
    if (oCase.lEdit) {
      ClickCell(3, 4);
      Click("btnAlgoritmenRunMode");  // saved from either mode
    }
    m_oDialogs->arSaveAnswers.assign(oCase.arAnswers.begin(), oCase.arAnswers.end());
    m_oDialogs->arFileAnswers.push_back(oCase.sSaveAs);
    EXPECT_EQ(m_oForm->close(), oCase.lClosed);
    ASSERT_EQ(m_oDialogs->arSaveQuestions.size(), oCase.lAsked ? 1u : 0u);
    if (oCase.lAsked) {
      EXPECT_EQ(m_oDialogs->arSaveQuestions[0],
                "Das Pixelmuster wurde geändert und nicht gespeichert. Sollen die Änderungen "
                "gespeichert werden?");
    }
    EXPECT_EQ(QFileInfo::exists(sSaved), oCase.sSaveAs == sSaved && oCase.lClosed);
    EXPECT_EQ(m_oDialogs->arErrors.size(), oCase.sSaveAs == sUnwritable ? 1u : 0u);
  }
}

// "Speichern" in the close question saves the pattern as a reset would leave it and leaves the
// window's run alone: its colours, selection route and timeline stay when the save dialog is
// cancelled, and the file holds no run colour when it is not.
TEST_F(PatternEdits, SavingFromTheCloseQuestionLeavesTheRunAlone) {
  const QString sSaved = StartDir() + "/Files/saved.bin";
  for (const QString& sSaveAs : {QString(), sSaved}) {
    SCOPED_TRACE(sSaveAs.isEmpty() ? "save dialog cancelled" : "saved");
    RestartForm();
    Click("btnPixelpatternDefMode");
    DrawAscii(Grid(), {"############"});
    ClickCell(1, 3);  // an edit never saved
    Click("btnAlgoritmenRunMode");
    ChooseItem("Linientrace 1");
    Click("btnTraceStart");
    const TPixelCellStore oRunEnd = Cells();
    const QString sStatus = Status();
    ASSERT_NE(oRunEnd.GetPixelColor(1, 1), cBlack) << "the run has coloured the line";

    m_oDialogs->arSaveAnswers.assign({TSaveChangesAnswer::Save});
    m_oDialogs->arFileAnswers.push_back(sSaveAs);
    EXPECT_EQ(m_oForm->close(), !sSaveAs.isEmpty());
    EXPECT_EQ(AsciiFromCells(Cells()), AsciiFromCells(oRunEnd)) << "the run's colours stay";
    EXPECT_EQ(Status(), sStatus);
    EXPECT_EQ(m_oForm->GetMouseRoute(), TfrmMain::TMouseRoute::PolylineSelection);
    ASSERT_NE(m_oForm->findChild<TRunWatch*>()->GetTimeline(), nullptr) << "the timeline stays";
  }
  TPixelCellStore oFile;
  ASSERT_TRUE(LoadPatternFile(sSaved, oFile).IsOk());
  EXPECT_EQ(AsciiFromCells(oFile), AsciiFromCells(PatternFromAscii({"############", "", "#"})));
}

TEST_F(PatternEdits, SavingOrLoadingMakesThePatternUnmodifiedAndUndoModifiesItAgain) {
  ClickCell(1, 1);
  m_oDialogs->arFileAnswers.push_back(StartDir() + "/Files/one.bin");
  Click("btnSavePixelPattern");
  EXPECT_FALSE(History().IsModified());
  Undo();
  EXPECT_TRUE(History().IsModified());
  Redo();
  EXPECT_FALSE(History().IsModified()) << "back at the saved pattern";

  ClickCell(2, 2);
  Load(StartDir() + "/Files/one.bin");
  EXPECT_FALSE(History().IsModified());
  Undo();
  EXPECT_EQ(Grid().GetPixelColor(2, 2), cBlack) << "the load is undone";
  EXPECT_TRUE(m_oForm->close());
  EXPECT_EQ(m_oDialogs->arSaveQuestions.size(), 1u);
}

// A right press toggles its cell as any button does, and nothing more: the grid's menu opens by
// the tool bar's menu button, the menu key or Shift+F10, so "Rückgängig" undoes the user's last
// edit.
TEST_F(PatternEdits, ARightPressOnlyTogglesAndTheMenuOpensByItsButtonOrKeys) {
  ClickCell(3, 3);
  QWindow* pWindow = m_oForm->windowHandle();
  const QPoint oAt = Grid().mapTo(m_oForm.get(), CellCentre(5, 5));
  {
    MenuWatch oWatch;
    QTest::mousePress(pWindow, Qt::RightButton, {}, oAt);
    QTest::mouseRelease(pWindow, Qt::RightButton, {}, oAt);
    QTest::qWait(50);
    EXPECT_FALSE(oWatch.Opened()) << oWatch.Texts().join(", ").toStdString();
  }
  EXPECT_EQ(Ascii(), AsciiFromCells(PatternFromAscii({"#", "", "..#"}, 3, 3)));
  EXPECT_EQ(History().GetStepCount(), 2);

  auto* pButton = Find<QToolButton>("btnGridMenu");
  ASSERT_NE(pButton, nullptr);
  EXPECT_TRUE(pButton->isVisible());
  EXPECT_TRUE(pButton->isEnabled());
  {
    MenuWatch oWatch(QStringLiteral("Rückgängig"));
    QTest::mouseClick(pButton, Qt::LeftButton);
    EXPECT_EQ(oWatch.Texts(), QStringList({"Rückgängig", "Wiederherstellen", "Bild importieren ...",
                                           "Vergleich ...", "Schrittgrenze für Plug-ins", "Zuletzt geöffnet", "Hilfe ...",
                                           "Über PixelTrace ..."}));
  }
  EXPECT_EQ(Ascii(), AsciiFromCells(PatternFromAscii({"#"}, 3, 3))) << "the right press undone";

  // The menu key reaches the grid as a context-menu request by keyboard, made by the window
  // system and so sent here as it sends it; Shift+F10 the grid takes itself.
  {
    MenuWatch oWatch;
    const QPoint oCentre = Grid().rect().center();
    QContextMenuEvent oRequest(QContextMenuEvent::Keyboard, oCentre, Grid().mapToGlobal(oCentre));
    QApplication::sendEvent(&Grid(), &oRequest);
    EXPECT_TRUE(oWatch.Opened());
  }
  {
    MenuWatch oWatch;
    Grid().setFocus();
    QTest::keyClick(&Grid(), Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_TRUE(oWatch.Opened());
  }

  Click("btnAlgoritmenRunMode");
  EXPECT_TRUE(pButton->isEnabled()) << "the comparison in algorithm mode too";
  EXPECT_FALSE(Find<QAction>("actUndo")->isEnabled());
}

// After "Algoritmen" has switched to pattern-definition mode while a robot run waits for its start
// cell, a stroke's press starts the run and its drag paints: the stroke is one step, and undo and
// redo land on the patterns before and after it.
TEST_F(PatternEdits, AStrokeThatStartsARobotRunIsOneStep) {
  Stroke({{5, 27}, {6, 27}, {7, 27}, {8, 27}});
  const std::string sBefore = Ascii();
  const int iSteps = History().GetStepCount();
  Click("btnAlgoritmenRunMode");
  ChooseItem("DFS");
  Click("btnTraceStart");
  Click("btnAlgoritmenRunMode");  // pattern-definition mode, the run still waits
  ASSERT_TRUE(m_oForm->IsPatternDefinitionMode());
  ASSERT_EQ(m_oForm->GetMouseRoute(), TfrmMain::TMouseRoute::StartCellSelection);

  Stroke({{5, 27}, {6, 27}, {7, 27}, {8, 27}, {9, 27}, {10, 27}, {11, 27}, {12, 27}});
  ASSERT_NE(Grid().GetPixelColor(5, 27), cBlack) << "the press has run the robot";
  TPixelCellStore oAfter = Cells();
  oAfter.ResetPixelGrid();
  const std::string sAfter = AsciiFromCells(oAfter);
  EXPECT_EQ(sAfter, AsciiFromCells(PatternFromAscii({"########"}, 5, 27)));
  EXPECT_EQ(History().GetStepCount(), iSteps + 1);

  Undo();
  EXPECT_EQ(Ascii(), sBefore);
  Redo();
  EXPECT_EQ(Ascii(), sAfter);
}

// Space clicks by keyboard. With the mouse it makes one stroke, from the first press to the last
// release: what a drag paints after a tap of Space is as much an edit as what came before. A
// Space whose release goes to another widget leaves the later strokes their own steps.
TEST_F(PatternEdits, SpaceAndTheMouseTogetherMakeOneStrokeThatUndoAndRedoReplayWhole) {
  struct TCase {
    const char* sKind;
    std::function<void()> fnEdit;
    int iSteps;
  };
  const std::vector<TCase> arCases = {
      {"Space tapped during a drag",
       [&] {
         SendMouse(QEvent::MouseButtonPress, 5, 5, Qt::LeftButton, Qt::LeftButton);
         SendMouse(QEvent::MouseMove, 6, 5, Qt::NoButton, Qt::LeftButton);
         QTest::keyClick(&Grid(), Qt::Key_Space);
         SendMouse(QEvent::MouseMove, 7, 5, Qt::NoButton, Qt::LeftButton);
         SendMouse(QEvent::MouseMove, 8, 5, Qt::NoButton, Qt::LeftButton);
         SendMouse(QEvent::MouseButtonRelease, 8, 5, Qt::LeftButton, Qt::NoButton);
       },
       1},
      {"a drag while Space is held",
       [&] {
         QTest::keyPress(&Grid(), Qt::Key_Space);
         Stroke({{5, 5}, {6, 5}, {7, 5}});
         QTest::keyRelease(&Grid(), Qt::Key_Space);
       },
       1},
      {"Space released elsewhere",
       [&] {
         QTest::keyPress(&Grid(), Qt::Key_Space);
         Grid().clearFocus();
         Stroke({{5, 5}, {6, 5}});
         Stroke({{5, 7}, {6, 7}});
       },
       3},
  };
  for (const TCase& oCase : arCases) {
    SCOPED_TRACE(oCase.sKind);
    RestartForm();
    Click("btnPixelpatternDefMode");
    Grid().setFocus();
    oCase.fnEdit();
    const std::string sDrawn = Ascii();
    EXPECT_EQ(History().GetStepCount(), oCase.iSteps);
    ASSERT_NE(Grid().GetPixelColor(6, 5), cWhite);
    for (int i = 0; i < 5 && Find<QAction>("actUndo")->isEnabled(); ++i) {
      Undo();
    }
    EXPECT_EQ(Ascii(), AsciiFromCells(TPixelCellStore())) << "undo all";
    for (int i = 0; i < 5 && Find<QAction>("actRedo")->isEnabled(); ++i) {
      Redo();
    }
    EXPECT_EQ(Ascii(), sDrawn) << "redo all";
  }
}

// The file the title and the comparison name follows the history: each step keeps the file its
// pattern came from, undo and redo bring it back, and a save gives the present step its file.
TEST_F(PatternEdits, TheTitleAndTheComparisonNameTheFileOfThePresentStep) {
  const QString sCross = SavePattern("kreuz.bin", PatternFromAscii({".#.", "###", ".#."}, 5, 5));
  const QString sPhoto = SaveImage("photo.png", {80, 60}, {10, 10, 30, 20}, "PNG");
  const auto Title = [this] {
    QString sTitle = m_oForm->windowTitle();
    sTitle.remove(QStringLiteral("[*]"));
    const int iName =
        sTitle.indexOf(QStringLiteral(" - "), sTitle.indexOf(QStringLiteral("Version")));
    return (iName < 0 ? QString() : sTitle.mid(iName + 3)) +
           (m_oForm->isWindowModified() ? QStringLiteral("*") : QString());
  };
  const struct {
    const char* sStep;
    std::function<void()> fnStep;
    const char* sTitle;
  } arSteps[] = {{"load", [&] { Load(sCross); }, "kreuz.bin"},
                 {"import", [&] { Import(sPhoto); }, "photo.png*"},
                 {"undo the import", [&] { Undo(); }, "kreuz.bin"},
                 {"redo it", [&] { Redo(); }, "photo.png*"},
                 {"save",
                  [&] {
                    m_oDialogs->arFileAnswers.push_back(StartDir() + "/bild.bin");
                    Click("btnSavePixelPattern");
                  },
                  "bild.bin"},
                 {"undo to the loaded pattern", [&] { Undo(); }, "kreuz.bin*"},
                 {"redo to the saved one", [&] { Redo(); }, "bild.bin"},
                 {"clear", [&] { Click("btnPixelPatternClear"); }, "*"},
                 {"undo the clear", [&] { Undo(); }, "bild.bin"},
                 {"draw",
                  [&] {
                    Stroke({{1, 1}, {2, 1}});
                  },
                  "bild.bin*"},
                 {"undo the drawing", [&] { Undo(); }, "bild.bin"},
                 {"undo once more", [&] { Undo(); }, "kreuz.bin*"},
                 {"undo the load", [&] { Undo(); }, "*"},
                 {"redo it", [&] { Redo(); }, "kreuz.bin*"}};
  for (const auto& rStep : arSteps) {
    rStep.fnStep();
    EXPECT_EQ(Title(), rStep.sTitle) << rStep.sStep;
  }
  ASSERT_TRUE(m_oDialogs->arErrors.empty()) << m_oDialogs->LastError().toStdString();

  QTest::keyClick(m_oForm.get(), Qt::Key_K, Qt::ControlModifier);
  auto* pView = m_oForm->findChild<TComparisonView*>();
  ASSERT_NE(pView, nullptr);
  pView->Setup()->TickAlgorithm("line1");
  pView->Compare();
  const QString sInfo = pView->findChild<QLabel*>("lbComparisonInfo")->text();
  EXPECT_TRUE(sInfo.contains("\"kreuz.bin\"")) << sInfo.toStdString();
}

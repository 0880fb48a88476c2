// SPDX-License-Identifier: MIT
// The window driven by thousands of random but reproducible events while runs of all three
// algorithms are in progress in slow-step mode: after every event its invariants must hold.
// Every pattern the undo history reaches is one the user saw when its step was made, and every
// hundred events undo all and redo all land on the history's first and last patterns.
// PT_STORM_EVENTS sets the number of events for a long run by hand (CI keeps the default).
#include <QAction>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QRadioButton>
#include <QRegularExpression>
#include <QUndoStack>
#include <deque>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>

#include "uAsciiPattern.h"
#include "uComparisonView.h"
#include "uExpectedColors.h"
#include "uMainFormFixture.h"
#include "uPatternBytes.h"
#include "uPatternEdits.h"
#include "uPixelPattern.h"
#include "uRunTimeline.h"
#include "uRunWatch.h"

namespace {

const std::set<TAlphaColor> ProgramColours = {
    cWhite,      cBlack,
    cDarkRed,                             // robot start, selection of unused states
    cLightGreen, cGreen,     cDarkGreen,  // robot visits
    cLightBlue,  cYellow,                 // traced, beside a polyline
    cLightPink,  cLightCyan,              // the same, selected
};

bool IsProgramStatus(const QString& sText) {
  static const QStringList arFixed = {
      "-",
      "Roboterbewegungsplanung nach dem DFS-Algoritmus (Depth First Search) - Bitte Startpunkt "
      "selektieren!",
      "Roboterbewegungsplanung wurde beendet!",
      "Pixel Trace nach Linien; Algoritmus 1",
      "Pixel Trace nach Linien; Algoritmus 2",
      "LineTrace 1 war erfolgreich - Selection einer Polyline möglich!",
      "LineTrace 2 war erfolgreich - Selection einer Polyline möglich!",
      "Es wurde keine Polyline selektiert!",
      "Der Lauf wurde mit „Stopp“ beendet."};  // Esc pressed twice during a watched run
  static const QRegularExpression oSelection("^x=\\d+, y=\\d+ - Polyline \\d+: Liniendicke=\\d+$");
  // Undo and redo by key where they cannot act say why.
  static const QRegularExpression oEditKey(
      "^(„(Rückgängig|Wiederherstellen)“ geht (nicht, solange ein Lauf läuft\\.|nur im Modus "
      "„Musterdef\\.“ – die Farben eines Laufs sind keine Änderung des Pixelmusters\\.)|Es gibt "
      "keine Änderung des Pixelmusters, die rückgängig zu machen wäre\\.|Es gibt keine rückgängig "
      "gemachte Änderung, die wiederherzustellen wäre\\.)$");
  return arFixed.contains(sText) || oSelection.match(sText).hasMatch() ||
         oEditKey.match(sText).hasMatch();
}

bool IsProgramError(const QString& sText) {
  static const QStringList arFixed = {"Es wurde kein Algoritmus ausgewählt!",
                                      "Programm befindet sich im Modus zur Pixelerfassung!",
                                      "PixelGridist leer oder besitzt zu wenig Pixel's!",
                                      "LineTrace 1 war fehlerhaft!", "LineTrace 2 war fehlerhaft!"};
  static const QRegularExpression oFile(
      "^Die Datei \".*\" (konnte nicht geöffnet werden: .*|ist beschädigt oder keine "
      "Pixelmuster-Datei\\.|konnte nicht gespeichert werden: .*|ist kein lesbares Bild \\(PNG, "
      "JPEG, BMP oder GIF\\)\\.|kann nicht importiert werden: .*)$");
  return arFixed.contains(sText) || oFile.match(sText).hasMatch();
}

// The algorithms the storm runs: their list captions and ids (the items' data values).
const struct {
  const char* sCaption;
  int iId;
} StormAlgorithms[] = {{"Linientrace 1", 1}, {"Linientrace 2", 2}, {"DFS", 10}};

// The storm's total number of events: PT_STORM_EVENTS when set to a positive number, else 4,500.
int StormEvents() {
  bool lNumber = false;
  const int iEvents = qEnvironmentVariableIntValue("PT_STORM_EVENTS", &lNumber);
  return lNumber && iEvents > 0 ? iEvents : 4500;
}

}  // namespace

class InputStorm : public MainFormFixture {
 protected:
  void SetUp() override {
    MainFormFixture::SetUp();
    QDir(StartDir()).mkdir("Files");
    const TPixelCellStore oPattern = RandomPattern(7, 45);
    QFile oGood(StartDir() + "/Files/good.bin");
    ASSERT_TRUE(oGood.open(QIODevice::WriteOnly));
    ASSERT_TRUE(WritePixelPattern(oPattern, oGood));
    QFile oDamaged(StartDir() + "/Files/damaged.bin");
    ASSERT_TRUE(oDamaged.open(QIODevice::WriteOnly));
    oDamaged.write(PatternBytes(40, 30, {cBlack}));
    QImage oPicture(80, 60, QImage::Format_RGB32);
    oPicture.fill(Qt::white);
    QPainter(&oPicture).fillRect(10, 25, 60, 6, Qt::black);
    ASSERT_TRUE(oPicture.save(StartDir() + "/Files/bar.png"));
  }

  // The window's end clears its history, which is no more an undo.
  void TearDown() override {
    QObject::disconnect(m_oWatch);
    MainFormFixture::TearDown();
  }

  int Random(int iBelow) { return static_cast<int>(m_oRandom() % iBelow); }

  QPoint RandomPoint() {
    return QPoint(Random(Grid().width() + 20) - 10, Random(Grid().height() + 20) - 10);
  }

  void FireRandomEvent() {
    if (!m_oForm->isVisible()) {
      m_oForm->show();  // closed by the last event: the user starts the program again
    }
    const QString arFiles[] = {"", "good.bin", "damaged.bin", "missing.bin", "saved.bin"};
    m_oDialogs->arFileAnswers = {StartDir() + "/Files/" + arFiles[Random(5)]};
    if (m_oDialogs->arFileAnswers.front().endsWith("/")) {
      m_oDialogs->arFileAnswers.front().clear();  // cancelled
    }

    static const char* const arButtons[] = {"btnReset",
                                            "btnAlgoritmenRunMode",
                                            "btnPixelpatternDefMode",
                                            "btnPixelPatternClear",
                                            "btnSavePixelPattern",
                                            "btnLoadPixelPattern",
                                            "btnTraceStart"};
    static const char* const arOrders[] = {"rbxLeftHand", "rbxWestBeforeSouth",
                                           "rbxSouthBeforeEast"};
    const int iKind = Random(24);
    Note("kind " + std::to_string(iKind));
    switch (iKind) {
      case 0:
      case 1:
      case 2:
      case 3: {
        const Qt::MouseButton enButton = Random(4) == 0 ? Qt::RightButton : Qt::LeftButton;
        const QPoint oAt = RandomPoint();
        PressOnGrid(enButton, oAt);
        ReleaseOnGrid();
        break;
      }
      case 4: {
        QPoint oAt = RandomPoint();
        PressOnGrid(Qt::LeftButton, oAt);
        for (int i = Random(6); i >= 0 && IsHeld(); --i) {
          oAt += QPoint(Random(41) - 20, Random(41) - 20);
          QMouseEvent oMove(QEvent::MouseMove, oAt, Grid().mapToGlobal(oAt), Qt::NoButton,
                            Qt::LeftButton, Qt::NoModifier);
          QApplication::sendEvent(&Grid(), &oMove);
        }
        if (IsHeld()) {
          m_oHeld->oAt = oAt;
        }
        ReleaseOnGrid();
        break;
      }
      case 5:
      case 6:
      case 7:
      case 8: {
        const char* sButton = arButtons[Random(7)];
        Note(sButton);
        Click(sButton);
      } break;
      case 9:
        Click("btnTraceStart");
        break;
      case 10: {
        const double arDelays[] = {0, 1, 1.4, 2, 2, 3, 3, 3};  // mostly watched runs
        SetDelay(arDelays[Random(8)]);
        break;
      }
      case 11:
        Find<TRealSlider>("TrackBarMaxLiniendicke2")->SetValue(1 + Random(1900) / 100.0);
        break;
      case 12:
      case 13:
        if (!Find<TCategoryListView>("TableViewMain")->IsDetailShown()) {
          ChooseItem(StormAlgorithms[Random(3)].sCaption);
        }
        break;
      case 14:
        ClickBack();
        break;
      case 15: {
        auto* pOrder = Find<QRadioButton>(arOrders[Random(3)]);
        if (pOrder->isVisible()) {
          QTest::mouseClick(pOrder, Qt::LeftButton);
        }
        break;
      }
      case 16:
        if (Random(4) == 0) {
          QTest::keyClick(m_oForm.get(), Qt::Key_Escape);
        }
        break;
      case 17: {
        const int ix = 1 + Random(40);
        PressOnGrid(Qt::LeftButton, CellCentre(ix, 1 + Random(30)));  // a waiting robot begins
        ReleaseOnGrid();
        break;
      }
      case 18:
        if (Random(10) == 0) {
          m_oForm->close();
        }
        break;
      case 20:
      case 21: {
        // The timeline's keys, which act once a run has ended, and Space, which pauses a
        // watched one.
        const Qt::Key arKeys[] = {Qt::Key_Home,   Qt::Key_End, Qt::Key_Comma,
                                  Qt::Key_Period, Qt::Key_P,   Qt::Key_Space};
        const Qt::Key enKey = arKeys[Random(6)];
        Note(QKeySequence(enKey).toString().toStdString());
        QTest::keyClick(m_oForm.get(), enKey);
        break;
      }
      case 22: {
        const QKeyCombination arKeys[] = {Qt::CTRL | Qt::Key_Z, Qt::CTRL | Qt::Key_Z,
                                          Qt::CTRL | Qt::Key_Y, Qt::CTRL | Qt::SHIFT | Qt::Key_Z};
        const QKeyCombination oKey = arKeys[Random(4)];
        Note(QKeySequence(oKey).toString().toStdString());
        QTest::keyClick(m_oForm.get(), oKey.key(), oKey.keyboardModifiers());
        break;
      }
      case 23:
        OpenGridMenu();
        break;
      default:
        Click("btnPixelpatternDefMode");  // enter and leave pattern mode, with its reset
        break;
    }
  }

  // A press on the grid, held until ReleaseOnGrid. A run that the press starts goes on in its
  // handler, where the storm keeps firing: its first event there lets the button go, as the
  // user's hand would, so that no press comes while the test's mouse still holds a button.
  void PressOnGrid(Qt::MouseButton enButton, const QPoint& oAt) {
    m_oHeld = THeldButton{enButton, oAt};
    QTest::mousePress(&Grid(), enButton, {}, oAt);
  }
  bool IsHeld() const { return m_oHeld.has_value(); }
  // Lets the held button go where it is now, unless an event during the press has done so.
  void ReleaseOnGrid() {
    if (m_oHeld) {
      const THeldButton oHeld = *m_oHeld;
      m_oHeld.reset();
      QTest::mouseRelease(&Grid(), oHeld.enButton, {}, oHeld.oAt);
    }
  }

  // The grid's menu by its button or, on the grid, by Shift+F10. The menu waits in a loop of its
  // own, and the storm's other timer picks an entry from it (ChooseFromMenu); should no timer be
  // free, the menu closes by itself soon.
  void OpenGridMenu() {
    QTimer::singleShot(500, m_oForm.get(), [] {
      if (QWidget* pPopup = QApplication::activePopupWidget()) {
        pPopup->close();
      }
    });
    m_lInMenu = true;
    if (Random(2) == 0) {
      QTest::mouseClick(Find<QToolButton>("btnGridMenu"), Qt::LeftButton);
    } else {
      QTest::keyClick(&Grid(), Qt::Key_F10, Qt::ShiftModifier);
    }
    m_lInMenu = false;
  }

  // One of the open menu's enabled entries, or none. The comparison view it may open is closed
  // again at once: the storm goes on in the window.
  void ChooseFromMenu(QMenu& rMenu) {
    QList<QAction*> arEntries;
    for (QAction* pAction : rMenu.actions()) {
      if (!pAction->isSeparator() && pAction->isEnabled()) {
        arEntries.push_back(pAction);
      }
    }
    rMenu.close();
    const int iChoice = Random(static_cast<int>(arEntries.size()) + 1);
    if (iChoice == arEntries.size()) {
      return;
    }
    QAction* pEntry = arEntries[iChoice];
    if (pEntry->objectName() == "actImportImage") {
      const QString arFiles[] = {"", "bar.png", "good.bin", "missing.png"};
      const QString sFile = arFiles[Random(4)];
      m_oDialogs->arFileAnswers = {sFile.isEmpty() ? QString() : StartDir() + "/Files/" + sFile};
    }
    Note("menu: " + pEntry->objectName().toStdString());
    pEntry->trigger();
    if (pEntry->objectName() == "actCompare") {
      ++m_iComparisons;
      auto* pView = m_oForm->findChild<TComparisonView*>();
      ASSERT_NE(pView, nullptr);
      ASSERT_TRUE(pView->isVisible());
      pView->close();
      m_oForm->activateWindow();
    }
  }

  TPatternHistory& History() const { return m_oForm->GetPatternHistory(); }
  TPixelCellStore Pattern() const { return History().Pattern(); }

  // Follows the undo history from here on: each new step's pattern is recorded as the grid shows
  // it, and each undo and redo must land on the pattern recorded for its position.
  void WatchHistory() {
    const QUndoStack& rStack = History().GetStack();
    ASSERT_EQ(rStack.count(), 0);
    m_arStates = {Pattern()};
    m_arSteps.clear();
    m_iIndex = 0;
    m_oWatch = QObject::connect(&rStack, &QUndoStack::indexChanged, m_oForm.get(),
                                [this](int iIndex) { HistoryMoved(iIndex); });
  }

  // What the last events were, and the window's state before each, for a failure's message.
  void Note(const std::string& sWhat) {
    const char* arRoutes[] = {"editing", "polyline", "start cell", "cell query"};
    std::ostringstream oNote;
    oNote << "event " << m_iFired << " (depth " << m_iDepth << ", "
          << (m_oForm->IsPatternDefinitionMode() ? "pattern" : "algorithm") << " mode"
          << (m_oForm->IsRunInProgress() ? ", running" : "") << ", mouse "
          << arRoutes[static_cast<int>(m_oForm->GetMouseRoute())] << ", history "
          << History().GetStack().index() << "/" << History().GetStack().count() << "): " << sWhat;
    m_arRecent.push_back(oNote.str());
    if (m_arRecent.size() > 40) {
      m_arRecent.pop_front();
    }
  }

  std::string Recent() const {
    std::string sRecent = "\nlast events:\n";
    for (const std::string& sNote : m_arRecent) {
      sRecent += "  " + sNote + "\n";
    }
    return sRecent;
  }

  void HistoryFault(const std::string& sFault) {
    if (m_sHistoryFault.empty()) {
      m_sHistoryFault = sFault + " (event " + std::to_string(m_iFired) + ")" + Recent();
    }
  }

  void HistoryMoved(int iIndex) {
    const QUndoStack& rStack = History().GetStack();
    const int iCount = rStack.count();
    const int iOldCount = static_cast<int>(m_arSteps.size());
    const TPixelCellStore oNow = Pattern();
    // A redo finds the command it redoes where it was; a new step is a command never seen.
    const bool lUndo = iCount == iOldCount && iIndex == m_iIndex - 1;
    const bool lRedo = iCount == iOldCount && iIndex == m_iIndex + 1 &&
                       rStack.command(iIndex - 1) == m_arSteps[iIndex - 1];
    if (lUndo || lRedo) {
      if (oNow != m_arStates[iIndex]) {
        HistoryFault(std::string(lUndo ? "undo" : "redo") + " to step " + std::to_string(iIndex) +
                     " shows\n" + AsciiFromCells(oNow) + "instead of\n" +
                     AsciiFromCells(m_arStates[iIndex]));
      }
    } else if (iIndex == iCount && (iIndex == m_iIndex + 1 ||
                                    (iIndex == m_iIndex && iCount == TPatternHistory::StepLimit))) {
      // A new step: the undone ones after it go, and the oldest beyond the limit.
      if (oNow == m_arStates[m_iIndex]) {
        HistoryFault("a step that leaves the pattern as it was");
      }
      m_arStates.resize(m_iIndex + 1);
      m_arStates.push_back(oNow);
      m_arSteps.resize(m_iIndex);
      m_arSteps.push_back(rStack.command(iIndex - 1));
      while (m_arStates.size() > static_cast<std::size_t>(iCount) + 1) {
        m_arStates.pop_front();
        m_arSteps.pop_front();
      }
    } else {
      HistoryFault("the history went from step " + std::to_string(m_iIndex) + " of " +
                   std::to_string(iOldCount) + " to step " + std::to_string(iIndex) + " of " +
                   std::to_string(iCount) + ", which no single undo, redo or new step does");
    }
    m_iIndex = iIndex;
  }

  // Whether the grid shows a run's past: away from the end of its timeline it shows the cells as
  // the run had them then, and the pattern comes back at the end, before any command acts.
  bool ShowsARunsPast() const {
    const auto* pWatch = m_oForm->findChild<TRunWatch*>();
    const TRunTimeline* pTimeline = pWatch != nullptr ? pWatch->GetTimeline() : nullptr;
    return pTimeline != nullptr && pTimeline->IsFinished() && !pTimeline->IsAtEnd();
  }

  // Between events the pattern is the one recorded for the history's position: a change that
  // bypassed the history would be lost to undo and redo.
  void CheckPatternIsRecorded() {
    ASSERT_EQ(m_sHistoryFault, "");
    const QUndoStack& rStack = History().GetStack();
    ASSERT_EQ(m_arStates.size(), static_cast<std::size_t>(rStack.count()) + 1);
    ASSERT_EQ(rStack.index(), m_iIndex);
    if (ShowsARunsPast()) {
      return;
    }
    const TPixelCellStore oNow = Pattern();
    ASSERT_EQ(AsciiFromCells(oNow), AsciiFromCells(m_arStates[m_iIndex]))
        << "the pattern changed without an undo step, event " << m_iFired << Recent();
  }

  // Whether the user could undo and redo now: the window is up, in pattern-definition mode, and
  // neither a run nor a picture import is in progress.
  bool CanUndoNow() const {
    return m_oForm->isVisible() && m_oForm->IsPatternDefinitionMode() &&
           !m_oForm->IsRunInProgress() && !m_oForm->IsImportRunning() &&
           QApplication::activeModalWidget() == nullptr;
  }

  // Undo all lands on the history's first pattern, redo all on its last; undoing back to where
  // the check began leaves the pattern as it was, so that the storm goes on from there.
  void CheckUndoAllAndRedoAll() {
    const QUndoStack& rStack = History().GetStack();
    auto* pUndo = Find<QAction>("actUndo");
    auto* pRedo = Find<QAction>("actRedo");
    const int iStart = rStack.index();
    const int iCount = rStack.count();
    const std::string sBefore = AsciiFromCells(m_arStates[iStart]);
    // Triggers the action while it is enabled, at most once more than there are steps.
    const auto TriggerAll = [iCount](QAction* pAction) {
      int iTriggered = 0;
      for (; pAction->isEnabled() && iTriggered <= iCount; ++iTriggered) {
        pAction->trigger();
      }
      return iTriggered;
    };
    const int iUndone = TriggerAll(pUndo);
    ASSERT_EQ(m_sHistoryFault, "");
    ASSERT_EQ(iUndone, iStart) << "event " << m_iFired;
    ASSERT_EQ(AsciiFromCells(Cells()), AsciiFromCells(m_arStates.front()))
        << "undo all, event " << m_iFired;
    const int iRedone = TriggerAll(pRedo);
    ASSERT_EQ(m_sHistoryFault, "");
    ASSERT_EQ(iRedone, iCount) << "event " << m_iFired;
    ASSERT_EQ(AsciiFromCells(Cells()), AsciiFromCells(m_arStates.back()))
        << "redo all, event " << m_iFired;
    for (int i = iCount; i > iStart; --i) {
      pUndo->trigger();
    }
    ASSERT_EQ(m_sHistoryFault, "");
    ASSERT_EQ(AsciiFromCells(Cells()), sBefore) << "back where the check began, event " << m_iFired;
    ++m_iChecks;
    m_iStepsChecked += iCount;
  }

  void CheckInvariants() {
    const auto* pAlgo = Find<TStickyButton>("btnAlgoritmenRunMode");
    const auto* pDefine = Find<TStickyButton>("btnPixelpatternDefMode");
    ASSERT_NE(pAlgo->IsPressed(), pDefine->IsPressed()) << "event " << m_iFired;
    ASSERT_LE(m_oForm->GetAlgorithmObjectCount(), 1) << "event " << m_iFired;
    ASSERT_LE(m_oForm->GetRunDepth(), 1) << "event " << m_iFired;
    for (int ix = 1; ix <= 40; ++ix) {
      for (int iy = 1; iy <= 30; ++iy) {
        ASSERT_TRUE(ProgramColours.count(Cells().GetPixelColor(ix, iy)))
            << "cell " << ix << "," << iy << " after event " << m_iFired;
      }
    }
    ASSERT_TRUE(IsProgramStatus(Status())) << Status().toStdString();
    for (const auto& oError : m_oDialogs->arErrors) {
      ASSERT_TRUE(IsProgramError(oError.sText)) << oError.sText.toStdString();
    }
    m_oDialogs->arErrors.clear();
  }

  // Fires iEvents events from two timers. Qt never fires a timer inside its own handler, so
  // while a run started by one timer is in progress, the other one keeps firing into it.
  void RunStorm(unsigned iSeed, int iEvents) {
    m_oRandom.seed(iSeed);
    m_iFired = 0;
    QEventLoop oLoop;
    QTimer arTimers[2];
    const auto Fire = [&] {
      // A menu opened by the event of the other timer, which waits in it: the choice belongs to
      // that event, which checks the window once the menu has closed.
      if (auto* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        ChooseFromMenu(*pMenu);
        return;
      }
      // The menu is closed, but the press that opened it is still under way (the test's mouse
      // holds its button, which no user's could while a menu is open): its event ends first.
      if (m_lInMenu) {
        return;
      }
      if (m_oHeld) {
        Note("the held button let go");
        ReleaseOnGrid();
        return;
      }
      // The offscreen platform has no window manager to hand the activation back to the window
      // when a menu or the import's busy box closes, and the window's keys need it.
      if (m_oForm->isVisible() && QApplication::activeWindow() != m_oForm.get() &&
          QApplication::activeModalWidget() == nullptr) {
        m_oForm->activateWindow();
      }
      if (m_iFired >= iEvents || HasFatalFailure()) {
        for (QTimer& oTimer : arTimers) {
          oTimer.stop();
        }
        Grid().SetSlowStepMode(false, 0);  // a run still going ends at once
        oLoop.quit();
        return;
      }
      ++m_iFired;
      ++m_iDepth;
      CountRun();
      FireRandomEvent();
      CheckInvariants();
      // Only an event fired from the storm's own loop has nothing else under way beneath it.
      if (m_iDepth == 1 && !HasFatalFailure()) {
        CheckPatternIsRecorded();
        m_lCheckDue = m_lCheckDue || m_iFired % 100 == 0;
        if (m_lCheckDue && !HasFatalFailure() && CanUndoNow()) {
          m_lCheckDue = false;
          CheckUndoAllAndRedoAll();
        }
      }
      --m_iDepth;
    };
    for (QTimer& oTimer : arTimers) {
      QObject::connect(&oTimer, &QTimer::timeout, Fire);
      oTimer.start(0);
    }
    oLoop.exec();
  }

  // Counts the events that reach into a run, and each run they reach into, per algorithm. Runs
  // never nest, so a run seen after an event outside any run is a new one.
  void CountRun() {
    const bool lRunning = m_oForm->IsRunInProgress();
    if (lRunning) {
      ++m_iFiredDuringRuns;
      if (!m_lInRun) {
        ++m_arWatchedRuns[m_oForm->GetAlgorithmId()];
      }
    }
    m_lInRun = lRunning;
  }

  std::mt19937 m_oRandom;
  int m_iFired = 0;
  int m_iFiredDuringRuns = 0;
  bool m_lInRun = false;
  std::map<int, int> m_arWatchedRuns;  // algorithm id -> runs reached by the storm
  int m_iDepth = 0;                    // storm events in progress, one within another
  int m_iComparisons = 0;              // comparison views opened from the grid's menu
  struct THeldButton {
    Qt::MouseButton enButton;
    QPoint oAt;
  };
  std::optional<THeldButton> m_oHeld;  // a press on the grid not yet let go
  bool m_lInMenu = false;              // an event waits in the grid's menu

  // The pattern at each position of the undo history as the grid showed it when the step was
  // made (m_arStates[0] at the history's start), and the history's commands as last seen.
  std::deque<TPixelCellStore> m_arStates;
  std::deque<const QUndoCommand*> m_arSteps;
  QMetaObject::Connection m_oWatch;
  int m_iIndex = 0;
  std::deque<std::string> m_arRecent;  // notes on the last events
  std::string m_sHistoryFault;         // the first move of the history that broke the record
  bool m_lCheckDue = false;            // a hundred events have passed since the last check
  int m_iChecks = 0;
  int m_iStepsChecked = 0;  // steps undone and redone by the checks
};

TEST_F(InputStorm, RandomEventsDuringRunsOfAllAlgorithmsKeepTheWindowSound) {
  WatchHistory();
  Click("btnPixelpatternDefMode");
  m_oDialogs->arFileAnswers = {StartDir() + "/Files/good.bin"};
  Click("btnLoadPixelPattern");
  Click("btnAlgoritmenRunMode");
  ASSERT_FALSE(m_oForm->IsPatternDefinitionMode());

  const int iEvents = StormEvents();
  const unsigned arSeeds[] = {11u, 12u, 13u};
  int iTotal = 0;
  for (int i = 0; i < 3; ++i) {
    RunStorm(arSeeds[i], (iEvents + i) / 3);  // the three shares add up to iEvents
    ASSERT_FALSE(HasFatalFailure()) << "seed " << arSeeds[i];
    iTotal += m_iFired;
    QCoreApplication::processEvents();
  }
  EXPECT_EQ(iTotal, iEvents);
  EXPECT_GT(m_iFiredDuringRuns, 100) << "the storm reached into running algorithms";
  std::cout << "[ storm    ] " << iTotal << " events, " << m_iFiredDuringRuns
            << " of them during runs; runs reached:";
  for (const auto& rAlgorithm : StormAlgorithms) {
    EXPECT_GT(m_arWatchedRuns[rAlgorithm.iId], 0)
        << "no storm event reached a run of " << rAlgorithm.sCaption;
    std::cout << " " << rAlgorithm.sCaption << " " << m_arWatchedRuns[rAlgorithm.iId];
  }
  std::cout << "; undo-all/redo-all checks: " << m_iChecks << " (" << m_iStepsChecked
            << " steps), comparison views opened: " << m_iComparisons << "\n";
  EXPECT_GE(m_iChecks, iEvents / 400) << "the history was checked along the way";
}

// SPDX-License-Identifier: MIT
#include <QAbstractSlider>
#include <QLocale>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>
#include <functional>
#include <string>

#include "uAsciiPattern.h"
#include "uMainFormFixture.h"
#include "uPatternFile.h"
#include "uRealSlider.h"
#include "uRunTimelineView.h"
#include "uRunWatch.h"

namespace {

// One algorithm on a small board: the item to choose, its pattern, the robot's start cell (none
// for a line trace) and a cell to select after a line trace.
struct TCase {
  const char* sItem;
  std::vector<std::string> arBoard;
  QPoint oRobotStart;
  QPoint oSelect;
};

const TCase Cases[] = {
    {"Linientrace 1", {"#############", ".", "....#########"}, {}, {6, 3}},
    {"Linientrace 2", {"############", "############"}, {}, {3, 1}},
    {"DFS", {"#####", "#####", "#####"}, {3, 2}, {}},
};

// The cells after the first k changes of the record.
TPixelCellStore Replay(TPixelCellStore oCells, const TStepRecord& oRecord, std::size_t k) {
  for (std::size_t i = 0; i < k; ++i) {
    oRecord.Apply(oCells, i);
  }
  return oCells;
}

}  // namespace

class RunTimeline : public MainFormFixture {
 protected:
  TRunWatch& Watch() const { return *m_oForm->findChild<TRunWatch*>(); }
  const TRunTimeline& Timeline() const { return *Watch().GetTimeline(); }
  void Key(int iKey) { QTest::keyClick(m_oForm.get(), static_cast<Qt::Key>(iKey)); }

  // Runs the case's algorithm on its board with the delay; the board stays when lNewBoard is off.
  void Run(const TCase& c, double dDelay, bool lNewBoard = true) {
    if (lNewBoard) {
      SetPattern(PatternFromAscii(c.arBoard));
    }
    SetDelay(dDelay);
    ChooseItem(QString::fromUtf8(c.sItem));
    if (c.oRobotStart.isNull()) {
      Click("btnTraceStart");
      return;
    }
    QTest::mouseClick(Find<QRadioButton>("rbxLeftHand"), Qt::LeftButton);
    Click("btnTraceStart");
    ClickCell(c.oRobotStart.x(), c.oRobotStart.y());
  }
};

// A paused run shows exactly one more change per "." and holds in between, with the hold-off as
// it is; Esc finishes it with the unwatched result. Afterwards the timeline walks to the grid
// before the run and back, and a selection after scrubbing sees the grid the run left.
TEST_F(RunTimeline, PausedRunStepsByKeyAndItsTimelineWalksBackAndForth) {
  for (const TCase& c : Cases) {
    SCOPED_TRACE(c.sItem);
    RestartForm();
    const TPixelCellStore oBefore = PatternFromAscii(c.arBoard);
    Run(c, 0);
    const TPixelCellStore oUnwatched = Cells();
    QString sSelected;
    TPixelCellStore oSelectedCells;
    if (!c.oSelect.isNull()) {
      ClickCell(c.oSelect.x(), c.oSelect.y());
      sSelected = Status();
      oSelectedCells = Cells();
    }
    Click("btnReset");
    ASSERT_EQ(Cells(), oBefore);

    int iChecks = 0;
    std::size_t iLast = 0;
    QTimer oTick;
    oTick.setInterval(30);  // six delays: an unpaused run would move on several changes
    QObject::connect(&oTick, &QTimer::timeout, [&] {
      if (!m_oForm->IsRunInProgress()) {
        oTick.stop();
        return;
      }
      const std::size_t n = Timeline().GetStepCount();
      EXPECT_TRUE(Grid().IsSlowStepPaused());
      EXPECT_FALSE(Find<QWidget>("btnReset")->isEnabled());
      EXPECT_EQ(Cells(), Replay(oBefore, Timeline().Record(), n)) << n;
      if (iChecks > 0) {
        EXPECT_EQ(n, iLast + 1);
      }
      iLast = n;
      if (++iChecks <= 5) {
        Key(Qt::Key_Period);
      } else {
        oTick.stop();
        Key(Qt::Key_Escape);
      }
    });
    DuringTheRun([&] {
      Key(Qt::Key_Space);
      oTick.start();
    });
    Run(c, 5, false);
    EXPECT_EQ(iChecks, 6);
    ASSERT_FALSE(m_oForm->IsRunInProgress());
    EXPECT_EQ(Cells(), oUnwatched);

    const std::size_t n = Timeline().GetStepCount();
    ASSERT_GT(n, 5u);
    Key(Qt::Key_Home);
    EXPECT_EQ(Cells(), oBefore);
    Key(Qt::Key_Period);
    Key(Qt::Key_Period);
    EXPECT_EQ(Cells(), Replay(oBefore, Timeline().Record(), 2));
    Key(Qt::Key_Comma);
    EXPECT_EQ(Cells(), Replay(oBefore, Timeline().Record(), 1));
    EXPECT_EQ(Watch().GetView()->GetStepText(), QString("Schritt 1 von %1").arg(n));
    Key(Qt::Key_End);
    EXPECT_EQ(Cells(), oUnwatched);

    if (!c.oSelect.isNull()) {
      Key(Qt::Key_Home);
      ClickCell(c.oSelect.x(), c.oSelect.y());
      EXPECT_EQ(Status(), sSelected);
      EXPECT_EQ(Cells(), oSelectedCells);
      // Scrubbing after the selection and back to the end gives the selection's cells again.
      Key(Qt::Key_Comma);
      Key(Qt::Key_End);
      EXPECT_EQ(Cells(), oSelectedCells);
    }
  }
}

// Playing walks the whole timeline at the delay slider's pace and stops at the end.
TEST_F(RunTimeline, PlayingFromTheStartEndsOnTheRunsEndCells) {
  const TCase& c = Cases[2];
  Run(c, 0);
  const TPixelCellStore oEnd = Cells();
  Key(Qt::Key_Home);
  SetDelay(1);
  Key(Qt::Key_P);
  EXPECT_TRUE(Watch().IsPlaying());
  QTRY_VERIFY_WITH_TIMEOUT(!Watch().IsPlaying(), 10000);
  EXPECT_TRUE(Timeline().IsAtEnd());
  EXPECT_EQ(Cells(), oEnd);
}

// Playing right after a run, at its end, starts again from the beginning at once and plays to
// the end.
TEST_F(RunTimeline, PlayingFromTheEndStartsAtTheBeginning) {
  const TCase& c = Cases[2];
  const TPixelCellStore oBefore = PatternFromAscii(c.arBoard);
  Run(c, 0);
  const TPixelCellStore oEnd = Cells();
  const std::size_t n = Timeline().GetStepCount();
  ASSERT_TRUE(Timeline().IsAtEnd());
  SetDelay(1);
  Key(Qt::Key_P);
  EXPECT_TRUE(Watch().IsPlaying());
  EXPECT_EQ(Timeline().GetPosition(), 0u);
  EXPECT_EQ(Cells(), oBefore);
  EXPECT_EQ(Watch().GetView()->GetStepText(), QString("Schritt 0 von %1").arg(n));
  QTRY_VERIFY_WITH_TIMEOUT(!Watch().IsPlaying(), 10000);
  EXPECT_EQ(Timeline().GetPosition(), n);
  EXPECT_EQ(Cells(), oEnd);
}

// At the start of the timeline a step back stays there.
TEST_F(RunTimeline, StepBackAtTheStartStaysAtTheStart) {
  const TCase& c = Cases[0];
  const TPixelCellStore oBefore = PatternFromAscii(c.arBoard);
  Run(c, 0);
  const std::size_t n = Timeline().GetStepCount();
  Key(Qt::Key_Home);
  Key(Qt::Key_Comma);
  EXPECT_EQ(Timeline().GetPosition(), 0u);
  EXPECT_EQ(Cells(), oBefore);
  EXPECT_EQ(Watch().GetView()->GetStepText(), QString("Schritt 0 von %1").arg(n));
}

// The view in the robot's column names the finished run's figures (the plus shape: eight moves,
// the last two over cells already dark green).
TEST_F(RunTimeline, FinishedRobotRunShowsItsFiguresInItsColumn) {
  Run({"DFS", {".#.", "###", ".#."}, {2, 2}, {}}, 0);
  TRunTimelineView* pView = Watch().GetView();
  ASSERT_NE(pView, nullptr);
  EXPECT_EQ(pView->GetStepText(), "Schritt 8 von 8");
  const QString sFigures = pView->GetFiguresText();
  for (const char* sLine : {"Züge: 8", "Zellen betreten: 5", "Stapeltiefe: 0, höchstens 1",
                            "Roboter auf Zelle x=2, y=2"}) {
    EXPECT_TRUE(sFigures.contains(QString::fromUtf8(sLine))) << sLine << "\n"
                                                             << sFigures.toStdString();
  }
  EXPECT_LE(pView->minimumSizeHint().width(), pView->width());  // fits the strip
}

// The figures show the algorithm's own time apart from the time the run was watched: each of a
// watched run's N changes was held for at least the delay, and none of that is the algorithm's.
TEST_F(RunTimeline, FiguresShowTheAlgorithmsOwnTimeApartFromTheWatchedTime) {
  const auto Ms = [](const QString& sText, const QString& sLabel) {
    const QRegularExpression oLine("^" + QRegularExpression::escape(sLabel) + ": ([0-9,]+) ms",
                                   QRegularExpression::MultilineOption);
    const QRegularExpressionMatch oMatch = oLine.match(sText);
    return oMatch.hasMatch() ? QLocale(QLocale::German).toDouble(oMatch.captured(1)) : -1.0;
  };
  const TCase& c = Cases[2];
  constexpr double Delay = 20;
  Run(c, Delay);
  const QString sWatched = Watch().GetView()->GetFiguresText();
  const double n = static_cast<double>(Timeline().GetStepCount());
  const double dOwn = Ms(sWatched, "Zeit des Algorithmus");
  const double dSeen = Ms(sWatched, "Zugesehen");
  ASSERT_GE(dOwn, 0) << sWatched.toStdString();
  EXPECT_GE(dSeen, n * Delay) << sWatched.toStdString();
  EXPECT_LE(dOwn, dSeen - n * Delay + 1) << sWatched.toStdString();  // shown rounded

  Click("btnReset");
  Run(c, 0);
  const QString sUnwatched = Watch().GetView()->GetFiguresText();
  EXPECT_GE(Ms(sUnwatched, "Zeit des Algorithmus"), 0) << sUnwatched.toStdString();
  EXPECT_FALSE(sUnwatched.contains("Zugesehen")) << "nothing held, nothing watched";
}

// After a run Space is the grid's again (here: a selection at the cursor), which first puts the
// run's end cells back; a reset drops the timeline and its keys and empties its view.
TEST_F(RunTimeline, AfterARunSpaceIsTheGridsAndResetDropsTheTimeline) {
  const TCase& c = Cases[0];
  Run(c, 0);
  const TPixelCellStore oEnd = Cells();
  Key(Qt::Key_Home);
  Grid().setFocus();
  QTest::keyClick(&Grid(), Qt::Key_Space);
  EXPECT_TRUE(Status().startsWith("x=1, y=1 - Polyline 0")) << Status().toStdString();
  EXPECT_TRUE(Timeline().IsAtEnd());
  EXPECT_NE(Cells(), oEnd);  // the selection's colours

  Click("btnReset");
  EXPECT_EQ(Watch().GetTimeline(), nullptr);
  EXPECT_EQ(Watch().GetView(), nullptr);
  EXPECT_EQ(m_oForm->findChild<TRunTimelineView*>()->GetFiguresText(), "");
  const TPixelCellStore oAfterReset = Cells();
  Key(Qt::Key_Home);
  Key(Qt::Key_P);
  EXPECT_EQ(Cells(), oAfterReset);
}

// A failed line trace has its timeline too; walking it leaves the slow-step mode the failure left
// for the next reset, and never waits in it.
TEST_F(RunTimeline, FailedLineTraceHasItsTimeline) {
  const TPixelCellStore oBefore = PatternFromAscii({"#.#.#.#.#.#.#.#.#.#.#.#"});
  Run({"Linientrace 2", {"#.#.#.#.#.#.#.#.#.#.#.#"}, {}, {}}, 1.5);
  ASSERT_EQ(m_oDialogs->LastError(), "LineTrace 2 war fehlerhaft!");
  const TPixelCellStore oEnd = Cells();
  // Each of the twelve dots taken for a polyline (light blue), then dropped (yellow).
  EXPECT_EQ(Timeline().GetStepCount(), 24u);
  EXPECT_TRUE(Watch().GetView()->GetFiguresText().contains("Gelbe Zellen: 12"));
  Key(Qt::Key_Home);
  EXPECT_EQ(Cells(), oBefore);
  Key(Qt::Key_End);
  EXPECT_EQ(Cells(), oEnd);
  EXPECT_TRUE(Grid().IsSlowStepMode());
}

// Edits made after a line trace, in pattern-definition mode reached by "Algoritmen" (which keeps
// the run): each starts from the run's end cells, keeps the run's colours and is never written
// over by the timeline, whether the timeline stood at the start when the command came or was
// moved while the mouse button was held.
class RunTimelineEdits : public RunTimeline {
 protected:
  // Line trace 1 on the first case's board, "Algoritmen" to pattern-definition mode, a stroke
  // over row 10 (the edit), then Home.
  void SetUp() override {
    RunTimeline::SetUp();
    Run(Cases[0], 0);
    m_oRunEnd = Cells();
    Click("btnAlgoritmenRunMode");
    ASSERT_TRUE(m_oForm->IsPatternDefinitionMode());
    Stroke(1, 3, 10);
    m_oEdited = PatternFromAscii(Cases[0].arBoard);
    DrawAscii(m_oEdited, {"###"}, 1, 10);
    Key(Qt::Key_Home);
    ASSERT_EQ(Timeline().GetPosition(), 0u);
  }

  // Presses the left button on (ix1, iy), drags to (ix2, iy) and releases; fnHeld runs while
  // the button is down, before the drag.
  void Stroke(int ix1, int ix2, int iy, const std::function<void()>& fnHeld = {}) {
    QTest::mousePress(&Grid(), Qt::LeftButton, {}, CellCentre(ix1, iy));
    if (fnHeld) {
      fnHeld();
    }
    for (int ix = ix1; ix <= ix2; ++ix) {
      QTest::mouseMove(&Grid(), CellCentre(ix, iy));
    }
    QTest::mouseRelease(&Grid(), Qt::LeftButton, {}, CellCentre(ix2, iy));
  }

  // The cells as a reset leaves them: the pattern without the run's colours.
  static std::string PatternOf(TPixelCellStore oCells) {
    oCells.ResetPixelGrid();
    return AsciiFromCells(oCells);
  }

  TPixelCellStore m_oRunEnd;
  TPixelCellStore m_oEdited;  // the board with the stroke
};

TEST_F(RunTimelineEdits, AStrokeKeepsTheRunsColoursAndEndShowsIt) {
  Key(Qt::Key_End);
  TPixelCellStore oExpected = m_oRunEnd;
  DrawAscii(oExpected, {"###"}, 1, 10);
  EXPECT_EQ(AsciiFromCells(Cells()), AsciiFromCells(oExpected))
      << "the line's light blue stays, the stroke is there";
  EXPECT_EQ(Watch().GetView()->GetStepText(),
            QString("Schritt %1 von %1").arg(Timeline().GetStepCount()));
}

TEST_F(RunTimelineEdits, CommandsAtTheStartOfTheTimelineActOnTheRunsEnd) {
  struct TCase {
    const char* sName;
    std::function<void()> fnCommand;
    bool lLeavesDefinitionMode;
  };
  const TCase arCases[] = {
      {"Pixelmuster speichern",
       [this] {
         m_oDialogs->arFileAnswers.push_back(StartDir() + "/gespeichert.bin");
         Click("btnSavePixelPattern");
       },
       false},
      {"Pixelmuster löschen, Rückgängig",
       [this] {
         Click("btnPixelPatternClear");
         QTest::keyClick(m_oForm.get(), Qt::Key_Z, Qt::ControlModifier);
       },
       false},
      {"Algoritmen", [this] { Click("btnAlgoritmenRunMode"); }, true},
      {"a second stroke", [this] { Stroke(5, 5, 12); }, false},
  };
  for (const TCase& c : arCases) {
    SCOPED_TRACE(c.sName);
    TearDown();
    SetUp();
    c.fnCommand();
    EXPECT_EQ(m_oForm->IsPatternDefinitionMode(), !c.lLeavesDefinitionMode);
    TPixelCellStore oExpected = m_oEdited;
    if (std::string(c.sName) == "a second stroke") {
      DrawAscii(oExpected, {"#"}, 5, 12);
    }
    EXPECT_EQ(PatternOf(Cells()), AsciiFromCells(oExpected));
    if (Watch().GetTimeline() == nullptr) {
      continue;  // undo resets, as a load does
    }
    EXPECT_TRUE(Timeline().IsAtEnd());
    Key(Qt::Key_Home);
    Key(Qt::Key_End);
    EXPECT_EQ(PatternOf(Cells()), AsciiFromCells(oExpected)) << "End gives the edit again";
  }
  TPixelCellStore oSaved;
  ASSERT_TRUE(LoadPatternFile(StartDir() + "/gespeichert.bin", oSaved).IsOk());
  EXPECT_EQ(PatternOf(oSaved), AsciiFromCells(m_oEdited)) << "the file holds the stroke";
}

// "." at the end of the timeline has nowhere to go: an edit made since the timeline last stood
// at its end stays on the grid, as after every other key that leaves the timeline where it is.
TEST_F(RunTimelineEdits, StepForwardAtTheEndLeavesALaterEditAlone) {
  Key(Qt::Key_End);
  Stroke(5, 5, 12);
  TPixelCellStore oExpected = m_oEdited;
  DrawAscii(oExpected, {"#"}, 5, 12);
  ASSERT_EQ(PatternOf(Cells()), AsciiFromCells(oExpected));
  for (const Qt::Key enKey : {Qt::Key_Period, Qt::Key_End}) {
    Key(enKey);
    EXPECT_TRUE(Timeline().IsAtEnd());
    EXPECT_EQ(PatternOf(Cells()), AsciiFromCells(oExpected))
        << QKeySequence(enKey).toString().toStdString();
  }
}

// The timeline's keys wait while a stroke is drawn: they would show cells the stroke then
// paints over, and its end would take the stroke away again.
TEST_F(RunTimelineEdits, TheTimelineStandsStillWhileAStrokeIsDrawn) {
  Key(Qt::Key_End);
  Stroke(1, 4, 12, [this] {
    Key(Qt::Key_Home);
    Key(Qt::Key_Comma);
  });
  EXPECT_TRUE(Timeline().IsAtEnd());
  TPixelCellStore oExpected = m_oEdited;
  DrawAscii(oExpected, {"####"}, 1, 12);
  EXPECT_EQ(PatternOf(Cells()), AsciiFromCells(oExpected));
  Key(Qt::Key_Home);  // the keys work again after the release
  EXPECT_EQ(Timeline().GetPosition(), 0u);
  Key(Qt::Key_End);
  EXPECT_EQ(PatternOf(Cells()), AsciiFromCells(oExpected));

  QTest::keyClick(m_oForm.get(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(AsciiFromCells(Cells()), AsciiFromCells(m_oEdited)) << "the first stroke stays";
}

// After a run Home, End, ",", "." and "P" move the timeline from anywhere in the window, except
// where a focused control uses the key itself: a slider, a table or a list gets it first.
TEST_F(RunTimeline, AFocusedControlThatUsesATimelineKeyGetsItFirst) {
  struct TKeyCase {
    const char* sItem;
    std::function<QWidget*()> fnFocus;
    Qt::Key enKey;
    bool lControlUsesIt;
  };
  const auto Table = [this]() -> QWidget* {
    for (QTableView* pTable : m_oForm->findChildren<QTableView*>()) {
      if (pTable->isVisible()) {
        return pTable;
      }
    }
    return nullptr;
  };
  const auto Slider = [this](const char* sName) {
    return [this, sName]() -> QWidget* { return Find<TRealSlider>(sName)->GetTrack(); };
  };
  const TKeyCase arCases[] = {
      {"Linientrace 1", Slider("TrackBarStepSleepTime"), Qt::Key_Home, true},
      {"Linientrace 1", Slider("TrackBarStepSleepTime"), Qt::Key_End, true},
      {"Linientrace 1", Slider("TrackBarStepSleepTime"), Qt::Key_Comma, false},
      {"Linientrace 2", Slider("TrackBarMaxLiniendicke2"), Qt::Key_Home, true},
      {"Linientrace 1", Table, Qt::Key_Home, true},
      {"Linientrace 1", Table, Qt::Key_P, true},  // the table's search by first letter
      {"Linientrace 1", Table, Qt::Key_Period, true},
      {"Linientrace 1", [this]() -> QWidget* { return &Grid(); }, Qt::Key_Home, false},
      {"Linientrace 1", [this]() -> QWidget* { return Find<QWidget>("btnTraceStart"); }, Qt::Key_P,
       false},
  };
  for (const TKeyCase& c : arCases) {
    SCOPED_TRACE(std::string(c.sItem) + ", key " + QKeySequence(c.enKey).toString().toStdString());
    RestartForm();
    const TCase& oBoard = c.sItem == std::string("Linientrace 1") ? Cases[0] : Cases[1];
    Run({c.sItem, oBoard.arBoard, {}, {}}, 0);
    if (c.enKey == Qt::Key_End || c.enKey == Qt::Key_Period) {
      Key(Qt::Key_Home);  // so that both keys would move the timeline
    }
    const std::size_t iPosition = Timeline().GetPosition();
    QWidget* pFocus = c.fnFocus();
    ASSERT_NE(pFocus, nullptr);
    pFocus->setFocus();
    ASSERT_TRUE(pFocus->hasFocus());
    auto* pSlider = qobject_cast<QAbstractSlider*>(pFocus);
    if (pSlider != nullptr) {
      pSlider->setValue((pSlider->minimum() + pSlider->maximum()) / 2);
    }
    const int iSliderValue = pSlider != nullptr ? pSlider->value() : 0;
    QTest::keyClick(pFocus, c.enKey);
    EXPECT_EQ(Timeline().GetPosition() == iPosition && !Watch().IsPlaying(), c.lControlUsesIt);
    if (pSlider != nullptr && c.lControlUsesIt) {
      EXPECT_NE(pSlider->value(), iSliderValue) << "the slider moved";
    }
  }
}

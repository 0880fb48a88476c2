// SPDX-License-Identifier: MIT
#include "uAsciiPattern.h"
#include "uExpectedColors.h"
#include "uImageLineTrace1.h"
#include "uImageLineTrace2.h"
#include "uMainFormFixture.h"

namespace {

const QString TooFew = QStringLiteral("PixelGridist leer oder besitzt zu wenig Pixel's!");
const QString NothingSelected = QStringLiteral("Es wurde keine Polyline selektiert!");

// The two line traces as the window offers them.
struct Tracer {
  const char* sItem;
  int iNumber;
};
const Tracer Tracers[] = {{"Linientrace 1", 1}, {"Linientrace 2", 2}};

QString Running(int iNumber) {
  return QString("Pixel Trace nach Linien; Algoritmus %1").arg(iNumber);
}
QString Succeeded(int iNumber) {
  return QString("LineTrace %1 war erfolgreich - Selection einer Polyline möglich!").arg(iNumber);
}

// The cells an unwatched run of the tracer leaves behind, computed without a window.
TPixelCellStore Unwatched(int iNumber, TPixelCellStore oCells, int iMaxLineWidth = 10) {
  if (iNumber == 1) {
    TImageLineTrace1 oTracer(&oCells, 127);
    oTracer.DoTrace();
  } else {
    TImageLineTrace2 oTracer(&oCells, 127);
    oTracer.SetMaxLineWidth(iMaxLineWidth);
    oTracer.DoTrace();
  }
  return oCells;
}

}  // namespace

class LineTraceRun : public MainFormFixture {
 protected:
  void Trace(const char* sItem, const TPixelCellStore& oPattern, double dDelay = 0) {
    SetPattern(oPattern);
    SetDelay(dDelay);
    ChooseItem(QString::fromUtf8(sItem));
    Click("btnTraceStart");
  }
};

// The 10/11-pixel boundary: ten trace pixels are too few, eleven start the trace.
TEST_F(LineTraceRun, TenPixelsAreTooFewElevenAreTraced) {
  for (const Tracer& t : Tracers) {
    RestartForm();
    m_oDialogs->arErrors.clear();
    Trace(t.sItem, PatternFromAscii({"##########"}));
    ASSERT_EQ(m_oDialogs->arErrors.size(), 1u) << t.sItem;
    EXPECT_EQ(m_oDialogs->LastError(), TooFew);
    EXPECT_EQ(m_oDialogs->arErrors[0].enButtons, QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(Status(), Running(t.iNumber));
    EXPECT_EQ(m_oForm->GetMouseRoute(), TfrmMain::TMouseRoute::PolylineSelection);
    ClickCell(3, 1);
    EXPECT_EQ(Status(), NothingSelected);
    EXPECT_EQ(Cells(), PatternFromAscii({"##########"})) << "no trace";

    RestartForm();
    m_oDialogs->arErrors.clear();
    Trace(t.sItem, PatternFromAscii({"###########"}));
    EXPECT_TRUE(m_oDialogs->arErrors.empty());
    EXPECT_EQ(Status(), Succeeded(t.iNumber));
    for (int ix = 1; ix <= 11; ++ix) {
      EXPECT_EQ(Cells().GetPixelColor(ix, 1), cLightBlue) << ix;
    }
  }
}

TEST_F(LineTraceRun, ClickSelectsThePolylineThroughTheCellAndReportsIt) {
  // Polyline 0 is the row, polyline 1 the column below its first cell.
  Trace("Linientrace 1",
        PatternFromAscii({"#######", "#......", "#......", "#......", "#......", "#......"}));
  ClickCell(1, 4);
  EXPECT_EQ(Status(), "x=1, y=4 - Polyline 1: Liniendicke=1");
  EXPECT_EQ(Cells().GetPixelColor(1, 3), cLightPink);
  EXPECT_EQ(Cells().GetPixelColor(4, 1), cLightBlue);

  ClickCell(4, 1);
  EXPECT_EQ(Status(), "x=4, y=1 - Polyline 0: Liniendicke=1");
  EXPECT_EQ(Cells().GetPixelColor(4, 1), cLightPink);
  EXPECT_EQ(Cells().GetPixelColor(1, 3), cLightBlue) << "the previous selection is put back";

  ClickCell(20, 20);
  EXPECT_EQ(Status(), NothingSelected);
  EXPECT_EQ(Cells().GetPixelColor(4, 1), cLightPink) << "an empty cell keeps the selection";
  QTest::mouseClick(&Grid(), Qt::LeftButton, {}, QPoint(807, 50));
  EXPECT_EQ(Status(), NothingSelected);
}

// After a trace, "Algoritmen" switches to pattern-definition mode without a reset: clicks still
// select polylines, dragging paints.
TEST_F(LineTraceRun, SelectionSurvivesASwitchByAlgoritmen) {
  Trace("Linientrace 1", PatternFromAscii({"############"}));
  Click("btnAlgoritmenRunMode");
  ASSERT_TRUE(m_oForm->IsPatternDefinitionMode());
  ClickCell(2, 1);
  EXPECT_EQ(Status(), "x=2, y=1 - Polyline 0: Liniendicke=1");
  ClickCell(2, 5);
  EXPECT_EQ(Cells().GetPixelColor(2, 5), cWhite) << "a click does not edit";
}

TEST_F(LineTraceRun, WatchedTraceDimsItsCommandsAndShowsCellsOneByOne) {
  const TPixelCellStore oPattern = PatternFromAscii({"############", "", "###.###.###"});
  for (const Tracer& t : Tracers) {
    RestartForm();
    int iBlueMidRun = -1;
    DuringTheRun([&] {
      EXPECT_EQ(Status(), Running(t.iNumber));
      for (const char* sName :
           {"btnTraceStart", "btnReset", "btnPixelpatternDefMode", "btnLoadPixelPattern"}) {
        EXPECT_FALSE(Find(sName)->isEnabled()) << sName;
        EXPECT_DOUBLE_EQ(GetButtonOpacity(Find(sName)), 0.4) << sName;
        Click(sName);
      }
      ClickBack();
      ClickCell(1, 1);
      iBlueMidRun = 0;
      for (int ix = 1; ix <= 12; ++ix) {
        iBlueMidRun += Cells().GetPixelColor(ix, 1) == cLightBlue;
      }
    });
    Trace(t.sItem, oPattern, 2);
    EXPECT_GE(iBlueMidRun, 1) << t.sItem;
    EXPECT_LT(iBlueMidRun, 12) << t.sItem;
    EXPECT_EQ(Status(), Succeeded(t.iNumber));
    EXPECT_TRUE(Find("btnTraceStart")->isEnabled());
    EXPECT_FALSE(Grid().IsSlowStepMode());
    EXPECT_EQ(Cells(), Unwatched(t.iNumber, oPattern)) << t.sItem;
  }
}

TEST_F(LineTraceRun, EscapeCompletesAWatchedTraceAtOnce) {
  TPixelCellStore oFull;
  DrawAscii(oFull, std::vector<std::string>(30, std::string(40, '#')));
  for (const Tracer& t : Tracers) {
    RestartForm();
    DuringTheRun([&] { QTest::keyClick(m_oForm.get(), Qt::Key_Escape); });
    Trace(t.sItem, oFull, 1000);  // many minutes of steps, unless cut short
    EXPECT_EQ(Status(), Succeeded(t.iNumber));
    EXPECT_EQ(Cells(), Unwatched(t.iNumber, oFull)) << t.sItem;
  }
}

// Line trace 2 builds one polyline, marks the cells beside it yellow and selects by any of them.
TEST_F(LineTraceRun, LineTrace2MarksTheSecondRowAndSelectsFromAnyOfItsCells) {
  Trace("Linientrace 2", PatternFromAscii({"############", "############"}));
  EXPECT_EQ(Status(), Succeeded(2));
  EXPECT_EQ(Cells().GetPixelColor(5, 1), cLightBlue);
  EXPECT_EQ(Cells().GetPixelColor(5, 2), cYellow);

  ClickCell(7, 2);
  EXPECT_EQ(Status(), "x=7, y=2 - Polyline 0: Liniendicke=1");
  EXPECT_EQ(Cells().GetPixelColor(5, 1), cLightPink);
  EXPECT_EQ(Cells().GetPixelColor(5, 2), cLightCyan);
}

TEST_F(LineTraceRun, LineTrace2WithoutAPolylineReportsFailure) {
  Trace("Linientrace 2", PatternFromAscii({"#.#.#.#.#.#.#.#.#.#.#.#"}), 1.5);
  EXPECT_EQ(m_oDialogs->LastError(), "LineTrace 2 war fehlerhaft!");
  EXPECT_EQ(Status(), Running(2));
  EXPECT_EQ(Cells().GetPixelColor(1, 1), cYellow);
  ClickCell(1, 1);
  EXPECT_EQ(Status(), NothingSelected);
  EXPECT_TRUE(Grid().IsSlowStepMode()) << "left for the next reset";
  Click("btnReset");
  EXPECT_FALSE(Grid().IsSlowStepMode());
}

// The maximum line width is read once, when the run starts: with width 1 the trace follows a
// two-cell arm that width 10 would refuse, even when the slider moves to 20 during the run.
TEST_F(LineTraceRun, LineTrace2ReadsTheLineWidthOnceAtTheStart) {
  const TPixelCellStore oArm = PatternFromAscii({"##########", ".........#", ".........#"});
  auto* pWidth = Find<TRealSlider>("TrackBarMaxLiniendicke2");
  pWidth->SetValue(1.2);
  DuringTheRun([&] { pWidth->SetValue(20); });
  Trace("Linientrace 2", oArm, 2);
  EXPECT_EQ(Find<QLabel>("lbLiniendicke2")->text(), "20");
  EXPECT_EQ(Cells(), Unwatched(2, oArm, 1));
  EXPECT_EQ(Cells().GetPixelColor(10, 3), cLightBlue) << "the arm is followed";
  EXPECT_NE(Unwatched(2, oArm, 20).GetPixelColor(10, 3), cLightBlue) << "width 20 would not";
}

// The line width is the slider's value rounded, as its label shows it: at 1.4 ("1") the trace
// follows a two-cell arm, at 1.6 ("2") it refuses it.
TEST_F(LineTraceRun, LineTrace2TracesAtTheRoundedLineWidth) {
  const TPixelCellStore oArm = PatternFromAscii({"##########", ".........#", ".........#"});
  const struct {
    double dValue;
    const char* sLabel;
    int iWidth;
  } arCases[] = {{1.4, "1", 1}, {1.6, "2", 2}};
  for (const auto& c : arCases) {
    RestartForm();
    Find<TRealSlider>("TrackBarMaxLiniendicke2")->SetValue(c.dValue);
    ASSERT_EQ(Find<QLabel>("lbLiniendicke2")->text(), c.sLabel);
    Trace("Linientrace 2", oArm);
    EXPECT_EQ(Cells(), Unwatched(2, oArm, c.iWidth)) << c.dValue;
  }
  EXPECT_NE(Unwatched(2, oArm, 1), Unwatched(2, oArm, 2))
      << "widths 1 and 2 trace this board alike";
}

// Only a delay above 1 ms watches a trace, as for the robot. A trace that finds no polyline
// leaves slow-step mode as the run set it.
TEST_F(LineTraceRun, DelayOfOneOrLessTracesWithoutSlowStep) {
  for (const double dDelay : {0.0, 1.0, 1.2}) {
    RestartForm();
    Trace("Linientrace 2", PatternFromAscii({"#.#.#.#.#.#.#.#.#.#.#.#"}), dDelay);
    EXPECT_EQ(Grid().IsSlowStepMode(), dDelay > 1.0) << dDelay;
  }
}

TEST_F(LineTraceRun, ResetFreesTheTracerAndRestoresThePattern) {
  Trace("Linientrace 1", PatternFromAscii({"############"}));
  EXPECT_EQ(m_oForm->GetAlgorithmObjectCount(), 1);
  Click("btnReset");
  EXPECT_EQ(m_oForm->GetAlgorithmObjectCount(), 0);
  EXPECT_EQ(Cells(), PatternFromAscii({"############"}));
  EXPECT_EQ(m_oForm->GetMouseRoute(), TfrmMain::TMouseRoute::PatternEditing);
}

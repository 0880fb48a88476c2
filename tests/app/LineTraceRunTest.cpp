#include "uAsciiPattern.h"
#include "uImageLineTrace1.h"
#include "uMainFormFixture.h"

namespace {

const QString TooFew = QStringLiteral("PixelGridist leer oder besitzt zu wenig Pixel's!");
const QString NothingSelected = QStringLiteral("Es wurde keine Polyline selektiert!");
constexpr TAlphaColor LightBlue = 0xFFADD8E6;
constexpr TAlphaColor LightPink = 0xFFFFB6C1;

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
  Trace("Linientrace 1", PatternFromAscii({"##########"}));
  ASSERT_EQ(m_oDialogs->arErrors.size(), 1u);
  EXPECT_EQ(m_oDialogs->LastError(), TooFew);
  EXPECT_EQ(m_oDialogs->arErrors[0].enButtons, QMessageBox::Ok | QMessageBox::Cancel);
  EXPECT_EQ(Status(), "Pixel Trace nach Linien; Algoritmus 1");
  EXPECT_EQ(m_oForm->GetMouseRoute(), TfrmMain::TMouseRoute::PolylineSelection1);
  ClickCell(3, 1);
  EXPECT_EQ(Status(), NothingSelected);
  EXPECT_EQ(Cells().GetCells(), PatternFromAscii({"##########"}).GetCells()) << "no trace";

  RestartForm();
  m_oDialogs->arErrors.clear();
  Trace("Linientrace 1", PatternFromAscii({"###########"}));
  EXPECT_TRUE(m_oDialogs->arErrors.empty());
  EXPECT_EQ(Status(), "LineTrace 1 war erfolgreich - Selection einer Polyline möglich!");
  for (int ix = 1; ix <= 11; ++ix) {
    EXPECT_EQ(Cells().GetPixelColor(ix, 1), LightBlue) << ix;
  }
}

TEST_F(LineTraceRun, ClickSelectsThePolylineThroughTheCellAndReportsIt) {
  // Polyline 0 is the row, polyline 1 the column below its first cell.
  Trace("Linientrace 1",
        PatternFromAscii({"#######", "#......", "#......", "#......", "#......", "#......"}));
  ClickCell(1, 4);
  EXPECT_EQ(Status(), "x=1, y=4 - Polyline 1: Liniendicke=1");
  EXPECT_EQ(Cells().GetPixelColor(1, 3), LightPink);
  EXPECT_EQ(Cells().GetPixelColor(4, 1), LightBlue);

  ClickCell(4, 1);
  EXPECT_EQ(Status(), "x=4, y=1 - Polyline 0: Liniendicke=1");
  EXPECT_EQ(Cells().GetPixelColor(4, 1), LightPink);
  EXPECT_EQ(Cells().GetPixelColor(1, 3), LightBlue) << "the previous selection is put back";

  ClickCell(20, 20);
  EXPECT_EQ(Status(), NothingSelected);
  EXPECT_EQ(Cells().GetPixelColor(4, 1), LightPink) << "an empty cell keeps the selection";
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
  EXPECT_EQ(Cells().GetPixelColor(2, 5), TAlphaColors::White) << "a click does not edit";
}

TEST_F(LineTraceRun, WatchedTraceDimsItsCommandsAndShowsCellsOneByOne) {
  const TPixelCellStore oPattern = PatternFromAscii({"############", "", "###.###.###"});
  int iBlueMidRun = -1;
  DuringTheRun([&] {
    EXPECT_EQ(Status(), "Pixel Trace nach Linien; Algoritmus 1");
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
      iBlueMidRun += Cells().GetPixelColor(ix, 1) == LightBlue;
    }
  });
  Trace("Linientrace 1", oPattern, 2);
  EXPECT_GE(iBlueMidRun, 1);
  EXPECT_LT(iBlueMidRun, 12);
  EXPECT_EQ(Status(), "LineTrace 1 war erfolgreich - Selection einer Polyline möglich!");
  EXPECT_TRUE(Find("btnTraceStart")->isEnabled());
  EXPECT_FALSE(Grid().IsSlowStepMode());

  TPixelCellStore oUnwatched = oPattern;
  TImageLineTrace1 oTracer(&oUnwatched, 127);
  ASSERT_TRUE(oTracer.DoTrace());
  EXPECT_EQ(Cells().GetCells(), oUnwatched.GetCells());
}

TEST_F(LineTraceRun, EscapeCompletesAWatchedTraceAtOnce) {
  TPixelCellStore oFull;
  DrawAscii(oFull, std::vector<std::string>(30, std::string(40, '#')));
  DuringTheRun([&] { QTest::keyClick(m_oForm.get(), Qt::Key_Escape); });
  Trace("Linientrace 1", oFull, 1000);  // twenty minutes of steps, unless cut short
  EXPECT_EQ(Status(), "LineTrace 1 war erfolgreich - Selection einer Polyline möglich!");
  TImageLineTrace1 oTracer(&oFull, 127);
  ASSERT_TRUE(oTracer.DoTrace());
  EXPECT_EQ(Cells().GetCells(), oFull.GetCells());
}

TEST_F(LineTraceRun, ResetFreesTheTracerAndRestoresThePattern) {
  Trace("Linientrace 1", PatternFromAscii({"############"}));
  EXPECT_EQ(m_oForm->GetAlgorithmObjectCount(), 1);
  Click("btnReset");
  EXPECT_EQ(m_oForm->GetAlgorithmObjectCount(), 0);
  EXPECT_EQ(Cells().GetCells(), PatternFromAscii({"############"}).GetCells());
  EXPECT_EQ(m_oForm->GetMouseRoute(), TfrmMain::TMouseRoute::PatternEditing);
}

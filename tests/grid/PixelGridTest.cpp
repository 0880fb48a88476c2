// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QMouseEvent>
#include <QPalette>
#include <QTimer>
#include <QtTest/QTest>

#include "uAsciiPattern.h"
#include "uExpectedColors.h"
#include "uGridPainter.h"
#include "uGridPoints.h"
#include "uPixelGrid.h"

namespace {

// The grid at the size it has in the window at start-up: cells of about 19.98 x 18.53.
class PixelGridTest : public ::testing::Test {
 protected:
  // The size comes before the checks because cell sizes follow from it: with 5 units of margin on
  // each side, (809 - 10) / 40 = 19.975 wide and (566 - 10) / 30 = 18.53 high.
  void SetUp() override {
    m_oGrid.resize(809, 566);
    m_oGrid.show();
  }

  QPointF CellCentre(int ix, int iy) const { return GridCellCentre(m_oGrid, ix, iy); }

  // sendEvent handles the press before it returns, so a test can read the cell on its next line.
  // No release follows; a test that wants a full click uses QTest::mouseClick instead.
  void Press(QPointF oPos, Qt::MouseButton enButton) {
    QMouseEvent oEvent(QEvent::MouseButtonPress, oPos, m_oGrid.mapToGlobal(oPos), enButton,
                       enButton, Qt::NoModifier);
    QApplication::sendEvent(&m_oGrid, &oEvent);
  }

  // A move changes no button, hence Qt::NoButton as the event's own button; the buttons held down
  // are carried by enButtons alone.
  void Move(QPointF oPos, Qt::MouseButtons enButtons) {
    QMouseEvent oEvent(QEvent::MouseMove, oPos, m_oGrid.mapToGlobal(oPos), Qt::NoButton, enButtons,
                       Qt::NoModifier);
    QApplication::sendEvent(&m_oGrid, &oEvent);
  }

  // The first move repeats the cell just pressed, so a drag also covers moving within the starting
  // cell after the press has toggled it. It runs left to right: with ixFrom greater than ixTo only
  // the press is sent.
  void Drag(int iy, int ixFrom, int ixTo, Qt::MouseButton enButton) {
    Press(CellCentre(ixFrom, iy), enButton);
    for (int ix = ixFrom; ix <= ixTo; ++ix) {
      Move(CellCentre(ix, iy), enButton);
    }
  }

  // GoogleTest builds a new fixture for each test, so every test begins with its own grid and no
  // mode or colour carries over.
  TPixelGrid m_oGrid;
};

}  // namespace

TEST_F(PixelGridTest, MapsPositionsToCellsAcceptingOnlyTheLeftAndTopMargins) {
  const float cw = m_oGrid.GetCellWidth();
  const float ch = m_oGrid.GetCellHeight();
  struct Case {
    const char* sWhere;
    float X, Y;
    bool lCell;
    int ix, iy;
  };
  // The expected indices equal (position - 5) / cell size, cut towards zero, plus 1. At X = 1 that
  // is -4 / 19.975 = -0.2, cut to 0, so the left margin counts as column 1. At 1.5 cells left it
  // is -1, giving column 0, which is refused. At X = 807 it is 802 / 19.975 = 40.15, giving column
  // 41, also refused.
  const Case arCases[] = {
      {"first cell", 5 + cw / 2, 5 + ch / 2, true, 1, 1},
      {"last cell", 5 + 39.5f * cw, 5 + 29.5f * ch, true, 40, 30},
      {"left margin", 1, 5 + 3.5f * ch, true, 1, 4},
      {"top margin", 5 + 6.5f * cw, 1, true, 7, 1},
      {"more than a cell left of column 1", 5 - 1.5f * cw, 50, false, 0, 3},
      {"right margin", 807, 50, false, 41, 3},
      {"bottom margin", 50, 564, false, 3, 31},
  };
  for (const Case& c : arCases) {
    // -7 is none of the expected indices, so a call that left ix or iy unset would fail. Refused
    // positions still have to deliver their computed indices.
    int ix = -7;
    int iy = -7;
    EXPECT_EQ(m_oGrid.GetPixelCoord(c.X, c.Y, ix, iy), c.lCell) << c.sWhere;
    EXPECT_EQ(ix, c.ix) << c.sWhere;
    EXPECT_EQ(iy, c.iy) << c.sWhere;
  }
}

TEST_F(PixelGridTest, ClickTogglesPatternCellsOnlyInPatternDefinitionMode) {
  // The mark lies on a cell that is clicked later on; it is neither black nor white, so a toggle
  // must leave it alone.
  m_oGrid.SetPixelColor(3, 3, cDarkRed);

  QTest::mouseClick(&m_oGrid, Qt::LeftButton, {}, CellCentre(2, 2).toPoint());
  EXPECT_EQ(m_oGrid.GetPixelColor(2, 2), cWhite) << "not in pattern-definition mode";

  m_oGrid.SetPixelGridDefineMode(true);
  QTest::mouseClick(&m_oGrid, Qt::LeftButton, {}, CellCentre(2, 2).toPoint());
  EXPECT_EQ(m_oGrid.GetPixelColor(2, 2), cBlack);
  QTest::mouseClick(&m_oGrid, Qt::RightButton, {}, CellCentre(2, 2).toPoint());
  EXPECT_EQ(m_oGrid.GetPixelColor(2, 2), cWhite) << "any button acts";
  QTest::mouseClick(&m_oGrid, Qt::LeftButton, {}, CellCentre(3, 3).toPoint());
  EXPECT_EQ(m_oGrid.GetPixelColor(3, 3), cDarkRed) << "a mark stays";
  QTest::mouseClick(&m_oGrid, Qt::LeftButton, {}, QPoint(807, 50));  // right margin
  TPixelCellStore oExpected;
  oExpected.SetPixelColor(3, 3, cDarkRed);
  // Comparing the whole grid shows that the click in the margin changed no other cell, such as the
  // neighbouring one in column 40.
  EXPECT_EQ(AsciiFromCells(m_oGrid), AsciiFromCells(oExpected));
}

TEST_F(PixelGridTest, DraggingWithTheLeftButtonPaintsAndNeverErases) {
  m_oGrid.SetPixelGridDefineMode(true);
  DrawAscii(m_oGrid, {"..#"});

  // Cell 3 is black before the drag begins. The press fills cell 1, and the moves then pass over
  // both empty and black cells, so a move that toggled would empty cells 1 and 3.
  Drag(1, 1, 5, Qt::LeftButton);
  EXPECT_EQ(AsciiFromCells(m_oGrid), AsciiFromCells(PatternFromAscii({"#####"})))
      << "the press on (1, 1) filled it; moving over the black cell kept it black";

  // Pressing on a black cell empties it; moving on over it with the button held fills it again.
  Press(CellCentre(3, 1), Qt::LeftButton);
  EXPECT_EQ(m_oGrid.GetPixelColor(3, 1), cWhite);
  Move(CellCentre(3, 1), Qt::LeftButton);
  EXPECT_EQ(m_oGrid.GetPixelColor(3, 1), cBlack);
}

// A drag fills empty cells only: a grey cell and a run's mark in its way keep their colours.
TEST_F(PixelGridTest, DraggingPaintsOnlyEmptyCells) {
  constexpr TAlphaColor cGrey = 0xFF646464;
  m_oGrid.SetPixelGridDefineMode(true);
  m_oGrid.SetPixelColor(2, 1, cGrey);
  m_oGrid.SetPixelColor(4, 1, cLightGreen);

  // The press lands on an empty cell on purpose: it is the moves that have to pass over columns 2
  // and 4.
  Drag(1, 1, 5, Qt::LeftButton);
  TPixelCellStore oExpected = PatternFromAscii({"#.#.#"});
  oExpected.SetPixelColor(2, 1, cGrey);
  oExpected.SetPixelColor(4, 1, cLightGreen);
  EXPECT_EQ(AsciiFromCells(m_oGrid), AsciiFromCells(oExpected));
  // The colour is read directly as well, so the result does not depend on how the text form shows
  // a grey.
  EXPECT_EQ(m_oGrid.GetPixelColor(2, 1), cGrey);
}

TEST_F(PixelGridTest, DraggingWithoutTheLeftButtonOrOutsidePatternModePaintsNothing) {
  m_oGrid.SetPixelGridDefineMode(true);
  // These moves come without a press, so the held buttons passed along are all that could make
  // them paint. Row 2 has the wrong button held and row 3 none.
  for (int ix = 1; ix <= 5; ++ix) {
    Move(CellCentre(ix, 2), Qt::RightButton);
    Move(CellCentre(ix, 3), Qt::NoButton);
  }
  m_oGrid.SetPixelGridDefineMode(false);
  Drag(4, 1, 5, Qt::LeftButton);
  EXPECT_EQ(AsciiFromCells(m_oGrid), AsciiFromCells(TPixelCellStore()));
}

TEST_F(PixelGridTest, ResetKeepsThePatternWhileClearEmptiesEverything) {
  DrawAscii(m_oGrid, {"##", "#."});
  // Both marks cover cells that belong to the pattern, so turning them black restores exactly the
  // drawing made above.
  m_oGrid.SetPixelColor(1, 1, cDarkRed);
  m_oGrid.SetPixelColor(2, 1, cLightBlue);
  m_oGrid.SetPixelColor(0, 0, cLightBlue);

  m_oGrid.ResetPixelGrid();
  EXPECT_EQ(AsciiFromCells(m_oGrid), AsciiFromCells(PatternFromAscii({"##", "#."})));
  // The text comparison does not cover this cell: it is light blue here and white in the expected
  // pattern, yet the texts match. The border therefore needs a check of its own.
  EXPECT_EQ(m_oGrid.GetPixelColor(0, 0), cLightBlue) << "the border is left as it is";

  m_oGrid.ClearPixelGrid();
  EXPECT_EQ(AsciiFromCells(m_oGrid), AsciiFromCells(TPixelCellStore()));
  EXPECT_EQ(m_oGrid.GetPixelColor(0, 0), cWhite);
}

TEST(PixelGridLines, EveryTenthLineFromTheFirstIsEmphasisedAndNarrowCellsAddLines) {
  struct Case {
    float fExtent;
    std::size_t iLines;
  };
  // 210 units: cells of exactly 5 units give the 41 cell boundaries; at 209 they are narrower
  // and further lines follow up to the edge.
  for (const Case c : {Case{210, 41}, Case{809, 41}, Case{566 + 244, 41}}) {
    // The spacing is the extent less both margins, divided by 40 cells: 210 gives 5, 809 gives
    // 19.975 and 810 gives 20. Forty cells need 41 lines, as the last cell has to be closed too.
    const auto arLines = GridLines(c.fExtent, (c.fExtent - 10) / 40, 10);
    ASSERT_EQ(arLines.size(), c.iLines) << c.fExtent;
    for (std::size_t i = 0; i < arLines.size(); ++i) {
      EXPECT_EQ(arLines[i].lEmphasised, i % 10 == 0) << "line " << i;
    }
  }
  // At 209 the spacing is 199 / 40 = 4.975 and the 41st line lies at 5 + 199 = 204. One more step
  // reaches 208.975, still inside the extent. At 210 the same step lands on 210, the edge itself,
  // and adds nothing.
  EXPECT_GT(GridLines(209, 199.0f / 40, 10).size(), 41u);
  EXPECT_EQ(GridLines(566, 556.0f / 30, 10).size(), 31u);
  // An extent of 8 is less than the two margins together, so (8 - 10) / 40 = -0.05. Steps of that
  // size would never reach the far edge, which is why the list has to be empty.
  EXPECT_TRUE(GridLines(8, -0.05f, 10).empty()) << "a grid too small for cells";
}

TEST_F(PixelGridTest, PaintsMarkedCellsOverTheLinesAndLeavesEmptyCellsUnpainted) {
  m_oGrid.SetPixelColor(2, 2, cDarkRed);
  m_oGrid.SetPixelColor(0, 0, cBlack);  // a border cell lies mostly outside the control
  // grab() renders the widget into an image. Widget positions can serve as pixel positions below
  // only while the device pixel ratio is 1.
  const QImage oImage = m_oGrid.grab().toImage();
  const QPointF oMarked = CellCentre(2, 2);
  EXPECT_EQ(oImage.pixel(oMarked.toPoint()), cDarkRed);
  EXPECT_EQ(oImage.pixel(5, 300), cGridLine) << "the first line is in the full colour";
  EXPECT_NE(oImage.pixel(CellCentre(3, 3).toPoint()), cDarkRed);
}

// Cell colours are data: a dark palette (one set before the grid is made and one set while it
// lives) changes none of them, nor the margin, which shows the white of an empty cell.
TEST(PixelGridTheme, ADarkPaletteLeavesEmptyCellsWhiteAndPatternCellsBlack) {
  const QPalette oBefore = QApplication::palette();
  QPalette oDark(QColor(53, 53, 53), QColor(35, 35, 35));
  oDark.setColor(QPalette::Window, QColor(40, 40, 40));
  for (const bool lSetFirst : {true, false}) {
    SCOPED_TRACE(lSetFirst ? "palette set before the grid" : "palette set while it lives");
    if (lSetFirst) {
      QApplication::setPalette(oDark);
    }
    TPixelGrid oGrid;
    oGrid.resize(809, 566);
    oGrid.show();
    if (!lSetFirst) {
      QApplication::setPalette(oDark);
    }
    oGrid.SetPixelColor(2, 2, cBlack);
    const QImage oImage = oGrid.grab().toImage();
    EXPECT_EQ(oImage.pixel(GridCellCentre(oGrid, 2, 2).toPoint()), cBlack);
    EXPECT_EQ(oImage.pixel(GridCellCentre(oGrid, 3, 3).toPoint()), cWhite);
    EXPECT_EQ(oImage.pixel(2, 300), cWhite) << "the margin";
    QApplication::setPalette(oBefore);
  }
}

TEST_F(PixelGridTest, SlowStepPauseHandlesEventsAndEndsWhenSlowStepIsSwitchedOff) {
  bool lTimerRan = false;
  // A zero timer fires only once events are processed. Nothing but the pause inside SetPixelColor
  // does that before the check, so the flag shows that the pause keeps the window responsive.
  QTimer::singleShot(0, [&] { lTimerRan = true; });
  m_oGrid.SetSlowStepMode(true, 1);
  m_oGrid.SetPixelColor(41, 5, cBlack);  // stores nothing but still pauses
  EXPECT_TRUE(lTimerRan);
  EXPECT_EQ(m_oGrid.GetPixelColor(41, 5), cWhite);

  // A pause of a hundred seconds ends as soon as slow-step mode goes off, as Esc does.
  m_oGrid.SetSlowStepMode(true, 100000);
  // The timer has to be set up before the call below, since that call does not return until its
  // pause is over; the lambda runs from within the pause.
  QTimer::singleShot(20, [&] { m_oGrid.SetSlowStepMode(false, 100000); });
  m_oGrid.SetPixelColor(1, 1, cBlack);
  EXPECT_FALSE(m_oGrid.IsSlowStepMode());
  EXPECT_EQ(m_oGrid.GetPixelColor(1, 1), cBlack);
}

// While paused, a change is shown and then held until a single step or the end of the pause; a
// SetPixelColor that changes nothing is not held. A safety timer switches slow-step mode off, so
// a hold that never ends fails here instead of stalling the suite.
TEST_F(PixelGridTest, PausedSlowStepHoldsEachChangeUntilAStepOrTheEndOfThePause) {
  QTimer oSafety;
  oSafety.setSingleShot(true);
  QObject::connect(&oSafety, &QTimer::timeout, [&] { m_oGrid.SetSlowStepMode(false, 1); });
  // Ten seconds is far longer than the 30 ms releases below, so in a passing run this timer never
  // fires.
  oSafety.start(10000);
  m_oGrid.SetSlowStepMode(true, 1);
  m_oGrid.SetSlowStepPaused(true);

  // No release is scheduled yet, so if this call were held, only the safety timer could end it.
  m_oGrid.SetPixelColor(2, 2, cWhite);  // the colour it has: no hold
  EXPECT_TRUE(m_oGrid.IsSlowStepPaused());

  bool lReleased = false;
  // The single step comes first because it leaves the pause on, which the second round depends on.
  // Ending the pause first would leave the second round with nothing to hold.
  for (const bool lStep : {true, false}) {
    SCOPED_TRACE(lStep ? "single step" : "end of the pause");
    lReleased = false;
    // The release runs inside the held SetPixelColor call below. Setting lReleased first lets the
    // test tell a call that waited from one that returned at once.
    QTimer::singleShot(30, [&] {
      lReleased = true;
      if (lStep) {
        m_oGrid.SlowStepOnce();
      } else {
        m_oGrid.SetSlowStepPaused(false);
      }
    });
    // Each round paints a cell that is still white, (3, 3) and then (4, 3); painting the same cell
    // black twice would change nothing and so would not be held.
    m_oGrid.SetPixelColor(lStep ? 3 : 4, 3, cBlack);
    EXPECT_TRUE(lReleased) << "returned before it was released";
    EXPECT_TRUE(m_oGrid.IsSlowStepMode()) << "the safety timer ended it";
    EXPECT_EQ(m_oGrid.IsSlowStepPaused(), lStep);
  }
  m_oGrid.SetSlowStepMode(false, 1);
}

TEST_F(PixelGridTest, SavesOnlyInPatternDefinitionModeAndKeepsCellsOnADamagedLoad) {
  DrawAscii(m_oGrid, {"#.#"});
  QByteArray arBytes;
  {
    QBuffer oOut(&arBytes);
    oOut.open(QIODevice::WriteOnly);
    // Saving outside pattern-definition mode counts as success although nothing is written, so the
    // return value alone does not tell whether there is a file.
    EXPECT_TRUE(m_oGrid.SaveToStream(oOut));
    EXPECT_TRUE(arBytes.isEmpty()) << "nothing is written outside pattern-definition mode";
    m_oGrid.SetPixelGridDefineMode(true);
    EXPECT_TRUE(m_oGrid.SaveToStream(oOut));
    // 8 header bytes plus 41 x 31 cells of 4 bytes each: 8 + 5084 = 5092, border included.
    EXPECT_EQ(arBytes.size(), 5092);
  }

  m_oGrid.ClearPixelGrid();
  // This pattern differs from the saved one, so the comparison after the failed load can tell kept
  // cells from loaded ones.
  DrawAscii(m_oGrid, {".#"});
  // 100 bytes hold the header and 23 whole cells, so the data breaks off in the middle of the
  // first row.
  QByteArray arShort = arBytes.left(100);
  QBuffer oDamaged(&arShort);
  oDamaged.open(QIODevice::ReadOnly);
  EXPECT_FALSE(m_oGrid.LoadFromStream(oDamaged));
  EXPECT_EQ(AsciiFromCells(m_oGrid), AsciiFromCells(PatternFromAscii({".#"})));

  m_oGrid.SetPixelGridDefineMode(false);
  QBuffer oIn(&arBytes);
  oIn.open(QIODevice::ReadOnly);
  EXPECT_TRUE(m_oGrid.LoadFromStream(oIn)) << "loading works in either mode";
  EXPECT_EQ(AsciiFromCells(m_oGrid), AsciiFromCells(PatternFromAscii({"#.#"})));
}

// SPDX-License-Identifier: MIT
// The window used with the keyboard alone: focus marks on the mode buttons, choosing in the
// algorithm list, and the grid's cell cursor.
#include <QAccessible>
#include <QApplication>
#include <QListWidget>

#include "uAsciiPattern.h"
#include "uMainFormFixture.h"

namespace {

QImage Picture(QWidget* pWidget, QRect oPart = {}) {
  const QImage oImage = pWidget->grab(oPart.isNull() ? pWidget->rect() : oPart).toImage();
  return oImage.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

class Keyboard : public MainFormFixture {
 protected:
  void Key(QWidget* pWidget, Qt::Key enKey) { QTest::keyClick(pWidget, enKey); }

  TCategoryListView* List() const { return Find<TCategoryListView>("TableViewMain"); }
  QListWidget* Rows() const { return List()->GetList(); }

  // The row's picture while the focus is elsewhere.
  QImage RowPicture(int iItem) {
    TabFocus(Find("btnReset"));
    QListWidgetItem* pRow = Rows()->findItems(List()->GetItem(iItem).sCaption, Qt::MatchExactly)[0];
    return Picture(Rows()->viewport(), Rows()->visualItemRect(pRow));
  }

  // Keyboard focus as Tab gives it, which is when styles draw focus marks.
  void TabFocus(QWidget* pWidget) {
    m_oForm->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_oForm.get()));
    pWidget->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(pWidget->hasFocus());
  }
};

// Tab from "Reset" reaches the mode buttons in turn; the focused one shows the style's focus
// frame.
TEST_F(Keyboard, ModeButtonsShowTheFocusFrame) {
  QWidget* pRunMode = Find("btnAlgoritmenRunMode");
  QWidget* pDefMode = Find("btnPixelpatternDefMode");
  TabFocus(Find("btnReset"));
  const QImage oRunMode = Picture(pRunMode);
  const QImage oDefMode = Picture(pDefMode);

  Key(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), pRunMode);
  EXPECT_FALSE(Picture(pRunMode) == oRunMode);
  Key(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), pDefMode);
  EXPECT_FALSE(Picture(pDefMode) == oDefMode);
  EXPECT_TRUE(Picture(pRunMode) == oRunMode) << "the frame goes with the focus";
}

// Arrow keys move the highlight over the items (category headers are passed over); only Enter
// or Space choose, and "Trace Start" runs the chosen item.
TEST_F(Keyboard, ArrowKeysHighlightEnterOrSpaceChoose) {
  ChooseItem("Linientrace 1");
  ClickBack();
  TabFocus(Rows());
  const int iLast = List()->GetItemCount() - 1;
  for (int i = 0; i < iLast; ++i) {
    Key(Rows(), Qt::Key_Down);
  }
  EXPECT_EQ(List()->GetMarkedItem(), iLast);
  EXPECT_EQ(List()->GetChosenItem(), 0);
  Key(Rows(), Qt::Key_Down);
  EXPECT_EQ(List()->GetMarkedItem(), iLast) << "the last item stays highlighted";
  Click("btnTraceStart");
  EXPECT_EQ(m_oForm->GetAlgorithmId(), 1);
  EXPECT_EQ(Status(), "Pixel Trace nach Linien; Algoritmus 1") << "the chosen item runs";

  Key(Rows(), Qt::Key_Space);
  EXPECT_EQ(List()->GetChosenItem(), iLast);
  EXPECT_EQ(List()->GetShownItem(), iLast) << "its detail view is shown, as after a click";
  EXPECT_EQ(m_oForm->GetAlgorithmId(), static_cast<int>(List()->GetItem(iLast).dDataValue));

  ClickBack();
  TabFocus(Rows());
  for (int i = 0; i <= iLast; ++i) {
    Key(Rows(), Qt::Key_Up);
  }
  EXPECT_EQ(List()->GetMarkedItem(), 0) << "the first item stays highlighted";
  Key(Rows(), Qt::Key_Down);
  Key(Rows(), Qt::Key_Return);
  EXPECT_EQ(m_oForm->GetAlgorithmId(), 2);
  EXPECT_EQ(List()->GetShownItem(), 1);
}

// At the start nothing in the list looks chosen, to the eye or to a screen reader, as nothing
// is: "Trace Start" says so. Focus on the list changes none of that; the first arrow key
// highlights the first item and Space chooses it.
TEST_F(Keyboard, NoItemLooksChosenBeforeTheUserChooses) {
  const auto ExpectNothingSelected = [this](const char* sWhen) {
    EXPECT_TRUE(Rows()->selectedItems().isEmpty()) << sWhen;
    EXPECT_EQ(List()->GetMarkedItem(), -1) << sWhen;
    QAccessibleInterface* pRows = QAccessible::queryAccessibleInterface(Rows());
    ASSERT_NE(pRows, nullptr);
    for (int i = 0; i < pRows->childCount(); ++i) {
      EXPECT_FALSE(pRows->child(i)->state().selected) << sWhen << ": row " << i;
    }
  };
  const QImage oFirstRow = RowPicture(0);
  ExpectNothingSelected("at the start");
  EXPECT_EQ(m_oForm->GetAlgorithmId(), -1);
  Click("btnTraceStart");
  EXPECT_EQ(m_oDialogs->LastError(), "Es wurde kein Algoritmus ausgewählt!");

  TabFocus(Rows());
  ExpectNothingSelected("with the focus on the list");
  List()->MarkItem(1);
  EXPECT_TRUE(RowPicture(0) == oFirstRow) << "the first row was drawn plain, as beside a highlight";

  RestartForm();
  TabFocus(Rows());
  Key(Rows(), Qt::Key_Down);
  EXPECT_EQ(List()->GetMarkedItem(), 0) << "the first arrow key highlights the first item";
  Key(Rows(), Qt::Key_Space);
  EXPECT_EQ(m_oForm->GetAlgorithmId(), 1);
}

// The chosen item looks different from an item that is merely highlighted, and from itself
// before it was chosen, with and without the highlight.
TEST_F(Keyboard, ChosenItemIsMarkedApartFromTheHighlight) {
  EXPECT_EQ(List()->GetChosenItem(), -1) << "none is chosen at the start";
  List()->MarkItem(0);
  const QImage oHighlighted = RowPicture(0);
  TabFocus(Rows());
  Key(Rows(), Qt::Key_Down);
  const QImage oPlain = RowPicture(0);

  ChooseItem("Linientrace 1");
  ClickBack();
  Rows()->setCurrentRow(0);
  EXPECT_FALSE(RowPicture(0) == oHighlighted) << "chosen and highlighted";
  TabFocus(Rows());
  Key(Rows(), Qt::Key_Down);
  EXPECT_FALSE(RowPicture(0) == oPlain) << "chosen, not highlighted";
}

// The grid takes the focus; its cursor starts on (1, 1), moves with the arrow keys within the
// cells and is drawn around its cell only, leaving every cell's colour as it is.
TEST_F(Keyboard, GridCursorIsShownAroundItsCellAndMovesWithTheArrowKeys) {
  SetPattern(FullPattern());
  const QImage oBefore = Picture(&Grid());
  TabFocus(&Grid());
  EXPECT_EQ(Grid().GetCursorCell(), QPoint(1, 1));
  const QImage oWithCursor = Picture(&Grid());
  QRect oChanged;
  for (int y = 0; y < oBefore.height(); ++y) {
    for (int x = 0; x < oBefore.width(); ++x) {
      if (oBefore.pixel(x, y) != oWithCursor.pixel(x, y)) {
        oChanged |= QRect(x, y, 1, 1);
      }
    }
  }
  EXPECT_FALSE(oChanged.isEmpty()) << "the cursor is visible";
  const QRect oCell = GridCellRect(Grid().GetWidth(), Grid().GetHeight(), 1, 1).toRect();
  EXPECT_TRUE(oCell.adjusted(-1, -1, 1, 1).contains(oChanged));
  EXPECT_EQ(oWithCursor.pixel(CellCentre(1, 1)), 0xFF000000u) << "the cell keeps its colour";
  EXPECT_EQ(AsciiFromCells(Cells()), AsciiFromCells(FullPattern()));

  for (Qt::Key enKey : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Down}) {
    Key(&Grid(), enKey);
  }
  EXPECT_EQ(Grid().GetCursorCell(), QPoint(4, 3));
  for (int i = 0; i < 50; ++i) {
    Key(&Grid(), Qt::Key_Left);
    Key(&Grid(), Qt::Key_Down);
  }
  EXPECT_EQ(Grid().GetCursorCell(), QPoint(1, 30));
  for (int i = 0; i < 50; ++i) {
    Key(&Grid(), Qt::Key_Right);
    Key(&Grid(), Qt::Key_Up);
  }
  EXPECT_EQ(Grid().GetCursorCell(), QPoint(40, 1));

  ClickCell(7, 8);
  EXPECT_EQ(Grid().GetCursorCell(), QPoint(7, 8)) << "a click moves the cursor too";
}

// Space acts as a click on the cursor's cell, through whatever handler a click would reach.
TEST_F(Keyboard, SpaceOnTheGridActsAsAClickOnTheCursorCell) {
  const auto MoveTo = [this](int ix, int iy) {
    TabFocus(&Grid());
    for (int i = 0; i < 40; ++i) {
      Key(&Grid(), Qt::Key_Left);
      Key(&Grid(), Qt::Key_Up);
    }
    for (int i = 1; i < ix; ++i) {
      Key(&Grid(), Qt::Key_Right);
    }
    for (int i = 1; i < iy; ++i) {
      Key(&Grid(), Qt::Key_Down);
    }
    ASSERT_EQ(Grid().GetCursorCell(), QPoint(ix, iy));
  };

  // Pattern editing.
  Click("btnPixelpatternDefMode");
  MoveTo(3, 2);
  Key(&Grid(), Qt::Key_Space);
  EXPECT_EQ(AsciiFromCells(Cells()), AsciiFromCells(PatternFromAscii({"", "..#"})));
  Key(&Grid(), Qt::Key_Space);
  EXPECT_EQ(AsciiFromCells(Cells()), AsciiFromCells(TPixelCellStore()));

  // Polyline selection.
  Click("btnAlgoritmenRunMode");
  SetPattern(PatternFromAscii({"############"}));
  ChooseItem("Linientrace 1");
  Click("btnTraceStart");
  MoveTo(5, 1);
  Key(&Grid(), Qt::Key_Space);
  EXPECT_EQ(Status(), "x=5, y=1 - Polyline 0: Liniendicke=1");

  // The robot's start cell.
  ClickBack();
  ChooseItem("DFS");
  Click("btnTraceStart");
  MoveTo(2, 1);
  Key(&Grid(), Qt::Key_Space);
  EXPECT_EQ(Status(), "Roboterbewegungsplanung wurde beendet!");
  EXPECT_NE(Cells().GetPixelColor(12, 1), TAlphaColors::Black) << "the robot walked the row";
}

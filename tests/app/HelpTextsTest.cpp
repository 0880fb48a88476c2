// SPDX-License-Identifier: MIT
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QListWidget>
#include <QRadioButton>
#include <QSlider>

#include <set>
#include <string>

#include "uAlgorithmRegistry.h"
#include "uExpectedColors.h"
#include "uMainFormFixture.h"

namespace {

// Goes through Qt's accessibility interface for the object; without an interface the result is an
// empty string, so a caller expecting a name fails its check instead of dereferencing null.
QString AccessibleText(QObject* pObject, QAccessible::Text enText) {
  QAccessibleInterface* pInterface = QAccessible::queryAccessibleInterface(pObject);
  return pInterface == nullptr ? QString() : pInterface->text(enText);
}

}  // namespace

class HelpTexts : public MainFormFixture {};

// What a screen reader reads is asked of Qt's accessibility, not of the widget's property.
TEST_F(HelpTexts, EveryButtonSliderRadioButtonListRowAndTheGridHasATooltipAndAName) {
  std::vector<QWidget*> arControls;
  // The search goes through all descendants, and radio buttons derive from QAbstractButton, so
  // they are collected here too.
  for (QAbstractButton* pButton : m_oForm->findChildren<QAbstractButton*>()) {
    // A table's corner button is the view's own part, hidden with its row header.
    if (qobject_cast<QAbstractItemView*>(pButton->parentWidget()) == nullptr) {
      arControls.push_back(pButton);
    }
  }
  // The track inside the slider is what gets checked, as it is the widget a screen reader is asked
  // about.
  for (TRealSlider* pSlider : m_oForm->findChildren<TRealSlider*>()) {
    arControls.push_back(pSlider->GetTrack());
  }
  arControls.push_back(&Grid());
  // Keeps the loop below from passing on an empty or much shortened list, for instance when the
  // search no longer finds the buttons.
  ASSERT_GE(arControls.size(), 14u);
  for (QWidget* pControl : arControls) {
    SCOPED_TRACE(pControl->objectName().toStdString() + " " + pControl->metaObject()->className());
    // Qt passes a tooltip event on to the parent when the widget has no tip of its own, so a tip
    // set on the parent counts as well. The accessible name must come from the control itself.
    const QWidget* pTipped = pControl->toolTip().isEmpty() ? pControl->parentWidget() : pControl;
    EXPECT_FALSE(pTipped->toolTip().isEmpty());
    EXPECT_FALSE(AccessibleText(pControl, QAccessible::Name).isEmpty());
  }
  EXPECT_EQ(
      AccessibleText(Find<TRealSlider>("TrackBarStepSleepTime")->GetTrack(), QAccessible::Name),
      "Verzögerung in ms");

  QListWidget* pList = Find<TCategoryListView>("TableViewMain")->GetList();
  // A set, so a category shared by several algorithms counts once: five algorithms in two
  // categories make seven rows.
  std::set<std::string> arCategories;
  for (const TAlgorithmInfo& rAlgorithm : Algorithms().All()) {
    arCategories.insert(rAlgorithm.sCategory);
  }
  ASSERT_EQ(pList->count(), static_cast<int>(arCategories.size() + Algorithms().Size()))
      << "a row per category and per algorithm";
  for (int iRow = 0; iRow < pList->count(); ++iRow) {
    SCOPED_TRACE(pList->item(iRow)->text().toStdString());
    EXPECT_FALSE(pList->item(iRow)->toolTip().isEmpty());
    // The accessible text may say more than the row shows, but must still contain the visible
    // text.
    EXPECT_TRUE(pList->item(iRow)
                    ->data(Qt::AccessibleTextRole)
                    .toString()
                    .contains(pList->item(iRow)->text()));
  }
  const auto arRows = pList->findItems("Linientrace 2", Qt::MatchExactly);
  // An assertion, because the lines below index the first match.
  ASSERT_EQ(arRows.size(), 1);
  EXPECT_EQ(arRows[0]->toolTip(), "Eigener Algoritmus 2");
  EXPECT_EQ(arRows[0]->data(Qt::AccessibleTextRole).toString(),
            "Linientrace 2: Eigener Algoritmus 2");
}

// "Musterdef." says what a right click does, as it does it: it toggles its cell like any click
// and opens no menu; the tip names the ☰ menu instead.
TEST_F(HelpTexts, ThePatternModesTipSaysARightClickTogglesItsCell) {
  Click("btnPixelpatternDefMode");
  QTest::mouseClick(&Grid(), Qt::RightButton, {}, CellCentre(3, 3));
  EXPECT_EQ(Cells().GetPixelColor(3, 3), cBlack);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  const QString sTip = Find<QWidget>("btnPixelpatternDefMode")->toolTip();
  EXPECT_FALSE(sTip.contains("Rechtsklick")) << sTip.toStdString();
  EXPECT_TRUE(sTip.contains("Klick mit einer Maustaste schaltet eine Zelle um"))
      << sTip.toStdString();
  EXPECT_TRUE(sTip.contains("☰")) << sTip.toStdString();
}

// The track's own position is a hundred times the value; a screen reader gets the value.
TEST_F(HelpTexts, TheDelaySlidersAccessibleValueIsTheDelayInMs) {
  auto* pSlider = Find<TRealSlider>("TrackBarStepSleepTime");
  QAccessibleInterface* pInterface = QAccessible::queryAccessibleInterface(pSlider->GetTrack());
  ASSERT_NE(pInterface, nullptr);
  QAccessibleValueInterface* pValue = pInterface->valueInterface();
  ASSERT_NE(pValue, nullptr);
  EXPECT_EQ(pInterface->role(), QAccessible::Slider);
  // The delay a freshly started window has, then the ends of its range.
  EXPECT_DOUBLE_EQ(pValue->currentValue().toDouble(), 10.0);
  EXPECT_DOUBLE_EQ(pValue->minimumValue().toDouble(), 0.0);
  EXPECT_DOUBLE_EQ(pValue->maximumValue().toDouble(), 1000.0);

  SetDelay(423.6);
  // The interface fetched before the change is asked again, so it has to read the slider's present
  // value: 423.6, not the track's 42360.
  EXPECT_DOUBLE_EQ(pValue->currentValue().toDouble(), 423.6);
  EXPECT_EQ(pInterface->text(QAccessible::Value), "423,6") << "a decimal comma";
  // The way back is scaled too: 250 set through accessibility must arrive as 250 ms, where an
  // unscaled track position of 250 would give 2.5.
  pValue->setCurrentValue(250.0);
  EXPECT_DOUBLE_EQ(pSlider->GetValue(), 250.0);
  EXPECT_EQ(Find<QLabel>("lbSleepStepTime")->text(), "250 ms");
}

TEST_F(HelpTexts, TheStatusBarsSecondFieldShowsTheCellUnderTheMouse) {
  auto* pCell = Find<QLabel>("lbCell");
  QTest::mouseMove(&Grid(), CellCentre(12, 7));
  EXPECT_EQ(pCell->text(), "x=12, y=7");
  QTest::mouseMove(&Grid(), CellCentre(40, 30));
  EXPECT_EQ(pCell->text(), "x=40, y=30");
  // Two pixels in from the bottom right corner, coming from a cell: the field must be emptied, not
  // left at "x=40, y=30".
  QTest::mouseMove(&Grid(), QPoint(Grid().width() - 2, Grid().height() - 2));
  EXPECT_EQ(pCell->text(), "") << "the right margin is no cell";
  EXPECT_EQ(Status(), "-") << "the status line keeps its texts";
  EXPECT_GT(pCell->x(), Find<QLabel>("lbStatus")->x()) << "at the right";
}

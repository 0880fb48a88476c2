// SPDX-License-Identifier: MIT
#include <QButtonGroup>
#include <QFile>
#include <QRadioButton>

#include "uAsciiPattern.h"
#include "uExpectedColors.h"
#include "uMainFormFixture.h"
#include "uStickyButton.h"
#include "uWindowGeometry.h"

namespace {

// Drives the main window as a user would, by clicking widgets found by name, and reads back texts,
// cell colours, mode and algorithm id. GoogleTest builds a new fixture for each test, so no mode,
// choice or drawing carries over from one to the next. Cells are addressed as column and row from
// 1: black belongs to the pattern, white is empty, and other colours stand for what a run painted.
// Tests plant such colours directly with SetPixelColor, so a reset can be checked without running
// an algorithm. Error boxes end up in m_oDialogs, where their text and buttons can be compared.
const QString NoAlgorithm = QStringLiteral("Es wurde kein Algoritmus ausgewählt!");
const QString InPatternMode = QStringLiteral("Programm befindet sich im Modus zur Pixelerfassung!");

}  // namespace

using MainForm = MainFormFixture;

TEST_F(MainForm, OpensWithItsLayoutAndTexts) {
  // The described caption first; the pattern's file and the modified marker follow it.
  EXPECT_TRUE(m_oForm->windowTitle().startsWith("Pixel Trace Algorithmen Test - Version 0.1"));
  EXPECT_EQ(m_oForm->size(), QSize(1146, 637));
  EXPECT_EQ(Grid().size(), QSize(WindowGridWidth, WindowGridHeight));
  auto* pList = Find<TCategoryListView>("TableViewMain");
  EXPECT_EQ(pList->width(), 337);
  EXPECT_EQ(pList->GetHeaderText(), "Trace Algoritmen");
  EXPECT_EQ(pList->GetFooterText(), "-");
  EXPECT_EQ(Find<QAbstractButton>("btnTraceStart")->text(), "Trace Start");
  EXPECT_EQ(Find<QAbstractButton>("btnTraceStart")->height(), 40);
  EXPECT_EQ(Find<QLabel>("lbSleepStepTime")->text(), "10 ms");
  EXPECT_EQ(Find<TRealSlider>("TrackBarStepSleepTime")->GetValue(), 10.0);
  EXPECT_EQ(Status(), "-");

  // The captions hold umlauts, so the loop decodes them as UTF-8 before comparing.
  const std::pair<const char*, const char*> arButtons[] = {
      {"btnReset", "Reset"},
      {"btnAlgoritmenRunMode", "Algoritmen"},
      {"btnPixelpatternDefMode", "Musterdef."},
      {"btnPixelPatternClear", "Pixelmuster löschen"},
      {"btnSavePixelPattern", "Pixelmuster speichern ..."},
      {"btnLoadPixelPattern", "Pixelmuster laden ..."}};
  for (const auto& [sName, sText] : arButtons) {
    EXPECT_EQ(Find<QAbstractButton>(sName)->text(), QString::fromUtf8(sText));
  }

  struct Item {
    const char* sCaption;
    const char* sDescription;
    int iCategory;
    double dData;
  };
  // The last number is the id GetAlgorithmId returns once the item is chosen, such as 10 for DFS.
  // The list order does not follow the category numbers: category 1 stands before category 0.
  const Item arItems[] = {{"Linientrace 1", "Eigener Algoritmus 1", 1, 1},
                          {"Linientrace 2", "Eigener Algoritmus 2", 0, 2},
                          {"DFS", "Roboter-Bewegungsplanung nach DFS", 2, 10}};
  // The first three in their order, each algorithm added after them in its category's group.
  int iPrevious = -1;
  for (const Item& rItem : arItems) {
    const int i = ItemIndex(rItem.sCaption);
    // Indices must rise but may have gaps, which leaves room for further algorithms between these
    // items. Starting from -1, the first index must be at least 0, and a failure stops the test
    // before GetItem is called with a bad index.
    ASSERT_GT(i, iPrevious) << rItem.sCaption;
    EXPECT_EQ(pList->GetItem(i).sDescription, rItem.sDescription);
    EXPECT_EQ(pList->GetItem(i).iCategory, rItem.iCategory);
    EXPECT_EQ(pList->GetItem(i).dDataValue, rItem.dData);
    iPrevious = i;
  }
  // The first two positions are fixed exactly, while DFS only has to come somewhere after them.
  EXPECT_EQ(ItemIndex("Linientrace 1"), 0);
  EXPECT_EQ(ItemIndex("Linientrace 2"), 1);
  EXPECT_EQ(pList->GetMarkedItem(), -1) << "nothing is highlighted before the user chooses";
  EXPECT_EQ(m_oForm->GetAlgorithmId(), -1) << "nor chosen";
  EXPECT_FALSE(pList->IsDetailShown());
}

// The enabled state and opacity of every mode-dependent command, after a sequence of clicks on
// the two mode buttons; a click on either button switches to the other mode.
TEST_F(MainForm, ModeButtonsSwitchModesAndDimTheCommandsThatDoNotApply) {
  struct Case {
    std::vector<const char*> arClicks;
    bool lDefineMode;
  };
  // Both buttons toggle the same mode, so only the number of clicks counts: none or two end in
  // algorithm mode, one in pattern definition, whichever buttons were used. The empty sequence
  // checks the state at start.
  const Case arCases[] = {
      {{}, false},
      {{"btnPixelpatternDefMode"}, true},
      {{"btnPixelpatternDefMode", "btnPixelpatternDefMode"}, false},
      {{"btnAlgoritmenRunMode"}, true},
      {{"btnAlgoritmenRunMode", "btnAlgoritmenRunMode"}, false},
      {{"btnPixelpatternDefMode", "btnAlgoritmenRunMode"}, false},
  };
  for (const Case& c : arCases) {
    // Each sequence must start from algorithm mode. Without the restart, the second case would
    // leave pattern definition on, and the two clicks of the third would end there again instead
    // of in algorithm mode.
    RestartForm();
    for (const char* sButton : c.arClicks) {
      Click(sButton);
    }
    const auto* pAlgo = Find<TStickyButton>("btnAlgoritmenRunMode");
    const auto* pDefine = Find<TStickyButton>("btnPixelpatternDefMode");
    EXPECT_EQ(pDefine->IsPressed(), c.lDefineMode);
    EXPECT_EQ(pAlgo->IsPressed(), !c.lDefineMode) << "the mode buttons are always opposite";
    EXPECT_EQ(Grid().IsPixelGridDefineMode(), c.lDefineMode);

    // Loading and starting stay enabled in both modes. In pattern definition a click on start is
    // answered with an error box, not with a dimmed button.
    const std::pair<const char*, bool> arCommands[] = {{"btnReset", !c.lDefineMode},
                                                       {"btnPixelPatternClear", c.lDefineMode},
                                                       {"btnSavePixelPattern", c.lDefineMode},
                                                       {"btnLoadPixelPattern", true},
                                                       {"btnTraceStart", true}};
    for (const auto& [sName, lEnabled] : arCommands) {
      const QWidget* pButton = Find(sName);
      EXPECT_EQ(pButton->isEnabled(), lEnabled) << sName << " after " << c.arClicks.size();
      EXPECT_DOUBLE_EQ(GetButtonOpacity(pButton), lEnabled ? 1.0 : 0.4) << sName;
    }
  }
}

TEST_F(MainForm, SwitchingByAlgoritmenKeepsRunColoursWhileMusterdefResets) {
  DrawAscii(Grid(), {"##"});
  // Only the first of the two black cells gets a run colour, so the untouched second one shows
  // that the reset does not clear the pattern.
  Grid().SetPixelColor(1, 1, cDarkRed);

  Click("btnAlgoritmenRunMode");
  EXPECT_TRUE(m_oForm->IsPatternDefinitionMode());
  EXPECT_EQ(Grid().GetPixelColor(1, 1), cDarkRed) << "no reset";

  Click("btnPixelpatternDefMode");
  EXPECT_FALSE(m_oForm->IsPatternDefinitionMode());
  EXPECT_EQ(Grid().GetPixelColor(1, 1), cBlack) << "reset";
  EXPECT_EQ(Grid().GetPixelColor(2, 1), cBlack) << "the pattern stays";
}

TEST_F(MainForm, EditsThePatternWithTheMouseOnlyInPatternDefinitionModeAndClearsIt) {
  // The window opens in algorithm mode, where this click must leave the cell white.
  ClickCell(3, 4);
  EXPECT_EQ(Grid().GetPixelColor(3, 4), cWhite);

  Click("btnPixelpatternDefMode");
  ClickCell(3, 4);
  // Two clicks on the same cell cancel out, black and then white again, so only the cell at 3, 4
  // remains in the expected pattern.
  ClickCell(5, 6);
  ClickCell(5, 6);
  EXPECT_EQ(AsciiFromCells(Grid()), AsciiFromCells(PatternFromAscii({"#"}, 3, 4)));

  Click("btnPixelPatternClear");
  EXPECT_EQ(AsciiFromCells(Grid()), AsciiFromCells(TPixelCellStore()));
}

TEST_F(MainForm, ResetTurnsRunColoursBackButKeepsThePattern) {
  DrawAscii(Grid(), {"#.#"});
  // The colour lies on a pattern cell, so the reset must turn it black again, while the gap at
  // column 2 stays empty.
  Grid().SetPixelColor(3, 1, cLightGreen);
  Click("btnReset");
  EXPECT_EQ(AsciiFromCells(Grid()), AsciiFromCells(PatternFromAscii({"#.#"})));
}

TEST_F(MainForm, SliderLabelsShowTheRoundedValue) {
  auto* pDelay = Find<TRealSlider>("TrackBarStepSleepTime");
  auto* pWidth = Find<TRealSlider>("TrackBarMaxLiniendicke2");
  // Cutting off the decimals would fail here: 423.6 would show 423 and 19.5 would show 19.
  // Rounding affects the label alone, as the slider must still return 423.6.
  const std::tuple<TRealSlider*, double, const char*, const char*> arCases[] = {
      {pDelay, 423.6, "lbSleepStepTime", "424 ms"}, {pDelay, 0.4, "lbSleepStepTime", "0 ms"},
      {pDelay, 1000, "lbSleepStepTime", "1000 ms"}, {pWidth, 7.4, "lbLiniendicke2", "7"},
      {pWidth, 19.5, "lbLiniendicke2", "20"},       {pWidth, 1, "lbLiniendicke2", "1"}};
  for (const auto& [pSlider, dValue, sLabel, sText] : arCases) {
    pSlider->SetValue(dValue);
    EXPECT_EQ(pSlider->GetValue(), dValue) << "the slider keeps the real value";
    EXPECT_EQ(Find<QLabel>(sLabel)->text(), sText) << dValue;
  }
  EXPECT_EQ(Find<QLabel>("lbLiniendicke2")->text(), "1");
}

TEST_F(MainForm, ChoosingAnItemShowsItsPanelAndTheBackButtonResetsKeepingTheId) {
  auto* pList = Find<TCategoryListView>("TableViewMain");
  ChooseItem("DFS");
  EXPECT_EQ(m_oForm->GetAlgorithmId(), 10);
  EXPECT_EQ(pList->GetShownItem(), ItemIndex("DFS"));
  EXPECT_TRUE(Find("PanelRobotMoveDFS")->isVisible());

  auto* pGroup = Find<QButtonGroup>("StratOptionsDFS");
  EXPECT_TRUE(pGroup->exclusive());
  EXPECT_EQ(pGroup->buttons().size(), 3);
  EXPECT_EQ(pGroup->checkedButton(), Find<QRadioButton>("rbxLeftHand"));
  EXPECT_EQ(pGroup->checkedButton()->text(), "Links herum");
  // Only the other button is clicked, so the default one can lose its check only through the
  // exclusive group.
  QTest::mouseClick(Find<QRadioButton>("rbxSouthBeforeEast"), Qt::LeftButton);
  EXPECT_FALSE(Find<QRadioButton>("rbxLeftHand")->isChecked()) << "one group";

  DrawAscii(Grid(), {"#"});
  Grid().SetPixelColor(1, 1, cLightGreen);
  ClickBack();
  EXPECT_FALSE(pList->IsDetailShown());
  // Going back closes the panel and clears run colours but does not undo the choice: the id stays
  // 10 until another item replaces it.
  EXPECT_EQ(m_oForm->GetAlgorithmId(), 10);
  EXPECT_EQ(Grid().GetPixelColor(1, 1), cBlack) << "the back button resets";

  ChooseItem("Linientrace 2");
  EXPECT_EQ(m_oForm->GetAlgorithmId(), 2);
  EXPECT_TRUE(Find("PaneLinetrace2")->isVisible());
  ClickBack();
  ChooseItem("Linientrace 1");
  EXPECT_EQ(m_oForm->GetAlgorithmId(), 1);
}

TEST_F(MainForm, TraceStartWithoutAChoiceResetsThenReports) {
  DrawAscii(Grid(), {"#"});
  Grid().SetPixelColor(1, 1, cLightGreen);
  Click("btnTraceStart");
  // Stops the test if no box was reported, since back() on an empty container is undefined.
  ASSERT_EQ(m_oDialogs->arErrors.size(), 1u);
  EXPECT_EQ(m_oDialogs->LastError(), NoAlgorithm);
  EXPECT_EQ(m_oDialogs->arErrors.back().enButtons, QMessageBox::Ok);
  // The reset comes before the check for an algorithm, so the green cell is black again although
  // nothing could run.
  EXPECT_EQ(Grid().GetPixelColor(1, 1), cBlack);
}

TEST_F(MainForm, TraceStartInPatternDefinitionModeReportsAndTouchesNothing) {
  // An algorithm is chosen first, so the mode is the only reason left for refusing the start.
  ChooseItem("DFS");
  Click("btnAlgoritmenRunMode");
  DrawAscii(Grid(), {"#"});
  Grid().SetPixelColor(1, 1, cLightGreen);
  Click("btnTraceStart");
  EXPECT_EQ(m_oDialogs->LastError(), InPatternMode);
  // Unlike a start without a choice, this refusal comes before any reset, so the run colour
  // survives.
  EXPECT_EQ(Grid().GetPixelColor(1, 1), cLightGreen);
  EXPECT_EQ(m_oForm->GetMouseRoute(), TfrmMain::TMouseRoute::PatternEditing);
}

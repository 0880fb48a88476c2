// SPDX-License-Identifier: MIT
// An algorithm without a panel of its own gets one laid out from its description: a slider per
// integer option, radio buttons per choice option, each reporting the value the run gets.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>
#include <memory>

#include "uAlgorithmPanel.h"
#include "uPanelLayout.h"
#include "uRealSlider.h"

namespace {

// Describes an algorithm with one integer and one choice option, then checks the panel generated
// from it: the defaults first, then the values after both controls are changed, last the label
// texts and the layout. The controls are found by object names built from the option keys.
// fnValues gives the values in the order of arOptions, a choice as the index of its entry.
TAlgorithmInfo TwoOptionAlgorithm() {
  TAlgorithmInfo oInfo;
  oInfo.sKey = "probe";
  oInfo.sCaption = "Probe";
  oInfo.sPageTitle = "Ein Probealgorithmus";
  oInfo.arPageText = {"Erste Zeile.", "Zweite Zeile."};
  // The choice's closing 1 is an index counted from 0, so "right" is preset and the defaults read
  // {4, 1}.
  oInfo.arOptions = {
      TOptionSpec::Integer("radius", "Radius", "Wie weit er schaut", 2, 9, 4, "r"),
      TOptionSpec::Choice("turn", "Drehung", "Wohin er dreht",
                          {{"left", "Links", "Dreht links"}, {"right", "Rechts", "Dreht rechts"}},
                          1)};
  return oInfo;
}

}  // namespace

TEST(GeneratedPanel, ShowsEveryOptionAndReportsTheValuesSet) {
  const TAlgorithmPanel oPanel = GeneratedAlgorithmPanel(TwoOptionAlgorithm());
  // Owns the panel before the first ASSERT can leave the test, so the panel and its child controls
  // are freed on that path too.
  std::unique_ptr<QWidget> oOwner(oPanel.pPanel);
  ASSERT_NE(oPanel.pPanel, nullptr);
  EXPECT_EQ(oPanel.fnValues(), (TOptionValues{4, 1})) << "the defaults";

  auto* pRadius = oPanel.pPanel->findChild<TRealSlider*>("optradius");
  auto* pValue = oPanel.pPanel->findChild<QLabel*>("lbradius");
  auto* pLeft = oPanel.pPanel->findChild<QRadioButton*>("optturn-left");
  auto* pRight = oPanel.pPanel->findChild<QRadioButton*>("optturn-right");
  ASSERT_TRUE(pRadius && pValue && pLeft && pRight);
  EXPECT_TRUE(pRight->isChecked());
  EXPECT_EQ(pRadius->accessibleName(), "Radius");
  EXPECT_EQ(pRadius->toolTip(), "Wie weit er schaut");
  EXPECT_EQ(pLeft->toolTip(), "Dreht links");

  pRadius->SetValue(9);
  // Checking "left" must also release "right": the choice then reports index 0, and with the
  // radius at 9 the values are {9, 0}.
  pLeft->setChecked(true);
  EXPECT_EQ(pValue->text(), "9");
  EXPECT_EQ(oPanel.fnValues(), (TOptionValues{9, 0}));

  // The texts, and nothing placed over another once the panel is fitted, as the window does.
  FitPanelToControls(oPanel.pPanel);
  QStringList arTexts;
  for (const QLabel* pLabel : oPanel.pPanel->findChildren<QLabel*>()) {
    arTexts << pLabel->text();
  }
  for (const char* sText :
       {"Ein Probealgorithmus", "Erste Zeile. Zweite Zeile.", "Radius", "Drehung"}) {
    EXPECT_TRUE(arTexts.contains(sText)) << sText;
  }
  // Direct children share the panel's coordinates; deeper ones have positions relative to their
  // own parents and could not be compared.
  const QList<QWidget*> arControls =
      oPanel.pPanel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  for (int i = 0; i < arControls.size(); ++i) {
    // Starting at i + 1 tests a pair once and keeps a control from being compared with itself.
    for (int j = i + 1; j < arControls.size(); ++j) {
      EXPECT_FALSE(arControls[i]->geometry().intersects(arControls[j]->geometry()))
          << arControls[i]->metaObject()->className() << " "
          << arControls[i]->objectName().toStdString() << " / "
          << arControls[j]->metaObject()->className() << " "
          << arControls[j]->objectName().toStdString();
    }
  }
}

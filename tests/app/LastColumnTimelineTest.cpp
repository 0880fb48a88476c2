// SPDX-License-Identifier: MIT
#include <QRadioButton>

#include "uAsciiPattern.h"
#include "uMainFormFixture.h"

// A robot run over a line that reaches the last column: Home on the timeline gives the pattern
// before the run, the last column included.
TEST_F(MainFormFixture, HomeAfterARunToTheLastColumnGivesThePatternBeforeIt) {
  const TPixelCellStore oBefore = PatternFromAscii({"###########"}, 30, 3);  // columns 30..40
  SetPattern(oBefore);
  SetDelay(0);
  ChooseItem(QStringLiteral("DFS"));
  QTest::mouseClick(Find<QRadioButton>("rbxLeftHand"), Qt::LeftButton);
  Click("btnTraceStart");
  ClickCell(30, 3);
  ASSERT_FALSE(m_oForm->IsRunInProgress());
  ASSERT_NE(Cells().GetPixelColor(40, 3), oBefore.GetPixelColor(40, 3)) << "the robot was there";
  QTest::keyClick(m_oForm.get(), Qt::Key_Home);
  EXPECT_EQ(Cells(), oBefore);
}

// SPDX-License-Identifier: MIT
#include "uExamplePatterns.h"
#include "uMainFormFixture.h"
#include "uPatternFile.h"

namespace {

const QString LineTrace1Done =
    QStringLiteral("LineTrace 1 war erfolgreich - Selection einer Polyline möglich!");
const QString RobotDone = QStringLiteral("Roboterbewegungsplanung wurde beendet!");

QString ExampleFile(const TExamplePattern& oExample) {
  return QDir(QStringLiteral(PT_EXAMPLES_BUILD_DIR)).filePath(oExample.sFileName);
}

// The first pattern cell, row by row: a start cell for the robot.
QPoint FirstCell(const TPixelCellStore& oCells) {
  for (int iy = 1; iy <= TPixelCellStore::DefaultHeight; ++iy) {
    for (int ix = 1; ix <= TPixelCellStore::DefaultWidth; ++ix) {
      if (!oCells.IsEmptyPixelColor(ix, iy)) {
        return {ix, iy};
      }
    }
  }
  return {};
}

}  // namespace

class Examples : public MainFormFixture {};

// Every example the build wrote is the shape it was made from, and the window traces it with line
// trace 1 and runs the robot on it without an error box.
TEST_F(Examples, EachLoadsAsMadeAndIsTracedAndWalkedWithoutError) {
  const auto arExamples = ExamplePatterns();
  ASSERT_FALSE(arExamples.empty());
  for (const TExamplePattern& oExample : arExamples) {
    SCOPED_TRACE(oExample.sFileName.toStdString());
    TPixelCellStore oLoaded;
    ASSERT_TRUE(LoadPatternFile(ExampleFile(oExample), oLoaded).IsOk());
    EXPECT_EQ(oLoaded, oExample.oCells);

    RestartForm();
    m_oDialogs->arErrors.clear();
    SetDelay(0);
    m_oForm->OpenPatternFile(ExampleFile(oExample));
    ChooseItem("Linientrace 1");
    Click("btnTraceStart");
    EXPECT_EQ(Status(), LineTrace1Done);

    RestartForm();
    SetDelay(0);
    m_oForm->OpenPatternFile(ExampleFile(oExample));
    ChooseItem("DFS");
    Click("btnTraceStart");
    const QPoint oStart = FirstCell(oExample.oCells);
    ClickCell(oStart.x(), oStart.y());
    EXPECT_EQ(Status(), RobotDone);
    EXPECT_TRUE(m_oDialogs->arErrors.empty()) << m_oDialogs->LastError().toStdString();
  }
}

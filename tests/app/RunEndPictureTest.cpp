// SPDX-License-Identifier: MIT
// What the screen shows of the grid when a run has ended, however it ended: the window's own
// backing store is compared with a fresh painting of the cell store.
#include <QPixmap>
#include <QRadioButton>
#include <QScreen>

#include "uAsciiPattern.h"
#include "uMainFormFixture.h"

class RunEndPicture : public MainFormFixture {
 protected:
  // The grid's region of what the window last put on the screen, after pending paints.
  QImage ShownGrid() {
    QCoreApplication::processEvents();
    const QPixmap oWindow = m_oForm->screen()->grabWindow(m_oForm->winId());
    const QRect oGrid(Grid().mapTo(m_oForm.get(), QPoint()), Grid().size());
    return oWindow.copy(oGrid).toImage().convertToFormat(QImage::Format_RGB32);
  }

  // The grid painted anew from its cells.
  QImage PaintedCells() { return Grid().grab().toImage().convertToFormat(QImage::Format_RGB32); }

  void EscapeDuringTheRun() {
    DuringTheRun([this] { QTest::keyClick(m_oForm.get(), Qt::Key_Escape); });
  }
};

// Esc ends the watching at once; the rest of the run's cells appear without a further click.
TEST_F(RunEndPicture, WatchedLineTraceEndedByEscapeShowsAllItsCells) {
  for (const char* sItem : {"Linientrace 1", "Linientrace 2"}) {
    RestartForm();
    SetPattern(FullPattern());
    SetDelay(100);
    ChooseItem(QString::fromUtf8(sItem));
    EscapeDuringTheRun();
    Click("btnTraceStart");
    ASSERT_FALSE(m_oForm->IsRunInProgress());
    EXPECT_TRUE(ShownGrid() == PaintedCells()) << sItem;
  }
}

TEST_F(RunEndPicture, WatchedRobotRunEndedByEscapeShowsAllItsCells) {
  SetPattern(PatternFromAscii({"##########", "#........#", "##########"}, 3, 3));
  SetDelay(100);
  ChooseItem("DFS");
  Click("btnTraceStart");
  EscapeDuringTheRun();
  ClickCell(3, 3);
  ASSERT_EQ(Status(), "Roboterbewegungsplanung wurde beendet!");
  EXPECT_TRUE(ShownGrid() == PaintedCells());
}

// A run that is not watched shows its result as well.
TEST_F(RunEndPicture, UnwatchedLineTraceShowsAllItsCells) {
  SetPattern(FullPattern());
  SetDelay(0);
  ChooseItem("Linientrace 2");
  Click("btnTraceStart");
  EXPECT_TRUE(ShownGrid() == PaintedCells());
}

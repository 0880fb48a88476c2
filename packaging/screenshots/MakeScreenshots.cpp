// SPDX-License-Identifier: MIT
// Takes the program's screenshots for its AppStream entry and the README from the real window,
// driven as a user drives it, on whatever platform Qt is given (offscreen at build time):
//   pt_makescreenshots EXAMPLES_FOLDER TRACE.png TIMELINE.png
// TRACE.png: line trace 1 on the cross, one polyline chosen, the polylines drawn over the cells.
// TIMELINE.png: a robot run on the spiral, its timeline moved back to a quarter of the run, where
// the cells show how far the robot had come (its path, drawn whole, is switched off for that).
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QSlider>
#include <QtTest/QTest>
#include <cstdio>

#include "uMainForm.h"
#include "uNoDialogs.h"
#include "uPixelGrid.h"
#include "uRealSlider.h"
#include "uRunTimelineView.h"
#include "uTranslations.h"
#include "uWindowShots.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("PixelTrace"));
  InstallGermanTranslations(app);
  const QStringList arArgs = QCoreApplication::arguments();
  if (arArgs.size() != 4) {
    std::fputs("Aufruf: pt_makescreenshots BEISPIELORDNER SPUR.png ZEITLEISTE.png\n", stderr);
    return 2;
  }
  const QDir oExamples(arArgs[1]);

  auto oDialogs = std::make_unique<TNoDialogs>("pt_makescreenshots");
  TNoDialogs& rDialogs = *oDialogs;
  TfrmMain oWindow(std::move(oDialogs));
  oWindow.show();
  if (!QTest::qWaitForWindowExposed(&oWindow)) {
    return 1;
  }
  TPixelGrid& rGrid = *oWindow.GetPixelGrid();
  FindControl<TRealSlider>(oWindow, "TrackBarStepSleepTime")->SetValue(0);

  oWindow.OpenPatternFile(oExamples.filePath(QStringLiteral("kreuz.bin")));
  ChooseAlgorithm(oWindow, QStringLiteral("Linientrace 1"));
  QTest::mouseClick(FindControl<QPushButton>(oWindow, "btnTraceStart"), Qt::LeftButton);
  ClickCell(rGrid, 20, 8);
  if (rDialogs.HasFailed() || !SaveShot(oWindow, arArgs[2])) {
    return 1;
  }

  oWindow.OpenPatternFile(oExamples.filePath(QStringLiteral("spirale.bin")));
  ChooseAlgorithm(oWindow, QStringLiteral("DFS"));
  QTest::mouseClick(FindControl<QPushButton>(oWindow, "btnTraceStart"), Qt::LeftButton);
  ClickCell(rGrid, 4, 3);
  TRunTimelineView* pTimeline = nullptr;  // the robot's, in sight under the grid
  for (TRunTimelineView* pView : oWindow.findChildren<TRunTimelineView*>()) {
    pTimeline = pView->isVisible() ? pView : pTimeline;
  }
  QSlider* pSlider = pTimeline != nullptr ? pTimeline->findChild<QSlider*>() : nullptr;
  if (pSlider == nullptr) {
    std::fputs("pt_makescreenshots: the robot run has no timeline\n", stderr);
    return 1;
  }
  FindControl<QCheckBox>(oWindow, "cbxShowOverlayRobot")->setChecked(false);
  pSlider->setValue(pSlider->maximum() / 4);
  if (rDialogs.HasFailed() || !SaveShot(oWindow, arArgs[3])) {
    return 1;
  }
  return 0;
}

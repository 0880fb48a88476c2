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
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QSlider>
#include <QtTest/QTest>
#include <cstdio>

#include "uCategoryListView.h"
#include "uMainForm.h"
#include "uNoDialogs.h"
#include "uPixelGrid.h"
#include "uRealSlider.h"
#include "uRunTimelineView.h"
#include "uTranslations.h"
#include "uVersion.h"

namespace {

template <typename T>
T* Find(const QWidget& oWindow, const char* sName) {
  T* pWidget = oWindow.findChild<T*>(QLatin1String(sName));
  if (pWidget == nullptr) {
    std::fprintf(stderr, "pt_makescreenshots: no control %s\n", sName);
    std::exit(1);
  }
  return pWidget;
}

void ChooseAlgorithm(const TfrmMain& oWindow, const QString& sItem) {
  QListWidget* pList = Find<TCategoryListView>(oWindow, "TableViewMain")->GetList();
  const QList<QListWidgetItem*> arItems = pList->findItems(sItem, Qt::MatchExactly);
  if (arItems.size() != 1) {
    std::fprintf(stderr, "pt_makescreenshots: no algorithm %s\n", sItem.toLocal8Bit().constData());
    std::exit(1);
  }
  QTest::mouseClick(pList->viewport(), Qt::LeftButton, {},
                    pList->visualItemRect(arItems.front()).center());
}

void ClickCell(TPixelGrid& oGrid, int ix, int iy) {
  const QPointF oAt(5 + (ix - 0.5) * oGrid.GetCellWidth(), 5 + (iy - 0.5) * oGrid.GetCellHeight());
  QTest::mouseClick(&oGrid, Qt::LeftButton, {}, oAt.toPoint());
}

bool Save(QWidget& oWindow, const QString& sFile) {
  QTest::qWait(50);  // lets the last repaints through
  if (!oWindow.grab().save(sFile, "PNG")) {
    std::fprintf(stderr, "pt_makescreenshots: %s cannot be written\n",
                 sFile.toLocal8Bit().constData());
    return false;
  }
  return true;
}

}  // namespace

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
  Find<TRealSlider>(oWindow, "TrackBarStepSleepTime")->SetValue(0);

  oWindow.OpenPatternFile(oExamples.filePath(QStringLiteral("kreuz.bin")));
  ChooseAlgorithm(oWindow, QStringLiteral("Linientrace 1"));
  QTest::mouseClick(Find<QPushButton>(oWindow, "btnTraceStart"), Qt::LeftButton);
  ClickCell(rGrid, 20, 8);
  if (rDialogs.HasFailed() || !Save(oWindow, arArgs[2])) {
    return 1;
  }

  oWindow.OpenPatternFile(oExamples.filePath(QStringLiteral("spirale.bin")));
  ChooseAlgorithm(oWindow, QStringLiteral("DFS"));
  QTest::mouseClick(Find<QPushButton>(oWindow, "btnTraceStart"), Qt::LeftButton);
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
  Find<QCheckBox>(oWindow, "cbxShowOverlayRobot")->setChecked(false);
  pSlider->setValue(pSlider->maximum() / 4);
  if (rDialogs.HasFailed() || !Save(oWindow, arArgs[3])) {
    return 1;
  }
  return 0;
}

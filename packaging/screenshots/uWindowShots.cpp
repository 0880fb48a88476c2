// SPDX-License-Identifier: MIT
#include "uWindowShots.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QRegularExpression>
#include <QtTest/QTest>

#include "uCategoryListView.h"
#include "uMainForm.h"
#include "uPixelGrid.h"

namespace {

// The time every picture shows: about what line trace 1 takes on "kreuz" in a Release build.
const QString SteadyMilliseconds = QStringLiteral("0,15 ms");

// The new text stays in the window's labels, not just in the picture. The optional group takes the
// decimals along, so "3,27 ms" becomes "0,15 ms" as a whole.
void SteadyTimes(QWidget& oWindow) {
  static const QRegularExpression oMeasured(QStringLiteral("\\d+(,\\d+)? ms"));
  for (QLabel* pTimes : oWindow.findChildren<QLabel*>(QStringLiteral("lbTimelineTimes"))) {
    pTimes->setText(pTimes->text().replace(oMeasured, SteadyMilliseconds));
  }
}

}  // namespace

QString ShotProgram() {
  return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

void ChooseAlgorithm(const TfrmMain& oWindow, const QString& sCaption) {
  QListWidget* pList = FindControl<TCategoryListView>(oWindow, "TableViewMain")->GetList();
  const QList<QListWidgetItem*> arItems = pList->findItems(sCaption, Qt::MatchExactly);
  // No match and several matches both end the program, as the click needs one certain row.
  if (arItems.size() != 1) {
    std::fprintf(stderr, "%s: no algorithm %s\n", ShotProgram().toLocal8Bit().constData(),
                 sCaption.toLocal8Bit().constData());
    std::exit(1);
  }
  // The list's viewport takes the clicks, and visualItemRect answers in its coordinates.
  QTest::mouseClick(pList->viewport(), Qt::LeftButton, {},
                    pList->visualItemRect(arItems.front()).center());
}

void ClickCell(TPixelGrid& oGrid, int ix, int iy) {
  // Cells count from 1 and begin 5 units in. With cells 10 wide, ix 20 gives 5 + 19.5 * 10 = 200,
  // the middle of the cell from 195 to 205.
  const QPointF oAt(5 + (ix - 0.5) * oGrid.GetCellWidth(), 5 + (iy - 0.5) * oGrid.GetCellHeight());
  QTest::mouseClick(&oGrid, Qt::LeftButton, {}, oAt.toPoint());
}

bool SaveShot(QWidget& oWidget, const QString& sFile, const QRect& oArea) {
  QTest::qWait(50);
  // Comes after the wait, so that a label updated during it is rewritten too. The whole window is
  // searched, even when oWidget is only a part of it.
  SteadyTimes(*oWidget.window());
  const QPixmap oShot = oArea.isNull() ? oWidget.grab() : oWidget.grab(oArea);
  if (!oShot.save(sFile, "PNG")) {
    std::fprintf(stderr, "%s: %s cannot be written\n", ShotProgram().toLocal8Bit().constData(),
                 sFile.toLocal8Bit().constData());
    return false;
  }
  return true;
}

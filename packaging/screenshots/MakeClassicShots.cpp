// SPDX-License-Identifier: MIT
// Takes the README's pictures of the classic algorithms from the real window, driven as a user
// drives it, on whatever platform Qt is given (offscreen at build time): the grid after each run,
// with the drawing over it, without the window around it.
//   pt_makeclassicshots EXAMPLES_FOLDER ZHANG_SUEN.png MOORE.png WAVEFRONT.png WALL_FOLLOWER.png
// ZHANG_SUEN.png: the skeleton of the full grid. MOORE.png: the contours of "rechteck" with its
// hole's. WAVEFRONT.png and WALL_FOLLOWER.png: the two from (4, 3) on "spirale".
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QtTest/QTest>
#include <cstdio>
#include <memory>
#include <vector>

#include "uMainForm.h"
#include "uNoDialogs.h"
#include "uPixelGrid.h"
#include "uRealSlider.h"
#include "uTranslations.h"
#include "uWindowShots.h"

namespace {

// One picture: the algorithm run on a pattern, its choices clicked on its page first, and its
// start cell clicked when it waits for one.
struct TClassicShot {
  const char* sPattern;
  const char* sCaption;
  std::vector<const char*> arChoices;  // the object names of the page's radio buttons to click
  int iStartX = 0;                     // 0: no start cell
  int iStartY = 0;
};

// Runs oShot in oWindow and saves its grid, within the grid control's margin, as sFile.
bool TakeShot(TfrmMain& oWindow, const QDir& oExamples, const TClassicShot& oShot,
              const QString& sFile) {
  oWindow.OpenPatternFile(oExamples.filePath(QLatin1String(oShot.sPattern)));
  ChooseAlgorithm(oWindow, QString::fromUtf8(oShot.sCaption));
  for (const char* sChoice : oShot.arChoices) {
    FindControl<QAbstractButton>(oWindow, sChoice)->click();
  }
  FindControl<QPushButton>(oWindow, "btnTraceStart")->click();
  TPixelGrid& rGrid = *oWindow.GetPixelGrid();
  if (oShot.iStartX > 0) {
    ClickCell(rGrid, oShot.iStartX, oShot.iStartY);
  }
  return SaveShot(rGrid, sFile, rGrid.rect().adjusted(5, 5, -5, -5));
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("PixelTrace"));
  InstallGermanTranslations(app);
  const QStringList arArgs = QCoreApplication::arguments();
  if (arArgs.size() != 6) {
    std::fputs(
        "Aufruf: pt_makeclassicshots BEISPIELORDNER ZHANG-SUEN.png MOORE.png "
        "WELLENFRONT.png WANDFOLGER.png\n",
        stderr);
    return 2;
  }
  const QDir oExamples(arArgs[1]);
  auto oDialogs = std::make_unique<TNoDialogs>("pt_makeclassicshots");
  TNoDialogs& rDialogs = *oDialogs;
  TfrmMain oWindow(std::move(oDialogs));
  // Taller than at start-up, so that the grid's cells are about square, as in a window on a
  // larger screen.
  oWindow.resize(1146, 760);
  oWindow.show();
  if (!QTest::qWaitForWindowExposed(&oWindow)) {
    return 1;
  }
  FindControl<TRealSlider>(oWindow, "TrackBarStepSleepTime")->SetValue(0);

  const TClassicShot arShots[] = {
      {"volles-raster.bin", "Skelett (Zhang-Suen)", {}, 0, 0},
      {"rechteck.bin", "Kontur (Moore)", {"optholes-with-holes"}, 0, 0},
      {"spirale.bin", "Wellenfront", {}, 4, 3},
      {"spirale.bin", "Wandfolger", {}, 4, 3},
  };
  for (int i = 0; i < 4; ++i) {
    if (!TakeShot(oWindow, oExamples, arShots[i], arArgs[2 + i]) || rDialogs.HasFailed()) {
      return 1;
    }
  }
  return 0;
}

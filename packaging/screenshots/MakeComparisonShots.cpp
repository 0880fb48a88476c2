// SPDX-License-Identifier: MIT
// Takes the README's pictures of the comparison view from the real window, driven as a user
// drives it, on whatever platform Qt is given (offscreen at build time):
//   pt_makecomparisonshots SYNTHETIC_FOLDER VIEW.png CHART.png
// VIEW.png: every algorithm on the synthetic "y", line trace 2 at four widths and the robots from
// the fork, scored against its truth: thumbnails and the metrics table sorted by total length.
// CHART.png: line trace 2 on the 3-cell-thick stroke at widths 1 to 20, its recall and polylines
// against the width.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QTableView>
#include <QtCharts/QChartView>
#include <QtTest/QTest>
#include <cstdio>

#include "uAlgorithmRegistry.h"
#include "uComparisonSetupPanel.h"
#include "uComparisonTableModel.h"
#include "uComparisonView.h"
#include "uMainForm.h"
#include "uNoDialogs.h"
#include "uSweepChart.h"
#include "uTranslations.h"

namespace {

bool Save(QWidget& oWidget, const QString& sFile) {
  QTest::qWait(50);  // lets the last repaints through
  if (!oWidget.grab().save(sFile, "PNG")) {
    std::fprintf(stderr, "pt_makecomparisonshots: %s cannot be written\n",
                 sFile.toLocal8Bit().constData());
    return false;
  }
  return true;
}

// The view, opened by its key as a user opens it.
TComparisonView* OpenView(TfrmMain& oWindow) {
  QTest::keyClick(&oWindow, Qt::Key_K, Qt::ControlModifier);
  auto* pView = oWindow.findChild<TComparisonView*>();
  if (pView == nullptr || !QTest::qWaitForWindowExposed(pView)) {
    std::fputs("pt_makecomparisonshots: Ctrl+K opened no comparison view\n", stderr);
    std::exit(1);
  }
  return pView;
}

void TickOnly(TComparisonSetupPanel& oSetup, const std::vector<std::string>& arKeys) {
  for (const TAlgorithmInfo& rAlgorithm : Algorithms().All()) {
    oSetup.TickAlgorithm(rAlgorithm.sKey, false);
  }
  for (const std::string& sKey : arKeys) {
    oSetup.TickAlgorithm(sKey);
  }
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("PixelTrace"));
  InstallGermanTranslations(app);
  const QStringList arArgs = QCoreApplication::arguments();
  if (arArgs.size() != 4) {
    std::fputs("Aufruf: pt_makecomparisonshots SYNTHETIKORDNER ANSICHT.png DIAGRAMM.png\n", stderr);
    return 2;
  }
  const QDir oExamples(arArgs[1]);
  auto oDialogs = std::make_unique<TNoDialogs>("pt_makecomparisonshots");
  TNoDialogs& rDialogs = *oDialogs;
  TfrmMain oWindow(std::move(oDialogs));
  oWindow.show();
  if (!QTest::qWaitForWindowExposed(&oWindow)) {
    return 1;
  }

  oWindow.OpenPatternFile(oExamples.filePath(QStringLiteral("y.bin")));
  TComparisonView* pView = OpenView(oWindow);
  TComparisonSetupPanel& rSetup = *pView->Setup();
  std::vector<std::string> arAll;
  for (const TAlgorithmInfo& rAlgorithm : Algorithms().All()) {
    arAll.push_back(rAlgorithm.sKey);
  }
  TickOnly(rSetup, arAll);
  rSetup.SetOptionValues("line2", "max-line-width", QStringLiteral("1, 3"));
  rSetup.SetStartCell({20, 16});
  pView->resize(1600, 900);
  pView->Compare();
  pView->findChild<QTabWidget*>(QStringLiteral("ComparisonTabs"))->setCurrentIndex(0);
  // Sorted by total length, longest first, as a click on its heading does.
  const TComparisonTableModel& rModel = *pView->Model();
  for (int c = 0; c < rModel.columnCount(); ++c) {
    if (rModel.headerData(c, Qt::Horizontal).toString() == QStringLiteral("Gesamtlänge")) {
      pView->Table()->sortByColumn(c, Qt::DescendingOrder);
    }
  }
  if (rDialogs.HasFailed() || !Save(*pView, arArgs[2])) {
    return 1;
  }

  oWindow.OpenPatternFile(oExamples.filePath(QStringLiteral("strich-3.bin")));
  TickOnly(rSetup, {"line2"});
  rSetup.SetOptionValues("line2", "max-line-width", QStringLiteral("1..20:1"));
  pView->Compare();
  pView->Chart()->ChooseMetric("recall");
  pView->Chart()->resize(760, 420);
  if (rDialogs.HasFailed() || !Save(*pView->Chart()->ChartView(), arArgs[3])) {
    return 1;
  }
  return 0;
}

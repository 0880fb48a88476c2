// SPDX-License-Identifier: MIT
// The window's comparison view: the runs it makes of what is ticked, their thumbnails, table and
// chart, what it copies and saves, and a run opened from it in the grid.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <algorithm>

#include "uAlgorithmRegistry.h"
#include "uAsciiPattern.h"
#include "uComparisonPlan.h"
#include "uComparisonSetupPanel.h"
#include "uComparisonTableModel.h"
#include "uComparisonView.h"
#include "uMainFormFixture.h"
#include "uRunThumbnail.h"
#include "uRunTimelineView.h"
#include "uSweepChart.h"
#include "uTraceOverlay.h"

namespace {

// Takes the bare name without folder or extension: "kreuz" becomes synthetisch/kreuz.bin below the
// examples folder, which is fixed when the tests are built.
QString Synthetic(const char* sName) {
  return QStringLiteral(PT_EXAMPLES_BUILD_DIR "/synthetisch/%1.bin").arg(QLatin1String(sName));
}

}  // namespace

// The window tests share one path: load a pattern, open the view from the main window, tick
// algorithms and option values in its setup panel, compare, then read the runs, table or chart.
// The results are read right after the comparison is started, with no waiting. The table is read
// through its model's display texts, so the helpers see the rows in the order shown after a sort.
class ComparisonView : public MainFormFixture {
 protected:
  // Opens the view by its key in the main window, as a user does: the main window active.
  TComparisonView& View() {
    // A shortcut with Qt's default context fires only in the active window, and an earlier call
    // may have left the comparison window in front.
    QApplication::setActiveWindow(m_oForm.get());
    QTest::keyClick(m_oForm.get(), Qt::Key_K, Qt::ControlModifier);
    auto* pView = m_oForm->findChild<TComparisonView*>();
    EXPECT_NE(pView, nullptr);
    EXPECT_TRUE(pView->isVisible());
    return *pView;
  }

  // Ticks exactly the algorithms with these keys.
  static void TickOnly(TComparisonView& rView, const std::vector<std::string>& arKeys) {
    // Everything is unticked first because ticks stay in the panel from one call to the next. An
    // empty key list therefore leaves nothing ticked, which the test of unreadable setups uses.
    for (const TAlgorithmInfo& rAlgorithm : Algorithms().All()) {
      rView.Setup()->TickAlgorithm(rAlgorithm.sKey, false);
    }
    for (const std::string& sKey : arKeys) {
      // A misspelt key fails here by name instead of showing up later as a wrong number of runs.
      EXPECT_TRUE(rView.Setup()->TickAlgorithm(sKey)) << sKey;
    }
  }

  // Line trace 1, line trace 2 at four widths and the depth-first robot from the cross's centre:
  // six runs on the synthetic cross, which has a truth.
  TComparisonView& CompareSixOnTheCross() {
    m_oForm->OpenPatternFile(Synthetic("kreuz"));
    TComparisonView& rView = View();
    TickOnly(rView, {"line1", "line2", "dfs"});
    // The four widths make four runs, so with one run each for the other two the order is 0 for
    // line trace 1, 1 to 4 for widths 1, 5, 10 and 20, and 5 for the robot. The tests below rely
    // on these indices; run 3, for example, is width 10.
    rView.Setup()->SetOptionValues("line2", "max-line-width", QStringLiteral("1, 5, 10, 20"));
    rView.Setup()->SetStartCell({20, 15});
    QTest::mouseClick(rView.findChild<QPushButton*>(QStringLiteral("btnCompare")), Qt::LeftButton);
    return rView;
  }

  // Goes through the model's current row order, so after sorting the first text belongs to the top
  // row, not to the first run.
  static QStringList Column(const TComparisonTableModel& rModel, int iColumn) {
    QStringList arCells;
    for (int r = 0; r < rModel.rowCount(); ++r) {
      arCells << rModel.index(r, iColumn).data().toString();
    }
    return arCells;
  }

  // Gives -1 for a heading that is not there, which the scoring test uses to show that a column is
  // gone. Looking columns up by heading keeps the tests independent of how many metric columns
  // stand before them.
  static int ColumnOf(const TComparisonTableModel& rModel, const QString& sHeading) {
    for (int c = 0; c < rModel.columnCount(); ++c) {
      if (rModel.headerData(c, Qt::Horizontal).toString() == sHeading) {
        return c;
      }
    }
    return -1;
  }
};

TEST_F(ComparisonView, IsInTheGridsMenuInEitherModeAndOnCtrlK) {
  auto* pAction = Find<QAction>("actCompare");
  ASSERT_NE(pAction, nullptr);
  EXPECT_EQ(pAction->text(), "Vergleich ...");
  EXPECT_EQ(pAction->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_K));
  EXPECT_TRUE(Find<QMenu>("GridMenu")->actions().contains(pAction));
  for (const char* sMode : {"btnPixelpatternDefMode", "btnAlgoritmenRunMode"}) {
    Click(sMode);
    EXPECT_TRUE(pAction->isEnabled()) << sMode;
    EXPECT_TRUE(Find<QToolButton>("btnGridMenu")->isEnabled()) << sMode;
  }
  // The expectations inside the helper are the check of the shortcut itself; the last mode clicked
  // is still set at this point.
  View();
}

// The comparison window's title has the form of the main window's, whose caption it names.
TEST_F(ComparisonView, TitleNamesTheProgramAsTheMainWindowsCaptionDoes) {
  // Keeps what stands before the version, so that the expected title does not change with the
  // version number.
  const QString sCaption = m_oForm->windowTitle().section(QStringLiteral(" - Version"), 0, 0);
  ASSERT_EQ(sCaption, "Pixel Trace Algorithmen Test");
  EXPECT_EQ(View().windowTitle(), "Vergleich - " + sCaption);
}

TEST_F(ComparisonView, RunsTheTickedSetWithOneThumbnailAndOneRowPerRun) {
  TComparisonView& rView = CompareSixOnTheCross();
  ASSERT_EQ(rView.Runs().size(), 6u);
  EXPECT_TRUE(m_oDialogs->arErrors.empty()) << m_oDialogs->LastError().toStdString();
  EXPECT_EQ(rView.Thumbnails().size(), 6u);
  EXPECT_EQ(rView.Model()->rowCount(), 6);
  EXPECT_TRUE(rView.IsScored());
  const TComparisonTableModel& rModel = *rView.Model();
  // The first columns are fixed: 0 the run's number, 1 the algorithm, 2 its parameters, 3 the
  // start cell. The metrics are found by heading instead.
  EXPECT_EQ(Column(rModel, 1), QStringList({"Linientrace 1", "Linientrace 2", "Linientrace 2",
                                            "Linientrace 2", "Linientrace 2", "DFS"}));
  EXPECT_EQ(Column(rModel, 2)[3], "Max. Liniendicke: 10");
  EXPECT_EQ(Column(rModel, 3)[5], "20, 15");
  for (const char* sHeading : {"Polylinien", "Gesamtlänge", "Züge", "Recall", "Hausdorff"}) {
    EXPECT_GE(ColumnOf(rModel, QString::fromUtf8(sHeading)), 0) << sHeading;
  }
  // The cross traced whole: every truth length found by line trace 1.
  EXPECT_EQ(Column(rModel, ColumnOf(rModel, "Recall"))[0], "1,000");
  EXPECT_EQ(Column(rModel, ColumnOf(rModel, "Polylinien"))[5], "") << "a robot has no polylines";

  // A trace's thumbnail shows its polylines over the cells, a robot's its path.
  const auto Has = [](const QImage& oPicture, QRgb iColor) {
    // Looks for an exact match of the colour, so at least one pixel of the line has to be drawn
    // unblended.
    for (int y = 0; y < oPicture.height(); ++y) {
      for (int x = 0; x < oPicture.width(); ++x) {
        if (oPicture.pixel(x, y) == iColor) {
          return true;
        }
      }
    }
    return false;
  };
  EXPECT_TRUE(Has(rView.Thumbnails()[0]->Picture(), TTraceOverlay::LineColor));
  EXPECT_FALSE(Has(rView.Thumbnails()[5]->Picture(), TTraceOverlay::LineColor));
  EXPECT_TRUE(rView.Thumbnails()[3]->text().contains("Max. Liniendicke: 10"));
}

// Scores only while the pattern is the file's beside its truth.
TEST_F(ComparisonView, ScoresOnlyAPatternStillAsItsFileWithATruth) {
  TComparisonView& rView = CompareSixOnTheCross();
  ASSERT_TRUE(rView.IsScored());
  // Taken while the scores are still shown, as the width to compare with after the edit.
  const int nScored = rView.Model()->columnCount();

  // A click changes a cell only in this mode; in the other one it would not edit the pattern.
  Click("btnPixelpatternDefMode");
  ClickCell(3, 3);  // an edit: the truth no longer fits
  rView.Compare();
  EXPECT_FALSE(rView.IsScored());
  EXPECT_EQ(ColumnOf(*rView.Model(), "Recall"), -1);
  // Counts the score columns from the metric list itself, so a new metric needs no change here.
  // Exactly these columns have to vanish, and the others stay.
  const auto iScores = std::count_if(
      MetricColumns().begin(), MetricColumns().end(),
      [](const TMetricColumn& r) { return r.enApplies == TMetricColumn::TApplies::Scored; });
  EXPECT_EQ(rView.Model()->columnCount(), nScored - iScores);
  EXPECT_TRUE(rView.findChild<QLabel*>("lbComparisonInfo")->text().contains("geändert"));

  // The second click on the same cell undoes the first. Scoring has to return, so it depends on
  // the cells being equal to the file's, not on whether an edit ever happened.
  ClickCell(3, 3);  // back as the file has it
  rView.Compare();
  EXPECT_TRUE(rView.IsScored());
}

TEST_F(ComparisonView, SortsByAColumnWithEmptyCellsLastAndKeepsTheRunNumbers) {
  TComparisonView& rView = CompareSixOnTheCross();
  QTableView* pTable = rView.Table();
  const TComparisonTableModel& rModel = *rView.Model();
  const int iPoints = ColumnOf(rModel, "Punkte");
  // An empty cell becomes -1, which no real count of points can be, so the robot's row stays
  // recognisable among the numbers.
  const auto Points = [&] {
    std::vector<int> arPoints;
    for (const QString& sCell : Column(rModel, iPoints)) {
      arPoints.push_back(sCell.isEmpty() ? -1 : sCell.toInt());
    }
    return arPoints;
  };
  // Both directions are needed: a plain reversal of the ascending order would bring the empty cell
  // to the top.
  for (const Qt::SortOrder enOrder : {Qt::AscendingOrder, Qt::DescendingOrder}) {
    pTable->sortByColumn(iPoints, enOrder);
    const std::vector<int> arPoints = Points();
    EXPECT_EQ(arPoints.back(), -1) << "the robot's empty cell last";
    // Leaves out the robot's -1 at the end, which would break the ascending order. For the
    // descending one the list is read backwards from the entry before it: 9, 5, 2, -1 is checked
    // as 2, 5, 9.
    const auto itEnd = arPoints.end() - 1;
    EXPECT_TRUE(enOrder == Qt::AscendingOrder
                    ? std::is_sorted(arPoints.begin(), itEnd)
                    : std::is_sorted(arPoints.rbegin() + 1, arPoints.rend()));
    // Each row keeps its run's number and figures.
    for (int r = 0; r < rModel.rowCount(); ++r) {
      // The table numbers the runs from 1, while the list of runs counts from 0.
      const int iRun = rModel.index(r, 0).data().toInt() - 1;
      EXPECT_EQ(rModel.RunOfRow(r), iRun);
      // The robot's row has no figure in its cell to compare with its metrics.
      if (arPoints[static_cast<std::size_t>(r)] >= 0) {
        EXPECT_EQ(arPoints[static_cast<std::size_t>(r)],
                  rView.Runs()[static_cast<std::size_t>(iRun)].oMetrics.iPoints);
      }
    }
  }
  pTable->sortByColumn(0, Qt::AscendingOrder);
  EXPECT_EQ(Column(rModel, 0), QStringList({"1", "2", "3", "4", "5", "6"}));
}

TEST_F(ComparisonView, CopiesTheTableAsTextAndSavesItAsCsvInTheShownOrder) {
  TComparisonView& rView = CompareSixOnTheCross();
  const TComparisonTableModel& rModel = *rView.Model();
  rView.Table()->sortByColumn(ColumnOf(rModel, "Punkte"), Qt::DescendingOrder);

  // Emptied so that text left from before cannot pass for the copy; the same is done again before
  // the button's copy.
  QApplication::clipboard()->clear();
  rView.Table()->setFocus();
  QTest::keyClick(rView.Table(), Qt::Key_C, Qt::ControlModifier);
  const QStringList arLines = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
  // One heading line and six runs.
  ASSERT_EQ(arLines.size(), 7);
  EXPECT_TRUE(arLines[0].startsWith("Nr.\tAlgorithmus\tParameter\tStart\tErgebnis\tPolylinien\t"))
      << arLines[0].toStdString();
  EXPECT_EQ(arLines[1].split('\t')[0], rModel.index(0, 0).data().toString());
  EXPECT_EQ(arLines[6].split('\t').mid(0, 5),
            QStringList({"6", "DFS", "Reihenfolge: Links herum", "20, 15", "fertig"}));
  QApplication::clipboard()->clear();
  QTest::mouseClick(rView.findChild<QPushButton*>("btnCopyTable"), Qt::LeftButton);
  EXPECT_EQ(QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts), arLines);

  const QString sCsv = StartDir() + "/vergleich.csv";
  // The answer has to be queued before the click, as the file request comes up during it.
  m_oDialogs->arFileAnswers.push_back(sCsv);
  QTest::mouseClick(rView.findChild<QPushButton*>("btnSaveCsv"), Qt::LeftButton);
  ASSERT_EQ(m_oDialogs->arSaveRequests.size(), 1u);
  EXPECT_EQ(m_oDialogs->arSaveRequests[0].sDefaultSuffix, "csv");
  QFile oFile(sCsv);
  ASSERT_TRUE(oFile.open(QIODevice::ReadOnly));
  const QStringList arCsv = QString::fromUtf8(oFile.readAll()).split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(arCsv.size(), 7);
  EXPECT_TRUE(arCsv[0].startsWith("run,algorithm,parameters,startX,startY,ok,message,polylines,"))
      << arCsv[0].toStdString();
  EXPECT_TRUE(arCsv[0].endsWith(",recall,precision,hausdorff,fragments"));
  // The CSV uses the keys where the table has captions, and splits the start cell into two fields.
  // The empty fields after "true" are the message and the first metrics that a robot does not
  // have.
  EXPECT_TRUE(arCsv[6].startsWith("6,dfs,order=left-hand,20,15,true,,,,"))
      << arCsv[6].toStdString();
  const QStringList arRow = arCsv[1].split(',');
  EXPECT_EQ(arRow[0], rModel.index(0, 0).data().toString());
  // Splitting at commas gives the right count only because no field of this row contains one.
  EXPECT_EQ(arRow.size(), arCsv[0].split(',').size());

  // A file that cannot be written is reported.
  m_oDialogs->arFileAnswers.push_back(StartDir() + "/kein/Ordner/vergleich.csv");
  // The folder in the queued path does not exist, so the file cannot be opened for writing.
  rView.SaveCsv();
  EXPECT_TRUE(m_oDialogs->LastError().startsWith("Die Datei"))
      << m_oDialogs->LastError().toStdString();
}

// A click on a thumbnail gives the window's own run of it: the same cells, its timeline, the
// algorithm's page at the run's options; the run is not watched, whatever the delay.
TEST_F(ComparisonView, AClickOnAThumbnailOpensTheRunInTheGridWithItsTimeline) {
  TComparisonView& rView = CompareSixOnTheCross();
  // With a delay a run started by the user would still be going on right after the click; the
  // opened one has to be finished at once.
  SetDelay(50);
  // Starts from the other mode, so the first click on a thumbnail has to switch to running
  // algorithms by itself.
  Click("btnPixelpatternDefMode");
  for (const std::size_t iRun : {std::size_t{3}, std::size_t{5}}) {
    const TComparedRun& rRun = rView.Runs()[iRun];
    QTest::mouseClick(rView.Thumbnails()[iRun], Qt::LeftButton);
    EXPECT_FALSE(m_oForm->IsPatternDefinitionMode());
    EXPECT_FALSE(m_oForm->IsRunInProgress());
    EXPECT_EQ(m_oForm->GetAlgorithmId(), rRun.oSetup.pAlgorithm->iId);
    EXPECT_EQ(Cells(), rRun.oResult.oCells) << iRun;
    // Both places take the same number, so the text matches only a timeline standing at its last
    // step, such as "Schritt 40 von 40".
    const QString sSteps = QStringLiteral("Schritt %1 von %1").arg(rRun.oResult.iSteps);
    bool lTimeline = false;
    // The form can hold more than one timeline view, so it is enough that one of them shows the
    // text.
    for (const TRunTimelineView* pView : m_oForm->findChildren<TRunTimelineView*>()) {
      lTimeline = lTimeline || pView->GetStepText() == sSteps;
    }
    EXPECT_TRUE(lTimeline) << sSteps.toStdString();
  }
  // Run 3 set this slider to its width, and opening the robot's run afterwards must not have moved
  // it.
  EXPECT_EQ(std::lround(Find<TRealSlider>("TrackBarMaxLiniendicke2")->GetValue()), 10);

  // The robot's start is offered when the view opens again, until the user types another.
  rView.Setup()->SetStartCell({3, 4});
  // The main window's robot still starts at 20, 15, so reopening has nothing new to offer and the
  // typed cell stays.
  View();
  EXPECT_EQ(rView.Setup()->StartCell(), (TCell{3, 4})) << "the same start as before: kept";
  SetDelay(0);
  Click("btnTraceStart");  // the robot opened last, started by the user from another cell
  ClickCell(20, 10);
  View();
  // The robot has now run from a new cell, and that one replaces the typed 3, 4.
  EXPECT_EQ(rView.Setup()->StartCell(), (TCell{20, 10}));
  EXPECT_TRUE(m_oDialogs->arErrors.empty()) << m_oDialogs->LastError().toStdString();
}

TEST_F(ComparisonView, TheChartHasOneSeriesPerAlgorithmWithTheSweepsPoints) {
  m_oForm->OpenPatternFile(Synthetic("strich-3"));
  TComparisonView& rView = View();
  TickOnly(rView, {"line1", "line2"});
  rView.Setup()->SetOptionValues("line2", "max-line-width", QStringLiteral("1..20:1"));
  rView.Compare();
  // One run of line trace 1 and twenty widths. Line trace 1 comes first, so width 1 is run 1,
  // which is why the points below are compared with run i + 1.
  ASSERT_EQ(rView.Runs().size(), 21u);
  ASSERT_TRUE(rView.Chart()->ChooseMetric("polylines"));
  const QList<QAbstractSeries*> arSeries = rView.Chart()->Chart()->series();
  ASSERT_EQ(arSeries.size(), 1) << "line trace 1 has no width to sweep";
  const auto* pLine = qobject_cast<QLineSeries*>(arSeries[0]);
  EXPECT_EQ(pLine->name(), "Linientrace 2");
  ASSERT_EQ(pLine->count(), 20);
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(pLine->at(i).x(), i + 1);
    EXPECT_EQ(pLine->at(i).y(), rView.Runs()[static_cast<std::size_t>(i) + 1].oMetrics.iPolylines);
  }

  for (const char* sName : {"diagramm.png", "diagramm.svg"}) {
    const QString sFile = StartDir() + "/" + sName;
    m_oDialogs->arFileAnswers.push_back(sFile);
    QTest::mouseClick(rView.findChild<QPushButton*>("btnSaveChart"), Qt::LeftButton);
    QFile oFile(sFile);
    ASSERT_TRUE(oFile.open(QIODevice::ReadOnly)) << sName;
    const QByteArray arBytes = oFile.readAll();
    // An SVG is text and is recognised by its tag, while a PNG has to decode into a picture.
    EXPECT_TRUE(QString(sName).endsWith("svg") ? arBytes.contains("<svg")
                                               : !QImage::fromData(arBytes, "PNG").isNull())
        << sName;
  }
  EXPECT_TRUE(m_oDialogs->arErrors.empty()) << m_oDialogs->LastError().toStdString();
}

// Two algorithms that share an integer option give a series each; the other options' values
// split an algorithm's series; failed runs and empty values are left out.
TEST(SweepSeries, OneSeriesPerAlgorithmAndOtherOptionsOrderedByTheSweptValue) {
  TAlgorithmInfo oA;
  oA.sKey = "a";
  oA.sCaption = "A";
  oA.arOptions = {TOptionSpec::Integer("width", "Breite", "", 1, 9, 1, "w")};
  // Copying gives both algorithms the same "width" option; the second then gets a choice of its
  // own.
  TAlgorithmInfo oB = oA;
  oB.sKey = "b";
  oB.sCaption = "B";
  oB.arOptions.push_back(
      TOptionSpec::Choice("side", "Seite", "", {{"l", "links", ""}, {"r", "rechts", ""}}));
  const auto Run = [](const TAlgorithmInfo& rAlgorithm, TOptionValues arOptions, int iPolylines,
                      bool lOk = true) {
    TComparedRun oRun;
    // Only the address is kept, so both algorithm objects have to outlive the list of runs.
    oRun.oSetup.pAlgorithm = &rAlgorithm;
    oRun.oSetup.arOptions = std::move(arOptions);
    oRun.oResult.lOk = lOk;
    oRun.oMetrics.lOk = lOk;
    oRun.oMetrics.iPolylines = iPolylines;
    return oRun;
  };
  // Values stand in the order of the options: {2, 1} is width 2 with the second side, "r". Width 5
  // comes before width 1 on purpose, so the series has to sort its points, and the failed run at
  // width 3 must leave no point.
  const std::vector<TComparedRun> arRuns = {Run(oA, {5}, 50),        Run(oB, {2, 0}, 20),
                                            Run(oA, {1}, 10),        Run(oB, {2, 1}, 21),
                                            Run(oA, {3}, 30, false), Run(oB, {4, 0}, 40)};
  // The side differs between runs too, but as a choice it has no number to put on an axis, so only
  // the width is offered.
  ASSERT_EQ(SweptOptions(arRuns).size(), 1u);
  EXPECT_EQ(SweptOptions(arRuns)[0].sKey, "width");
  const std::vector<TSweepSeries> arSeries = SweepSeries(arRuns, "width", 0);  // polylines
  ASSERT_EQ(arSeries.size(), 3u);
  EXPECT_EQ(arSeries[0].sName, "A");
  EXPECT_EQ(arSeries[0].arPoints, QList<QPointF>({{1, 10}, {5, 50}}));
  // The name adds the key of the other option's choice, "l" and not its caption "links". A has no
  // other option and so no brackets.
  EXPECT_EQ(arSeries[1].sName, "B (l)");
  EXPECT_EQ(arSeries[1].arPoints, QList<QPointF>({{2, 20}, {4, 40}}));
  EXPECT_EQ(arSeries[2].sName, "B (r)");
  EXPECT_EQ(arSeries[2].arPoints, QList<QPointF>({{2, 21}}));
}

TEST_F(ComparisonView, ASetupThatDoesNotReadIsReportedAndChangesNothing) {
  TComparisonView& rView = CompareSixOnTheCross();
  // The first case has readable widths but nothing ticked; in the others line trace 2 is ticked
  // and only its text is at fault: below the range, reversed, not a number, or empty.
  struct TCase {
    std::vector<std::string> arTicked;
    QString sWidths;
    const char* sReason;
  } arCases[] = {
      {{}, "5", "kein Algorithmus"},
      {{"line2"}, "0..5", "Max. Liniendicke: 0 liegt nicht zwischen 1 und 20"},
      {{"line2"}, "5..1", "BIS mindestens VON"},
      {{"line2"}, "1, zwei", "keine Zahl"},
      {{"line2"}, "", "kein Wert"},
  };
  for (const TCase& rCase : arCases) {
    // Without this an error of the previous case could satisfy the check of this one.
    m_oDialogs->arErrors.clear();
    TickOnly(rView, rCase.arTicked);
    rView.Setup()->SetOptionValues("line2", "max-line-width", rCase.sWidths);
    rView.Compare();
    EXPECT_TRUE(m_oDialogs->LastError().contains(QString::fromUtf8(rCase.sReason)))
        << rCase.sReason << ": " << m_oDialogs->LastError().toStdString();
    // The six runs of the first comparison are still there, so a setup is read completely before
    // old results are replaced.
    EXPECT_EQ(rView.Runs().size(), 6u) << rCase.sReason;
  }
  TickOnly(rView, {"dfs"});
  // A choice option with nothing ticked is the counterpart of an empty value list, and is refused
  // with a message of its own.
  rView.Setup()->TickChoices("dfs", "order", {});
  rView.Compare();
  EXPECT_TRUE(m_oDialogs->LastError().contains("keine Wahl"))
      << m_oDialogs->LastError().toStdString();
}

TEST(ComparisonPlan, ValueListsReadNumbersAndRanges) {
  const TOptionSpec oWidth = TOptionSpec::Integer("w", "Breite", "", 1, 40, 10, "w");
  // Commas, semicolons and spaces all separate values, and the typed order is kept. A range may
  // carry a step: 1..20:5 stops at 16 because 21 is past the end. Repeated values count once, so
  // "7 2;7  2" gives 7 and 2.
  const struct {
    const char* sText;
    std::vector<int> arValues;
  } arCases[] = {
      {"1, 5, 10, 20", {1, 5, 10, 20}},
      {"1..20:5", {1, 6, 11, 16}},
      {"3..5", {3, 4, 5}},
      {"7 2;7  2", {7, 2}},
      {"38..40, 1", {38, 39, 40, 1}},
  };
  for (const auto& rCase : arCases) {
    std::vector<int> arValues;
    std::string sError;
    EXPECT_TRUE(ParseOptionValues(rCase.sText, oWidth, arValues, sError)) << sError;
    EXPECT_EQ(arValues, rCase.arValues) << rCase.sText;
  }
  // The limits of the option, 1 to 40, apply to ranges as well: 1..50 is refused, not cut off. A
  // step of 0 would never reach the end, and a hyphen does not make a range.
  for (const char* sBad : {"", "41", "1..", "1..5:0", "x", "1-5", "1..50"}) {
    std::vector<int> arValues;
    std::string sError;
    EXPECT_FALSE(ParseOptionValues(sBad, oWidth, arValues, sError)) << sBad;
    EXPECT_FALSE(sError.empty()) << sBad;
  }
}

// Every combination, the last option fastest; the robots on the start cell.
TEST(ComparisonPlan, SetupsAreEveryCombinationOfTheTickedValues) {
  TAlgorithmInfo oAlgorithm;
  oAlgorithm.arOptions = {TOptionSpec::Integer("w", "Breite", "", 1, 40, 10, "w"),
                          TOptionSpec::Choice("s", "Seite", "", {{"l", "l", ""}, {"r", "r", ""}})};
  TAlgorithmInfo oPlain;
  // Three widths by two sides make six setups, and the algorithm without options adds one. Values
  // of a choice are indices into its list, here 0 for "l" and 1 for "r".
  const std::vector<TRunSetup> arSetups =
      PlanSetups({{&oAlgorithm, {{1, 5, 9}, {0, 1}}}, {&oPlain, {}}}, {7, 8});
  ASSERT_EQ(arSetups.size(), 7u);
  const std::vector<TOptionValues> arExpected = {{1, 0}, {1, 1}, {5, 0}, {5, 1}, {9, 0}, {9, 1}};
  for (std::size_t i = 0; i < arExpected.size(); ++i) {
    EXPECT_EQ(arSetups[i].arOptions, arExpected[i]) << i;
  }
  // No options means one setup with an empty value list, not none at all.
  EXPECT_EQ(arSetups[6].pAlgorithm, &oPlain);
  EXPECT_TRUE(arSetups[6].arOptions.empty());
  EXPECT_EQ(arSetups[6].oStart, (TCell{7, 8}));
}

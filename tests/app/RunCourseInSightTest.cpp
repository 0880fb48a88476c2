// SPDX-License-Identifier: MIT
// The run's course in sight: the timeline, the step detail, the figures and the SVG export lie in
// the window's visible area during and after a run, for every algorithm, at the window's initial
// and smallest size; a step tells what it did, a robot's cell is ringed, a pause is named.
#include <QAccessible>
#include <QCheckBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QStatusBar>
#include <string>

#include "uAlgorithmRegistry.h"
#include "uAsciiPattern.h"
#include "uMainFormFixture.h"
#include "uRunTimelineView.h"
#include "uRunWatch.h"
#include "uStepDetailView.h"

namespace {

// Whether all of pWidget shows in the window: shown, inside the window and not cut by a parent
// (a scroll area's view included).
bool IsInSight(const QWidget* pWidget, QString& sWhy) {
  if (!pWidget->isVisible()) {
    sWhy = "hidden";
    return false;
  }
  const QRect oInWindow(pWidget->mapTo(pWidget->window(), QPoint()), pWidget->size());
  if (!pWidget->window()->rect().contains(oInWindow)) {
    sWhy = "outside the window";
    return false;
  }
  if (pWidget->visibleRegion().boundingRect() != pWidget->rect()) {
    sWhy = "cut by a parent or covered";
    return false;
  }
  return true;
}

}  // namespace

class RunCourseInSight : public MainFormFixture {
 protected:
  TRunWatch& Watch() const { return *m_oForm->findChild<TRunWatch*>(); }

  // The controls that must be in sight for the present run's algorithm.
  std::vector<const QWidget*> CourseControls() const {
    const TRunTimelineView* pView = Watch().GetView();
    std::vector<const QWidget*> arControls{pView};
    for (const char* sName :
         {"lbTimelineStep", "sldTimeline", "btnTimelineStart", "btnTimelineBack", "btnTimelinePlay",
          "btnTimelineForward", "btnTimelineEnd", "lbTimelineFigures", "StepDetail"}) {
      arControls.push_back(pView->findChild<QWidget*>(QLatin1String(sName)));
    }
    for (const QPushButton* pButton : m_oForm->findChildren<QPushButton*>()) {
      if (pButton->objectName().startsWith("btnSaveSvg") && pButton->isVisible()) {
        arControls.push_back(pButton);
      }
    }
    return arControls;
  }

  void ExpectCourseInSight(const std::string& sWhen) {
    QCoreApplication::processEvents();
    int iSvgButtons = 0;
    for (const QWidget* pControl : CourseControls()) {
      ASSERT_NE(pControl, nullptr) << sWhen;
      QString sWhy;
      EXPECT_TRUE(IsInSight(pControl, sWhy))
          << sWhen << ": " << pControl->objectName().toStdString() << " " << sWhy.toStdString();
      iSvgButtons += pControl->objectName().startsWith("btnSaveSvg") ? 1 : 0;
    }
    EXPECT_EQ(iSvgButtons, 1) << sWhen << ": the page's own SVG export";
    // As the screen shows it: the step counter's text is drawn where the label is.
    const auto* pStep = Watch().GetView()->findChild<QLabel*>("lbTimelineStep");
    const QImage oShot = m_oForm->grab().toImage();
    // With PT_SCREENSHOT_DIR set, the window is saved there for a look by eye.
    const QString sShots = qEnvironmentVariable("PT_SCREENSHOT_DIR");
    if (!sShots.isEmpty()) {
      QString sName = QString::fromStdString(sWhen);
      sName.replace(QRegularExpression("[^A-Za-z0-9-]+"), "_");
      oShot.save(sShots + "/" + sName + ".png");
    }
    const QRect oLabel(pStep->mapTo(m_oForm.get(), QPoint()), pStep->size());
    const QImage oText = oShot.copy(oLabel);
    bool lInk = false;
    for (int y = 0; y < oText.height() && !lInk; ++y) {
      for (int x = 0; x < oText.width() && !lInk; ++x) {
        lInk = qGray(oText.pixel(x, y)) < 100;
      }
    }
    EXPECT_TRUE(lInk) << sWhen << ": the step counter shows on the screenshot";
  }

  // Starts the algorithm watched on a small pattern; a robot on its first cell.
  void StartWatched(const TAlgorithmInfo& rAlgorithm, double dDelay) {
    SetPattern(PatternFromAscii({"############", "############", "....########"}, 3, 3));
    SetDelay(dDelay);
    ChooseItem(QString::fromStdString(rAlgorithm.sCaption));
    Click("btnTraceStart");
    if (rAlgorithm.lNeedsStartCell) {
      ClickCell(3, 3);
    }
  }
};

// During a paused watched run and after it, at the initial size and at the smallest.
TEST_F(RunCourseInSight, TimelineDetailFiguresAndSvgExportAreInSightForEveryAlgorithm) {
  for (const TAlgorithmInfo& rAlgorithm : Algorithms().All()) {
    for (const bool lSmallest : {false, true}) {
      RestartForm();
      if (lSmallest) {
        m_oForm->resize(m_oForm->minimumSize());
      }
      const std::string sAt = rAlgorithm.sKey + (lSmallest ? " at the smallest size" : "");
      bool lPausedSeen = false;
      DuringTheRun([&] {
        QTest::keyClick(m_oForm.get(), Qt::Key_Space);  // pause
        QTest::keyClick(m_oForm.get(), Qt::Key_Period);
        ExpectCourseInSight(sAt + ", paused");
        lPausedSeen = Find<QLabel>("lbPaused")->isVisible();
        QTest::keyClick(m_oForm.get(), Qt::Key_Escape);
      });
      StartWatched(rAlgorithm, 30);
      EXPECT_TRUE(lPausedSeen) << sAt << ": \"Angehalten\" while paused";
      EXPECT_FALSE(Find<QLabel>("lbPaused")->isVisible()) << sAt;
      ExpectCourseInSight(sAt + ", after the run");
    }
  }
}

// The strip keeps its height whether a run is shown or not: the grid does not jump when a robot
// run starts at a click on it.
TEST_F(RunCourseInSight, GridKeepsItsSizeWhenARunComesAndGoes) {
  const QSize oBefore = Grid().size();
  StartWatched(*Algorithms().FindByKey("dfs"), 0);
  EXPECT_EQ(Grid().size(), oBefore);
  Click("btnReset");
  EXPECT_EQ(Grid().size(), oBefore);
}

// A robot's steps: the cell, its colours before and after with the legend's names, the stack
// depth and whether it went on or back; its cell ringed on the grid, at each step and at the end,
// and the ring no cell colour. The same text reaches a screen reader.
TEST_F(RunCourseInSight, StepDetailTellsWhatARobotStepDidAndRingsItsCell) {
  SetPattern(PatternFromAscii({"###"}, 5, 5));
  SetDelay(0);
  ChooseItem("DFS");
  Click("btnTraceStart");
  ClickCell(5, 5);
  const TRunTimelineView* pView = Watch().GetView();
  ASSERT_NE(pView, nullptr);
  QTest::keyClick(m_oForm.get(), Qt::Key_Home);
  EXPECT_EQ(pView->GetStepDetailText(), "Noch keine Farbänderung");
  EXPECT_EQ(Grid().GetRingCell(), QPoint()) << "no robot before its first step";

  QTest::keyClick(m_oForm.get(), Qt::Key_Period);
  EXPECT_EQ(pView->GetStepDetailText(),
            QString::fromUtf8("Zelle x=5, y=5: Musterzelle → 1 Besuch; Stapeltiefe 0, vorwärts"));
  QTest::keyClick(m_oForm.get(), Qt::Key_Period);
  EXPECT_EQ(pView->GetStepDetailText(),
            QString::fromUtf8("Zelle x=5, y=5: 1 Besuch → Startzelle; Stapeltiefe 0, vorwärts"));
  QTest::keyClick(m_oForm.get(), Qt::Key_Period);
  EXPECT_TRUE(pView->GetStepDetailText().startsWith(
      QString::fromUtf8("Zelle x=6, y=5: Musterzelle → 1 Besuch; Stapeltiefe 1, vorwärts")))
      << pView->GetStepDetailText().toStdString();
  EXPECT_EQ(Grid().GetRingCell(), QPoint(6, 5));

  // Somewhere on the way back the stack gets shallower.
  bool lBack = false;
  while (!Watch().GetTimeline()->IsAtEnd()) {
    QTest::keyClick(m_oForm.get(), Qt::Key_Period);
    lBack = lBack || pView->GetStepDetailText().endsWith(QString::fromUtf8(", zurück"));
  }
  EXPECT_TRUE(lBack);
  EXPECT_EQ(Grid().GetRingCell(), QPoint(5, 5)) << "the robot ends on its start cell";

  const auto* pDetail = pView->findChild<TStepDetailView*>();
  QAccessibleInterface* pAccessible =
      QAccessible::queryAccessibleInterface(const_cast<TStepDetailView*>(pDetail));
  ASSERT_NE(pAccessible, nullptr);
  EXPECT_EQ(pAccessible->text(QAccessible::Description), pView->GetStepDetailText());

  // The ring is drawn over the cells: on the screen, not in them.
  const TPixelCellStore oCells = Cells();
  const QImage oShot = Grid().grab().toImage();
  const QPointF oCentre = GridCellCentre(Grid(), 5, 5);
  const float cw = Grid().GetCellWidth();
  const QColor oRing = oShot.pixelColor(QPointF(oCentre.x() - cw * 0.7 + 1, oCentre.y()).toPoint());
  EXPECT_GT(oRing.red(), 200);
  EXPECT_LT(oRing.blue(), 80) << "the ring's orange left of the cell";
  Click("btnReset");
  EXPECT_EQ(Grid().GetRingCell(), QPoint()) << "a reset takes the ring away";
}

// A line trace's steps name the polyline being built and its point, with the legend's names.
TEST_F(RunCourseInSight, StepDetailTellsWhichPolylineAndPointALineTraceBuilds) {
  SetPattern(PatternFromAscii({"############"}, 3, 3));
  SetDelay(0);
  ChooseItem("Linientrace 1");
  Click("btnTraceStart");
  const TRunTimelineView* pView = Watch().GetView();
  ASSERT_NE(pView, nullptr);
  QTest::keyClick(m_oForm.get(), Qt::Key_Home);
  QTest::keyClick(m_oForm.get(), Qt::Key_Period);
  QTest::keyClick(m_oForm.get(), Qt::Key_Period);
  EXPECT_EQ(
      pView->GetStepDetailText(),
      QString::fromUtf8("Zelle x=4, y=3: Musterzelle → in Polylinie; baut Polylinie 0, Punkt 2"));
  EXPECT_EQ(Grid().GetRingCell(), QPoint()) << "a line trace has no robot";
}

// The figures' label is read out with its figures, not only its name.
TEST_F(RunCourseInSight, ScreenReaderGetsTheFiguresThemselves) {
  SetPattern(PatternFromAscii({"############"}, 3, 3));
  SetDelay(0);
  ChooseItem("Linientrace 1");
  Click("btnTraceStart");
  auto* pFigures = Watch().GetView()->findChild<QLabel*>("lbTimelineFigures");
  QAccessibleInterface* pAccessible = QAccessible::queryAccessibleInterface(pFigures);
  ASSERT_NE(pAccessible, nullptr);
  EXPECT_FALSE(pAccessible->text(QAccessible::Name).isEmpty());
  EXPECT_TRUE(pAccessible->text(QAccessible::Description).contains("Zellen genommen: 12"))
      << pAccessible->text(QAccessible::Description).toStdString();
}

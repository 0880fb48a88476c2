// SPDX-License-Identifier: MIT
// The classic algorithms in the window: each run gives the cells the runner gives, and the
// wavefront answers clicks after its run with the path to the clicked cell.
#include "uAsciiPattern.h"
#include "uMainFormFixture.h"
#include "uRunReading.h"
#include "uRunTimelineView.h"
#include "uRunWatch.h"

namespace {

// A ring round a dot, a bar and a stray cell: components, a hole, thick and thin parts.
TPixelCellStore Board() {
  return PatternFromAscii(
      {"#####......", "#...#..###.", "#.#.#..###.", "#...#..###.", "#####....#."}, 3, 3);
}

}  // namespace

class ClassicAlgorithmsWindow : public MainFormFixture {
 protected:
  TRunWatch& Watch() const { return *m_oForm->findChild<TRunWatch*>(); }
  TRunTimelineView& View() const { return *Watch().GetView(); }

  void Start(const QString& sCaption) {
    SetPattern(Board());
    SetDelay(0);
    ChooseItem(sCaption);
    Click("btnTraceStart");
  }
};

TEST_F(ClassicAlgorithmsWindow, EachRunLeavesTheCellsTheRunnerLeaves) {
  const struct {
    const char* sCaption;
    const char* sKey;
  } arCases[] = {{"Skelett (Zhang-Suen)", "zhang-suen"},
                 {"Kontur (Moore)", "moore"},
                 {"Wellenfront", "wavefront"},
                 {"Wandfolger", "wall-follower"}};
  for (const auto& rCase : arCases) {
    SCOPED_TRACE(rCase.sKey);
    Start(rCase.sCaption);
    const TAlgorithmInfo& rInfo = *Algorithms().FindByKey(rCase.sKey);
    if (rInfo.lNeedsStartCell) {
      ClickCell(3, 3);
    }
    EXPECT_EQ(Status().toStdString(), rInfo.sDoneText);
    EXPECT_EQ(AsciiFromCells(Cells()),
              AsciiFromCells(RunAlgorithm(rCase.sKey, Board(), {}, {3, 3}).oCells));
    EXPECT_TRUE(m_oDialogs->arErrors.empty());
    Click("btnReset");
  }
}

TEST_F(ClassicAlgorithmsWindow, WavefrontShowsThePathToAClickedCellUntilTheReset) {
  Start("Wellenfront");
  ClickCell(3, 3);
  const TPixelCellStore oAfterRun = Cells();
  EXPECT_EQ(m_oForm->GetMouseRoute(), TfrmMain::TMouseRoute::CellQuery);
  const IGridOverlay* pFirstPath = Grid().GetOverlay();
  EXPECT_NE(pFirstPath, nullptr) << "the path to the farthest cell, (7, 7)";

  EXPECT_TRUE(View().GetFiguresText().contains("Weglänge: 8")) << "to (7, 7)";

  ClickCell(7, 3);
  EXPECT_EQ(Status(), QStringLiteral("Kürzester Weg vom Start zur Zelle x=7, y=3: 4 Züge"));
  EXPECT_NE(Grid().GetOverlay(), pFirstPath) << "the path to the clicked cell";
  EXPECT_TRUE(View().GetFiguresText().contains("Weglänge: 4"))
      << "the figures follow the path shown: " << View().GetFiguresText().toStdString();
  ClickCell(5, 5);
  EXPECT_EQ(Status(), QStringLiteral("Zelle x=5, y=5 wurde von der Welle nicht erreicht!"));
  EXPECT_EQ(Cells(), oAfterRun) << "clicks change no cell";
  EXPECT_EQ(m_oForm->GetAlgorithmObjectCount(), 1);

  Click("btnReset");
  EXPECT_EQ(m_oForm->GetMouseRoute(), TfrmMain::TMouseRoute::PatternEditing);
  EXPECT_EQ(m_oForm->GetAlgorithmObjectCount(), 0);
  EXPECT_EQ(Cells(), Board());
}

// The wall follower keeps no stack: no step of its run speaks of one, where the depth-first
// robot names its stack's depth at every step.
TEST_F(ClassicAlgorithmsWindow, OnlyTheRobotWithAStackSpeaksOfItInTheStepDetail) {
  for (const auto& [sCaption, lStack] : {std::pair{"Wandfolger", false}, {"DFS", true}}) {
    SCOPED_TRACE(sCaption);
    Start(sCaption);
    ClickCell(3, 3);
    const std::size_t iSteps = Watch().GetTimeline()->GetStepCount();
    ASSERT_GT(iSteps, 5u);
    Watch().GoToStart();
    for (std::size_t k = 1; k <= iSteps; ++k) {
      Watch().StepForward();
      const QString sDetail = View().GetStepDetailText();
      ASSERT_EQ(sDetail.contains("Stapel"), lStack)
          << "step " << k << ": " << sDetail.toStdString();
    }
    Click("btnReset");
    ClickBack();
  }
}

// A run that changed no cell has no course to walk, play or save: the timeline's moves and
// "GIF ..." are off, as before any run, while its figures are shown.
TEST_F(ClassicAlgorithmsWindow, ARunWithoutStepsOffersNoMovesAlongItsTimeline) {
  SetPattern(PatternFromAscii({"#"}, 5, 5));
  SetDelay(0);
  ChooseItem("Skelett (Zhang-Suen)");
  Click("btnTraceStart");
  ASSERT_EQ(Watch().GetTimeline()->GetStepCount(), 0u) << "a single cell is its own skeleton";
  EXPECT_EQ(View().GetStepText(), "Schritt 0 von 0");
  for (const char* sName : {"sldTimeline", "btnTimelineStart", "btnTimelineBack", "btnTimelinePlay",
                            "btnTimelineForward", "btnTimelineEnd", "btnTimelineGif"}) {
    const auto* pControl = View().findChild<QWidget*>(sName);
    ASSERT_NE(pControl, nullptr) << sName;
    EXPECT_FALSE(pControl->isEnabled()) << sName;
  }
  SetPattern(Board());
  Click("btnTraceStart");
  ASSERT_GT(Watch().GetTimeline()->GetStepCount(), 0u);
  for (const char* sName :
       {"sldTimeline", "btnTimelineStart", "btnTimelinePlay", "btnTimelineGif"}) {
    EXPECT_TRUE(View().findChild<QWidget*>(sName)->isEnabled())
        << sName << " after a run with steps";
  }
}

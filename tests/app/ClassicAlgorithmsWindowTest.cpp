// SPDX-License-Identifier: MIT
// The classic algorithms in the window: each run gives the cells the runner gives, and the
// wavefront answers clicks after its run with the path to the clicked cell.
#include "uAsciiPattern.h"
#include "uMainFormFixture.h"
#include "uRunReading.h"

namespace {

// A ring round a dot, a bar and a stray cell: components, a hole, thick and thin parts.
TPixelCellStore Board() {
  return PatternFromAscii(
      {"#####......", "#...#..###.", "#.#.#..###.", "#...#..###.", "#####....#."}, 3, 3);
}

}  // namespace

class ClassicAlgorithmsWindow : public MainFormFixture {
 protected:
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

  ClickCell(7, 3);
  EXPECT_EQ(Status(), QStringLiteral("Kürzester Weg vom Start zur Zelle x=7, y=3: 4 Züge"));
  EXPECT_NE(Grid().GetOverlay(), pFirstPath) << "the path to the clicked cell";
  ClickCell(5, 5);
  EXPECT_EQ(Status(), QStringLiteral("Zelle x=5, y=5 wurde von der Welle nicht erreicht!"));
  EXPECT_EQ(Cells(), oAfterRun) << "clicks change no cell";
  EXPECT_EQ(m_oForm->GetAlgorithmObjectCount(), 1);

  Click("btnReset");
  EXPECT_EQ(m_oForm->GetMouseRoute(), TfrmMain::TMouseRoute::PatternEditing);
  EXPECT_EQ(m_oForm->GetAlgorithmObjectCount(), 0);
  EXPECT_EQ(Cells(), Board());
}

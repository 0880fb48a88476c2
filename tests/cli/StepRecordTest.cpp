// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <vector>

#include "uAsciiPattern.h"
#include "uImageLineTrace1.h"
#include "uRobotMoveTraceDFS.h"
#include "uStepRecord.h"

namespace {

// Cells that keep a copy of themselves after every colour change, to check a replay against.
class TSnapshotCells : public IPixelCells {
 public:
  explicit TSnapshotCells(const TPixelCellStore& oStart) : m_oCells(oStart) {}
  int GetGridWidth() const override { return m_oCells.GetGridWidth(); }
  int GetGridHeight() const override { return m_oCells.GetGridHeight(); }
  TAlphaColor GetPixelColor(int ix, int iy) const override {
    return m_oCells.GetPixelColor(ix, iy);
  }
  void SetPixelColor(int ix, int iy, TAlphaColor oColor) override {
    const TAlphaColor oFrom = m_oCells.GetPixelColor(ix, iy);
    m_oCells.SetPixelColor(ix, iy, oColor);
    if (m_oCells.IsInArray(ix, iy) && oFrom != oColor) {
      m_arAfter.push_back(m_oCells);
    }
  }
  TPixelCellStore m_oCells;
  std::vector<TPixelCellStore> m_arAfter;  // the cells after change k
};

}  // namespace

TEST(StepRecord, CountsAndLogsOnlyChangesInsideTheCellArray) {
  TPixelCellStore oStore = PatternFromAscii({"#"});
  TStepRecord oRecord;
  TStepRecordingCells oCells(oStore, &oRecord);
  oCells.SetPixelColor(1, 1, TAlphaColors::Black);  // the colour it has
  oCells.SetPixelColor(41, 1, 0xFF112233);          // outside
  oCells.SetPixelColor(-1, 0, 0xFF112233);          // outside
  oCells.SetPixelColor(0, 0, 0xFF112233);           // the border belongs to the array
  oCells.SetPixelColor(1, 1, cLightBlue);
  oCells.SetPixelColor(1, 1, TAlphaColors::Black);

  ASSERT_EQ(oCells.GetChangeCount(), 3u);
  ASSERT_EQ(oRecord.Size(), 3u);
  const TCellChange arExpected[] = {{0, 0, TAlphaColors::White, 0xFF112233},
                                    {1, 1, TAlphaColors::Black, cLightBlue},
                                    {1, 1, cLightBlue, TAlphaColors::Black}};
  for (std::size_t k = 0; k < 3; ++k) {
    const TCellChange oChange = oRecord.At(k);
    EXPECT_EQ(oChange.ix, arExpected[k].ix) << k;
    EXPECT_EQ(oChange.iy, arExpected[k].iy) << k;
    EXPECT_EQ(oChange.oFrom, arExpected[k].oFrom) << k;
    EXPECT_EQ(oChange.oTo, arExpected[k].oTo) << k;
  }
  EXPECT_EQ(oRecord.GetPalette().size(), 4u) << "each colour once";
  EXPECT_EQ(oStore.GetPixelColor(0, 0), 0xFF112233u) << "passed through";

  // Without a record the changes are still counted.
  TStepRecordingCells oCounting(oStore, nullptr);
  oCounting.SetPixelColor(2, 2, TAlphaColors::Black);
  EXPECT_EQ(oCounting.GetChangeCount(), 1u);
}

// A real run, replayed forwards and backwards one change at a time, passes through exactly the
// states the run passed through.
TEST(StepRecord, ReplaysARunForwardsAndBackwardsThroughEveryState) {
  const TPixelCellStore oStart = RandomPattern(11, 55);
  for (const char* sAlgorithm : {"line1", "dfs"}) {
    SCOPED_TRACE(sAlgorithm);
    TSnapshotCells oWatched(oStart);
    TStepRecord oRecord;
    TStepRecordingCells oCells(oWatched, &oRecord);
    if (sAlgorithm == std::string("line1")) {
      TImageLineTrace1 oTracer(&oCells, 127);
      oTracer.DoTrace();
    } else {
      TRobotMoveTraceDFS oRobot(oCells);
      oRobot.SetOptions(true, false, false);
      oRobot.SetRobotPos(TGridPos{20, 15});
      oRobot.Run();
    }
    ASSERT_GT(oRecord.Size(), 50u);
    ASSERT_EQ(oRecord.Size(), oWatched.m_arAfter.size());
    EXPECT_LE(oRecord.GetPalette().size(), 6u);

    TPixelCellStore oReplay = oStart;
    for (std::size_t k = 0; k < oRecord.Size(); ++k) {
      oRecord.Apply(oReplay, k);
      ASSERT_EQ(oReplay, oWatched.m_arAfter[k]) << "forward " << k;
    }
    for (std::size_t k = oRecord.Size(); k-- > 1;) {
      oRecord.Undo(oReplay, k);
      ASSERT_EQ(oReplay, oWatched.m_arAfter[k - 1]) << "back " << k;
    }
    oRecord.Undo(oReplay, 0);
    EXPECT_EQ(oReplay, oStart);

    oRecord.ApplyAll(oReplay);
    EXPECT_EQ(oReplay, oWatched.m_oCells);
    oRecord.UndoAll(oReplay);
    EXPECT_EQ(oReplay, oStart);
  }
}

// The last column belongs to the cells like any other: a robot run over a line that reaches it
// records its changes there, so its record replayed onto the start gives the end and undone gives
// the start again.
TEST(StepRecord, RecordsTheChangesInTheLastColumn) {
  const TPixelCellStore oStart = PatternFromAscii({"###########"}, 30, 3);  // columns 30..40
  ASSERT_EQ(oStart.GetPixelColor(TPixelCellStore::DefaultWidth, 3), TAlphaColors::Black);
  TPixelCellStore oRun = oStart;
  TStepRecord oRecord;
  TStepRecordingCells oCells(oRun, &oRecord);
  TRobotMoveTraceDFS oRobot(oCells);
  oRobot.SetOptions(true, false, false);
  oRobot.SetRobotPos(TGridPos{30, 3});
  oRobot.Run();
  ASSERT_NE(oRun.GetPixelColor(TPixelCellStore::DefaultWidth, 3), TAlphaColors::Black)
      << "the robot reached column 40";

  TPixelCellStore oReplay = oStart;
  oRecord.ApplyAll(oReplay);
  EXPECT_EQ(oReplay, oRun);
  oRecord.UndoAll(oReplay);
  EXPECT_EQ(oReplay, oStart);
}

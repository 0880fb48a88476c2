// SPDX-License-Identifier: MIT
// Line trace 2 on small boards: its settings, the side direction of every point, the side cells
// it marks, the attempts it drops, and the one polyline it builds.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "uAsciiPattern.h"
#include "uExpectedColors.h"
#include "uImageLineTrace2.h"
#include "uLineTraceTestSupport.h"
#include "uRecordingCells.h"

namespace {

// One run of line trace 2 on recording cells.
struct TRun {
  explicit TRun(const TPixelCellStore& oPattern, int iMaxLineWidth = 10)
      : oCells(TPixelCellStore(oPattern)), oTrace(&oCells, 127) {
    oTrace.SetMaxLineWidth(iMaxLineWidth);
    lResult = oTrace.DoTrace();
  }

  std::vector<std::string> Paths() const { return DescribePaths(oTrace.GetListOfTraceObjects()); }
  const TTracePath& Path() const { return PathAt(*oTrace.GetListOfTraceObjects(), 0); }

  TRecordingCells oCells;
  TLineTrace2Probe oTrace;
  bool lResult = false;
};

// The side directions of a polyline, run-length coded as "270*12 000*3".
std::string Dirs90Text(const TTracePath& rPath) {
  return DirRunsText(rPath.m_arDirs90, rPath.m_iLastIdx + 1);
}

// ---------------------------------------------------------------------------------------------

TEST(LineTrace2Settings, MaxLineWidthUpTo20SetsWidthAndRadiusLargerValuesAreIgnored) {
  TLineTrace2Probe oTrace(nullptr, 127);
  EXPECT_EQ(oTrace.GetMaxLineWidth(), 10);
  EXPECT_EQ(oTrace.GetPixelRadius(), 12);

  // Applied one after the other: an ignored value keeps the one before.
  const struct {
    int iValue;
    int iWidth;
    int iRadius;
  } arSteps[] = {{21, 10, 12}, {1, 1, 3},    {20, 20, 22}, {21, 20, 22},
                 {7, 7, 9},    {1000, 7, 9}, {0, 0, 2},    {-3, -3, -1}};
  for (const auto& rStep : arSteps) {
    oTrace.SetMaxLineWidth(rStep.iValue);
    EXPECT_EQ(oTrace.GetMaxLineWidth(), rStep.iWidth) << "after " << rStep.iValue;
    EXPECT_EQ(oTrace.GetPixelRadius(), rStep.iRadius) << "after " << rStep.iValue;
  }
}

TEST(LineTrace2Settings, Dir90TableIsAtRightAnglesAndSharedByOppositeDirections) {
  for (int d = 0; d < cDirectionCount; ++d) {
    const int iSide = Ord(TImageLineTrace2::Dir90Table[d]);
    EXPECT_EQ((iSide - d + cDirectionCount) % 4, 2) << "direction " << d;
    EXPECT_EQ(TImageLineTrace2::Dir90Table[d], TImageLineTrace2::Dir90Table[(d + 4) % 8]) << d;
  }
  EXPECT_EQ(TImageLineTrace2::Dir90Table[Ord(Direction::DIR000)], Direction::DIR270);
  EXPECT_EQ(TImageLineTrace2::Dir90Table[Ord(Direction::DIR045)], Direction::DIR315);
  EXPECT_EQ(TImageLineTrace2::Dir90Table[Ord(Direction::DIR090)], Direction::DIR000);
  EXPECT_EQ(TImageLineTrace2::Dir90Table[Ord(Direction::DIR135)], Direction::DIR225);
}

// ---------------------------------------------------------------------------------------------

struct TChooseCase {
  const char* sName;
  std::uint16_t wMaskA;
  std::uint16_t wMaskB;
  int iMaxLineWidth;  // the reach is this plus 2
  char cExpected;     // 'A' or 'B'
};

TEST(LineTrace2ChooseDir90, NearestDistanceHeldByOneSideDecides) {
  const TChooseCase arCases[] = {
      {"EqualEmptyMasksGiveA", 0, 0, 10, 'A'},
      {"EqualMasksGiveA", 0b101, 0b101, 10, 'A'},
      {"OnlyAAtDistance1", 0b1, 0, 10, 'A'},
      {"OnlyBAtDistance1", 0, 0b1, 10, 'B'},
      {"BothAtDistance1ThenA", 0b11, 0b01, 10, 'A'},
      {"BothAtDistance1ThenB", 0b01, 0b11, 10, 'B'},
      {"NearestBeatsTheLargerMask", 0b110, 0b001, 10, 'B'},
      {"ShorterReachMissesTheDecidingDistanceBothSetGivesB", 0b100001, 0b000001, 3, 'B'},
      {"LongerReachFindsTheDecidingDistance", 0b100001, 0b000001, 4, 'A'},
      {"NothingWithinReachGivesA", 0b1000000, 0b0100000, 3, 'A'},
      {"DecidingDistanceJustWithinReach", 0b1000000, 0b0100000, 4, 'B'},
      {"Bit15DecidesWithTheLongestReach", 0x8001, 0x0001, 20, 'A'},
      {"Bit15IsOutOfReach15", 0x8001, 0x0001, 13, 'B'},
      {"ReachBeyond16BitsAddsNothing", 0x0000, 0x8000, 20, 'B'},
      {"NoReachAtAllGivesA", 0, 0b1, -2, 'A'},
  };
  TLineTrace2Probe oTrace(nullptr, 127);
  for (const TChooseCase& rCase : arCases) {
    // The other directions carry masks that would decide otherwise.
    ArrayOfValDirs arMasks;
    arMasks.fill(0xFFFF);
    arMasks[Ord(Direction::DIR000)] = 0x0F0F;
    arMasks[Ord(Direction::DIR315)] = rCase.wMaskA;
    arMasks[Ord(Direction::DIR135)] = rCase.wMaskB;
    oTrace.SetMaxLineWidth(rCase.iMaxLineWidth);
    const Direction enExpected = rCase.cExpected == 'A' ? Direction::DIR315 : Direction::DIR135;
    EXPECT_EQ(oTrace.ChooseDir90(Direction::DIR315, Direction::DIR135, arMasks), enExpected)
        << rCase.sName;
  }
}

// ---------------------------------------------------------------------------------------------

struct TBoardCase {
  const char* sName;
  std::vector<std::string> arRows;
  bool lResult;
  std::string sPath;                   // DescribePath of the polyline; empty for none
  std::string sDirs90;                 // its side directions
  std::vector<std::string> arPicture;  // the cells afterwards in the frame of arRows, as AsciiRows
  int iLeft = 1;
  int iTop = 1;
};

void PrintTo(const TBoardCase& rCase, std::ostream* os) {
  *os << rCase.sName;
}

const std::vector<TBoardCase> cBoardCases = {
    {"TenCellsChangeNothing", {"##########"}, false, "", "", {"##########"}},
    {"HorizontalLineSideDownwards",
     {"############"},
     true,
     "1,1 12,1 [12] 000*12",
     "270*12",
     {"BBBBBBBBBBBB"}},
    {"TwoRowsThickSecondRowIsSide",
     {"############", "############"},
     true,
     "1,1 12,1 [12] 000*12",
     "270*12",
     {"BBBBBBBBBBBB", "YYYYYYYYYYYY"}},
    {"ThreeRowsThickThirdRowStaysBlack",
     {"############", "############", "############"},
     true,
     "1,1 12,1 [12] 000*12",
     "270*12",
     {"BBBBBBBBBBBB", "YYYYYYYYYYYY", "############"}},
    {"VerticalLineSideToTheRight", std::vector<std::string>(12, "#"), true, "1,1 1,12 [12] 270*12",
     "000*12", std::vector<std::string>(12, "B")},
    {"DiagonalSideDownLeft",
     {"#", ".#", "..#", "...#", "....#", ".....#", "......#", ".......#", "........#", ".........#",
      "..........#", "...........#"},
     true,
     "1,1 12,12 [12] 315*12",
     "225*12",
     {"B", ".B", "..B", "...B", "....B", ".....B", "......B", ".......B", "........B", ".........B",
      "..........B", "...........B"}},
    // Down-left, then a right turn up-left: after the turn the side is across the new arm, even
    // though an untaken cell lies ahead in the side direction held before the turn.
    {"TurnFromDIR225ToDIR135TakesASideAcrossTheNewArm",
     {".............#", "..#.........#", "...#.......#", "....#.....#", ".....#...#", "......#.#",
      ".......#"},
     true,
     "14,1 8,7 3,2 [12] 225*7 135*5",
     "315*6 135*1 225*5",
     {".............B", "..B.........B", "...B.......B", "....B.....B", ".....B...B", "......B.B",
      ".......B"}},
    // Going straight on, the side stays at the right while an untaken cell lies there, although
    // the cell's own rays point left.
    {"StraightOnKeepsTheSideWhileAnUntakenCellLiesThere",
     {"....##", "....##", "....##", "....##", "..####", "....#", "....#", "....#", "....#", "....#",
      "....#", "....#"},
     true,
     "5,1 5,12 [12] 270*12",
     "000*12",
     {"....BY", "....BY", "....BY", "....BY", "..##BY", "....B", "....B", "....B", "....B", "....B",
      "....B", "....B"}},
    {"StraightOnTakesTheNewSideWhenNothingLiesOnTheOld",
     {"....##", "....##", "....##", "....##", "..###", "....#", "....#", "....#", "....#", "....#",
      "....#", "....#"},
     true,
     "5,1 5,12 [12] 270*12",
     "000*4 180*1 000*7",
     {"....BY", "....BY", "....BY", "....BY", "..#YB", "....B", "....B", "....B", "....B", "....B",
      "....B", "....B"}},
    {"SingleCellsEverySecondColumnAreAllDropped",
     {"#.#.#.#.#.#.#.#.#.#.#.#"},
     false,
     "",
     "",
     {"Y.Y.Y.Y.Y.Y.Y.Y.Y.Y.Y.Y"}},
    {"CellWithoutDirectionStaysBlackAndTheWalkGoesOn",
     {"...................#", "", "", "", "############"},
     true,
     "1,5 12,5 [12] 000*12",
     "270*12",
     {"...................#", "", "", "", "BBBBBBBBBBBB"}},
    {"OnlyTheFirstOfTwoLinesIsTraced",
     {"############", "", "####################"},
     true,
     "1,1 12,1 [12] 000*12",
     "270*12",
     {"BBBBBBBBBBBB", "", "####################"}},
    // Row 30 lies outside the trace area: the side below the last row is never looked up.
    {"LastRowSidePointsOutOfTheTraceArea",
     {"############", "############"},
     true,
     "1,29 12,29 [12] 000*12",
     "270*12",
     {"BBBBBBBBBBBB", "############"},
     1,
     29},
    // Starting in the border cell (0, 0): the first side cell, (-1, 1), lies outside.
    {"DiagonalFromTheBorderSideLeftOfColumn0",
     {"#", ".#", "..#", "...#", "....#", ".....#", "......#", ".......#", "........#", ".........#",
      "..........#", "...........#"},
     true,
     "0,0 11,11 [12] 315*12",
     "225*12",
     {"B", ".B", "..B", "...B", "....B", ".....B", "......B", ".......B", "........B", ".........B",
      "..........B", "...........B"},
     0,
     0},
};

class LineTrace2Boards : public ::testing::TestWithParam<TBoardCase> {};

TEST_P(LineTrace2Boards, BuildsThisPolylineWithTheseSidesAndLeavesThisPicture) {
  const TBoardCase& rCase = GetParam();
  TRun oRun(PatternFromAscii(rCase.arRows, rCase.iLeft, rCase.iTop));

  EXPECT_EQ(oRun.lResult, rCase.lResult);
  std::size_t iWidth = 0;
  for (const std::string& sRow : rCase.arRows) {
    iWidth = std::max(iWidth, sRow.size());
  }
  EXPECT_EQ(AsciiRows(oRun.oCells, rCase.iLeft, rCase.iTop, static_cast<int>(iWidth),
                      static_cast<int>(rCase.arRows.size())),
            rCase.arPicture);

  if (rCase.sPath.empty()) {
    EXPECT_EQ(oRun.oTrace.GetListOfTraceObjects(), nullptr);
  } else {
    ASSERT_EQ(oRun.Paths(), std::vector<std::string>{rCase.sPath});
    EXPECT_EQ(Dirs90Text(oRun.Path()), rCase.sDirs90);
    EXPECT_EQ(oRun.Path().m_bLineWidth, 1);
  }

  // Whatever was marked carries trace index 0; the rest is untouched.
  for (int i = 0; i <= oRun.oTrace.LastPixelIdx(); ++i) {
    const PixelInfo& rInfo = oRun.oTrace.PixelInfos()[i];
    const TAlphaColor oColor = oRun.oCells.GetPixelColor(rInfo.x, rInfo.y);
    const PixelState enState = oColor == cLightBlue ? PixelState::LINEPART
                               : oColor == cYellow  ? PixelState::UNKNOWN
                                                    : PixelState::NONE;
    EXPECT_EQ(rInfo.State, enState) << rInfo.x << "," << rInfo.y;
    EXPECT_EQ(rInfo.TraceObjIdx, enState == PixelState::NONE ? -1 : 0) << rInfo.x << "," << rInfo.y;
  }
}

INSTANTIATE_TEST_SUITE_P(Boards, LineTrace2Boards, ::testing::ValuesIn(cBoardCases),
                         [](const auto& rInfo) { return std::string(rInfo.param.sName); });

// ---------------------------------------------------------------------------------------------

// A row (1, 1) .. (10, 1) with an arm of n cells going down from (10, 2): the first cell of the
// arm sees n - 1 cells ahead, and the turn needs more than half the maximum line width.
TEST(LineTrace2Width, TurnIntoAnArmNeedsMoreThanHalfTheLineWidthAhead) {
  const struct {
    int iMaxLineWidth;
    int iShortestArm;
  } arWidths[] = {{1, 2}, {10, 4}, {11, 4}, {20, 5}};
  for (const auto& rWidth : arWidths) {
    for (int n = 1; n <= 7; ++n) {
      std::vector<std::string> arRows = {"##########"};
      arRows.insert(arRows.end(), n, ".........#");
      TRun oRun(PatternFromAscii(arRows), rWidth.iMaxLineWidth);
      const std::string sCase =
          "width " + std::to_string(rWidth.iMaxLineWidth) + ", arm " + std::to_string(n);
      ASSERT_TRUE(oRun.lResult) << sCase;
      if (n >= rWidth.iShortestArm) {
        EXPECT_EQ(oRun.Paths(), std::vector<std::string>{"1,1 10,1 10," + std::to_string(n + 1) +
                                                         " [" + std::to_string(10 + n) +
                                                         "] 000*10 270*" + std::to_string(n)})
            << sCase;
      } else {
        EXPECT_EQ(oRun.Paths(), std::vector<std::string>{"1,1 10,1 [10] 000*10"}) << sCase;
        // The first cell of the arm is the last point's side cell; the rest stays black.
        EXPECT_EQ(oRun.oCells.GetPixelColor(10, 2), cYellow) << sCase;
        for (int iy = 3; iy <= n + 1; ++iy) {
          EXPECT_EQ(oRun.oCells.GetPixelColor(10, iy), cBlack) << sCase;
        }
      }
    }
  }
}

// Widths below 1 are accepted unchecked. Whatever they do to the walk, it still moves only to
// untaken neighbouring trace pixels and stays inside the trace area.
TEST(LineTrace2Width, WidthsBelowOneStillStepOnlyToUntakenNeighbours) {
  const std::vector<std::vector<std::string>> arBoards = {
      {"##########", ".........#", ".........#"},
      {"#.#.#.#.#.#.#.#.#.#.#.#"},
      {"###", "..#", "..#", "..#", "..###.#", "......#", "......#", "......#"},
  };
  for (const int iMaxLineWidth : {0, -1, -2, -5, -100}) {
    for (std::size_t b = 0; b < arBoards.size(); ++b) {
      const std::string sCase =
          "width " + std::to_string(iMaxLineWidth) + ", board " + std::to_string(b);
      std::unique_ptr<TRun> oRun;
      ASSERT_NO_THROW(oRun = std::make_unique<TRun>(PatternFromAscii(arBoards[b]), iMaxLineWidth))
          << sCase;
      for (const std::string& sPath : oRun->Paths()) {
        EXPECT_EQ(sPath.find('!'), std::string::npos) << sCase << ": " << sPath;
      }
      for (const TColorWrite& rWrite : oRun->oCells.GetWrites()) {
        EXPECT_GE(oRun->oTrace.PixelIdx()[rWrite.ix][rWrite.iy], 0) << sCase << " " << rWrite;
      }
    }
  }
}

// ---------------------------------------------------------------------------------------------

// Row 1: two cells that see each other across a gap but cannot step to each other, and a cell
// without any direction. Rows 3 and 4: a line two cells thick.
const std::vector<std::string> cDropsAndThickLine = {"#.#................#", "", "############",
                                                     "############"};

TEST(LineTrace2Run, DroppedAttemptsThenThePolylineThenItsSideCells) {
  TRun oRun(PatternFromAscii(cDropsAndThickLine));
  ASSERT_TRUE(oRun.lResult);
  ASSERT_EQ(oRun.Paths(), std::vector<std::string>{"1,3 12,3 [12] 000*12"});

  std::vector<TColorWrite> arExpected = {
      {1, 1, cLightBlue}, {1, 1, cYellow}, {3, 1, cLightBlue}, {3, 1, cYellow}};
  for (const auto& rWrite : RowWrites(3, 1, 12, cLightBlue)) {
    arExpected.push_back(rWrite);
  }
  for (const auto& rWrite : RowWrites(4, 1, 12, cYellow)) {
    arExpected.push_back(rWrite);
  }
  EXPECT_EQ(oRun.oCells.GetWrites(), arExpected);

  const PixelInfo& rLone = oRun.oTrace.PixelInfos()[oRun.oTrace.PixelIdx()[20][1]];
  EXPECT_EQ(rLone.State, PixelState::NONE);
  EXPECT_EQ(rLone.TraceObjIdx, -1);
  const PixelInfo& rDropped = oRun.oTrace.PixelInfos()[oRun.oTrace.PixelIdx()[3][1]];
  EXPECT_EQ(rDropped.State, PixelState::UNKNOWN);
  EXPECT_EQ(rDropped.TraceObjIdx, 0);
}

TEST(LineTrace2Run, SecondDoTraceBuildsTheNextPolylineAgainAsIndex0) {
  TRun oRun(PatternFromAscii({"############", "", "", "##########"}));
  ASSERT_TRUE(oRun.lResult);
  oRun.oCells.ClearWrites();

  ASSERT_TRUE(oRun.oTrace.DoTrace());
  EXPECT_EQ(oRun.Paths(), std::vector<std::string>{"1,4 10,4 [10] 000*10"});
  EXPECT_EQ(oRun.oCells.GetWrites(), RowWrites(4, 1, 10, cLightBlue));
  EXPECT_EQ(oRun.oTrace.PixelInfos()[oRun.oTrace.PixelIdx()[10][4]].TraceObjIdx, 0);

  // Nothing is left to start from.
  EXPECT_FALSE(oRun.oTrace.DoTrace());
  EXPECT_EQ(oRun.oTrace.GetListOfTraceObjects(), nullptr);
}

// Any yellow or light blue cell, the dropped attempts' included, selects the one polyline; its
// cells then show in census order in the selection colour of their state.
TEST(LineTrace2Run, YellowAndLightBlueCellsSelectThePolyline) {
  for (const auto& arClick : {std::vector<float>{3, 1}, {5, 4}, {7, 3}}) {
    TRun oRun(PatternFromAscii(cDropsAndThickLine));
    ASSERT_TRUE(oRun.lResult);
    oRun.oCells.ClearWrites();

    EXPECT_EQ(oRun.oTrace.SelectTracePath(arClick[0], arClick[1]), 0);
    std::vector<TColorWrite> arExpected = {{1, 1, cLightCyan}, {3, 1, cLightCyan}};
    for (const auto& rWrite : RowWrites(3, 1, 12, cLightPink)) {
      arExpected.push_back(rWrite);
    }
    for (const auto& rWrite : RowWrites(4, 1, 12, cLightCyan)) {
      arExpected.push_back(rWrite);
    }
    EXPECT_EQ(oRun.oCells.GetWrites(), arExpected) << arClick[0] << "," << arClick[1];
    // The untouched lone cell selects nothing and puts the selection back.
    EXPECT_EQ(oRun.oTrace.SelectTracePath(20, 1), -1);
    EXPECT_EQ(oRun.oCells.GetPixelColor(4, 4), cYellow);
    EXPECT_EQ(oRun.oCells.GetPixelColor(4, 3), cLightBlue);
  }
}

// A census index past the census ends the run with the index error of line trace 2's unit,
// wherever the walk meets it: scoring the start direction, or marking a side cell.
TEST(LineTrace2Run, CorruptedIndexArrayEndsTheRunWithTheIndexError) {
  const struct {
    int ix;
    int iy;
  } arCorrupted[] = {{5, 1}, {5, 2}};
  for (const auto& rCell : arCorrupted) {
    TPixelCellStore oCells = PatternFromAscii({"############"});
    TLineTrace2Probe oTrace(&oCells, 127);
    oTrace.PixelIdx()[rCell.ix][rCell.iy] = 1000;
    try {
      oTrace.DoTrace();
      ADD_FAILURE() << "no index error for " << rCell.ix << "," << rCell.iy;
    } catch (const ETraceIndexError& e) {
      const std::string sWhat = e.what();
      EXPECT_NE(sWhat.find("m_arPixelInfos - Indexueberlauf!"), std::string::npos) << sWhat;
      EXPECT_NE(sWhat.find("src_LineTrace/uImageLineTrace2"), std::string::npos) << sWhat;
      EXPECT_EQ(e.GetSourceName(), "src_LineTrace/uImageLineTrace2");
    }
  }
}

}  // namespace

// SPDX-License-Identifier: MIT
// Line trace 1 on small boards: which polylines it builds, in which order, and what it does to
// the census and the cells.
#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "uAsciiPattern.h"
#include "uExpectedColors.h"
#include "uImageLineTrace1.h"
#include "uLineTraceTestSupport.h"
#include "uRecordingCells.h"

namespace {

// Digits 5 grey levels apart: one digit's step stays below the similarity limit of 6, two
// digits' step is a jump.
constexpr int cFineGreyStep = 5;

// One board and the polylines expected from it. In DescribePath's text come the start, the turning
// points and the end, then the number of cells in brackets, then each direction in degrees with
// its cell count. "1,1 6,1 6,8 [13] 000*6 270*7" goes six cells right and seven down. Angles run
// counter-clockwise while rows grow downwards, so 270 is down and 315 down-right; the starting
// cell counts towards the first direction.
struct TTraceCase {
  const char* sName;
  std::vector<std::string> arRows;  // grey digits cFineGreyStep apart
  bool lResult;
  std::vector<std::string> arPaths;  // DescribePath of each list element, in list order
  // Column and row of the board's top left character; the two cases about the trace area use them
  // to move a board to the far edge.
  int iLeft = 1;
  int iTop = 1;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// TTraceCase. With it a failure shows the case's name instead of the object's contents.
void PrintTo(const TTraceCase& rCase, std::ostream* os) {
  *os << rCase.sName;
}

// Ten cells are refused and eleven accepted, so small shapes get extra cells elsewhere to reach
// the minimum. Cells next to a long taken run can come out alone and pointing back, because a
// pixel's own mask still counts taken cells. In GreyJumpOf10EndsThePolyline, (7, 1) scores 63 for
// the six taken cells on its left but 31 + 15 + 7 + 3 + 1 = 57 for the five free ones on its
// right, so it turns left and can go no further.
const std::vector<TTraceCase> cTraceCases = {
    {"TenCellsAreTooFew", {"##########"}, false, {}},
    {"RowOfElevenLeftToRight", {"###########"}, true, {"1,1 11,1 [11] 000*11"}},
    {"CornerTieGoesRightThenTheColumnIsItsOwnPolyline",
     {"######", "#", "#", "#", "#", "#"},
     true,
     {"1,1 6,1 [6] 000*6", "1,2 1,6 [5] 270*5"}},
    // From (1, 1) down and down-right both score 7; down comes first in the priority order.
    {"StartTieOfDownAndDownRightGoesDown",
     {"#.", "##", "", "###########"},
     true,
     {"1,1 1,2 [2] 270*2", "2,2 [1] 270*1", "1,4 11,4 [11] 000*11"}},
    {"TwoRowsUpperFirst",
     {"############", "############"},
     true,
     {"1,1 12,1 [12] 000*12", "1,2 12,2 [12] 000*12"}},
    {"Diagonal",
     {"#", ".#", "..#", "...#", "....#", ".....#", "......#", ".......#", "........#", ".........#",
      "..........#", "...........#"},
     true,
     {"1,1 12,12 [12] 315*12"}},
    {"CornerTurnWithSevenBelow",
     {"######", ".....#", ".....#", ".....#", ".....#", ".....#", ".....#", ".....#"},
     true,
     {"1,1 6,1 6,8 [13] 000*6 270*7"}},
    {"CornerTurnRefusedWithThreeBelow",
     {"############", "...........#", "...........#", "...........#"},
     true,
     {"1,1 12,1 [12] 000*12", "12,2 12,4 [3] 270*3"}},
    {"RectangleOutlineClockwise",
     {"######", "#....#", "#....#", "#....#", "######"},
     true,
     {"1,1 6,1 6,5 1,5 1,2 [18] 000*6 270*4 180*5 090*3"}},
    {"VTurnsFromDownRightToUpRight",
     {"#.........#", ".#.......#", "..#.....#", "...#...#", "....#.#", ".....#"},
     true,
     {"1,1 6,6 11,1 [11] 315*6 045*5"}},
    {"BendOf45DegreesIsNotFollowed",
     {"#", ".#", "..#", "...#", "....#", ".....######"},
     true,
     {"1,1 6,6 [6] 315*6", "7,6 11,6 [5] 000*5"}},
    {"TieAtTJunctionTurnsToDirPlus2",
     {"....#", "....#", "....#", "....#", "....#", "#########"},
     true,
     {"5,1 5,6 9,6 [10] 270*6 000*4", "1,6 4,6 [4] 000*4"}},
    {"StaircaseOfFoursSideStepsAhead",
     {"####", "....####", "........####"},
     true,
     {"1,1 4,1 5,2 8,2 9,3 12,3 [12] 000*12"}},
    {"StaircaseOfThreesBreaksUp",
     {"###", "...###", "......###", ".........###"},
     true,
     {"1,1 3,1 [3] 000*3", "4,2 6,2 [3] 000*3", "7,3 9,3 [3] 000*3", "10,4 12,4 [3] 000*3"}},
    {"OverlappingOffsetSideStepsStraightDown",
     {"#####", "....########"},
     true,
     {"1,1 5,1 5,2 12,2 [13] 000*13"}},
    {"DiagonalSideStepsOntoTheRowBelow",
     {"#", ".#", "..#", "...#", "....#", "....#", ".....#", "......#", ".......#", "........#",
      ".........#"},
     true,
     {"1,1 5,5 5,6 10,11 [11] 315*11"}},
    {"DiagonalForkSideStepsToTheRowNeighbourFirst",
     {"#", ".#", "..#", "...#", "....##", "....#.#", ".....#.#", "......#.#", ".......#"},
     true,
     {"1,1 5,5 5,6 8,9 [9] 315*9", "6,5 9,8 [4] 315*4"}},
    {"ForkSideStepsToDirMinus1First",
     {"....#", "....#", "....#", "....#", "...###", "...#.#", "...#.#", "...#.#"},
     true,
     {"5,1 5,5 4,5 4,8 [9] 270*9", "6,5 6,8 [4] 270*4"}},
    {"SingleCellsNeverCrossAGap",
     {"#.#.#.#.#.#.#.#.#.#.#.#"},
     true,
     {"1,1 [1] 000*1", "3,1 [1] 000*1", "5,1 [1] 000*1", "7,1 [1] 000*1", "9,1 [1] 000*1",
      "11,1 [1] 000*1", "13,1 [1] 000*1", "15,1 [1] 000*1", "17,1 [1] 000*1", "19,1 [1] 000*1",
      "21,1 [1] 000*1", "23,1 [1] 180*1"}},
    {"CrossRightArmPointsBackAcrossTheTakenCentre",
     {"....#", "....#", "....#", "#########", "....#", "....#", "....#"},
     true,
     {"5,1 5,7 [7] 270*7", "1,4 4,4 [4] 000*4", "6,4 [1] 180*1", "7,4 [1] 180*1", "8,4 [1] 180*1",
      "9,4 [1] 180*1"}},
    {"IsolatedCellGivesAnEmptyPolyline",
     {"...................#", "", "", "", "###########"},
     true,
     {"empty", "1,5 11,5 [11] 000*11"}},
    {"GreyJumpOf10EndsThePolyline",
     {"######222222"},
     true,
     {"1,1 6,1 [6] 000*6", "7,1 [1] 180*1", "8,1 [1] 180*1", "9,1 [1] 180*1", "10,1 [1] 180*1",
      "11,1 [1] 180*1", "12,1 [1] 180*1"}},
    {"GreyStepOf5Continues", {"######111111"}, true, {"1,1 12,1 [12] 000*12"}},
    {"GreyDriftAlongThePolylineContinues", {"#1234567899"}, true, {"1,1 11,1 [11] 000*11"}},
    {"OnlyColumn40IsOutsideTheTraceArea", std::vector<std::string>(30, "#"), false, {}, 40, 1},
    {"OnlyRow30IsOutsideTheTraceArea", {std::string(40, '#')}, false, {}, 1, 30},
};

class LineTrace1Cases : public ::testing::TestWithParam<TTraceCase> {};

TEST_P(LineTrace1Cases, BuildsThesePolylinesAndMarksEveryTakenCellInPathOrder) {
  const TTraceCase& rCase = GetParam();
  // Stays untouched as the reference for the original colours, since the trace repaints the copy
  // held by oCells.
  const TPixelCellStore oPattern =
      PatternFromAscii(rCase.arRows, rCase.iLeft, rCase.iTop, cFineGreyStep);
  TRecordingCells oCells{TPixelCellStore(oPattern)};
  TLineTrace1Probe oTrace(&oCells, 127);

  EXPECT_EQ(oTrace.DoTrace(), rCase.lResult);
  const TListOfTraceObjects* oList = oTrace.GetListOfTraceObjects();
  EXPECT_EQ(DescribePaths(oList), rCase.arPaths);
  // A refused board leaves no list at all, not an empty one, and no cell may have been painted by
  // then.
  if (rCase.arPaths.empty()) {
    EXPECT_EQ(oList, nullptr);
    EXPECT_TRUE(oCells.GetWrites().empty());
    return;
  }
  // Fatal on purpose, as everything below dereferences the list.
  ASSERT_NE(oList, nullptr);

  // Every taken cell turns light blue at once, one write per cell in path order, and carries
  // its polyline's index.
  std::vector<TColorWrite> arExpectedWrites;
  std::set<std::pair<int, int>> setTaken;
  for (std::size_t j = 0; j < oList->size(); ++j) {
    const TTracePath& rPath = PathAt(*oList, j);
    EXPECT_EQ(rPath.m_bLineWidth, 1);
    EXPECT_EQ(rPath.m_enPathType, PathType::PATH_NONE);
    // An empty polyline has a last index of -1, so its count is 0 and the loop below does not run.
    EXPECT_EQ(rPath.m_iPixelCntPath, rPath.m_iLastIdx + 1);
    for (int k = 0; k <= rPath.m_iLastIdx; ++k) {
      const int ix = static_cast<int>(rPath.m_arPt[k].x);
      const int iy = static_cast<int>(rPath.m_arPt[k].y);
      arExpectedWrites.push_back({ix, iy, cLightBlue});
      setTaken.insert({ix, iy});
      const PixelInfo& rInfo = oTrace.InfoAt(ix, iy);
      EXPECT_EQ(rInfo.State, PixelState::LINEPART) << ix << "," << iy;
      // A pixel holds one index only, so a cell that appeared in two polylines would fail here for
      // one of them.
      EXPECT_EQ(rInfo.TraceObjIdx, static_cast<int>(j)) << ix << "," << iy;
    }
  }
  // Compares order as well as content: a cell painted late, twice or out of path order fails, even
  // if the final picture is right.
  EXPECT_EQ(oCells.GetWrites(), arExpectedWrites);

  // Trace pixels no polyline took stay untaken and keep their colour.
  for (int i = 0; i <= oTrace.LastPixelIdx(); ++i) {
    const PixelInfo& rInfo = oTrace.PixelInfos()[i];
    if (setTaken.count({rInfo.x, rInfo.y}) == 0) {
      EXPECT_EQ(rInfo.State, PixelState::NONE) << rInfo.x << "," << rInfo.y;
      EXPECT_EQ(rInfo.TraceObjIdx, -1) << rInfo.x << "," << rInfo.y;
      EXPECT_EQ(oCells.GetPixelColor(rInfo.x, rInfo.y), oPattern.GetPixelColor(rInfo.x, rInfo.y));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Boards, LineTrace1Cases, ::testing::ValuesIn(cTraceCases),
                         [](const auto& rInfo) { return std::string(rInfo.param.sName); });

// ---------------------------------------------------------------------------------------------

TEST(LineTrace1Scores, RowOfElevenScores2036TowardsEastAndNothingElsewhere) {
  TPixelCellStore oCells = PatternFromAscii({"###########"});
  TLineTrace1Probe oTrace(&oCells, 127);
  // Index 0 is the cell at (1, 1). A pixel with n unbroken cells ahead has the mask 2^n - 1, and
  // the score adds the masks met along the way: 1023 + 511 + 255 + ... + 3 + 1 = 2036 for the ten
  // cells ahead.
  EXPECT_EQ(oTrace.GetDirScore(0, Direction::DIR000, 12), 2036u);
  // Starts at 1 because ordinal 0 is DIR000, the one direction with cells in it.
  for (int d = 1; d < cDirectionCount; ++d) {
    EXPECT_EQ(oTrace.PixelInfos()[0].arDirSum[d], 0) << d;
  }
  // Preset to a wrong direction, so that the check below passes only if the search has set it.
  Direction enDir = Direction::DIR180;
  ASSERT_TRUE(oTrace.FindBestDirection(0, 0, 7, 12, enDir));
  EXPECT_EQ(enDir, Direction::DIR000);
}

TEST(LineTrace1Scores, EqualScoresGoToTheHigherDirPriority) {
  TPixelCellStore oCells = PatternFromAscii({"######", "#", "#", "#", "#", "#"});
  TLineTrace1Probe oTrace(&oCells, 127);
  // Five cells ahead give 31 + 15 + 7 + 3 + 1 = 57, and both arms are equally long.
  EXPECT_EQ(oTrace.GetDirScore(0, Direction::DIR000, 12), 57u);
  EXPECT_EQ(oTrace.GetDirScore(0, Direction::DIR270, 12), 57u);
  Direction enDir = Direction::DIR180;
  ASSERT_TRUE(oTrace.FindBestDirection(0, 0, 7, 12, enDir));
  EXPECT_EQ(enDir, Direction::DIR000);
  // Searched the other way round, DIR270 comes first and DIR000 still takes the tie.
  ASSERT_TRUE(oTrace.FindBestDirection(0, 6, 8, 12, enDir));
  EXPECT_EQ(enDir, Direction::DIR000);
  // A range of 6 to 6 leaves DIR270 as the only candidate, so no tie arises. The range 6 to 8 used
  // before runs past the last ordinal, 7, and wraps round to DIR000.
  ASSERT_TRUE(oTrace.FindBestDirection(0, 6, 6, 12, enDir));
  EXPECT_EQ(enDir, Direction::DIR270);
}

// Equal scores go to the direction earlier in the priority order DIR000, DIR270, DIR315, DIR225,
// DIR180, DIR090, DIR045, DIR135, whichever of the two the search meets first. One board for
// each neighbouring pair of that order: two arms of three cells from (15, 15).
TEST(LineTrace1Scores, TieOfNeighboursInThePriorityOrderGoesToTheEarlierOne) {
  const Direction arOrder[] = {Direction::DIR000, Direction::DIR270, Direction::DIR315,
                               Direction::DIR225, Direction::DIR180, Direction::DIR090,
                               Direction::DIR045, Direction::DIR135};
  // Stops one short of the end because each round needs a direction and its successor, which makes
  // seven boards from eight directions.
  for (std::size_t i = 0; i + 1 < std::size(arOrder); ++i) {
    const Direction enEarlier = arOrder[i];
    const Direction enLater = arOrder[i + 1];
    SCOPED_TRACE("arms towards " + std::to_string(Ord(enEarlier) * 45) + " and " +
                 std::to_string(Ord(enLater) * 45));
    TPixelCellStore oCells;
    oCells.SetPixelColor(15, 15, cBlack);
    for (const Direction enArm : {enEarlier, enLater}) {
      const TCellStep oStep = cCellSteps[Ord(enArm)];
      // The arms reach at most three cells from (15, 15), well away from the edges, so neither is
      // cut short and their scores stay equal.
      for (int k = 1; k <= 3; ++k) {
        oCells.SetPixelColor(15 + k * oStep.x, 15 + k * oStep.y, cBlack);
      }
    }
    TLineTrace1Probe oTrace(&oCells, 127);
    const int iCentre = oTrace.IdxAt(15, 15);
    // Three cells ahead give 7 + 3 + 1 = 11. These checks are fatal because without equal scores
    // the result would say nothing about the priority order.
    ASSERT_EQ(oTrace.GetDirScore(iCentre, enEarlier, 12), 11u);
    ASSERT_EQ(oTrace.GetDirScore(iCentre, enLater, 12), 11u);
    Direction enDir = Direction::DIR000;
    ASSERT_TRUE(oTrace.FindBestDirection(iCentre, 0, 7, 12, enDir));
    EXPECT_EQ(enDir, enEarlier);
  }
}

TEST(LineTrace1Scores, TakenPixelsAddNothingButTheWalkGoesOnBehindThem) {
  TPixelCellStore oCells = PatternFromAscii({"###########"});
  TLineTrace1Probe oTrace(&oCells, 127);
  // The trace is run only to have every pixel of the row taken before the scores are read again.
  ASSERT_TRUE(oTrace.DoTrace());
  // Every pixel is taken now; only the pixel's own mask is left, and a taken pixel has no
  // direction at all.
  EXPECT_EQ(oTrace.GetDirScore(0, Direction::DIR000, 12), 1023u);
  Direction enDir = Direction::DIR180;
  EXPECT_FALSE(oTrace.FindBestDirection(0, 0, 7, 12, enDir));
  // -1 stands for no pixel here; the search answers it with false and does not raise the index
  // error.
  EXPECT_FALSE(oTrace.FindBestDirection(-1, 0, 7, 12, enDir));
}

// ---------------------------------------------------------------------------------------------

TEST(LineTrace1Colours, GreyAndRealColourAreTheLastTwoCellsBeforeMarking) {
  // Each digit is worth 5 grey levels, so the row ends in 8, 8, 9, that is 40, 40 and 45. Its last
  // two cells differ, which lets the two colour members be told apart.
  TPixelCellStore oCells = PatternFromAscii({"#1234567889", "", "", "#"}, 1, 1, cFineGreyStep);
  TImageLineTrace1 oTrace(&oCells, 127);
  ASSERT_TRUE(oTrace.DoTrace());
  const TListOfTraceObjects& rList = *oTrace.GetListOfTraceObjects();
  ASSERT_EQ(rList.size(), 2u);
  EXPECT_EQ(PathAt(rList, 0).m_oGreyColor, 0xFF2D2D2Du);  // (11, 1), 45
  EXPECT_EQ(PathAt(rList, 0).m_oRealColor, 0xFF282828u);  // (10, 1), 40
  // The lone cell at (1, 4) has no direction: an empty polyline with the defaults.
  EXPECT_EQ(PathAt(rList, 1).m_iLastIdx, -1);
  EXPECT_EQ(PathAt(rList, 1).m_oGreyColor, 0u);
  EXPECT_EQ(PathAt(rList, 1).m_oRealColor, 0u);
}

TEST(LineTrace1Colours, OnePointPolylineKeepsTheDefaultColours) {
  // Entry 1 of this board is the single cell (7, 1): the jump from 5 to 15 levels or more is not
  // needed for it, only that it has one point and so never gets colours assigned.
  TPixelCellStore oCells = PatternFromAscii({"######222222"}, 1, 1, cFineGreyStep);
  TImageLineTrace1 oTrace(&oCells, 127);
  ASSERT_TRUE(oTrace.DoTrace());
  const TTracePath& rPath = PathAt(*oTrace.GetListOfTraceObjects(), 1);
  EXPECT_EQ(rPath.m_iLastIdx, 0);
  EXPECT_EQ(rPath.m_oGreyColor, 0u);
  EXPECT_EQ(rPath.m_oRealColor, 0u);
  // The six-cell polyline of the same run does get its colour, so the zeros above belong to the
  // short polyline and not to the run.
  EXPECT_EQ(PathAt(*oTrace.GetListOfTraceObjects(), 0).m_oRealColor, cBlack);
}

// ---------------------------------------------------------------------------------------------

TEST(LineTrace1Run, WithoutGridThereIsNothingToTrace) {
  TImageLineTrace1 oTrace(nullptr, 127);
  EXPECT_EQ(oTrace.GetPixelCount(), 0);
  EXPECT_FALSE(oTrace.DoTrace());
  EXPECT_EQ(oTrace.GetListOfTraceObjects(), nullptr);
  // Having no grid is no failure for this call, unlike for DoTrace, which reports false.
  EXPECT_TRUE(oTrace.ComputeVectorize());
}

TEST(LineTrace1Run, SecondDoTraceStartsOnlyFromPixelsStillUntaken) {
  TPixelCellStore oCells = PatternFromAscii({"...................#", "", "", "", "###########"});
  TRecordingCells oRecorder(oCells);
  TLineTrace1Probe oTrace(&oRecorder, 127);
  ASSERT_TRUE(oTrace.DoTrace());
  // Drops the writes of the first run, so that the check further down sees those of the second run
  // alone.
  oRecorder.ClearWrites();

  // The row is taken; only the isolated cell is left, and it yields an empty polyline again.
  EXPECT_TRUE(oTrace.DoTrace());
  EXPECT_EQ(DescribePaths(oTrace.GetListOfTraceObjects()), std::vector<std::string>{"empty"});
  EXPECT_TRUE(oRecorder.GetWrites().empty());
  // The index comes from the first run, where the row was the second polyline. The list now has a
  // single element, so an index kept from an earlier run must not be used to look into the current
  // list.
  EXPECT_EQ(oTrace.InfoAt(1, 5).TraceObjIdx, 1);  // states are never reset
}

// A census index that points past the census is a corrupted tracer; the run ends with the
// index error, naming the tracer's unit and the place of the check.
TEST(LineTrace1Run, CorruptedIndexArrayEndsTheRunWithTheIndexError) {
  TPixelCellStore oCells = PatternFromAscii({"############"});
  TLineTrace1Probe oTrace(&oCells, 127);
  // The array is indexed by column, then row, so this is the cell (5, 1) in the middle of the row.
  // Scoring from (1, 1) towards the east walks across it, which is why the error has to come from
  // GetDirScore and not from a later step.
  oTrace.PixelIdx()[5][1] = 5000;
  try {
    oTrace.DoTrace();
    // Reached only when nothing was thrown. FAIL records the failure and returns without throwing,
    // so the handler below cannot swallow it.
    FAIL() << "no index error";
  } catch (const ETraceIndexError& e) {
    const std::string sWhat = e.what();
    // The message is searched for its parts and not compared as a whole, while the two getters
    // further down have to match exactly.
    EXPECT_NE(sWhat.find("m_arPixelInfos - Indexueberlauf!"), std::string::npos) << sWhat;
    EXPECT_NE(sWhat.find("src_LineTrace/uImageLineTrace1"), std::string::npos) << sWhat;
    EXPECT_NE(sWhat.find("GetDirScore"), std::string::npos) << sWhat;
    EXPECT_EQ(e.GetSourceName(), "src_LineTrace/uImageLineTrace1");
    EXPECT_EQ(e.GetPosition(), "GetDirScore");
  }
}

TEST(LineTrace1Run, IndexCheckAcceptsExactlyTheCensusPositions) {
  TPixelCellStore oCells = PatternFromAscii({"###"});
  TLineTrace1Probe oTrace(&oCells, 127);
  // The limit is the length of the array, not the number of pixels found: this board has three,
  // yet position 999 is accepted and 1000 is the first one refused.
  ASSERT_EQ(oTrace.PixelInfos().size(), 1000u);
  EXPECT_NO_THROW(oTrace.CheckPixelIdx(0, "here"));
  EXPECT_NO_THROW(oTrace.CheckPixelIdx(999, "here"));
  EXPECT_THROW(oTrace.CheckPixelIdx(1000, "here"), ETraceIndexError);
  EXPECT_THROW(oTrace.CheckPixelIdx(-1, "here"), ETraceIndexError);
}

}  // namespace

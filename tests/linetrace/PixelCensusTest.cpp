// SPDX-License-Identifier: MIT
// The census of trace pixels and the small helpers both tracers share.
#include <gtest/gtest.h>

#include "uAsciiPattern.h"
#include "uExpectedColors.h"
#include "uLineTraceTestSupport.h"
#include "uRecordingCells.h"

namespace {

// Trace cells are numbered from the top row down and from left to right within a row, so the five
// cells get 0 for (0, 0), 1 and 2 for row 1, and 3 and 4 for row 2. The pattern's first character
// lies on cell (1, 1), which is why the border cells are set by hand.
TEST(PixelCensus, IndicesRunRowByRowOverColumns0To39AndRows0To29) {
  TPixelCellStore oCells = PatternFromAscii({"#..#", ".#"});
  oCells.SetPixelColor(0, 0, cBlack);  // border cells belong to the trace area
  oCells.SetPixelColor(0, 2, cBlack);
  oCells.SetPixelColor(40, 1, cBlack);  // column 40 and row 30 do not
  oCells.SetPixelColor(5, 30, cBlack);
  TRecordingCells oRecorder(oCells);
  TLineTrace1Probe oTrace(&oRecorder, 127);

  EXPECT_EQ(oTrace.GetPixelCount(), 5);
  EXPECT_EQ(oTrace.IdxAt(0, 0), 0);
  EXPECT_EQ(oTrace.IdxAt(1, 1), 1);
  EXPECT_EQ(oTrace.IdxAt(4, 1), 2);
  EXPECT_EQ(oTrace.IdxAt(0, 2), 3);
  EXPECT_EQ(oTrace.IdxAt(2, 2), 4);
  // The index is -1 both for black cells outside the trace area and, as at (3, 1), for a white
  // cell inside it.
  EXPECT_EQ(oTrace.IdxAt(40, 1), -1);
  EXPECT_EQ(oTrace.IdxAt(5, 30), -1);
  EXPECT_EQ(oTrace.IdxAt(3, 1), -1);
  // The index table has 41 columns of 31 rows, one more each way than the trace area, so column 40
  // and row 30 can be looked up without leaving it.
  ASSERT_EQ(oTrace.PixelIdx().size(), 41u);
  EXPECT_EQ(oTrace.PixelIdx()[40].size(), 31u);

  const PixelInfo& rInfo = oTrace.PixelInfos()[4];
  EXPECT_EQ(rInfo.x, 2);
  EXPECT_EQ(rInfo.y, 2);
  EXPECT_EQ(rInfo.State, PixelState::NONE);
  EXPECT_EQ(rInfo.TraceObjIdx, -1);
  EXPECT_TRUE(oRecorder.GetWrites().empty()) << "the census only reads";
}

// The first cell sees nine cells to its east, which set bits 0 to 8: 2^9 - 1 = 511. Sum counts the
// cells seen, not the mask values.
TEST(PixelCensus, RowOfTenGivesMask511EastAndSum9) {
  TPixelCellStore oCells = PatternFromAscii({"##########"});
  TLineTrace1Probe oTrace(&oCells, 127);
  ASSERT_EQ(oTrace.GetPixelCount(), 10);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(oTrace.PixelInfos()[i].x, i + 1);
  }
  const PixelInfo& rFirst = oTrace.PixelInfos()[0];
  const ArrayOfValDirs arExpected = {511, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(rFirst.arDirSum, arExpected);
  EXPECT_EQ(rFirst.Sum, 9);
}

// Each direction has its own arm length, so a swapped pair of directions would change the masks.
// Direction d has d + 1 cells and gives 2^(d + 1) - 1, and the Sum is 1 + 2 + ... + 8 = 36.
TEST(PixelCensus, EachDirectionStepsToItsOwnCells) {
  // Arms of 1..8 cells from (10, 10), one more cell for each next direction.
  TPixelCellStore oCells;
  oCells.SetPixelColor(10, 10, cBlack);
  for (int d = 0; d < 8; ++d) {
    for (int k = 1; k <= d + 1; ++k) {
      oCells.SetPixelColor(10 + k * cCellSteps[d].x, 10 + k * cCellSteps[d].y, cBlack);
    }
  }
  TLineTrace1Probe oTrace(&oCells, 127);
  const ArrayOfValDirs arExpected = {1, 3, 7, 15, 31, 63, 127, 255};
  EXPECT_EQ(oTrace.InfoAt(10, 10).arDirSum, arExpected);
  EXPECT_EQ(oTrace.InfoAt(10, 10).Sum, 36);

  using Axis = TLineTrace1Probe::Axis;
  for (int d = 0; d < 8; ++d) {
    EXPECT_EQ(TLineTrace1Probe::GetDirOffset(Axis::COLUMN, ToDirection(d)), cCellSteps[d].x) << d;
    EXPECT_EQ(TLineTrace1Probe::GetDirOffset(Axis::ROW, ToDirection(d)), cCellSteps[d].y) << d;
  }
}

// Ray masks of the pixel at the first cell of the board, towards east unless stated.
struct TRayCase {
  // It also becomes the suffix of the test's name, so it must be unique among the cases and hold
  // just letters, digits or underscores.
  const char* sName;
  std::vector<std::string> arRows;
  int ix;
  int iy;
  Direction enDir;
  // Bit 0 stands for the neighbouring cell and bit k - 1 for the cell k steps away. A farther cell
  // thus weighs more than all nearer ones together.
  int iMask;
};

// GoogleTest finds this overload through the namespace of TRayCase, so the two must stay in the
// same namespace. Without it a failing case would be printed as raw bytes.
void PrintTo(const TRayCase& rCase, std::ostream* os) {
  *os << rCase.sName;
}

class PixelCensusRays : public ::testing::TestWithParam<TRayCase> {};

TEST_P(PixelCensusRays, MaskRecordsTheTracePixelsUpToTheRaysEnd) {
  const TRayCase& rCase = GetParam();
  TPixelCellStore oCells = PatternFromAscii(rCase.arRows);
  TLineTrace1Probe oTrace(&oCells, 127);
  EXPECT_EQ(oTrace.InfoAt(rCase.ix, rCase.iy).arDirSum[Ord(rCase.enDir)], rCase.iMask);
}

// In "##.#.#" the cells one and three steps away give 1 + 4 = 5; the second gap, at step four,
// ends the ray before the cell at step five. The row of 20 has 19 cells to the east, but twelve
// steps cap the mask at 2^12 - 1 = 4095. With 37 dots in front, the three cells lie in columns 38
// to 40, and just column 39 counts.
INSTANTIATE_TEST_SUITE_P(
    Rays, PixelCensusRays,
    ::testing::Values(
        TRayCase{"SolidRunOfFour", {"#####"}, 1, 1, Direction::DIR000, 15},
        TRayCase{"OneGapIsPassedTheSecondEndsTheRay", {"##.#.#"}, 1, 1, Direction::DIR000, 5},
        TRayCase{"TwoGapsInARowEndTheRay", {"##..#"}, 1, 1, Direction::DIR000, 1},
        TRayCase{"FarCellOutweighsNearerOnes", {"#.#"}, 1, 1, Direction::DIR000, 2},
        TRayCase{"RayIsTwelveCellsLong", {std::string(20, '#')}, 1, 1, Direction::DIR000, 4095},
        TRayCase{"NothingLeftOfColumn1", {"##"}, 1, 1, Direction::DIR180, 0},
        TRayCase{
            "Column40IsBeyondTheEdge", {std::string(37, '.') + "###"}, 38, 1, Direction::DIR000, 1},
        TRayCase{"EdgeEndsTheRayWithoutAMiss", {"#", "#", "#"}, 1, 3, Direction::DIR090, 3}),
    [](const auto& rInfo) { return std::string(rInfo.param.sName); });

TEST(PixelCensus, BorderRowIsPartOfTheRay) {
  TPixelCellStore oCells = PatternFromAscii({"#", "#"});
  TLineTrace1Probe oPlain(&oCells, 127);
  EXPECT_EQ(oPlain.InfoAt(1, 2).arDirSum[Ord(Direction::DIR090)], 1);
  oCells.SetPixelColor(1, 0, cBlack);
  // A second probe is built after the border cell is set, so that its census includes it. Looking
  // up from (1, 2), row 1 gives bit 0 and row 0 gives bit 1, together 3.
  TLineTrace1Probe oWithBorder(&oCells, 127);
  EXPECT_EQ(oWithBorder.InfoAt(1, 2).arDirSum[Ord(Direction::DIR090)], 3);
}

// The area holds 40 * 30 = 1200 cells, while the array ends up with 2000 entries. Its size is
// therefore not the number of pixels; loops over it must stop at LastPixelIdx.
TEST(PixelCensus, FullTraceAreaNeedsTwoGrowthSteps) {
  TPixelCellStore oCells;
  for (int ix = 0; ix < 40; ++ix) {
    for (int iy = 0; iy < 30; ++iy) {
      oCells.SetPixelColor(ix, iy, cBlack);
    }
  }
  TLineTrace1Probe oTrace(&oCells, 127);
  EXPECT_EQ(oTrace.GetPixelCount(), 1200);
  EXPECT_EQ(oTrace.LastPixelIdx(), 1199);
  EXPECT_EQ(oTrace.PixelInfos().size(), 2000u);
  // Indices run by row although the cells were set column by column: 29 * 40 + 39 = 1199.
  EXPECT_EQ(oTrace.IdxAt(39, 29), 1199);
  EXPECT_EQ(oTrace.InfoAt(39, 29).arDirSum[Ord(Direction::DIR180)], 4095);
  EXPECT_EQ(oTrace.InfoAt(39, 29).arDirSum[Ord(Direction::DIR000)], 0);
}

// With no trace pixel the array is not allocated at all, so even entry 0 must not be read.
TEST(PixelCensus, EmptyGridGivesAnEmptyCensus) {
  TPixelCellStore oCells;
  TLineTrace1Probe oTrace(&oCells, 127);
  EXPECT_EQ(oTrace.GetPixelCount(), 0);
  EXPECT_EQ(oTrace.LastPixelIdx(), -1);
  EXPECT_TRUE(oTrace.PixelInfos().empty());
  EXPECT_FALSE(oTrace.DoTrace());
}

// Red is bits 16 to 23 of the colour, and the limit itself still counts as dark: 0x7F = 127
// passes, 0x80 = 128 does not. Alpha, green and blue have no say, so 0x0000FFFF with red 0 is a
// trace pixel.
TEST(PixelCensus, GreyscaleLimitTestsOnlyTheRedByte) {
  TPixelCellStore oCells;
  TLineTrace1Probe oTrace(&oCells, 127);
  struct {
    TAlphaColor oColor;
    bool lTrace;
  } const arCases[] = {
      {0xFF7F7F7F, true}, {0xFF808080, false}, {0xFF7FFFFF, true},
      {0x0000FFFF, true}, {0xFFFFFFFF, false}, {0xFF000000, true},
  };
  for (const auto& rCase : arCases) {
    EXPECT_EQ(oTrace.IsTracePixel(rCase.oColor), rCase.lTrace) << std::hex << rCase.oColor;
  }

  oCells.SetPixelColor(1, 1, 0xFF7F7F7F);
  oCells.SetPixelColor(2, 1, 0xFF808080);
  oCells.SetPixelColor(3, 1, 0xFF0A0A0A);
  EXPECT_EQ(TLineTrace1Probe(&oCells, 127).GetPixelCount(), 2);
  // With limit 10 just the cell with red 0x0A = 10 is left.
  EXPECT_EQ(TLineTrace1Probe(&oCells, 10).GetPixelCount(), 1);
}

// The red values are 100 against 105, which is similar, and 100 against 106, which is not. Each
// pair is tried both ways round because the sign of the difference must not matter.
TEST(TraceHelpers, SimilarGreyMeansRedDiffersByAtMost5) {
  EXPECT_TRUE(TLineTrace1Probe::IsSimilarGrey(0xFF640000, 0xFF690000));
  EXPECT_TRUE(TLineTrace1Probe::IsSimilarGrey(0xFF690000, 0xFF640000));
  EXPECT_FALSE(TLineTrace1Probe::IsSimilarGrey(0xFF640000, 0xFF6A0000));
  EXPECT_FALSE(TLineTrace1Probe::IsSimilarGrey(0xFF6A0000, 0xFF640000));
  EXPECT_TRUE(TLineTrace1Probe::IsSimilarGrey(0x00640000, 0xFF64FFFF));
}

// The % operator of C++ keeps the sign of the left operand, so -1 % 8 is -1 and could not index an
// array of eight directions. The wanted result here is 7, and -9 wraps to 7 as well.
TEST(TraceHelpers, PositiveModStaysIn0To7) {
  const int arCases[][3] = {{-1, 8, 7}, {-2, 8, 6}, {-8, 8, 0}, {-9, 8, 7},
                            {0, 8, 0},  {3, 8, 3},  {8, 8, 0},  {13, 8, 5}};
  for (const auto& c : arCases) {
    EXPECT_EQ(TLineTrace1Probe::PositiveMod(c[0], c[1]), c[2]) << c[0];
  }
}

}  // namespace

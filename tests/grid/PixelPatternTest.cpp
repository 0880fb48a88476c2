// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <cstdint>
#include <vector>

#include "uAsciiPattern.h"
#include "uExpectedColors.h"
#include "uPatternBytes.h"
#include "uPixelPattern.h"

namespace {

using Cells = TPixelCellStore;

// The array is taken by value because QBuffer needs a non-const pointer, so callers can pass const
// arrays and temporaries, and the bytes outlive the buffer that reads them.
TPatternReadResult Read(QByteArray arBytes, Cells& arCells) {
  QBuffer oBuffer(&arBytes);
  oBuffer.open(QIODevice::ReadOnly);
  return ReadPixelPattern(oBuffer, arCells);
}

}  // namespace

TEST(PixelPattern, WrittenFileIsTheLittleEndianLayoutByteForByte) {
  TPixelCellStore oCells = PatternFromAscii({"#.", ".#"});
  // Four different bytes make the byte order visible: little-endian storage puts 44 first and 11
  // last.
  oCells.SetPixelColor(0, 0, 0x11223344);
  oCells.SetPixelColor(40, 30, cDarkRed);

  QByteArray arBytes;
  QBuffer oBuffer(&arBytes);
  oBuffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(WritePixelPattern(oCells, oBuffer));

  // The stored dimensions are the highest indices, so 40 x 30 means 41 * 31 = 1271 cells: 8 header
  // bytes + 4 * 1271 = 5092.
  ASSERT_EQ(arBytes.size(), 5092);
  // Hex text of four bytes in file order, not of the number they encode. Cell (ix, iy) starts at 8
  // + 4 * (iy * 41 + ix), row after row.
  const auto At = [&](int iOffset) { return arBytes.mid(iOffset, 4).toHex().toStdString(); };
  EXPECT_EQ(At(0), "28000000");                       // width 40
  EXPECT_EQ(At(4), "1e000000");                       // height 30
  EXPECT_EQ(At(8), "44332211");                       // cell (0, 0)
  EXPECT_EQ(At(8 + 4 * (1 * 41 + 1)), "000000ff");    // (1, 1), a pattern cell
  EXPECT_EQ(At(8 + 4 * (1 * 41 + 2)), "ffffffff");    // (2, 1), empty
  EXPECT_EQ(At(8 + 4 * (2 * 41 + 2)), "000000ff");    // (2, 2)
  EXPECT_EQ(At(8 + 4 * (30 * 41 + 40)), "00008bff");  // (40, 30), the last cell
}

TEST(PixelPattern, RoundTripRestoresEveryCellBorderIncluded) {
  TPixelCellStore oCells;
  for (int ix = 0; ix <= 40; ++ix) {
    for (int iy = 0; iy <= 30; ++iy) {
      // ix * 31 + iy runs from 0 to 1270 without repeats, as iy stays below 31, so a swapped or
      // shifted cell can't go unnoticed.
      oCells.SetPixelColor(ix, iy, 0xFF000000u + static_cast<TAlphaColor>(ix * 31 + iy));
    }
  }
  QByteArray arBytes;
  QBuffer oOut(&arBytes);
  oOut.open(QIODevice::WriteOnly);
  ASSERT_TRUE(WritePixelPattern(oCells, oOut));

  Cells arRead;
  ASSERT_EQ(Read(arBytes, arRead), TPatternReadResult::Ok);
  EXPECT_EQ(arRead, oCells);
}

// How files of other dimensions land in the grid: each value keeps its (ix, iy) place.
struct DimensionCase {
  const char* sName;
  // Highest column index, not a count: 0 declares one column, -1 none.
  std::int32_t iWidth;
  std::int32_t iHeight;
  // Bytes appended after the last declared cell; loading must still succeed.
  int iExtraBytes;
};

class PatternDimensions : public ::testing::TestWithParam<DimensionCase> {};

TEST_P(PatternDimensions, ValuesKeepTheirPlaceAndTheRestStaysEmpty) {
  const DimensionCase& c = GetParam();
  QByteArray arBytes = NumberedPatternFile(c.iWidth, c.iHeight);
  arBytes.append(c.iExtraBytes, '\x55');

  Cells arRead;
  ASSERT_EQ(Read(arBytes, arRead), TPatternReadResult::Ok);
  for (int ix = 0; ix <= 40; ++ix) {
    for (int iy = 0; iy <= 30; ++iy) {
      // Both bounds are inclusive. With a dimension of -1 no cell is declared and the whole grid
      // is expected white.
      const bool lDeclared = ix <= c.iWidth && iy <= c.iHeight;
      const TAlphaColor oExpected = lDeclared ? NumberedCell(ix, iy) : cWhite;
      ASSERT_EQ(arRead.GetPixelColor(ix, iy), oExpected) << "cell " << ix << "," << iy;
    }
  }
}

// In the 50 x 40 file a row holds 51 values, so cell (0, 1) is value 51, not 41; the ten values
// past column 40 must be skipped in each row.
INSTANTIATE_TEST_SUITE_P(Files, PatternDimensions,
                         ::testing::Values(DimensionCase{"Written", 40, 30, 0},
                                           DimensionCase{"Smaller", 20, 10, 0},
                                           DimensionCase{"LargerRowsOf51Values", 50, 40, 0},
                                           DimensionCase{"HeightMinusOne", 40, -1, 0},
                                           DimensionCase{"WidthMinusOne", -1, 30, 0},
                                           DimensionCase{"ExtraBytesIgnored", 40, 30, 17},
                                           DimensionCase{"SingleCell", 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.sName); });

TEST(PixelPattern, NegativeDimensionsLoadAsAnEmptyGrid) {
  for (auto [iWidth, iHeight] : {std::pair{-1, 30}, {40, -1}, {-5, -5}, {INT32_MIN, 3}}) {
    const QByteArray arBytes = PatternBytes(iWidth, iHeight);
    // Starts with dark cells, so the final comparison proves that loading clears old content.
    Cells arRead = PatternFromAscii({"###"});
    ASSERT_EQ(Read(arBytes, arRead), TPatternReadResult::Ok) << iWidth << "x" << iHeight;
    EXPECT_EQ(arRead, TPixelCellStore());
  }
}

// A file that ends before the cells it declares is damaged and changes nothing, wherever it ends
// and however large its declared dimensions are.
TEST(PixelPattern, FileEndingBeforeItsDeclaredCellsIsDamagedAndChangesNothing) {
  const QByteArray arFull = NumberedPatternFile(40, 30);
  const QByteArray arLarge = NumberedPatternFile(50, 40);
  // 2^31 columns times 2^31 rows at 4 bytes each make 2^64 bytes, which wraps to 0 even in 64
  // bits; a size check by plain multiplication would accept this file.
  const QByteArray arHuge = PatternBytes(0x7FFFFFFF, 0x7FFFFFFF) + arFull.mid(8);
  // One row of 2^31 values needs 2^33 bytes, which wraps to 0 in 32 bits; only 41 values follow
  // the header.
  const QByteArray arWideOneRow = PatternBytes(0x7FFFFFFF, 0) + arFull.mid(8, 4 * 41);

  // The two cases cut from the 50 x 40 file contain every cell the grid can hold, yet still count
  // as damaged: the declared size decides, not the part that fits.
  const std::vector<std::pair<const char*, QByteArray>> arCases = {
      {"empty file", QByteArray()},
      {"half a header", arFull.left(6)},
      {"header only", arFull.left(8)},
      {"one cell short", arFull.left(arFull.size() - 1)},
      {"rows beyond 30 missing", arLarge.left(8 + 4 * 51 * 31)},
      {"last row beyond 30 short", arLarge.left(arLarge.size() - 4)},
      {"2147483647 x 2147483647", arHuge},
      {"one row 2147483648 values wide", arWideOneRow},
  };
  const Cells arBefore = PatternFromAscii({"#.#", ".#."});
  for (const auto& [sName, arBytes] : arCases) {
    // A fresh copy for each case, so a change made by one can't carry over into the next.
    Cells arRead = arBefore;
    EXPECT_EQ(Read(arBytes, arRead), TPatternReadResult::Damaged) << sName;
    EXPECT_EQ(arRead, arBefore) << sName;
  }
}

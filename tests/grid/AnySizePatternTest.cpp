// SPDX-License-Identifier: MIT
// Patterns of sizes other than 40 x 30: the store's bounds, and pattern files written from them
// and read back at their own size.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QBuffer>
#include <QByteArray>
#include <QTemporaryDir>
#include <QtEndian>
#include <cstdint>
#include <fstream>

#include "uExpectedColors.h"
#include "uPatternLoad.h"
#include "uPixelPattern.h"

namespace {

// A colour of its own for every cell, border included.
TPixelCellStore NumberedStore(int iWidth, int iHeight) {
  TPixelCellStore oCells(iWidth, iHeight);
  for (int iy = 0; iy <= iHeight; ++iy) {
    for (int ix = 0; ix <= iWidth; ++ix) {
      // A row step of 9001 exceeds the widest row used here, 1025 columns, so no two cells share a
      // value. The last cell of 1024 x 1024 gets 1024 * 9001 + 1024 = 9218048, still below 2^24,
      // so the sum never reaches the alpha byte.
      oCells.SetPixelColor(ix, iy, 0xFF000000u + static_cast<TAlphaColor>(iy * 9001 + ix));
    }
  }
  return oCells;
}

QByteArray FileOf(const TPixelCellStore& oCells) {
  QByteArray arBytes;
  QBuffer oBuffer(&arBytes);
  oBuffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(WritePixelPattern(oCells, oBuffer));
  return arBytes;
}

// The bytes come by value because QBuffer needs a modifiable array; callers can so pass constant
// arrays and temporaries.
TPatternReadResult Read(QByteArray arBytes, TPixelCellStore& oCells, TPatternFit enFit) {
  QBuffer oBuffer(&arBytes);
  oBuffer.open(QIODevice::ReadOnly);
  return ReadPixelPattern(oBuffer, oCells, enFit);
}

// Only the eight bytes that open a pattern file, width before height; a test that needs cells
// appends them itself.
QByteArray Header(std::int32_t iWidth, std::int32_t iHeight) {
  QByteArray arBytes(8, '\0');
  qToLittleEndian(iWidth, arBytes.data());
  qToLittleEndian(iHeight, arBytes.data() + 4);
  return arBytes;
}

}  // namespace

TEST(AnySizeStore, HoldsItsOwnSizeAndReadsEmptyBeyondIt) {
  TPixelCellStore oCells(257, 3);
  EXPECT_EQ(oCells.GetGridWidth(), 257);
  EXPECT_EQ(oCells.GetGridHeight(), 3);
  oCells.SetPixelColor(257, 3, cBlack);
  // Each place lies one step outside: column 258 and row 4 are just past the border at 257 and 3.
  // A write there has to be dropped, and the read gives white.
  for (auto [ix, iy] : {std::pair{258, 1}, {1, 4}, {-1, 1}}) {
    oCells.SetPixelColor(ix, iy, cBlack);
    EXPECT_EQ(oCells.GetPixelColor(ix, iy), cWhite) << ix << "," << iy;
  }
  EXPECT_EQ(oCells.GetPixelColor(257, 3), cBlack);
  EXPECT_EQ(oCells.Row(3)[257], cBlack) << "rows lie one after the other";
  // Both have 3 * 7 = 21 cells with the border, all empty, so only a comparison of the sides tells
  // them apart.
  EXPECT_NE(TPixelCellStore(2, 6), TPixelCellStore(6, 2)) << "same number of cells, not equal";
  EXPECT_EQ(TPixelCellStore(0, 99999).GetGridWidth(), 1);
  EXPECT_EQ(TPixelCellStore(0, 99999).GetGridHeight(), TPixelCellStore::MaxSide);
}

TEST(AnySizePatternFile, RoundTripsAtItsOwnSizeWithItsLengthFromTheSize) {
  for (auto [iWidth, iHeight] :
       {std::pair{1, 1}, {1, 57}, {57, 1}, {257, 131}, {40, 30}, {1024, 1024}}) {
    SCOPED_TRACE(std::to_string(iWidth) + " x " + std::to_string(iHeight));
    const TPixelCellStore oCells = NumberedStore(iWidth, iHeight);
    const QByteArray arBytes = FileOf(oCells);
    ASSERT_EQ(static_cast<std::uint64_t>(arBytes.size()), PatternFileSize(iWidth, iHeight));
    // The length is written out here as a check on PatternFileSize: 40 x 30 gives 8 + 4 * 41 * 31
    // = 5092 bytes.
    EXPECT_EQ(static_cast<std::uint64_t>(arBytes.size()),
              8 + 4 * static_cast<std::uint64_t>(iWidth + 1) * (iHeight + 1));
    EXPECT_EQ(qFromLittleEndian<std::int32_t>(arBytes.constData()), iWidth);
    EXPECT_EQ(qFromLittleEndian<std::int32_t>(arBytes.constData() + 4), iHeight);
    // Starts at the default size, so the comparison below holds only if the native read takes over
    // the file's size.
    TPixelCellStore oRead;
    ASSERT_EQ(Read(arBytes, oRead, TPatternFit::Native), TPatternReadResult::Ok);
    EXPECT_TRUE(oRead == oCells);
  }
}

// Read into cells of a fixed size, a file of another size keeps each value at its place.
TEST(AnySizePatternFile, ReadIntoAFixedSizeClipsAndFillsByPlace) {
  // The file is narrower but taller than the target: columns 258 to 300 have no value in it, and
  // its rows 21 to 131 have no place. Cell (257, 20) comes out right only if the reader steps by
  // the file's 258 columns, not the target's 301.
  const QByteArray arBytes = FileOf(NumberedStore(257, 131));
  TPixelCellStore oRead(300, 20);
  ASSERT_EQ(Read(arBytes, oRead, TPatternFit::Kept), TPatternReadResult::Ok);
  ASSERT_EQ(oRead.GetGridWidth(), 300);
  EXPECT_EQ(oRead.GetPixelColor(257, 20), NumberedStore(257, 131).GetPixelColor(257, 20));
  EXPECT_EQ(oRead.GetPixelColor(258, 20), cWhite) << "beyond the file's columns";
  EXPECT_EQ(oRead.GetPixelColor(0, 0), 0xFF000000u);
}

TEST(AnySizePatternFile, DeclaredSizesBeyondTheLargestAreRefusedAtTheirOwnSize) {
  const TPixelCellStore oBefore = NumberedStore(3, 2);
  // 8193 is one past the limit, tried on each side; 0x7FFFFFFF would overflow a 32-bit int once
  // the border column is added. No cells follow the header, so TooLarge rather than Damaged shows
  // that the size decides first.
  for (auto [iWidth, iHeight] : {std::pair{8193, 10}, {10, 8193}, {0x7FFFFFFF, 1}}) {
    TPixelCellStore oCells = oBefore;
    EXPECT_EQ(Read(Header(iWidth, iHeight), oCells, TPatternFit::Native),
              TPatternReadResult::TooLarge)
        << iWidth << " x " << iHeight;
    EXPECT_TRUE(oCells == oBefore) << "nothing changed";
  }
  TPixelCellStore oCells;
  EXPECT_EQ(Read(Header(8193, 10), oCells, TPatternFit::Kept), TPatternReadResult::Damaged)
      << "fitted, the file is only short of its cells";
}

TEST(AnySizePatternFile, DeclaredSizesWithoutCellsReadAtTheirOwnSize) {
  TPixelCellStore oCells = NumberedStore(3, 2);
  // Width -1 means -1 + 1 = 0 columns, so the file is complete after its header and the read
  // succeeds. The numbered 3 x 2 cells from before must be gone.
  ASSERT_EQ(Read(Header(-1, 5), oCells, TPatternFit::Native), TPatternReadResult::Ok);
  EXPECT_TRUE(oCells == TPixelCellStore()) << "an empty pattern of the default size";

  // Width 0: the border column alone, in a pattern one cell wide.
  QByteArray arBytes = Header(0, 1);
  // Width 0 and height 1 make 1 * 2 = 2 cells: (0, 0), then (0, 1).
  for (std::uint32_t c : {0xFF112233u, 0xFF445566u}) {
    arBytes.append(reinterpret_cast<const char*>(&c), 4);
  }
  ASSERT_EQ(Read(arBytes, oCells, TPatternFit::Native), TPatternReadResult::Ok);
  // The store has no side below 1, so the pattern gains a column the file has no values for, and
  // that one reads white.
  EXPECT_EQ(oCells.GetGridWidth(), 1);
  EXPECT_EQ(oCells.GetPixelColor(0, 1), 0xFF445566u);
  EXPECT_EQ(oCells.GetPixelColor(1, 1), cWhite);
}

TEST(AnySizePatternFile, TheLoaderNamesTheLimitOfAFileTooLarge) {
  QTemporaryDir oDir;
  const std::string sPath = oDir.filePath("huge.bin").toStdString();
  // Written as a std::string, whose length is known, so the header's zero bytes don't end the
  // output early.
  std::ofstream(sPath, std::ios::binary) << Header(8193, 10).toStdString();
  TPixelCellStore oCells;
  const TPatternLoadOutcome oOutcome = LoadPatternCells(sPath, oCells, TPatternFit::Native);
  ASSERT_EQ(oOutcome.enStatus, TPatternFileStatus::TooLarge);
  EXPECT_EQ(PatternLoadMessage(oOutcome, "huge.bin"),
            "Die Datei \"huge.bin\" ist zu groß: mehr als 8192 × 8192 Zellen.");
}

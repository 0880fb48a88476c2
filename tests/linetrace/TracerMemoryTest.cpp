// SPDX-License-Identifier: MIT
// The pieces under the census and the polylines: ray masks from the bit lines, the index array's
// column views, and the arena that holds a tracer's arrays.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "uRayBoards.h"
#include "uTraceArena.h"
#include "uTraceDataModel.h"

namespace {

// The ray mask as the census defines it, cell by cell: bit k-1 for a trace pixel k steps away,
// passing one cell without a trace pixel and ending at the second; outside the area is empty.
std::uint16_t PlainRayMask(const std::vector<std::vector<bool>>& arDark, int ix, int iy, int d,
                           int iRayLength) {
  // An empty board has no row 0 to take the width from, so the width is then 0 and every step lies
  // outside.
  const int iHeight = static_cast<int>(arDark.size());
  const int iWidth = iHeight > 0 ? static_cast<int>(arDark[0].size()) : 0;
  std::uint16_t wMask = 0;
  // Empty cells are counted over the whole ray, not in a row: with trace pixels at steps 1, 3 and
  // 4 only, step 2 is the first gap, step 5 the second, and the mask is binary 1101, or 13.
  int iGaps = 0;
  for (int k = 1; k <= iRayLength; ++k) {
    const int x = ix + k * cDirSteps[d].x;
    const int y = iy + k * cDirSteps[d].y;
    // The range tests have to come first, as they keep arDark from being read outside the board.
    const bool lDark = x >= 0 && x < iWidth && y >= 0 && y < iHeight && arDark[y][x];
    if (lDark) {
      wMask = static_cast<std::uint16_t>(wMask | (1u << (k - 1)));
    } else if (++iGaps == 2) {
      break;
    }
  }
  return wMask;
}

TEST(RayBoards, MasksMatchTheRayDefinitionOnEveryCell) {
  struct TCase {
    int iWidth;
    int iHeight;
    unsigned iPercent;
  };
  // Rows wider than the 56 cells read at a time, columns taller than a mask, single cells.
  const TCase arCases[] = {{1, 1, 100}, {7, 3, 50}, {70, 5, 60}, {3, 70, 60}, {40, 30, 30}};
  // The fixed seed gives the same boards on each run. The cases share one generator, so changing a
  // case's size or its place also changes the boards after it.
  std::mt19937 oRandom(7u);
  for (const TCase& rCase : arCases) {
    std::vector<std::vector<bool>> arDark(
        static_cast<std::size_t>(rCase.iHeight),
        std::vector<bool>(static_cast<std::size_t>(rCase.iWidth)));
    for (auto& arRow : arDark) {
      for (std::size_t x = 0; x < arRow.size(); ++x) {
        // The remainder is 0 to 99, so 100 percent makes every cell dark and the 1 x 1 board
        // surely has its pixel.
        arRow[x] = oRandom() % 100 < rCase.iPercent;
      }
    }
    TRayBoards oBoards(rCase.iWidth, rCase.iHeight, std::pmr::get_default_resource());
    // All rows are set before any mask is read, because rays also run into the rows above and
    // below.
    for (int iy = 0; iy < rCase.iHeight; ++iy) {
      oBoards.SetRow(iy, [&](int ix) { return arDark[iy][ix]; });
    }
    // Length 0 must give empty masks; length 16 reaches the top bit of a 16-bit mask.
    for (const int iRayLength : {0, 1, 12, 15, 16}) {
      for (int iy = 0; iy < rCase.iHeight; ++iy) {
        std::vector<int> arVisited;
        oBoards.ForEachInRow(iy, iRayLength, [&](int ix, const TRayBoards::TMaskWords& oWords) {
          arVisited.push_back(ix);
          for (int d = 0; d < cDirectionCount; ++d) {
            // Each word packs four masks of 16 bits, the lowest direction in the lowest bits:
            // direction 6 is in wHigh, shifted down by 32. The cast below cuts off the masks above
            // it.
            const std::uint64_t wWord = d < 4 ? oWords.wLow : oWords.wHigh;
            const auto wMask = static_cast<std::uint16_t>(wWord >> (16 * (d % 4)));
            // A failed ASSERT returns from this lambda only, not from the test.
            ASSERT_EQ(wMask, PlainRayMask(arDark, ix, iy, d, iRayLength))
                << rCase.iWidth << "x" << rCase.iHeight << " cell " << ix << "," << iy
                << " direction " << d << " length " << iRayLength;
          }
        });
        std::vector<int> arExpected;
        for (int ix = 0; ix < rCase.iWidth; ++ix) {
          if (arDark[iy][ix]) {
            arExpected.push_back(ix);
          }
        }
        // Comparing the whole lists also catches a cell visited twice, left out or out of column
        // order.
        ASSERT_EQ(arVisited, arExpected) << "row " << iy;
      }
    }
  }
}

TEST(IndexArray, ColumnViewsAddressTheirOwnEntriesAndCheckBounds) {
  TIndexArray arIndex;
  arIndex.assign(4, 3, -1);
  ASSERT_EQ(arIndex.size(), 4u);
  ASSERT_EQ(arIndex[3].size(), 3u);
  for (std::size_t ix = 0; ix < 4; ++ix) {
    for (std::size_t iy = 0; iy < 3; ++iy) {
      // With rows below 10 no two entries get the same value (column 3, row 2 holds 32), so a view
      // that reached into another column would show up in the reads below.
      arIndex[ix][iy] = static_cast<std::int32_t>(10 * ix + iy);
    }
  }
  const TIndexArray& rIndex = arIndex;
  for (std::size_t ix = 0; ix < 4; ++ix) {
    for (std::size_t iy = 0; iy < 3; ++iy) {
      EXPECT_EQ(rIndex.at(ix).at(iy), static_cast<std::int32_t>(10 * ix + iy));
    }
  }
  // Columns run from 0 to 3 and rows from 0 to 2, so both calls ask for the first index past the
  // end.
  EXPECT_THROW(rIndex.at(4), std::out_of_range);
  EXPECT_THROW(rIndex.at(0).at(3), std::out_of_range);
}

TEST(TraceArena, PiecesGivenBackAreHandedOutAgainBySize) {
  TTraceArena oArena(4096);
  void* pSmall = oArena.allocate(40);
  void* pLarge = oArena.allocate(2000);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(pSmall) % 16, 0u);
  oArena.deallocate(pSmall, 40);
  oArena.deallocate(pLarge, 2000);
  // 40 bytes rounded up to a multiple of 16 are 48, so this request fits the piece given back
  // above.
  EXPECT_EQ(oArena.allocate(48), pSmall) << "the same 48-byte size";
  EXPECT_NE(oArena.allocate(2000), pLarge) << "pieces over 1 KB are not reused";
  void* pAligned = oArena.allocate(64, 64);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(pAligned) % 64, 0u);
  oArena.deallocate(pAligned, 64, 64);
}

TEST(TraceArena, NextArenaStartsInTheBlockTheLastOneLeft) {
  void* pFirst = nullptr;
  {
    // The inner scope destroys this arena before the next one is made; pFirst is afterwards
    // compared as an address and not read through.
    TTraceArena oArena(100000);
    pFirst = oArena.allocate(32);
  }
  TTraceArena oNext(100000);
  EXPECT_EQ(oNext.allocate(32), pFirst);
}

// A reserved stretch takes one block of about its size, and the blocks after it go on doubling
// from the small ones before it rather than from the large one.
TEST(TraceArena, ReservedRoomTakesOneBlockOfItsSize) {
  TTraceArena::ReleaseKeptBlock();
  TTraceArena oArena(4096);
  const auto Take = [&oArena](std::size_t iBytes) { EXPECT_NE(oArena.allocate(iBytes), nullptr); };
  Take(100);
  ASSERT_EQ(oArena.BlockBytes(), 4096u);

  oArena.Reserve(1000000);
  const std::size_t iReserved = oArena.BlockBytes() - 4096;
  EXPECT_GE(iReserved, 1000000u);
  EXPECT_LE(iReserved, 1000000u + 4096);
  Take(600000);
  Take(398000);
  EXPECT_EQ(oArena.BlockBytes(), 4096 + iReserved) << "the pieces fit the reserved block";

  oArena.Reserve(1000);  // room left: nothing taken
  EXPECT_EQ(oArena.BlockBytes(), 4096 + iReserved);
  Take(4000);
  EXPECT_EQ(oArena.BlockBytes(), 4096 + iReserved + 16384) << "the third block: 4096 doubled twice";
  TTraceArena::ReleaseKeptBlock();
}

TEST(TraceArena, PathsInTheArenaAndOnTheHeapAreDeletedAlike) {
  TTraceArena oArena(4096);
  // Both pointers use the default deleter, so a plain delete through TTraceObj has to cope with
  // arena memory as well as heap memory. The arena is declared first and so outlives the paths in
  // it.
  std::unique_ptr<TTraceObj> oInArena(new (oArena) TTracePath(&oArena));
  std::unique_ptr<TTraceObj> oOnHeap = std::make_unique<TTracePath>();
  for (TTraceObj* pObj : {oInArena.get(), oOnHeap.get()}) {
    auto& rPath = dynamic_cast<TTracePath&>(*pObj);
    for (int i = 0; i < 25; ++i) {
      rPath.AddPoint(i, 2 * i, Direction::DIR000, Direction::DIR090);
    }
    // The array's size is its room, not the number of points: 25 points leave 30 entries, the last
    // point being at index 24 with y = 2 * 24.
    EXPECT_EQ(rPath.m_arPt.size(), 30u);
    EXPECT_FLOAT_EQ(rPath.m_arPt[24].y, 48.0f);
  }
  oInArena.reset();
  oOnHeap.reset();
  // The arena hands the path's memory out again.
  std::unique_ptr<TTraceObj> oAgain(new (oArena) TTracePath(&oArena));
  EXPECT_NE(oAgain, nullptr);
}

}  // namespace

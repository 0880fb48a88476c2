// SPDX-License-Identifier: MIT
// Line traces 1 and 2 on cells of any size, from a single cell to 1024 x 1024: the same census,
// polylines and colour writes as the lean tracer of the benchmarks (bench/uLeanLineTrace), and
// memory that grows with the trace pixels rather than with the grid.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "uAnySizeCells.h"
#include "uBenchCheck.h"
#include "uImageLineTrace1.h"
#include "uImageLineTrace2.h"
#include "uTraceArena.h"

namespace {

std::string CaseName(const TAnySize& oSize, const std::string& sPattern) {
  return std::to_string(oSize.iWidth) + " x " + std::to_string(oSize.iHeight) + ", " + sPattern;
}

// The trace area is columns 0..width-1 and rows 0..height-1: the border column and row count,
// the last column and row do not. Both tracers see border cells in the patterns' greys too.
void DarkenBorderCells(IPixelCells& oCells) {
  for (int ix = 0; ix <= oCells.GetGridWidth(); ix += 3) {
    oCells.SetPixelColor(ix, 0, 0xFF030303);
  }
  for (int iy = 0; iy <= oCells.GetGridHeight(); iy += 2) {
    oCells.SetPixelColor(0, iy, TAlphaColors::Black);
  }
}

TEST(LineTracersAtAnySize, MatchTheLeanTracer) {
  ForEachAnySizeCase(
      51u, true, [](const TAnySize& oSize, const TAnySizePattern& oPattern, TAnySizeCells oCells) {
        for (const bool lBorder : {false, true}) {
          if (lBorder && oSize.IsLargeSquare()) {
            continue;  // the smaller sizes show the border; the large square takes longest
          }
          if (lBorder) {
            DarkenBorderCells(oCells);
          }
          const std::string sCase = CaseName(oSize, oPattern.sName) + (lBorder ? ", border" : "");
          EXPECT_EQ(LineTraceDifference(oCells, 1, 10), "") << "line trace 1, " << sCase;
          for (const int iWidth : {1, 10, 20}) {
            EXPECT_EQ(LineTraceDifference(oCells, 2, iWidth), "")
                << "line trace 2, width " << iWidth << ", " << sCase;
          }
        }
      });
}

// Greys far apart in red end polylines where they meet; the sizes as above.
TEST(LineTracersAtAnySize, MatchTheLeanTracerOnGreys) {
  for (const TAnySize& oSize : cAnySizes) {
    for (const unsigned iPercent : {30u, 70u}) {
      if (oSize.IsLargeSquare() && iPercent != 70u) {
        continue;
      }
      TAnySizeCells oCells(oSize.iWidth, oSize.iHeight);
      PaintRandom(oCells, 61u + iPercent, iPercent, true);
      const std::string sCase = CaseName(oSize, std::to_string(iPercent) + " % greys");
      EXPECT_EQ(LineTraceDifference(oCells, 1, 10), "") << "line trace 1, " << sCase;
      EXPECT_EQ(LineTraceDifference(oCells, 2, 10), "") << "line trace 2, " << sCase;
    }
  }
}

// What a tracer holds after its run on a 1024 x 1024 grid: 5 bytes a cell for the index array
// and the ray boards; per trace pixel its census record, masks, state and walk entry (69 bytes,
// some more where the census rounds up to a thousand pixels), and its share of the polylines,
// about 300 bytes each: line trace 1 starts one at nearly every pixel of a sparse pattern (up to
// some 450 bytes a pixel with the doubling of the arena's blocks), fewer on a dense one; line
// trace 2 keeps one. The arena starts without a block kept from the runs before, which it would
// take over whole.
TEST(LineTracersAtAnySize, MemoryGrowsWithTheTracePixels) {
  struct TCase {
    const char* sName;
    unsigned iPercent;  // random dark cells; 100 for the full grid
    int iVariant;
    std::size_t iBytesPerPixel;
  };
  const TCase arCases[] = {
      {"empty", 0, 1, 0},        {"1 % dark", 1, 1, 500},   {"1 % dark", 1, 2, 100},
      {"55 % dark", 55, 1, 250}, {"55 % dark", 55, 2, 100}, {"full", 100, 1, 120},
      {"full", 100, 2, 100},
  };
  constexpr int cSide = 1024;
  constexpr std::size_t cCells = std::size_t{cSide + 1} * (cSide + 1);
  for (const TCase& rCase : arCases) {
    SCOPED_TRACE(std::string(rCase.sName) + ", line trace " + std::to_string(rCase.iVariant));
    TAnySizeCells oCells(cSide, cSide);
    if (rCase.iPercent == 100) {
      PaintWhere(oCells, [](int, int) { return true; });
    } else {
      PaintRandom(oCells, 71u, rCase.iPercent);
    }
    TTraceArena::ReleaseKeptBlock();
    std::size_t iBytes = 0;
    int iPixels = 0;
    if (rCase.iVariant == 1) {
      TImageLineTrace1 oTrace(&oCells, 127);
      oTrace.DoTrace();
      iBytes = oTrace.GetMemoryBytes();
      iPixels = oTrace.GetPixelCount();
    } else {
      TImageLineTrace2 oTrace(&oCells, 127);
      oTrace.DoTrace();
      iBytes = oTrace.GetMemoryBytes();
      iPixels = oTrace.GetPixelCount();
    }
    const std::size_t iLimit = 5 * cCells + rCase.iBytesPerPixel * iPixels + 65536;
    EXPECT_LE(iBytes, iLimit) << iPixels << " trace pixels";
    // The index array and the census records at least: the figure counts what the tracer holds.
    EXPECT_GE(iBytes, 4 * cCells + 53 * static_cast<std::size_t>(iPixels));
  }
  TTraceArena::ReleaseKeptBlock();
}

}  // namespace

// SPDX-License-Identifier: MIT
// On random patterns, line trace 2 at maximum line width 10 builds the same polyline as the first
// polyline of two or more points of line trace 1, after dropping the one-cell attempts line trace
// 1 lists before it, and then only marks side cells.
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "uAsciiPattern.h"
#include "uExpectedColors.h"
#include "uImageLineTrace1.h"
#include "uImageLineTrace2.h"
#include "uLineTraceTestSupport.h"
#include "uRecordingCells.h"

namespace {

constexpr int cSeedsPerDensity = 100;

struct TRandomPatterns {
  int iDensity;  // percent of the cells that are dark
  bool lGreys;   // dark cells in greys whose red component jumps by 6 or more, or all black
};

void PrintTo(const TRandomPatterns& rPatterns, std::ostream* os) {
  *os << rPatterns.iDensity << "% " << (rPatterns.lGreys ? "greys" : "black");
}

// The whole cell array, border and the row and column outside the trace area included.
TPixelCellStore PatternFor(const TRandomPatterns& rPatterns, unsigned iSeed) {
  const std::vector<TAlphaColor> arGreys = {0xFF000000, 0xFF030303, 0xFF0A0A0A, 0xFF7F7F7F};
  return RandomPattern(iSeed, static_cast<unsigned>(rPatterns.iDensity), 0,
                       rPatterns.lGreys ? arGreys : std::vector<TAlphaColor>{cBlack});
}

// Every point with its direction of travel.
std::string PointsAndDirs(const TTracePath& rPath) {
  std::ostringstream os;
  for (int i = 0; i <= rPath.m_iLastIdx; ++i) {
    os << rPath.m_arPt[i].x << "," << rPath.m_arPt[i].y << ":" << Ord(rPath.m_arDirs[i]) << " ";
  }
  return os.str();
}

int Cell(float f) {
  return static_cast<int>(f);
}

class LineTrace2MatchesLineTrace1 : public ::testing::TestWithParam<TRandomPatterns> {};

TEST_P(LineTrace2MatchesLineTrace1, SamePolylineAsTheFirstOfTwoOrMorePointsThenOnlySideCells) {
  int iWithPolyline = 0;
  int iWithDrops = 0;
  for (unsigned iSeed = 1; iSeed <= cSeedsPerDensity; ++iSeed) {
    const TPixelCellStore oPattern = PatternFor(GetParam(), iSeed);
    SCOPED_TRACE("seed " + std::to_string(iSeed));

    TPixelCellStore oCells1 = oPattern;
    TImageLineTrace1 oTrace1(&oCells1, 127);
    const bool lResult1 = oTrace1.DoTrace();
    TRecordingCells oCells2{TPixelCellStore(oPattern)};
    TImageLineTrace2 oTrace2(&oCells2, 127);
    oTrace2.SetMaxLineWidth(10);
    const bool lResult2 = oTrace2.DoTrace();
    ASSERT_EQ(oTrace2.GetPixelCount(), oTrace1.GetPixelCount());

    // Line trace 1's one-cell attempts before its first real polyline are line trace 2's dropped
    // attempts: each cell light blue, then yellow.
    std::vector<TColorWrite> arDropped;
    const TTracePath* oFirst = nullptr;
    if (lResult1) {
      for (const auto& oObj : *oTrace1.GetListOfTraceObjects()) {
        const TTracePath& rPath = dynamic_cast<const TTracePath&>(*oObj);
        if (rPath.m_iPixelCntPath >= 2) {
          oFirst = &rPath;
          break;
        }
        if (rPath.m_iPixelCntPath == 1) {
          arDropped.push_back({Cell(rPath.m_arPt[0].x), Cell(rPath.m_arPt[0].y), cLightBlue});
          arDropped.push_back({Cell(rPath.m_arPt[0].x), Cell(rPath.m_arPt[0].y), cYellow});
        }
      }
    }
    iWithDrops += arDropped.empty() ? 0 : 1;
    const std::vector<TColorWrite>& arWrites = oCells2.GetWrites();
    ASSERT_GE(arWrites.size(), arDropped.size());
    ASSERT_EQ(std::vector<TColorWrite>(arWrites.begin(), arWrites.begin() + arDropped.size()),
              arDropped);

    ASSERT_EQ(lResult2, oFirst != nullptr);
    if (oFirst == nullptr) {
      EXPECT_EQ(oTrace2.GetListOfTraceObjects(), nullptr);
      EXPECT_EQ(arWrites.size(), arDropped.size());
      continue;
    }
    ++iWithPolyline;
    ASSERT_EQ(oTrace2.GetListOfTraceObjects()->size(), 1u);
    const TTracePath& rPath = PathAt(*oTrace2.GetListOfTraceObjects(), 0);
    ASSERT_EQ(PointsAndDirs(rPath), PointsAndDirs(*oFirst));

    // Then the polyline's cells in path order, each with a side direction across its direction
    // of travel; then the side cells, in path order.
    std::size_t w = arDropped.size();
    for (int i = 0; i <= rPath.m_iLastIdx; ++i, ++w) {
      ASSERT_LT(w, arWrites.size());
      EXPECT_EQ(arWrites[w],
                (TColorWrite{Cell(rPath.m_arPt[i].x), Cell(rPath.m_arPt[i].y), cLightBlue}));
      const Direction enSide = TImageLineTrace2::Dir90Table[Ord(rPath.m_arDirs[i])];
      const Direction enDir90 = rPath.m_arDirs90[i];
      EXPECT_TRUE(enDir90 == enSide || Ord(enDir90) == (Ord(enSide) + 4) % 8) << "point " << i;
    }
    int k = 0;
    for (; w < arWrites.size(); ++w) {
      while (k <= rPath.m_iLastIdx) {
        const int d = Ord(rPath.m_arDirs90[k]);
        const TColorWrite oSide{Cell(rPath.m_arPt[k].x) + cCellSteps[d].x,
                                Cell(rPath.m_arPt[k].y) + cCellSteps[d].y, cYellow};
        if (arWrites[w] == oSide) {
          break;
        }
        ++k;
      }
      ASSERT_LE(k, rPath.m_iLastIdx)
          << "write " << w << " " << arWrites[w] << " is no side cell in path order";
    }
  }
  RecordProperty("PatternsWithPolyline", iWithPolyline);
  RecordProperty("PatternsWithDroppedAttempts", iWithDrops);
  std::cout << "  " << cSeedsPerDensity << " patterns, " << iWithPolyline
            << " with a polyline of two or more points, " << iWithDrops
            << " with dropped attempts\n";
}

std::vector<TRandomPatterns> AllRandomPatterns() {
  std::vector<TRandomPatterns> arOut;
  for (const bool lGreys : {false, true}) {
    for (const int iDensity : {1, 3, 8, 15, 25, 35, 50, 65, 80, 95}) {
      arOut.push_back({iDensity, lGreys});
    }
  }
  return arOut;
}

INSTANTIATE_TEST_SUITE_P(Densities, LineTrace2MatchesLineTrace1,
                         ::testing::ValuesIn(AllRandomPatterns()), [](const auto& rInfo) {
                           return std::to_string(rInfo.param.iDensity) + "Percent" +
                                  (rInfo.param.lGreys ? "Greys" : "Black");
                         });

}  // namespace

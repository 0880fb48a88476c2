// SPDX-License-Identifier: MIT
// The classic algorithms (Zhang-Suen, Moore, wavefront, wall follower) on cells of any size, from
// a single cell to 1024 x 1024, run as the program runs them from the algorithm registry, against
// plain loops of the same methods (bench/uPlainClassics): the same colour
// writes in the same order, the same polylines or path, and the figures that follow from them.
// The plain Zhang-Suen rescans the whole grid in every subiteration, as the product did before
// it looked only beside its removals.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "uAlgorithmRegistry.h"
#include "uAnySizeCells.h"
#include "uPlainClassics.h"
#include "uRecordingCells.h"
#include "uRobotMoveTraceBase.h"
#include "uRobotRules.h"
#include "uSameSequence.h"
#include "uStepRecord.h"

namespace {

struct TPos {
  int x;
  int y;
  friend bool operator==(const TPos& a, const TPos& b) { return a.x == b.x && a.y == b.y; }
  friend bool operator<(const TPos& a, const TPos& b) {
    return a.y < b.y || (a.y == b.y && a.x < b.x);
  }
  friend std::ostream& operator<<(std::ostream& os, const TPos& p) {
    return os << "(" << p.x << "," << p.y << ")";
  }
};

// Polylines as their lengths and all their points one after another.
struct TFlatLines {
  std::vector<std::size_t> arLengths;
  std::vector<TPos> arPoints;
};

TFlatLines FlatLinesOf(const TRunOutput& oOutput) {
  TFlatLines oLines;
  for (const TRunPolyline& rLine : oOutput.arPolylines) {
    oLines.arLengths.push_back(rLine.iPointCount);
    for (std::size_t i = 0; i < rLine.iPointCount; ++i) {
      const Point& rPoint = oOutput.arPoints[rLine.iFirstPoint + i];
      oLines.arPoints.push_back({static_cast<int>(rPoint.x), static_cast<int>(rPoint.y)});
    }
  }
  return oLines;
}

TFlatLines FlatLinesOf(const TCellLines& arLines) {
  TFlatLines oLines;
  for (const std::vector<TCell>& rLine : arLines) {
    oLines.arLengths.push_back(rLine.size());
    for (const TCell& rCell : rLine) {
      oLines.arPoints.push_back({rCell.ix, rCell.iy});
    }
  }
  return oLines;
}

void ExpectSameLines(const TFlatLines& oActual, const TFlatLines& oExpected) {
  EXPECT_TRUE(SameSequence(oActual.arLengths, oExpected.arLengths)) << "polyline lengths";
  EXPECT_TRUE(SameSequence(oActual.arPoints, oExpected.arPoints)) << "polyline points";
}

std::vector<TPos> PathOf(const TRunOutput& oOutput) {
  std::vector<TPos> arPath;
  if (oOutput.oRobot) {
    for (const auto& [x, y] : oOutput.oRobot->arPath) {
      arPath.push_back({x, y});
    }
  }
  return arPath;
}

std::vector<TPos> PathOf(const std::vector<TCell>& arCells) {
  std::vector<TPos> arPath;
  for (const TCell& rCell : arCells) {
    arPath.push_back({rCell.ix, rCell.iy});
  }
  return arPath;
}

// One product run made from the registry: its colour writes, its output, and its figures by
// name.
struct TProductRun {
  std::vector<TColorWrite> arWrites;
  TRunOutput oOutput;
  std::map<std::string, int> arFigures;
};

// The run is told of each colour change before the cells get it, as the hosts tell it.
TProductRun RunProduct(const char* sKey, IPixelCells& rCells, const TCell& oStart,
                       int iFirstOption = -1) {
  const TAlgorithmInfo& rInfo = *Algorithms().FindByKey(sKey);
  TOptionValues arOptions = rInfo.DefaultValues();
  if (iFirstOption >= 0) {
    arOptions.at(0) = iFirstOption;
  }
  TStepRecordingCells oChanges(rCells, nullptr);
  TRecordingCells oWrites(oChanges);
  std::unique_ptr<IAlgorithmRun> oRun = rInfo.fnMakeRun(oWrites, arOptions);
  oChanges.SetListener(oRun.get());
  EXPECT_TRUE(oRun->Run(&oStart));
  TProductRun oResult;
  oResult.arWrites = oWrites.GetWrites();
  oRun->CollectOutput(oResult.oOutput);
  std::vector<int> arValues(rInfo.arFigures.size());
  oRun->ReadFigures(arValues.data());
  for (std::size_t i = 0; i < arValues.size(); ++i) {
    oResult.arFigures[rInfo.arFigures[i].sKey] = arValues[i];
  }
  return oResult;
}

TAlphaColor LegendColor(const char* sKey, std::size_t iEntry) {
  return Algorithms().FindByKey(sKey)->arLegend.at(iEntry).arColors.at(0);
}

std::string CaseName(const TAnySize& oSize, const TAnySizePattern& oPattern) {
  return std::to_string(oSize.iWidth) + " x " + std::to_string(oSize.iHeight) + ", " +
         oPattern.sName;
}

std::set<TPos> CellsOf(const std::vector<TColorWrite>& arWrites) {
  std::set<TPos> arCells;
  for (const TColorWrite& rWrite : arWrites) {
    arCells.insert({rWrite.ix, rWrite.iy});
  }
  return arCells;
}

int DarkCount(const IPixelCells& oCells) {
  int iCount = 0;
  for (int iy = 1; iy <= oCells.GetGridHeight(); ++iy) {
    for (int ix = 1; ix <= oCells.GetGridWidth(); ++ix) {
      iCount += oCells.IsEmptyPixelColor(ix, iy) ? 0 : 1;
    }
  }
  return iCount;
}

// The skeleton's end points (one skeleton neighbour) and junctions (three or more) in the cells
// the thinning left black.
std::pair<int, int> EndPointsAndJunctions(const IPixelCells& oCells) {
  const auto IsSkeleton = [&](int x, int y) {
    return oCells.GetPixelColor(x, y) == TAlphaColors::Black && x >= 1 && y >= 1;
  };
  int iEnds = 0;
  int iJunctions = 0;
  for (int iy = 1; iy <= oCells.GetGridHeight(); ++iy) {
    for (int ix = 1; ix <= oCells.GetGridWidth(); ++ix) {
      if (!IsSkeleton(ix, iy)) {
        continue;
      }
      int n = 0;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          n += (dx != 0 || dy != 0) && IsSkeleton(ix + dx, iy + dy) ? 1 : 0;
        }
      }
      iEnds += n == 1 ? 1 : 0;
      iJunctions += n >= 3 ? 1 : 0;
    }
  }
  return {iEnds, iJunctions};
}

// The thinning only removes, so every removal is one write, in the plain loop's order, and the
// figures count what the writes and the skeleton show, the iterations as the plain loop made
// them. The thick patterns stay off the large square: the plain loop would rescan its million
// cells some five hundred times.
TEST(ClassicsAtAnySize, ZhangSuenMatchesTheRescanningLoop) {
  ForEachAnySizeCase(
      11u, false,
      [](const TAnySize& oSize, const TAnySizePattern& oPattern, const TAnySizeCells& oCells) {
        SCOPED_TRACE(CaseName(oSize, oPattern));
        TAnySizeCells oProductCells = oCells;
        TAnySizeCells oPlainCells = oCells;
        TRecordingCells oPlain(oPlainCells);
        const TProductRun oRun = RunProduct("zhang-suen", oProductCells, {1, 1});
        int iPlainIterations = 0;
        const TCellLines arPlainLines =
            PlainZhangSuen(oPlain, LegendColor("zhang-suen", 0), &iPlainIterations);

        ASSERT_TRUE(SameSequence(oRun.arWrites, oPlain.GetWrites())) << "colour writes";
        ExpectSameLines(FlatLinesOf(oRun.oOutput), FlatLinesOf(arPlainLines));
        const int iDeleted = static_cast<int>(oPlain.GetWrites().size());
        const auto [iEnds, iJunctions] = EndPointsAndJunctions(oPlainCells);
        const std::map<std::string, int>& rFigures = oRun.arFigures;
        EXPECT_EQ(rFigures.at("cellsDeleted"), iDeleted);
        EXPECT_EQ(rFigures.at("skeletonCells"), DarkCount(oCells) - iDeleted);
        EXPECT_EQ(rFigures.at("endPoints"), iEnds);
        EXPECT_EQ(rFigures.at("junctions"), iJunctions);
        EXPECT_EQ(rFigures.at("polylines"), static_cast<int>(arPlainLines.size()));
        EXPECT_EQ(rFigures.at("iterations"), iPlainIterations);
      });
}

TEST(ClassicsAtAnySize, MooreMatchesThePlainLoop) {
  for (const int iHoles : {0, 1}) {
    ForEachAnySizeCase(
        21u, true,
        [iHoles](const TAnySize& oSize, const TAnySizePattern& oPattern,
                 const TAnySizeCells& oCells) {
          SCOPED_TRACE(CaseName(oSize, oPattern) + (iHoles != 0 ? ", with holes" : ""));
          TAnySizeCells oProductCells = oCells;
          TAnySizeCells oPlainCells = oCells;
          TRecordingCells oPlain(oPlainCells);
          const TProductRun oRun = RunProduct("moore", oProductCells, {1, 1}, iHoles);
          const TCellLines arPlainLines =
              PlainMoore(oPlain, iHoles != 0, LegendColor("moore", 0), LegendColor("moore", 1));

          ASSERT_TRUE(SameSequence(oRun.arWrites, oPlain.GetWrites())) << "colour writes";
          ExpectSameLines(FlatLinesOf(oRun.oOutput), FlatLinesOf(arPlainLines));
          const std::map<std::string, int>& rFigures = oRun.arFigures;
          EXPECT_EQ(rFigures.at("polylines"), static_cast<int>(arPlainLines.size()));
          EXPECT_EQ(rFigures.at("components") + rFigures.at("holes"),
                    static_cast<int>(arPlainLines.size()));
          if (iHoles == 0) {
            EXPECT_EQ(rFigures.at("holes"), 0);
          }
          EXPECT_EQ(rFigures.at("boundaryCells"),
                    static_cast<int>(CellsOf(oPlain.GetWrites()).size()));
        });
  }
}

// The robots start in the middle of the grid and in its first cell, on a dark cell or not.
std::vector<TCell> StartsOn(const TAnySize& oSize) {
  return {{(oSize.iWidth + 1) / 2, (oSize.iHeight + 1) / 2}, {1, 1}};
}

TEST(ClassicsAtAnySize, WavefrontMatchesThePlainLoop) {
  const TAlgorithmInfo& rInfo = *Algorithms().FindByKey("wavefront");
  ForEachAnySizeCase(
      31u, true,
      [&](const TAnySize& oSize, const TAnySizePattern& oPattern, const TAnySizeCells& oCells) {
        for (const TCell& oStart : StartsOn(oSize)) {
          SCOPED_TRACE(CaseName(oSize, oPattern) + ", from " + std::to_string(oStart.ix) + "," +
                       std::to_string(oStart.iy));
          TAnySizeCells oProductCells = oCells;
          TAnySizeCells oPlainCells = oCells;
          TRecordingCells oPlain(oPlainCells);
          const TProductRun oRun = RunProduct("wavefront", oProductCells, oStart);
          const std::vector<TPos> arPlainPath = PathOf(
              PlainWavefront(oPlain, oStart, RobotStartColor, rInfo.arLegend.at(0).arColors));

          ASSERT_TRUE(SameSequence(oRun.arWrites, oPlain.GetWrites())) << "colour writes";
          EXPECT_TRUE(SameSequence(PathOf(oRun.oOutput), arPlainPath)) << "path";
          const int iLargest = static_cast<int>(arPlainPath.size()) - 1;
          const std::map<std::string, int>& rFigures = oRun.arFigures;
          EXPECT_EQ(rFigures.at("cellsReached"), static_cast<int>(oPlain.GetWrites().size()));
          EXPECT_EQ(rFigures.at("largestDistance"), iLargest);
          EXPECT_EQ(rFigures.at("pathLength"), iLargest);
          EXPECT_EQ(rFigures.at("rings"), iLargest + 1);
        }
      });
}

TEST(ClassicsAtAnySize, WallFollowerMatchesThePlainLoop) {
  const TAlphaColor arVisitColors[3] = {TRobotMoveTraceBase::VISIT_COLOR_1,
                                        TRobotMoveTraceBase::VISIT_COLOR_2,
                                        TRobotMoveTraceBase::VISIT_COLOR_3};
  ForEachAnySizeCase(
      41u, true,
      [&](const TAnySize& oSize, const TAnySizePattern& oPattern, const TAnySizeCells& oCells) {
        for (const TCell& oStart : StartsOn(oSize)) {
          SCOPED_TRACE(CaseName(oSize, oPattern) + ", from " + std::to_string(oStart.ix) + "," +
                       std::to_string(oStart.iy));
          TAnySizeCells oProductCells = oCells;
          TAnySizeCells oPlainCells = oCells;
          TRecordingCells oPlain(oPlainCells);
          const TProductRun oRun = RunProduct("wall-follower", oProductCells, oStart);
          const std::vector<TPos> arPlainPath =
              PathOf(PlainWallFollower(oPlain, oStart, RobotStartColor, arVisitColors));

          ASSERT_TRUE(SameSequence(oRun.arWrites, oPlain.GetWrites())) << "colour writes";
          EXPECT_TRUE(SameSequence(PathOf(oRun.oOutput), arPlainPath)) << "path";
          std::map<TPos, int> arVisits;
          int iMost = 0;
          for (const TPos& rPos : arPlainPath) {
            iMost = std::max(iMost, ++arVisits[rPos]);
          }
          const std::map<std::string, int>& rFigures = oRun.arFigures;
          EXPECT_EQ(rFigures.at("moves"), static_cast<int>(arPlainPath.size()) - 1);
          EXPECT_EQ(rFigures.at("cellsEntered"), static_cast<int>(arVisits.size()));
          EXPECT_EQ(rFigures.at("mostVisits"), iMost);
        }
      });
}

}  // namespace

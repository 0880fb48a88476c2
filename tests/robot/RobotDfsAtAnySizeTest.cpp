// SPDX-License-Identifier: MIT
// The depth-first robot on cells of any size, from a single cell to 1024 x 1024: the same path,
// visit counts and colour writes as the lean robot of the benchmarks (bench/uLeanRobot), whose
// stack has no bound, and a stack that holds every cell of the grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "uAlgorithmRegistry.h"
#include "uAnySizeCells.h"
#include "uBenchCheck.h"
#include "uLeanRobot.h"
#include "uRobotMoveTraceDFS.h"
#include "uStepRecord.h"

namespace {

constexpr TLeanRobot::TOrder cOrders[] = {TLeanRobot::TOrder::LeftHand,
                                          TLeanRobot::TOrder::WestBeforeSouth,
                                          TLeanRobot::TOrder::SouthBeforeEast};

std::string CaseName(const TAnySize& oSize, const TAnySizePattern& oPattern, const TCell& oStart,
                     TLeanRobot::TOrder enOrder) {
  return std::to_string(oSize.iWidth) + " x " + std::to_string(oSize.iHeight) + ", " +
         oPattern.sName + ", from " + std::to_string(oStart.ix) + "," + std::to_string(oStart.iy) +
         ", order " + std::to_string(static_cast<int>(enOrder));
}

// In the middle of the grid and in its first cell, on a dark cell or not.
std::vector<TCell> StartsOn(const TAnySize& oSize) {
  return {{(oSize.iWidth + 1) / 2, (oSize.iHeight + 1) / 2}, {1, 1}};
}

TEST(RobotDfsAtAnySize, MatchesTheLeanRobot) {
  ForEachAnySizeCase(
      81u, true,
      [](const TAnySize& oSize, const TAnySizePattern& oPattern, const TAnySizeCells& oCells) {
        for (const TCell& oStart : StartsOn(oSize)) {
          for (const TLeanRobot::TOrder enOrder : cOrders) {
            EXPECT_EQ(RobotDifference(oCells, oStart.ix, oStart.iy, enOrder), "")
                << CaseName(oSize, oPattern, oStart, enOrder);
          }
        }
      });
}

// The deepest the stack gets along a depth-first path on a grid iWidth cells wide: a cell
// entered the first time was a move on, pushing the cell before it; any other entry a move back,
// popping one.
int DeepestStack(const TLeanRobot& oLean, int iWidth, int iHeight) {
  std::vector<bool> arEntered(static_cast<std::size_t>(iWidth + 1) * (iHeight + 1));
  int iDepth = 0;
  int iDeepest = 0;
  for (int i = 0; i < oLean.GetPathLength(); ++i) {
    const auto p = static_cast<std::size_t>(oLean.PathY(i)) * (iWidth + 1) + oLean.PathX(i);
    iDepth += i == 0 ? 0 : arEntered[p] ? -1 : 1;
    arEntered[p] = true;
    iDeepest = std::max(iDeepest, iDepth);
  }
  return iDeepest;
}

int FigureOf(const TAlgorithmInfo& rInfo, const std::vector<int>& arFigures, const char* sKey) {
  for (std::size_t i = 0; i < rInfo.arFigures.size(); ++i) {
    if (rInfo.arFigures[i].sKey == sKey) {
      return arFigures.at(i);
    }
  }
  ADD_FAILURE() << "no figure " << sKey;
  return -1;
}

// A snake of one-cell corridors through the whole grid makes the deepest stack a grid allows: the
// robot walks every dark cell forwards before it walks back. On grids larger than the window's,
// the stack holds far more than 1,200 cells and is never refused a push.
TEST(RobotDfsAtAnySize, StackHoldsEveryCellOfALargerGrid) {
  struct TCase {
    int iWidth;
    int iHeight;
  };
  for (const TCase& rCase : {TCase{40, 30}, TCase{1, 57}, TCase{257, 131}, TCase{1024, 1024}}) {
    SCOPED_TRACE(std::to_string(rCase.iWidth) + " x " + std::to_string(rCase.iHeight));
    TAnySizeCells oCells(rCase.iWidth, rCase.iHeight);
    const int w = rCase.iWidth;
    PaintWhere(oCells, [w](int x, int y) {
      return y % 2 == 1 || (y % 4 == 2 && x == w) || (y % 4 == 0 && x == 1);
    });

    TAnySizeCells oLeanCells = oCells;
    TLeanRobot oLean;
    oLean.Run(oLeanCells, 1, 1, TLeanRobot::TOrder::WestBeforeSouth);
    const int iDeepest = DeepestStack(oLean, rCase.iWidth, rCase.iHeight);
    EXPECT_GT(iDeepest, rCase.iWidth * rCase.iHeight / 2);

    const TAlgorithmInfo& rInfo = *Algorithms().FindByKey("dfs");
    TStepRecordingCells oChanges(oCells, nullptr);
    std::unique_ptr<IAlgorithmRun> oRun = rInfo.fnMakeRun(oChanges, {1});
    oChanges.SetListener(oRun.get());
    const TCell oStart{1, 1};
    ASSERT_TRUE(oRun->Run(&oStart));
    TRunOutput oOutput;
    oRun->CollectOutput(oOutput);
    ASSERT_TRUE(oOutput.oRobot.has_value());
    EXPECT_EQ(oOutput.oRobot->iMaxStackDepth, iDeepest);
    EXPECT_EQ(static_cast<int>(oOutput.oRobot->arPath.size()), oLean.GetPathLength());
    std::vector<int> arFigures(rInfo.arFigures.size());
    oRun->ReadFigures(arFigures.data());
    EXPECT_EQ(FigureOf(rInfo, arFigures, "stackDepth"), 0) << "empty at the end";
    EXPECT_EQ(FigureOf(rInfo, arFigures, "maxStackDepth"), iDeepest);
    EXPECT_EQ(FigureOf(rInfo, arFigures, "moves"), oLean.GetPathLength() - 1);

    TRobotMoveTraceDFS oRobot(oCells);
    EXPECT_EQ(oRobot.GetStackCapacity(), rCase.iWidth * rCase.iHeight);
  }
}

}  // namespace

// SPDX-License-Identifier: MIT
// The wavefront planner: hand-worked boards, the path shown for a click, and properties on random
// patterns against a breadth-first search of the test's own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "uAsciiPattern.h"
#include "uRunReading.h"
#include "uRobotRules.h"

namespace {

const TAlgorithmInfo& Wavefront() {
  return *Algorithms().FindByKey("wavefront");
}

TRunResult Wave(const TPixelCellStore& oPattern, TCell oStart) {
  return RunAlgorithm("wavefront", oPattern, {}, oStart);
}

// Distances by a plain breadth-first search over side neighbours in arDark, from oStart.
std::map<TCellPair, int> Distances(const TCellSet& arDark, const TCellPair& oStart) {
  std::map<TCellPair, int> arDistance = {{oStart, 0}};
  std::deque<TCellPair> arQueue = {oStart};
  while (!arQueue.empty()) {
    const TCellPair oAt = arQueue.front();
    arQueue.pop_front();
    for (const TCellPair& oNext : {TCellPair{oAt.first, oAt.second - 1},
                                   {oAt.first + 1, oAt.second},
                                   {oAt.first, oAt.second + 1},
                                   {oAt.first - 1, oAt.second}}) {
      if (arDark.count(oNext) != 0 && arDistance.count(oNext) == 0) {
        arDistance[oNext] = arDistance[oAt] + 1;
        arQueue.push_back(oNext);
      }
    }
  }
  return arDistance;
}

}  // namespace

// Worked out by hand, boards drawn from (2, 2). The run ends showing the path to the farthest
// cell (the first in reading order at the largest distance). Going back from it, ties go in the
// robot's left-hand order from a northward heading: in the ring both (3, 4) and (4, 3) are one
// nearer than (4, 4), and the west one, on the left, is taken.
TEST(Wavefront, HandWorkedBoards) {
  const struct {
    const char* sName;
    std::vector<std::string> arBoard;
    TCell oStart;
    std::map<std::string, int> arFigures;
    TCellLine arPath;
  } arCases[] = {
      {"empty grid", {"."}, {2, 2}, {{"rings", 1}, {"cellsReached", 1}}, {{2, 2}}},
      {"single cell", {"#"}, {2, 2}, {{"largestDistance", 0}, {"pathLength", 0}}, {{2, 2}}},
      {"diagonal", {"#.", ".#"}, {2, 2}, {{"cellsReached", 1}}, {{2, 2}}},
      {"line from its middle",
       {"#####"},
       {4, 2},
       {{"rings", 3}, {"cellsReached", 5}, {"largestDistance", 2}, {"pathLength", 2}},
       {{4, 2}, {3, 2}, {2, 2}}},
      {"L",
       {"#..", "#..", "###"},
       {2, 2},
       {{"rings", 5}, {"largestDistance", 4}},
       {{2, 2}, {2, 3}, {2, 4}, {3, 4}, {4, 4}}},
      {"T",
       {"###", ".#.", ".#."},
       {2, 2},
       {{"largestDistance", 3}},
       {{2, 2}, {3, 2}, {3, 3}, {3, 4}}},
      {"cross",
       {".#.", "###", ".#."},
       {3, 3},
       {{"rings", 2}, {"cellsReached", 5}},
       {{3, 3}, {3, 2}}},
      {"ring",
       {"###", "#.#", "###"},
       {2, 2},
       {{"cellsReached", 8}, {"largestDistance", 4}},
       {{2, 2}, {2, 3}, {2, 4}, {3, 4}, {4, 4}}},
      {"3-wide bar",
       {"#####", "#####", "#####"},
       {2, 2},
       {{"cellsReached", 15}, {"largestDistance", 6}},
       {{2, 2}, {2, 3}, {2, 4}, {3, 4}, {4, 4}, {5, 4}, {6, 4}}},
  };
  for (const auto& rCase : arCases) {
    SCOPED_TRACE(rCase.sName);
    const TRunResult oResult = Wave(PatternFromAscii(rCase.arBoard, 2, 2), rCase.oStart);
    EXPECT_TRUE(oResult.lOk);
    for (const auto& [sKey, iValue] : rCase.arFigures) {
      EXPECT_EQ(FigureOf(oResult, "wavefront", sKey), iValue) << sKey;
    }
    ASSERT_TRUE(oResult.oRobot);
    EXPECT_EQ(oResult.oRobot->arPath, rCase.arPath);
  }
  const TRunResult oFull = Wave(FullPattern(), {1, 1});
  EXPECT_EQ(FigureOf(oFull, "wavefront", "largestDistance"), 68);
  EXPECT_EQ(FigureOf(oFull, "wavefront", "cellsReached"), 1200);
}

// A click on a reached cell shows the path to it and names its length; a click on a cell the
// wave did not reach changes nothing.
TEST(Wavefront, ClickShowsThePathToTheCell) {
  TPixelCellStore oCells = PatternFromAscii({"#####", "....#", "#####"}, 2, 2);
  std::unique_ptr<IAlgorithmRun> oRun = Wavefront().fnMakeRun(oCells, {});
  const TCell oStart{2, 2};
  ASSERT_TRUE(oRun->Run(&oStart));

  const TClickAnswer oReached = oRun->AnswerClick({4, 4});
  EXPECT_TRUE(oReached.lOutputChanged);
  EXPECT_EQ(oReached.sStatus, "Kürzester Weg vom Start zur Zelle x=4, y=4: 8 Züge");
  TRunOutput oOutput;
  oRun->CollectOutput(oOutput);
  ASSERT_TRUE(oOutput.oRobot);
  EXPECT_EQ(oOutput.oRobot->arPath.size(), 9u);
  EXPECT_EQ(oOutput.oRobot->arPath.back(), TCellPair(4, 4));

  const TClickAnswer oMissed = oRun->AnswerClick({3, 3});
  EXPECT_FALSE(oMissed.lOutputChanged);
  EXPECT_EQ(oMissed.sStatus, "Zelle x=3, y=3 wurde von der Welle nicht erreicht!");
}

// On random patterns from several pattern cells: the cells the wave reached are exactly those a
// breadth-first search reaches, each coloured by its distance (the start RobotStartColor); the
// path to every reached cell is as long as its distance and steps between side neighbours one
// distance at a time.
TEST(Wavefront, DistancesAndPathsOnRandomPatterns) {
  const std::vector<TAlphaColor>& arGradient = Wavefront().arLegend.at(0).arColors;
  for (unsigned iSeed = 1; iSeed <= 4; ++iSeed) {
    SCOPED_TRACE(iSeed);
    const TPixelCellStore oPattern = RandomPattern(iSeed, 55 + iSeed * 5);
    const TCellSet arDark = DarkCellsOf(oPattern);
    int iCount = 0;
    for (const TCellPair& oStartCell : arDark) {
      if (iCount++ % 97 != 0) {
        continue;
      }
      TPixelCellStore oCells = oPattern;
      std::unique_ptr<IAlgorithmRun> oRun = Wavefront().fnMakeRun(oCells, {});
      const TCell oStart{oStartCell.first, oStartCell.second};
      ASSERT_TRUE(oRun->Run(&oStart));
      const std::map<TCellPair, int> arDistance = Distances(arDark, oStartCell);
      for (const auto& [oCell, iDistance] : arDistance) {
        const TAlphaColor oExpected =
            iDistance == 0 ? RobotStartColor : arGradient[(iDistance - 1) % arGradient.size()];
        EXPECT_EQ(oCells.GetPixelColor(oCell.first, oCell.second), oExpected);
        ASSERT_TRUE(oRun->AnswerClick({oCell.first, oCell.second}).lOutputChanged);
        TRunOutput oOutput;
        oRun->CollectOutput(oOutput);
        const TCellLine& arPath = oOutput.oRobot->arPath;
        ASSERT_EQ(arPath.size(), static_cast<std::size_t>(iDistance) + 1);
        for (std::size_t i = 0; i < arPath.size(); ++i) {
          EXPECT_EQ(arDistance.at(arPath[i]), static_cast<int>(i));
          if (i > 0) {
            EXPECT_EQ(std::abs(arPath[i].first - arPath[i - 1].first) +
                          std::abs(arPath[i].second - arPath[i - 1].second),
                      1);
          }
        }
      }
      for (const TCellPair& oCell : arDark) {
        if (arDistance.count(oCell) == 0) {
          EXPECT_EQ(oCells.GetPixelColor(oCell.first, oCell.second),
                    oPattern.GetPixelColor(oCell.first, oCell.second));
        }
      }
    }
  }
}

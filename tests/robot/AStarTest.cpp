// SPDX-License-Identifier: MIT
// A* over 8 neighbours on grid maps made here: every scenario's path is a legal walk of the
// optimal length that a plain Dijkstra of the test's own finds, written and read back in the
// scenario format; and the map reader's refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <queue>
#include <random>
#include <string>
#include <vector>

#include "uAlgorithmRegistry.h"
#include "uGridMap.h"

namespace {

using TRows = std::vector<std::string>;  // a map's rows, '.' passable, '@' blocked

// The width comes from the first row, so the map needs at least one row, and all rows should be
// equally long.
std::string MapText(const TRows& arRows) {
  std::string sText = "type octile\nheight " + std::to_string(arRows.size()) + "\nwidth " +
                      std::to_string(arRows[0].size()) + "\nmap\n";
  for (const std::string& sRow : arRows) {
    sText += sRow + "\n";
  }
  return sText;
}

// The bounds are tested before the cell is read, so callers may ask for neighbours beyond the
// edge: outside the map counts as blocked.
bool Open(const TRows& arRows, int x, int y) {
  return y >= 0 && x >= 0 && y < static_cast<int>(arRows.size()) &&
         x < static_cast<int>(arRows[0].size()) && arRows[y][x] == '.';
}

// Octile distances from (sx, sy) by Dijkstra over the 8 moves without corner cutting; -1 for a
// cell it does not reach.
std::vector<double> Dijkstra(const TRows& arRows, int sx, int sy) {
  const int w = static_cast<int>(arRows[0].size());
  const int h = static_cast<int>(arRows.size());
  // The -1 does two jobs: during the search it marks a cell whose distance is not final yet, and
  // at the end one never reached.
  std::vector<double> arDist(static_cast<std::size_t>(w * h), -1.0);
  using TItem = std::pair<double, int>;
  // std::greater turns the queue around, so the smallest distance comes out first; without it the
  // first distance popped for a cell need not be its shortest.
  std::priority_queue<TItem, std::vector<TItem>, std::greater<TItem>> oQueue;
  std::vector<double> arBest(arDist.size(), 1e300);
  arBest[static_cast<std::size_t>(sy * w + sx)] = 0.0;
  oQueue.push({0.0, sy * w + sx});
  while (!oQueue.empty()) {
    const auto [d, i] = oQueue.top();
    oQueue.pop();
    // A cell is pushed again whenever a shorter way to it turns up. The first copy popped carries
    // the shortest distance, and the longer ones left in the queue are dropped here.
    if (arDist[static_cast<std::size_t>(i)] >= 0.0) {
      continue;
    }
    arDist[static_cast<std::size_t>(i)] = d;
    const int x = i % w;
    const int y = i / w;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const bool lDiagonal = dx != 0 && dy != 0;
        // A diagonal needs both cells beside it open: from (0, 0) to (1, 1) these are (1, 0) and
        // (0, 1). IsLegalWalk holds the path under test to the same rule, and the two must stay
        // alike.
        if ((dx == 0 && dy == 0) || !Open(arRows, x + dx, y + dy) ||
            (lDiagonal && (!Open(arRows, x + dx, y) || !Open(arRows, x, y + dy)))) {
          continue;
        }
        const double dNext = d + (lDiagonal ? std::sqrt(2.0) : 1.0);
        const std::size_t iNext = static_cast<std::size_t>((y + dy) * w + x + dx);
        if (dNext < arBest[iNext]) {
          arBest[iNext] = dNext;
          oQueue.push({dNext, static_cast<int>(iNext)});
        }
      }
    }
  }
  return arDist;
}

// Scenarios between random passable cells, with Dijkstra's lengths, in the published format;
// unreachable goals get the length 0 and are told apart by the caller's own Dijkstra.
std::string ScenarioText(const TRows& arRows, int iCount, std::mt19937& rRandom) {
  const int w = static_cast<int>(arRows[0].size());
  const int h = static_cast<int>(arRows.size());
  std::vector<std::pair<int, int>> arOpen;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (Open(arRows, x, y)) {
        arOpen.emplace_back(x, y);
      }
    }
  }
  std::string sText = "version 1\n";
  // The map must have at least one passable cell: with none, size() - 1 would wrap around to a
  // huge upper bound.
  std::uniform_int_distribution<std::size_t> oPick(0, arOpen.size() - 1);
  for (int i = 0; i < iCount; ++i) {
    // Start and goal are drawn independently and may be the same cell. Its length is then 0, just
    // as for an unreachable goal.
    const auto [sx, sy] = arOpen[oPick(rRandom)];
    const auto [gx, gy] = arOpen[oPick(rRandom)];
    const double dLength = Dijkstra(arRows, sx, sy)[static_cast<std::size_t>(gy * w + gx)];
    char sLine[160];
    // The first field groups the lines by tens: i = 0 to 9 give 0, i = 10 gives 1. Eight decimals
    // round by at most 5e-9, far below the tolerance the lengths are compared with.
    std::snprintf(sLine, sizeof sLine, "%d\ttest.map\t%d\t%d\t%d\t%d\t%d\t%d\t%.8f\n", i / 10, w, h,
                  sx, sy, gx, gy, std::max(0.0, dLength));
    sText += sLine;
  }
  return sText;
}

// Each cell is blocked on its own with probability dBlocked. Nothing keeps the open cells
// connected, so scenarios on such a map may have no path.
TRows RandomMap(int w, int h, double dBlocked, std::mt19937& rRandom) {
  std::bernoulli_distribution oBlocked(dBlocked);
  TRows arRows(static_cast<std::size_t>(h), std::string(static_cast<std::size_t>(w), '.'));
  for (std::string& sRow : arRows) {
    for (char& c : sRow) {
      c = oBlocked(rRandom) ? '@' : '.';
    }
  }
  return arRows;
}

// Rooms of 7 x 7 behind walls, each wall with one door at a random place.
TRows RoomsMap(int iRooms, std::mt19937& rRandom) {
  // Walls lie on every eighth row and column, the outer border included: 5 rooms give 41 cells a
  // side, with walls at 0, 8, up to 40.
  const int n = iRooms * 8 + 1;
  TRows arRows(static_cast<std::size_t>(n), std::string(static_cast<std::size_t>(n), '.'));
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; j += 8) {
      arRows[i][j] = '@';
      arRows[j][i] = '@';
    }
  }
  // Offsets 1 to 7 keep a door off the wall crossings, where it would open into another wall
  // instead of a room.
  std::uniform_int_distribution<int> oDoor(1, 7);
  for (int r = 0; r < iRooms; ++r) {
    for (int c = 0; c + 1 < iRooms; ++c) {
      // The first line opens the wall between columns c and c + 1 in room row r. The second swaps
      // the roles and opens the one between room rows c and c + 1 in column r. So all neighbouring
      // rooms are joined, and the outer border stays closed.
      arRows[r * 8 + oDoor(rRandom)][(c + 1) * 8] = '.';
      arRows[(c + 1) * 8][r * 8 + oDoor(rRandom)] = '.';
    }
  }
  return arRows;
}

// A perfect maze of corridors one cell wide, carved by a depth-first walk.
TRows MazeMap(int iCells, std::mt19937& rRandom) {
  // Cells of the maze sit at odd coordinates with a wall line between them, so 15 cells need 31.
  // Squares with both coordinates even are never opened. Each diagonal would end on such a square
  // or pass one, so every path here is made of straight steps alone.
  const int n = 2 * iCells + 1;
  TRows arRows(static_cast<std::size_t>(n), std::string(static_cast<std::size_t>(n), '@'));
  std::vector<std::pair<int, int>> arStack = {{1, 1}};
  arRows[1][1] = '.';
  while (!arStack.empty()) {
    const auto [x, y] = arStack.back();
    std::vector<std::pair<int, int>> arNext;
    for (const auto& [dx, dy] : {std::pair{2, 0}, {-2, 0}, {0, 2}, {0, -2}}) {
      // A cell still blocked is one not visited yet, so the map itself serves as the record of
      // visits.
      if (x + dx > 0 && y + dy > 0 && x + dx < n && y + dy < n && arRows[y + dy][x + dx] == '@') {
        arNext.emplace_back(dx, dy);
      }
    }
    // At a dead end the walk steps back to the cell before. The stack runs empty once no cell on
    // it has an unvisited neighbour.
    if (arNext.empty()) {
      arStack.pop_back();
      continue;
    }
    const auto [dx, dy] =
        arNext[std::uniform_int_distribution<std::size_t>(0, arNext.size() - 1)(rRandom)];
    // Opens the wall between and then the new cell: from (1, 1) by (2, 0) these are (2, 1) and (3,
    // 1). One opening per new cell leaves a single route between any two cells.
    arRows[y + dy / 2][x + dx / 2] = '.';
    arRows[y + dy][x + dx] = '.';
    arStack.emplace_back(x + dx, y + dy);
  }
  return arRows;
}

// Whether arPath walks from cell to cell by legal moves over passable cells: no corner cut.
bool IsLegalWalk(const TRows& arRows, const std::vector<std::pair<int, int>>& arPath,
                 int& rStraight, int& rDiagonal) {
  rStraight = 0;
  rDiagonal = 0;
  for (std::size_t i = 0; i < arPath.size(); ++i) {
    // Path cells count from 1, the rows of the test from 0.
    const int x = arPath[i].first - 1;
    const int y = arPath[i].second - 1;
    // Passability is asked from the second cell on; the first cell is not tested.
    if (!Open(arRows, x, y) && i > 0) {
      return false;
    }
    if (i == 0) {
      continue;
    }
    const int dx = x - (arPath[i - 1].first - 1);
    const int dy = y - (arPath[i - 1].second - 1);
    // Refuses jumps as well as standing still, so a repeated cell makes the walk illegal.
    if (std::abs(dx) > 1 || std::abs(dy) > 1 || (dx == 0 && dy == 0)) {
      return false;
    }
    if (dx != 0 && dy != 0) {
      if (!Open(arRows, x - dx, y) || !Open(arRows, x, y - dy)) {
        return false;
      }
      ++rDiagonal;
    } else {
      ++rStraight;
    }
  }
  return true;
}

// Runs A* on the map for every scenario of the list and checks each answer against the test's
// Dijkstra: the same reachability, a legal walk, and the optimal length.
void ExpectOptimalOnEveryScenario(const TRows& arRows, const std::string& sScenarios) {
  TPixelCellStore oCells;
  std::string sReason;
  ASSERT_TRUE(ReadGridMap(MapText(arRows), oCells, sReason)) << sReason;
  std::vector<TScenario> arScenarios;
  ASSERT_TRUE(ReadScenarios(sScenarios, arScenarios, sReason)) << sReason;
  // Without this an empty list would pass, as the loop would check nothing.
  ASSERT_FALSE(arScenarios.empty());
  const TAlgorithmInfo& rAStar = *Algorithms().FindByKey("astar");
  const int w = static_cast<int>(arRows[0].size());
  for (const TScenario& rScenario : arScenarios) {
    SCOPED_TRACE(std::to_string(rScenario.iStartX) + "," + std::to_string(rScenario.iStartY) +
                 " -> " + std::to_string(rScenario.iGoalX) + "," +
                 std::to_string(rScenario.iGoalY));
    // Each scenario gets its own copy, so whatever a run does to its cells, the next one starts
    // from the map as read.
    TPixelCellStore oRunCells = oCells;
    std::unique_ptr<IAlgorithmRun> oRun = rAStar.fnMakeRun(oRunCells, {});
    const TCell oStart{rScenario.iStartX + 1, rScenario.iStartY + 1};
    ASSERT_TRUE(oRun->Run(&oStart));
    // Run is given the start alone; the goal arrives as a click, and the path is collected after
    // it.
    oRun->AnswerClick({rScenario.iGoalX + 1, rScenario.iGoalY + 1});
    TRunOutput oOutput;
    oRun->CollectOutput(oOutput);
    ASSERT_TRUE(oOutput.oRobot);
    const std::vector<std::pair<int, int>>& arPath = oOutput.oRobot->arPath;
    // Reachability is taken from Dijkstra and not from the scenario's length, since 0 stands both
    // for no path and for a start that is its own goal.
    const bool lReachable =
        Dijkstra(
            arRows, rScenario.iStartX,
            rScenario.iStartY)[static_cast<std::size_t>(rScenario.iGoalY * w + rScenario.iGoalX)] >=
        0.0;
    // When start and goal coincide the distance is 0 and counts as reachable, so the path must
    // still hold that cell.
    ASSERT_EQ(!arPath.empty(), lReachable);
    if (!lReachable) {
      continue;
    }
    EXPECT_EQ(arPath.front(), std::make_pair(oStart.ix, oStart.iy));
    EXPECT_EQ(arPath.back(), std::make_pair(rScenario.iGoalX + 1, rScenario.iGoalY + 1));
    int iStraight = 0;
    int iDiagonal = 0;
    ASSERT_TRUE(IsLegalWalk(arRows, arPath, iStraight, iDiagonal));
    // The length is worked out from the steps counted in the path, not from a figure the run
    // reports about itself.
    const double dLength = OctileLength(iStraight, iDiagonal);
    // The tolerance grows with the length: 1e-6 up to length 1, 2e-4 at length 200.
    EXPECT_NEAR(dLength, rScenario.dOptimal, 1e-6 * std::max(1.0, rScenario.dOptimal));
  }
}

}  // namespace

// A fixed seed makes the cases repeatable. One generator draws the maps in the order of the table
// and then the scenarios in the loop, so a case added or resized changes what is drawn after it.
TEST(AStar, FindsTheOptimalLengthOfEveryScenarioOnMapsOfEachKind) {
  std::mt19937 oRandom(20270105);
  const struct {
    const char* sName;
    TRows arRows;
    int iScenarios;
  } arCases[] = {
      {"open ground", RandomMap(30, 20, 0.0, oRandom), 30},
      {"scattered obstacles", RandomMap(40, 30, 0.2, oRandom), 60},
      {"dense obstacles, many goals unreachable", RandomMap(40, 40, 0.4, oRandom), 60},
      {"rooms with doors", RoomsMap(5, oRandom), 60},
      {"maze", MazeMap(15, oRandom), 40},
      {"corridor 1 x 50", {std::string(50, '.')}, 20},
      {"column 50 x 1", TRows(50, "."), 20},
      {"wide map", RandomMap(300, 8, 0.25, oRandom), 40},
  };
  for (const auto& rCase : arCases) {
    SCOPED_TRACE(rCase.sName);
    ExpectOptimalOnEveryScenario(rCase.arRows,
                                 ScenarioText(rCase.arRows, rCase.iScenarios, oRandom));
  }
}

// Two halves apart by a wall, and diagonal gaps that a corner cut would pass: no path.
TEST(AStar, FindsNoPathThroughWallsOrCutCorners) {
  // The goals are walled off, so their length 0 is only a filler and is not compared; what counts
  // is that the path is empty.
  ExpectOptimalOnEveryScenario({"..@..", "..@..", "..@.."},
                               "version 1\n0 m 5 3 0 0 4 2 0\n0 m 5 3 1 1 3 1 0\n");
  ExpectOptimalOnEveryScenario({".@", "@."}, "version 1\n0 m 2 2 0 0 1 1 0\n");
  // Around a single block: the diagonal past its corner is refused, two side steps it is.
  ExpectOptimalOnEveryScenario({"..", "@."}, "version 1\n0 m 2 2 0 0 1 1 2\n");
}

// The click names the length (a diagonal past the block at (3, 2) is refused); a blocked or
// unreachable cell gives no path and says so.
TEST(AStar, ClickAnswersWithTheLengthOrNoPath) {
  TPixelCellStore oCells;
  std::string sReason;
  ASSERT_TRUE(ReadGridMap(MapText({"....", "@@@.", "...@"}), oCells, sReason)) << sReason;
  std::unique_ptr<IAlgorithmRun> oRun = Algorithms().FindByKey("astar")->fnMakeRun(oCells, {});
  const TCell oStart{1, 1};
  ASSERT_TRUE(oRun->Run(&oStart));
  // Three steps right along the top row and one down make 4. Cutting the corner from (3, 1) to (4,
  // 2) would give about 3.414.
  const TClickAnswer oReached = oRun->AnswerClick({4, 2});
  EXPECT_TRUE(oReached.lOutputChanged);
  EXPECT_EQ(oReached.sStatus.rfind("Kürzester Weg vom Start zur Zelle x=4, y=2: Länge 4.000", 0),
            0u)
      << oReached.sStatus;
  // An open cell in the cut-off bottom row, a blocked cell and one outside the map. As a path was
  // found just before, this also shows that a failed click leaves no old path behind.
  for (const TCell& oGoal : {TCell{1, 3}, TCell{1, 2}, TCell{9, 9}}) {
    EXPECT_EQ(oRun->AnswerClick(oGoal).sStatus.rfind("Kein Weg vom Start zur Zelle", 0), 0u);
    TRunOutput oOutput;
    oRun->CollectOutput(oOutput);
    EXPECT_TRUE(oOutput.oRobot->arPath.empty());
  }
}

TEST(GridMap, PassableGroundBecomesDarkCellsAtTheMapsOwnSize) {
  TPixelCellStore oCells;
  std::string sReason;
  // The text ends its lines with CR LF, which must not count towards a row's width. '.', 'G' and
  // 'S' become dark cells; '@', 'O', 'T' and 'W' stay empty.
  ASSERT_TRUE(
      ReadGridMap("type octile\r\nheight 2\r\nwidth 4\r\nmap\r\n.GS@\r\nOTW.\r\n", oCells, sReason))
      << sReason;
  ASSERT_EQ(oCells.GetGridWidth(), 4);
  ASSERT_EQ(oCells.GetGridHeight(), 2);
  const char* arDark[] = {"###.", "...#"};
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 4; ++x) {
      EXPECT_EQ(!oCells.IsEmptyPixelColor(x + 1, y + 1), arDark[y][x] == '#') << x << "," << y;
    }
  }
}

TEST(GridMap, RefusesBadHeadersRowsAndSizes) {
  const struct {
    const char* sName;
    std::string sText;
    const char* sReason;
  } arCases[] = {
      {"empty", "", "Zeile 0: 'type octile' erwartet"},
      {"other type", "type hex\nheight 1\nwidth 1\nmap\n.\n", "Zeile 1: 'type octile' erwartet"},
      {"height missing", "type octile\nwidth 1\nmap\n.\n", "Zeile 2: 'height N' erwartet"},
      {"width not a number", "type octile\nheight 1\nwidth x\nmap\n.\n",
       "Zeile 3: 'width N' erwartet"},
      {"no map line", "type octile\nheight 1\nwidth 1\n.\n", "Zeile 4: 'map' erwartet"},
      {"zero height", "type octile\nheight 0\nwidth 1\nmap\n", "Zeile 2: height 0 liegt nicht"},
      {"too wide", "type octile\nheight 1\nwidth 8193\nmap\n", "Zeile 3: width 8193 liegt nicht"},
      {"far too high", "type octile\nheight 4000000000\nwidth 1\nmap\n",
       "Zeile 2: height 4000000000 liegt nicht"},
      {"short row", "type octile\nheight 2\nwidth 3\nmap\n...\n..\n", "Zeile 6: 2 statt 3"},
      {"long row", "type octile\nheight 1\nwidth 3\nmap\n....\n", "Zeile 5: 4 statt 3"},
      {"rows missing", "type octile\nheight 3\nwidth 1\nmap\n.\n.\n", "die Karte endet nach 2"},
      {"rows left over", "type octile\nheight 1\nwidth 1\nmap\n.\n@\n", "Zeile 6: mehr Zeilen"},
  };
  for (const auto& rCase : arCases) {
    SCOPED_TRACE(rCase.sName);
    // The store starts with a size and a cell of its own and must equal its copy afterwards: a
    // refusal leaves it untouched, even when the fault shows only after some good rows.
    TPixelCellStore oCells(3, 3);
    oCells.SetPixelColor(2, 2, TAlphaColors::Black);
    const TPixelCellStore oBefore = oCells;
    std::string sReason;
    EXPECT_FALSE(ReadGridMap(rCase.sText, oCells, sReason));
    EXPECT_NE(sReason.find(rCase.sReason), std::string::npos) << sReason;
    EXPECT_TRUE(oCells == oBefore);
  }
}

TEST(GridMap, ScenarioListsAreReadOrRefusedByLine) {
  std::vector<TScenario> arScenarios;
  std::string sReason;
  // Fields here are parted by tabs, in the refused lists below by spaces; the empty line at the
  // end adds no scenario.
  ASSERT_TRUE(ReadScenarios("version 1\n3\tarena.map\t49\t49\t1\t11\t1\t12\t1.41421356\n\n",
                            arScenarios, sReason))
      << sReason;
  ASSERT_EQ(arScenarios.size(), 1u);
  EXPECT_EQ(arScenarios[0].iBucket, 3);
  EXPECT_EQ(arScenarios[0].sMap, "arena.map");
  EXPECT_EQ(arScenarios[0].iGoalY, 12);
  EXPECT_DOUBLE_EQ(arScenarios[0].dOptimal, 1.41421356);
  for (const auto& [sText, sWhy] : std::vector<std::pair<std::string, std::string>>{
           {"version 2\n", "Zeile 1: 'version 1'"},
           {"version 1\n0 a.map 4 4 0 0 1\n", "Zeile 2: 9 Felder"},
           {"version 1\n0 a.map 4 4 0 0 1 1 1.4 extra\n", "Zeile 2: 9 Felder"},
           {"version 1\n0 a.map 4 4 0 0 1 1 1.4\n0 a.map 4 4 0 4 1 1 1\n", "Zeile 3: Start oder"},
       }) {
    EXPECT_FALSE(ReadScenarios(sText, arScenarios, sReason)) << sText;
    EXPECT_NE(sReason.find(sWhy), std::string::npos) << sReason;
  }
}

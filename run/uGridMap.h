// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "uPixelCellStore.h"

// The grid maps of the pathfinding benchmarks and their scenario lists.
//
// A map: the lines "type octile", "height H", "width W" and "map", then H lines of W characters.
// '.', 'G' and 'S' are passable ground, every other character ('@', 'O', 'T', 'W', ...) is
// blocked. A map becomes a pattern of its own size, W x H: a passable cell is a dark (pattern)
// cell, the cells the planners walk on, and a blocked one is empty. Map column x, row y (0-based
// from the top left) is cell (x + 1, y + 1).
//
// A scenario list: "version 1", then one scenario a line of nine fields separated by white space:
// bucket, map name, map width, map height, start x, start y, goal x, goal y, optimal length.

// Reads a map into oCells; false with a German reason (naming the line) for a bad header, a
// size above TPixelCellStore::MaxSide (refused before anything is held for it), or rows of
// the wrong number or length. oCells is then unchanged.
bool ReadGridMap(const std::string& sText, TPixelCellStore& oCells, std::string& sReason);

// One scenario: a start and a goal on a map, with the length of a shortest path between them.
struct TScenario {
  int iBucket = 0;
  std::string sMap;  // the map's file name as the list gives it
  int iMapWidth = 0;
  int iMapHeight = 0;
  int iStartX = 0;  // 0-based from the top left, as on the map
  int iStartY = 0;
  int iGoalX = 0;
  int iGoalY = 0;
  double dOptimal = 0.0;
};

// Reads a scenario list; false with a German reason naming the line. Each scenario's cells lie on
// a map of its width and height.
bool ReadScenarios(const std::string& sText, std::vector<TScenario>& arScenarios,
                   std::string& sReason);

// How a planner did on a scenario: success when its walk leads from the scenario's start to its
// goal, the walk's octile length, and how much longer than the optimal length it is (length /
// optimal - 1; 0 where start and goal are one cell). Length and suboptimality only on success.
struct TScenarioScore {
  bool lSuccess = false;
  double dLength = 0.0;
  double dSuboptimality = 0.0;
};
// arPath: the walk's cells, start first, in pattern cells (map cell + 1).
TScenarioScore ScoreScenario(const TScenario& oScenario,
                             const std::vector<std::pair<int, int>>& arPath);

// The octile length of a walk over side and diagonal neighbours: 1 per straight move, sqrt(2)
// per diagonal one.
double OctileLength(int iStraight, int iDiagonal);

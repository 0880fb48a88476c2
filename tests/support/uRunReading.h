// SPDX-License-Identifier: MIT
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "uAlgorithmRegistry.h"
#include "uPatternRun.h"

// Reading a run's result in tests of the algorithms: its figures by name, its polylines and
// robot path as cell lists, and the components of a set of cells. Header only: the tests that
// run algorithms link the runs, the other tests need not.

using TCellPair = std::pair<int, int>;
using TCellLine = std::vector<TCellPair>;
using TCellSet = std::set<TCellPair>;

// The run of the registered algorithm sKey on oPattern, its options at their defaults but for
// arOptions (when given), from oStart.
inline TRunResult RunAlgorithm(const std::string& sKey, const TPixelCellStore& oPattern,
                               const TOptionValues& arOptions = {}, TCell oStart = {1, 1},
                               bool lRecordSteps = false) {
  TRunSetup oSetup = TRunSetup::Of(*Algorithms().FindByKey(sKey));
  if (!arOptions.empty()) {
    oSetup.arOptions = arOptions;
  }
  oSetup.oStart = oStart;
  return RunPattern(oPattern, oSetup, lRecordSteps);
}

// The end value of the figure sFigure of algorithm sKey; -1 when it has none of that name.
inline int FigureOf(const TRunResult& oResult, const std::string& sKey,
                    const std::string& sFigure) {
  const TAlgorithmInfo& rAlgorithm = *Algorithms().FindByKey(sKey);
  for (std::size_t i = 0; i < rAlgorithm.arFigures.size(); ++i) {
    if (rAlgorithm.arFigures[i].sKey == sFigure) {
      return oResult.arFigures.at(i);
    }
  }
  return -1;
}

// Each polyline as its points' cells, in list order.
inline std::vector<TCellLine> CellLinesOf(const TRunOutput& oResult) {
  std::vector<TCellLine> arLines;
  for (const TRunPolyline& rLine : oResult.arPolylines) {
    TCellLine oLine;
    for (std::size_t i = 0; i < rLine.iPointCount; ++i) {
      const Point& rPoint = oResult.arPoints[rLine.iFirstPoint + i];
      oLine.emplace_back(static_cast<int>(rPoint.x), static_cast<int>(rPoint.y));
    }
    arLines.push_back(oLine);
  }
  return arLines;
}

// The visible cells of oCells that are not empty.
inline TCellSet DarkCellsOf(const IPixelCells& oCells) {
  TCellSet arDark;
  for (int iy = 1; iy <= oCells.GetGridHeight(); ++iy) {
    for (int ix = 1; ix <= oCells.GetGridWidth(); ++ix) {
      if (!oCells.IsEmptyPixelColor(ix, iy)) {
        arDark.insert({ix, iy});
      }
    }
  }
  return arDark;
}

// The 8-connected (or with lSidesOnly 4-connected) components of arCells, each as the set of its
// cells, in the set's order of their first cell.
inline std::vector<TCellSet> ComponentsOf(const TCellSet& arCells, bool lSidesOnly = false) {
  std::vector<TCellSet> arComponents;
  TCellSet arSeen;
  for (const TCellPair& oCell : arCells) {
    if (!arSeen.insert(oCell).second) {
      continue;
    }
    TCellSet oComponent;
    std::vector<TCellPair> arStack = {oCell};
    while (!arStack.empty()) {
      const auto [x, y] = arStack.back();
      arStack.pop_back();
      oComponent.insert({x, y});
      for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
          const TCellPair oNext{x + dx, y + dy};
          if ((!lSidesOnly || dx == 0 || dy == 0) && arCells.count(oNext) != 0 &&
              arSeen.insert(oNext).second) {
            arStack.push_back(oNext);
          }
        }
      }
    }
    arComponents.push_back(oComponent);
  }
  return arComponents;
}

// SPDX-License-Identifier: MIT
// A* as an algorithm of the program: from the start cell over the 8 neighbours of the dark
// cells, a straight move costing 1 and a diagonal one sqrt(2), a diagonal move only where both
// side neighbours it passes are dark too (no cutting of corners). The octile distance to the goal
// never overestimates such a path and is consistent, so the first time the goal leaves the heap
// its path is a shortest one. A click after the run searches the path to the clicked cell.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "uAlgorithm.h"
#include "uRobotRules.h"

namespace {

constexpr double Sqrt2 = 1.4142135623730951;

// The 8 moves, the side ones first; a diagonal (dx, dy) passes (dx, 0) and (0, dy).
struct TMove {
  int dx;
  int dy;
  double dCost;
};
constexpr TMove Moves[8] = {{0, -1, 1.0},   {1, 0, 1.0},   {0, 1, 1.0},    {-1, 0, 1.0},
                            {1, -1, Sqrt2}, {1, 1, Sqrt2}, {-1, 1, Sqrt2}, {-1, -1, Sqrt2}};

// The octile distance: the shortest path on an empty grid with these moves.
double Octile(int dx, int dy) {
  const int a = std::abs(dx);
  const int b = std::abs(dy);
  return std::max(a, b) + (Sqrt2 - 1.0) * std::min(a, b);
}

// An entry of the open list: a cell with its g + h. Entries that a cheaper one for the same cell
// overtook stay in the heap and are skipped when they come out.
struct TOpen {
  double dF;
  double dG;
  std::uint32_t iCell;
};

// The heap's order: least f first; among equal f the larger g, which is nearer the goal.
bool After(const TOpen& a, const TOpen& b) {
  return a.dF > b.dF || (a.dF == b.dF && a.dG < b.dG);
}

class TAStarRun final : public IAlgorithmRun {
 public:
  explicit TAStarRun(IPixelCells& oCells)
      : m_rCells(oCells), m_iWidth(oCells.GetGridWidth()), m_iHeight(oCells.GetGridHeight()) {
    // Per cell with a border around the pattern, so that a neighbour is never out of range.
    const std::size_t iCells =
        static_cast<std::size_t>(m_iWidth + 2) * static_cast<std::size_t>(m_iHeight + 2);
    m_arPassable.assign(iCells, 0);
    for (int iy = 1; iy <= m_iHeight; ++iy) {
      for (int ix = 1; ix <= m_iWidth; ++ix) {
        const bool lDark = !oCells.IsEmptyPixelColor(ix, iy);
        m_arPassable[Index({ix, iy})] = lDark ? 1 : 0;
        m_iPassable += lDark ? 1 : 0;
      }
    }
    m_arG.assign(iCells, 0.0);
    m_arParent.assign(iCells, 0);
    m_arSeen.assign(iCells, 0);
  }

  int GetPixelCount() const override { return m_iPassable; }

  // Takes the start and paints it; the search waits for a goal (a click, or the runner's).
  bool Run(const TCell* pStart) override {
    m_oStart = pStart != nullptr ? *pStart : TCell{1, 1};
    if (!IsVisible(m_oStart)) {
      throw std::invalid_argument("Der Startpunkt liegt außerhalb des Gitters.");
    }
    m_arPath = {m_oStart};
    m_rCells.SetPixelColor(m_oStart.ix, m_oStart.iy, RobotStartColor);
    return true;
  }

  void StepRecorded(std::size_t, const TCellChange&) override {}

  void ReadFigures(int* arValues) const override {
    int iDiagonal = 0;
    for (std::size_t i = 1; i < m_arPath.size(); ++i) {
      iDiagonal += m_arPath[i].ix != m_arPath[i - 1].ix && m_arPath[i].iy != m_arPath[i - 1].iy;
    }
    arValues[0] = m_iExpanded;
    arValues[1] = m_arPath.empty() ? 0 : static_cast<int>(m_arPath.size()) - 1;
    arValues[2] = iDiagonal;
  }

  void CollectOutput(TRunOutput& rOutput) const override {
    TRunRobot oWalk;
    for (const TCell& rCell : m_arPath) {
      oWalk.arPath.emplace_back(rCell.ix, rCell.iy);
    }
    oWalk.iMoves = std::max(0, static_cast<int>(oWalk.arPath.size()) - 1);
    const TCell oEnd = m_arPath.empty() ? m_oStart : m_arPath.back();
    oWalk.iEndX = oEnd.ix;
    oWalk.iEndY = oEnd.iy;
    rOutput.oRobot = std::move(oWalk);
  }

  // Searches the path from the start to oCell; without one the path is empty.
  TClickAnswer AnswerClick(const TCell& oCell) override {
    const std::string sCell = "x=" + std::to_string(oCell.ix) + ", y=" + std::to_string(oCell.iy);
    if (!Search(oCell)) {
      m_arPath.clear();
      return {"Kein Weg vom Start zur Zelle " + sCell + "!", true};
    }
    char sLength[32];
    std::snprintf(sLength, sizeof sLength, "%.3f", m_arG[Index(oCell)]);
    return {"Kürzester Weg vom Start zur Zelle " + sCell + ": Länge " + sLength + ", " +
                std::to_string(m_iExpanded) + " Zellen untersucht",
            true};
  }

 private:
  std::size_t Index(const TCell& oCell) const {
    return static_cast<std::size_t>(oCell.iy) * static_cast<std::size_t>(m_iWidth + 2) +
           static_cast<std::size_t>(oCell.ix);
  }
  TCell CellAt(std::size_t i) const {
    const auto iRow = static_cast<std::size_t>(m_iWidth + 2);
    return {static_cast<int>(i % iRow), static_cast<int>(i / iRow)};
  }
  bool IsVisible(const TCell& oCell) const {
    return oCell.ix >= 1 && oCell.iy >= 1 && oCell.ix <= m_iWidth && oCell.iy <= m_iHeight;
  }

  // A* from the start to oGoal, a dark visible cell; true with the path in m_arPath. The start
  // counts whatever its colour, as the robot stands on it. Each search marks the cells it saw
  // with a number of its own, so the per-cell arrays are never cleared.
  bool Search(const TCell& oGoal) {
    m_iExpanded = 0;
    if (!IsVisible(oGoal) || (m_arPassable[Index(oGoal)] == 0 && !(oGoal == m_oStart))) {
      return false;
    }
    const std::uint32_t iSearch = NextSearch();
    const std::uint32_t iOpen = 2 * iSearch;  // seen, still open
    const std::uint32_t iClosed = iOpen + 1;  // expanded
    const auto iStart = static_cast<std::uint32_t>(Index(m_oStart));
    const auto iGoal = static_cast<std::uint32_t>(Index(oGoal));
    const auto iRow = static_cast<std::ptrdiff_t>(m_iWidth + 2);
    m_arHeap.clear();
    m_arG[iStart] = 0.0;
    m_arParent[iStart] = iStart;
    m_arSeen[iStart] = iOpen;
    m_arHeap.push_back({Octile(oGoal.ix - m_oStart.ix, oGoal.iy - m_oStart.iy), 0.0, iStart});
    while (!m_arHeap.empty()) {
      std::pop_heap(m_arHeap.begin(), m_arHeap.end(), After);
      const TOpen oTop = m_arHeap.back();
      m_arHeap.pop_back();
      if (m_arSeen[oTop.iCell] == iClosed || oTop.dG > m_arG[oTop.iCell]) {
        continue;  // an overtaken entry
      }
      m_arSeen[oTop.iCell] = iClosed;
      ++m_iExpanded;
      if (oTop.iCell == iGoal) {
        TracePath(iGoal);
        return true;
      }
      for (const TMove& rMove : Moves) {
        const std::ptrdiff_t iAt = static_cast<std::ptrdiff_t>(oTop.iCell);
        const std::size_t iNext = static_cast<std::size_t>(iAt + rMove.dy * iRow + rMove.dx);
        if (m_arPassable[iNext] == 0 || m_arSeen[iNext] == iClosed) {
          continue;
        }
        if (rMove.dx != 0 && rMove.dy != 0 &&
            (m_arPassable[static_cast<std::size_t>(iAt + rMove.dx)] == 0 ||
             m_arPassable[static_cast<std::size_t>(iAt + rMove.dy * iRow)] == 0)) {
          continue;  // would cut a corner
        }
        const double dG = oTop.dG + rMove.dCost;
        if (m_arSeen[iNext] == iOpen && m_arG[iNext] <= dG) {
          continue;
        }
        m_arSeen[iNext] = iOpen;
        m_arG[iNext] = dG;
        m_arParent[iNext] = oTop.iCell;
        const TCell oNext = CellAt(iNext);
        m_arHeap.push_back({dG + Octile(oGoal.ix - oNext.ix, oGoal.iy - oNext.iy), dG,
                            static_cast<std::uint32_t>(iNext)});
        std::push_heap(m_arHeap.begin(), m_arHeap.end(), After);
      }
    }
    return false;
  }

  // The number of a new search; after the last one the marks start again from nothing.
  std::uint32_t NextSearch() {
    if (m_iSearch >= 0x7FFFFFFEu) {
      std::fill(m_arSeen.begin(), m_arSeen.end(), 0);
      m_iSearch = 0;
    }
    return ++m_iSearch;
  }

  // The path from the start to iGoal along the parents.
  void TracePath(std::uint32_t iGoal) {
    m_arPath.clear();
    for (std::uint32_t i = iGoal;; i = m_arParent[i]) {
      m_arPath.push_back(CellAt(i));
      if (m_arParent[i] == i) {
        break;
      }
    }
    std::reverse(m_arPath.begin(), m_arPath.end());
  }

  IPixelCells& m_rCells;
  int m_iWidth;
  int m_iHeight;
  int m_iPassable = 0;
  TCell m_oStart;
  std::vector<unsigned char> m_arPassable;  // per cell with a border: 1 for a dark cell
  std::vector<double> m_arG;                // the cost from the start, where m_arSeen says so
  std::vector<std::uint32_t> m_arParent;    // the cell it was reached from; the start its own
  std::vector<std::uint32_t> m_arSeen;      // 2 s open, 2 s + 1 expanded in search s
  std::vector<TOpen> m_arHeap;
  std::uint32_t m_iSearch = 0;
  int m_iExpanded = 0;          // cells expanded by the last search
  std::vector<TCell> m_arPath;  // start first, to the last goal
};

}  // namespace

TAlgorithmInfo AStarAlgorithm() {
  using TKind = TFigureSpec::TKind;
  TAlgorithmInfo oInfo;
  oInfo.iId = 13;
  oInfo.sKey = "astar";
  oInfo.sCaption = "A* (8 Nachbarn)";
  oInfo.sDescription = "Kürzester Weg über 8 Nachbarn, ohne Ecken zu schneiden";
  oInfo.sCategory = "Roboter Trace";
  oInfo.sPageTitle = "A*-Planer, 8 Nachbarn";
  oInfo.arPageText = {
      "A* sucht vom Startpunkt über die dunklen Zellen den kürzesten Weg zur angeklickten",
      "Zelle: ein gerader Schritt kostet 1, ein schräger Wurzel 2, und schräg geht es nur,",
      "wo beide seitlichen Nachbarn ebenfalls dunkel sind. Der oktile Abstand zum Ziel",
      "lenkt die Suche; die Statuszeile nennt die Länge und die untersuchten Zellen."};
  oInfo.lNeedsStartCell = true;
  oInfo.enProduct = TRunProduct::RobotPath;
  oInfo.lAnswersClicks = true;
  oInfo.arLegend = {{{RobotStartColor}, "Startzelle"}};
  oInfo.arFigures = {{TKind::Count, "expanded", "Zellen untersucht: %1", false},
                     {TKind::Count, "pathMoves", "Züge: %1", false},
                     {TKind::Count, "diagonalMoves", "davon schräg: %1", true}};
  oInfo.sStartText = "A*-Planer - Bitte Startpunkt selektieren!";
  oInfo.sDoneText = "Der Start steht - ein Klick auf eine dunkle Zelle zeigt den kürzesten Weg!";
  oInfo.fnMakeRun = [](IPixelCells& oCells, const TOptionValues&) {
    return std::make_unique<TAStarRun>(oCells);
  };
  return oInfo;
}

// SPDX-License-Identifier: MIT
// An example plug-in: the snake robot. From the clicked start cell it finds the region of dark
// cells joined to it by side neighbours, then, after the start, visits the rest of that region
// row by row, top to bottom, left to right in the start's row and in every other row from it,
// right to left in the others (boustrophedon), colouring each cell orange as it enters it. Its
// path is the order of its visits.
//
// Build and install it as the row scanner beside it; the window lists "Schlangenroboter" under
// "Eigene Algorithmen", and the runner takes --algorithm snake-robot --start X,Y.
#include <algorithm>
#include <memory>
#include <vector>

#include "uPluginApi.h"

namespace {

constexpr TAlphaColor VisitedColor = 0xFFFFA500;  // orange

class TSnakeRun final : public IAlgorithmRun {
 public:
  explicit TSnakeRun(IPixelCells& oCells) : m_rCells(oCells) {}

  int GetPixelCount() const override { return 0; }

  bool Run(const TCell* pStart) override {
    const TCell oStart = pStart != nullptr ? *pStart : TCell{1, 1};
    std::vector<TCell> arRegion = RegionOf(oStart);
    // The start first, then row by row; every other row from the right.
    std::sort(arRegion.begin() + 1, arRegion.end(), [&oStart](const TCell& a, const TCell& b) {
      if (a.iy != b.iy) {
        return a.iy < b.iy;
      }
      return (a.iy - oStart.iy) % 2 == 0 ? a.ix < b.ix : a.ix > b.ix;
    });
    for (const TCell& rCell : arRegion) {
      m_arPath.push_back(rCell);
      m_rCells.SetPixelColor(rCell.ix, rCell.iy, VisitedColor);
    }
    return true;
  }

  void StepRecorded(std::size_t, const TCellChange&) override {}

  void ReadFigures(int* arValues) const override {
    arValues[0] = static_cast<int>(m_arPath.size());
  }

  void CollectOutput(TRunOutput& rOutput) const override {
    TRunRobot oWalk;
    for (const TCell& rCell : m_arPath) {
      oWalk.arPath.emplace_back(rCell.ix, rCell.iy);
    }
    oWalk.iMoves = std::max(0, static_cast<int>(m_arPath.size()) - 1);
    if (!m_arPath.empty()) {
      oWalk.iEndX = m_arPath.back().ix;
      oWalk.iEndY = m_arPath.back().iy;
    }
    rOutput.oRobot = oWalk;
  }

 private:
  // The start and the dark cells joined to it by side neighbours.
  std::vector<TCell> RegionOf(const TCell& oStart) const {
    const int iWidth = m_rCells.GetGridWidth();
    const int iHeight = m_rCells.GetGridHeight();
    std::vector<char> arSeen(static_cast<std::size_t>((iWidth + 2) * (iHeight + 2)), 0);
    const auto Seen = [&](const TCell& c) -> char& {
      return arSeen[static_cast<std::size_t>(c.iy * (iWidth + 2) + c.ix)];
    };
    std::vector<TCell> arRegion = {oStart};
    Seen(oStart) = 1;
    for (std::size_t i = 0; i < arRegion.size(); ++i) {
      const TCell c = arRegion[i];
      for (const TCell& n : {TCell{c.ix, c.iy - 1}, TCell{c.ix + 1, c.iy}, TCell{c.ix, c.iy + 1},
                             TCell{c.ix - 1, c.iy}}) {
        if (n.ix >= 1 && n.iy >= 1 && n.ix <= iWidth && n.iy <= iHeight && !Seen(n) &&
            !m_rCells.IsEmptyPixelColor(n.ix, n.iy)) {
          Seen(n) = 1;
          arRegion.push_back(n);
        }
      }
    }
    return arRegion;
  }

  IPixelCells& m_rCells;
  std::vector<TCell> m_arPath;
};

std::vector<TAlgorithmInfo> SnakeRobotAlgorithms() {
  TAlgorithmInfo oInfo;
  oInfo.sKey = "snake-robot";
  oInfo.sCaption = "Schlangenroboter";
  oInfo.sDescription = "Besucht das Gebiet des Startpunkts Zeile für Zeile";
  oInfo.sPageTitle = "Schlangenroboter (Beispiel-Plug-in)";
  oInfo.arPageText = {"Besucht die dunklen Zellen, die über Seitennachbarn mit dem",
                      "Startpunkt verbunden sind, Zeile für Zeile im Zickzack."};
  oInfo.lNeedsStartCell = true;
  oInfo.enProduct = TRunProduct::RobotPath;
  oInfo.arLegend = {{{VisitedColor}, "besucht"}};
  oInfo.arFigures = {{TFigureSpec::TKind::Count, "cellsVisited", "Zellen besucht: %1", false}};
  oInfo.sStartText = "Schlangenroboter - Bitte Startpunkt selektieren!";
  oInfo.sDoneText = "Der Schlangenroboter ist fertig!";
  oInfo.fnMakeRun = [](IPixelCells& oCells, const TOptionValues&) {
    return std::make_unique<TSnakeRun>(oCells);
  };
  return {oInfo};
}

}  // namespace

PIXELTRACE_PLUGIN(SnakeRobotAlgorithms)

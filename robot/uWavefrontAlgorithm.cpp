// SPDX-License-Identifier: MIT
// The wavefront planner as an algorithm of the program: a breadth-first wave from the start cell
// over side-neighbouring pattern cells numbers each cell it reaches with its distance; a click
// after the run shows the shortest path from the start to the clicked cell.
#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "uAlgorithm.h"
#include "uRobotRules.h"

namespace {

// The wave's colours by distance: a gradient from dark blue to orange, from distance 1 on, that
// starts again after its last colour so that neighbouring rings always differ.
constexpr std::array<TAlphaColor, 8> WaveColors = {0xFF0D0887, 0xFF46039F, 0xFF7201A8, 0xFF9C179E,
                                                   0xFFBD3786, 0xFFD8576B, 0xFFED7953, 0xFFFB9F3A};

TAlphaColor WaveColor(int iDistance) {
  return WaveColors[static_cast<std::size_t>(iDistance - 1) % WaveColors.size()];
}

// Side steps in the robot's left-hand order from a heading: left, straight on, right, back.
// Headings are indices into SideSteps, clockwise from north.
constexpr std::array<TDirStep, 4> SideSteps = {{{0, -1}, {1, 0}, {0, 1}, {-1, 0}}};
constexpr std::array<int, 4> LeftHandTurns = {3, 0, 1, 2};  // quarter turns clockwise

class TWavefrontRun final : public IAlgorithmRun {
 public:
  explicit TWavefrontRun(IPixelCells& oCells)
      : m_rCells(oCells),
        m_iWidth(oCells.GetGridWidth()),
        m_iHeight(oCells.GetGridHeight()),
        m_arDistance(
            static_cast<std::size_t>(m_iWidth + 2) * static_cast<std::size_t>(m_iHeight + 2),
            Unreached) {
    // The pattern cells are read once: the wave's colours never make a cell empty.
    m_arPattern.assign(m_arDistance.size(), 0);
    for (int iy = 1; iy <= m_iHeight; ++iy) {
      for (int ix = 1; ix <= m_iWidth; ++ix) {
        const bool lPattern = !oCells.IsEmptyPixelColor(ix, iy);
        m_arPattern[Index({ix, iy})] = lPattern ? 1 : 0;
        m_iPatternCells += lPattern ? 1 : 0;
      }
    }
  }

  int GetPixelCount() const override { return m_iPatternCells; }

  bool Run(const TCell* pStart) override {
    m_oStart = pStart != nullptr ? *pStart : TCell{1, 1};
    if (!IsVisible(m_oStart)) {
      throw std::invalid_argument("Der Startpunkt liegt außerhalb des Gitters.");
    }
    Spread();
    PickTarget(FarthestCell());
    return true;
  }

  void StepRecorded(std::size_t, const TCellChange&) override {}

  void ReadFigures(int* arValues) const override {
    arValues[0] = m_iRings;
    arValues[1] = m_iReached;
    arValues[2] = m_iLargest;
    arValues[3] = m_arPath.empty() ? 0 : static_cast<int>(m_arPath.size()) - 1;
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

  TClickAnswer AnswerClick(const TCell& oCell) override {
    const std::string sCell = "x=" + std::to_string(oCell.ix) + ", y=" + std::to_string(oCell.iy);
    if (Distance(oCell) == Unreached) {
      return {"Zelle " + sCell + " wurde von der Welle nicht erreicht!", false};
    }
    PickTarget(oCell);
    return {"Kürzester Weg vom Start zur Zelle " + sCell + ": " + std::to_string(Distance(oCell)) +
                " Züge",
            true};
  }

 private:
  static constexpr int Unreached = -1;

  std::size_t Index(const TCell& oCell) const {
    return static_cast<std::size_t>(oCell.iy) * static_cast<std::size_t>(m_iWidth + 2) +
           static_cast<std::size_t>(oCell.ix);
  }
  bool IsVisible(const TCell& oCell) const {
    return oCell.ix >= 1 && oCell.iy >= 1 && oCell.ix <= m_iWidth && oCell.iy <= m_iHeight;
  }
  int Distance(const TCell& oCell) const {
    return IsVisible(oCell) ? m_arDistance[Index(oCell)] : Unreached;
  }

  // Ring after ring: each cell of a ring, in the order it was reached, numbers its unreached
  // pattern side neighbours (N, E, S, W) with the next distance and colours them. The start
  // counts as reached whatever its colour, and is painted RobotStartColor. The queue holds the
  // rings one after another.
  void Spread() {
    std::vector<TCell> arQueue = {m_oStart};
    arQueue.reserve(static_cast<std::size_t>(m_iPatternCells) + 1);
    m_arDistance[Index(m_oStart)] = 0;
    m_iRings = 1;
    m_iReached = 1;
    m_rCells.SetPixelColor(m_oStart.ix, m_oStart.iy, RobotStartColor);
    for (std::size_t i = 0; i < arQueue.size(); ++i) {
      const TCell oCell = arQueue[i];
      const int iDistance = m_arDistance[Index(oCell)] + 1;
      for (const TDirStep& rStep : SideSteps) {
        const TCell oNext{oCell.ix + rStep.x, oCell.iy + rStep.y};
        const std::size_t iNext = Index(oNext);
        if (m_arPattern[iNext] == 0 || m_arDistance[iNext] != Unreached) {
          continue;
        }
        m_arDistance[iNext] = iDistance;
        arQueue.push_back(oNext);
        if (iDistance > m_iLargest) {
          ++m_iRings;
          m_iLargest = iDistance;
        }
        ++m_iReached;
        m_rCells.SetPixelColor(oNext.ix, oNext.iy, WaveColor(iDistance));
      }
    }
  }

  // The first cell in reading order at the largest distance.
  TCell FarthestCell() const {
    for (int iy = 1; iy <= m_iHeight; ++iy) {
      for (int ix = 1; ix <= m_iWidth; ++ix) {
        if (Distance({ix, iy}) == m_iLargest) {
          return {ix, iy};
        }
      }
    }
    return m_oStart;
  }

  // The path from the start to the reached cell oTarget: from oTarget down the distances, each
  // step to the first neighbour one nearer in the robot's left-hand order (left, straight on,
  // right, back), heading north at first and then the way of the last step.
  void PickTarget(const TCell& oTarget) {
    std::vector<TCell> arBack = {oTarget};
    int iHeading = 0;
    for (TCell oAt = oTarget; Distance(oAt) > 0;) {
      for (int iTurn : LeftHandTurns) {
        const int iDir = (iHeading + iTurn) % 4;
        const TCell oNext{oAt.ix + SideSteps[iDir].x, oAt.iy + SideSteps[iDir].y};
        if (Distance(oNext) == Distance(oAt) - 1) {
          oAt = oNext;
          iHeading = iDir;
          break;
        }
      }
      arBack.push_back(oAt);
    }
    m_arPath.assign(arBack.rbegin(), arBack.rend());
  }

  IPixelCells& m_rCells;
  int m_iWidth;
  int m_iHeight;
  int m_iPatternCells = 0;
  TCell m_oStart;
  std::vector<int> m_arDistance;  // per cell with a border, Unreached or the wave's distance
  std::vector<unsigned char> m_arPattern;  // per cell with a border: 1 for a pattern cell
  int m_iRings = 0;                        // rings reached, the start's included
  int m_iReached = 0;
  int m_iLargest = 0;
  std::vector<TCell> m_arPath;  // start first, to the picked cell
};

}  // namespace

TAlgorithmInfo WavefrontAlgorithm() {
  using TKind = TFigureSpec::TKind;
  TAlgorithmInfo oInfo;
  oInfo.iId = 11;
  oInfo.sKey = "wavefront";
  oInfo.sCaption = "Wellenfront";
  oInfo.sDescription = "Breitensuche: Abstand jeder Zelle vom Start";
  oInfo.sCategory = "Roboter Trace";
  oInfo.sPageTitle = "Wellenfront-Planer (Breitensuche)";
  oInfo.arPageText = {
      "Eine Welle breitet sich vom Startpunkt Ring für Ring über die seitlich",
      "benachbarten dunklen Zellen aus und gibt jeder Zelle ihren Abstand zum Start.",
      "Nach dem Lauf zeigt ein Klick auf eine erreichte Zelle den kürzesten Weg",
      "vom Start dorthin; zuerst ist es der Weg zur fernsten Zelle."};
  oInfo.lNeedsStartCell = true;
  oInfo.enProduct = TRunProduct::RobotPath;
  oInfo.lAnswersClicks = true;
  oInfo.arLegend = {{{WaveColors.begin(), WaveColors.end()}, "Abstand 1 ... 8, dann von vorn"},
                    {{RobotStartColor}, "Startzelle"}};
  oInfo.arFigures = {{TKind::Count, "rings", "Ringe: %1", false},
                     {TKind::Count, "cellsReached", "Zellen erreicht: %1", false},
                     {TKind::Count, "largestDistance", "größter Abstand: %1", false},
                     {TKind::Count, "pathLength", "Weglänge: %1", false}};
  oInfo.sStartText = "Wellenfront-Planer (Breitensuche) - Bitte Startpunkt selektieren!";
  oInfo.sDoneText =
      "Die Welle ist fertig - ein Klick auf eine erreichte Zelle zeigt den kürzesten Weg!";
  oInfo.fnMakeRun = [](IPixelCells& oCells, const TOptionValues&) {
    return std::make_unique<TWavefrontRun>(oCells);
  };
  return oInfo;
}

// SPDX-License-Identifier: MIT
// The skeleton of Zhang and Suen (1984) as an algorithm of the program: the dark cells thinned
// by the two-subiteration method, then the skeleton cut into polylines between its end points
// and junctions.
#include <algorithm>
#include <array>
#include <vector>

#include "uAlgorithm.h"

namespace {

// The colour of a cell the thinning removed, and of the skeleton's polylines.
constexpr TAlphaColor RemovedColor = 0xFFD9C8F2;  // light lavender
constexpr TAlphaColor SkeletonLineColor = 0xFF4B0082;

// The eight neighbours P2..P9 of a cell, clockwise from north: N, NE, E, SE, S, SW, W, NW.
constexpr std::array<TDirStep, 8> Neighbours = {
    {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}}};

// The dark cells of the grid, with a border of white around the visible ones.
class TDarkCells {
 public:
  TDarkCells(int iWidth, int iHeight)
      : m_iWidth(iWidth), m_iHeight(iHeight), m_arDark((iWidth + 2) * (iHeight + 2), 0) {}

  int Width() const { return m_iWidth; }
  int Height() const { return m_iHeight; }
  // A position outside the visible cells is white.
  bool IsDark(int ix, int iy) const {
    return ix >= 1 && iy >= 1 && ix <= m_iWidth && iy <= m_iHeight && m_arDark[Index(ix, iy)];
  }
  void Set(int ix, int iy, bool lDark) { m_arDark[Index(ix, iy)] = lDark ? 1 : 0; }
  // P2..P9 of the visible cell (ix, iy), 1 for a dark neighbour: the border is white, so no
  // bounds test is needed.
  std::array<int, 8> Around(int ix, int iy) const {
    std::array<int, 8> arP{};
    for (std::size_t i = 0; i < 8; ++i) {
      arP[i] = m_arDark[Index(ix + Neighbours[i].x, iy + Neighbours[i].y)];
    }
    return arP;
  }
  int NeighbourCount(int ix, int iy) const {
    const std::array<int, 8> arP = Around(ix, iy);
    return arP[0] + arP[1] + arP[2] + arP[3] + arP[4] + arP[5] + arP[6] + arP[7];
  }

 private:
  std::size_t Index(int ix, int iy) const {
    return static_cast<std::size_t>(iy) * static_cast<std::size_t>(m_iWidth + 2) +
           static_cast<std::size_t>(ix);
  }
  int m_iWidth;
  int m_iHeight;
  std::vector<unsigned char> m_arDark;
};

// Whether Zhang and Suen delete (ix, iy) in subiteration iSub (1 or 2): 2 <= B <= 6, A = 1, and
// P2·P4·P6 = 0, P4·P6·P8 = 0 (first) or P2·P4·P8 = 0, P2·P6·P8 = 0 (second).
bool IsDeleted(const TDarkCells& oCells, int ix, int iy, int iSub) {
  const std::array<int, 8> p = oCells.Around(ix, iy);
  const int iB = p[0] + p[1] + p[2] + p[3] + p[4] + p[5] + p[6] + p[7];
  int iA = 0;
  for (std::size_t i = 0; i < 8; ++i) {
    iA += p[i] == 0 && p[(i + 1) % 8] == 1 ? 1 : 0;
  }
  if (iB < 2 || iB > 6 || iA != 1) {
    return false;
  }
  const int P2 = p[0], P4 = p[2], P6 = p[4], P8 = p[6];
  return iSub == 1 ? P2 * P4 * P6 == 0 && P4 * P6 * P8 == 0
                   : P2 * P4 * P8 == 0 && P2 * P6 * P8 == 0;
}

class TZhangSuenRun final : public IAlgorithmRun {
 public:
  explicit TZhangSuenRun(IPixelCells& oCells)
      : m_rCells(oCells), m_oDark(oCells.GetGridWidth(), oCells.GetGridHeight()) {
    for (int iy = 1; iy <= m_oDark.Height(); ++iy) {
      for (int ix = 1; ix <= m_oDark.Width(); ++ix) {
        const bool lDark = !oCells.IsEmptyPixelColor(ix, iy);
        m_oDark.Set(ix, iy, lDark);
        m_iDarkCells += lDark ? 1 : 0;
      }
    }
  }

  int GetPixelCount() const override { return m_iDarkCells; }

  bool Run(const TCell*) override {
    Thin();
    BuildPolylines();
    return true;
  }

  void StepRecorded(std::size_t, const TCellChange&) override {}

  void ReadFigures(int* arValues) const override {
    arValues[0] = m_iIterations;
    arValues[1] = m_iDeleted;
    arValues[2] = m_iDarkCells - m_iDeleted;
    arValues[3] = m_iEndPoints;
    arValues[4] = m_iJunctions;
    arValues[5] = static_cast<int>(m_arLines.size());
  }

  void CollectOutput(TRunOutput& rOutput) const override {
    for (std::size_t k = 0; k < m_arLines.size(); ++k) {
      AppendCellPolyline(rOutput, static_cast<int>(k), SkeletonLineColor, m_arLines[k]);
    }
  }

 private:
  // Iterations until one deletes nothing; each subiteration decides on the cells as they were at
  // its start, then removes its cells in reading order, each a watched step.
  void Thin() {
    bool lDeleted = true;
    std::vector<TCell> arGone;
    while (lDeleted) {
      ++m_iIterations;
      lDeleted = false;
      for (int iSub = 1; iSub <= 2; ++iSub) {
        arGone.clear();
        for (int iy = 1; iy <= m_oDark.Height(); ++iy) {
          for (int ix = 1; ix <= m_oDark.Width(); ++ix) {
            if (m_oDark.IsDark(ix, iy) && IsDeleted(m_oDark, ix, iy, iSub)) {
              arGone.push_back({ix, iy});
            }
          }
        }
        for (const TCell& rCell : arGone) {
          m_oDark.Set(rCell.ix, rCell.iy, false);
          ++m_iDeleted;
          m_rCells.SetPixelColor(rCell.ix, rCell.iy, RemovedColor);
        }
        lDeleted = lDeleted || !arGone.empty();
      }
    }
  }

  // A skeleton cell with one neighbour ends a line, one with three or more joins lines.
  bool IsNode(int ix, int iy) const {
    const int n = m_oDark.NeighbourCount(ix, iy);
    return n == 1 || n >= 3;
  }

  // The pair of neighbouring cells a and b, the same either way round.
  std::size_t EdgeIndex(const TCell& a, const TCell& b) const {
    const TCell& rFirst = a.iy < b.iy || (a.iy == b.iy && a.ix < b.ix) ? a : b;
    const TCell& rSecond = &rFirst == &a ? b : a;
    int iDir = 0;
    for (int i = 0; i < 8; ++i) {
      if (Neighbours[i].x == rSecond.ix - rFirst.ix && Neighbours[i].y == rSecond.iy - rFirst.iy) {
        iDir = i;
      }
    }
    return (static_cast<std::size_t>(rFirst.iy) * static_cast<std::size_t>(m_oDark.Width() + 2) +
            static_cast<std::size_t>(rFirst.ix)) *
               8 +
           static_cast<std::size_t>(iDir);
  }

  // The next skeleton neighbour of oFrom, N first and clockwise, over a pair not walked yet.
  bool NextStep(const TCell& oFrom, TCell& rNext) const {
    for (const TDirStep& rStep : Neighbours) {
      const TCell oTo{oFrom.ix + rStep.x, oFrom.iy + rStep.y};
      if (m_oDark.IsDark(oTo.ix, oTo.iy) && !m_arWalked[EdgeIndex(oFrom, oTo)]) {
        rNext = oTo;
        return true;
      }
    }
    return false;
  }

  // From oStart over oFirst along pairs not walked yet, until a node or no way on.
  void WalkFrom(const TCell& oStart, const TCell& oFirst, bool lToStartAgain) {
    std::vector<TCell> arLine = {oStart};
    TCell oAt = oStart;
    TCell oNext = oFirst;
    for (;;) {
      m_arWalked[EdgeIndex(oAt, oNext)] = 1;
      arLine.push_back(oNext);
      oAt = oNext;
      if ((!lToStartAgain && IsNode(oAt.ix, oAt.iy)) || (lToStartAgain && oAt == oStart) ||
          !NextStep(oAt, oNext)) {
        break;
      }
    }
    m_arLines.push_back(std::move(arLine));
  }

  // Lines from every end point and junction in reading order, each of its pairs in turn; then a
  // lone cell is a line of its own, and what is left are loops, each from its first cell.
  void BuildPolylines() {
    m_arWalked.assign(static_cast<std::size_t>(m_oDark.Width() + 2) *
                          static_cast<std::size_t>(m_oDark.Height() + 2) * 8,
                      0);
    const auto ForEachSkeletonCell = [this](auto fnVisit) {
      for (int iy = 1; iy <= m_oDark.Height(); ++iy) {
        for (int ix = 1; ix <= m_oDark.Width(); ++ix) {
          if (m_oDark.IsDark(ix, iy)) {
            fnVisit(TCell{ix, iy});
          }
        }
      }
    };
    ForEachSkeletonCell([this](const TCell& oCell) {
      const int n = m_oDark.NeighbourCount(oCell.ix, oCell.iy);
      m_iEndPoints += n == 1 ? 1 : 0;
      m_iJunctions += n >= 3 ? 1 : 0;
    });
    ForEachSkeletonCell([this](const TCell& oCell) {
      TCell oNext;
      while (IsNode(oCell.ix, oCell.iy) && NextStep(oCell, oNext)) {
        WalkFrom(oCell, oNext, false);
      }
      if (m_oDark.NeighbourCount(oCell.ix, oCell.iy) == 0) {
        m_arLines.push_back({oCell});
      }
    });
    ForEachSkeletonCell([this](const TCell& oCell) {
      TCell oNext;
      while (NextStep(oCell, oNext)) {
        WalkFrom(oCell, oNext, true);
      }
    });
  }

  IPixelCells& m_rCells;
  TDarkCells m_oDark;
  int m_iDarkCells = 0;
  int m_iIterations = 0;
  int m_iDeleted = 0;
  int m_iEndPoints = 0;
  int m_iJunctions = 0;
  std::vector<unsigned char> m_arWalked;  // per cell and direction: that pair walked
  std::vector<std::vector<TCell>> m_arLines;
};

}  // namespace

TAlgorithmInfo ZhangSuenAlgorithm() {
  using TKind = TFigureSpec::TKind;
  TAlgorithmInfo oInfo;
  oInfo.iId = 3;
  oInfo.sKey = "zhang-suen";
  oInfo.sCaption = "Skelett (Zhang-Suen)";
  oInfo.sDescription = "Verdünnung nach Zhang und Suen (1984)";
  oInfo.sCategory = "Linien Trace";
  oInfo.sPageTitle = "Skelett nach Zhang und Suen";
  oInfo.arPageText = {"Verdünnt die dunklen Zellen in zwei Teilschritten je",
                      "Durchgang, bis ein Durchgang keine Zelle mehr entfernt.",
                      "Das Skelett wird zu Polylinien zwischen Endpunkten", "und Verzweigungen."};
  oInfo.enProduct = TRunProduct::Polylines;
  oInfo.arLegend = {{{RemovedColor}, "entfernt"}, {{TAlphaColors::Black}, "Skelett", true}};
  oInfo.arFigures = {{TKind::Count, "iterations", "Durchgänge: %1", false},
                     {TKind::Count, "cellsDeleted", "Zellen entfernt: %1", false},
                     {TKind::Count, "skeletonCells", "Zellen im Skelett: %1", false},
                     {TKind::Count, "endPoints", "Endpunkte: %1", false},
                     {TKind::Count, "junctions", "Verzweigungen: %1", false},
                     {TKind::Count, "polylines", "Polylinien: %1", false}};
  oInfo.sStartText = "Skelett nach Zhang und Suen";
  oInfo.sDoneText = "Das Skelett ist fertig - seine Polylinien sind eingezeichnet!";
  oInfo.fnMakeRun = [](IPixelCells& oCells, const TOptionValues&) {
    return std::make_unique<TZhangSuenRun>(oCells);
  };
  return oInfo;
}

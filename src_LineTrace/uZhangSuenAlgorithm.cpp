// SPDX-License-Identifier: MIT
// The skeleton of Zhang and Suen (1984) as an algorithm of the program: the dark cells thinned
// by the two-subiteration method, then the skeleton cut into polylines between its end points
// and junctions.
#include <algorithm>
#include <array>
#include <vector>

#include "uAlgorithm.h"
#include "uCellLines.h"
#include "uZhangSuenThinning.h"

namespace {

// The colour of a cell the thinning removed, and of the skeleton's polylines.
constexpr TAlphaColor RemovedColor = 0xFFD9C8F2;  // light lavender
constexpr TAlphaColor SkeletonLineColor = 0xFF4B0082;

class TZhangSuenRun final : public IAlgorithmRun {
 public:
  explicit TZhangSuenRun(IPixelCells& oCells)
      : m_rCells(oCells), m_oDark(oCells), m_iDarkCells(m_oDark.Count()) {}

  int GetPixelCount() const override { return m_iDarkCells; }

  bool Run(const TCell*) override {
    Thin();
    BuildPolylines();
    // Only the lines are read from now on; on a large grid the rest is most of the output's size.
    std::vector<unsigned char>().swap(m_arWalked);
    m_oLines.ShrinkToFit();
    return true;
  }

  void StepRecorded(std::size_t, const TCellChange&) override {}

  void ReadFigures(int* arValues) const override {
    arValues[0] = m_iIterations;
    arValues[1] = m_iDeleted;
    arValues[2] = m_iDarkCells - m_iDeleted;
    arValues[3] = m_iEndPoints;
    arValues[4] = m_iJunctions;
    arValues[5] = static_cast<int>(m_oLines.Size());
  }

  void CollectOutput(TRunOutput& rOutput) const override {
    m_oLines.AppendTo(rOutput, [](std::size_t) { return SkeletonLineColor; });
  }

 private:
  // Each removal is a watched step, in the order the thinning makes them.
  void Thin() {
    m_iIterations = ThinZhangSuen(m_oDark, [this](int ix, int iy) {
      ++m_iDeleted;
      m_rCells.SetPixelColor(ix, iy, RemovedColor);
    });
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
      if (cZhangSuenNeighbours[i].x == rSecond.ix - rFirst.ix &&
          cZhangSuenNeighbours[i].y == rSecond.iy - rFirst.iy) {
        iDir = i;
      }
    }
    return m_oDark.Index(rFirst.ix, rFirst.iy) * 8 + static_cast<std::size_t>(iDir);
  }
  bool IsWalked(std::size_t iEdge) const { return (m_arWalked[iEdge / 8] >> (iEdge % 8)) & 1u; }
  void SetWalked(std::size_t iEdge) {
    m_arWalked[iEdge / 8] = static_cast<unsigned char>(m_arWalked[iEdge / 8] | 1u << (iEdge % 8));
  }

  // The next skeleton neighbour of oFrom, N first and clockwise, over a pair not walked yet.
  bool NextStep(const TCell& oFrom, TCell& rNext) const {
    for (const TDirStep& rStep : cZhangSuenNeighbours) {
      const TCell oTo{oFrom.ix + rStep.x, oFrom.iy + rStep.y};
      if (m_oDark.IsDark(oTo.ix, oTo.iy) && !IsWalked(EdgeIndex(oFrom, oTo))) {
        rNext = oTo;
        return true;
      }
    }
    return false;
  }

  // From oStart over oFirst along pairs not walked yet, until a node or no way on.
  void WalkFrom(const TCell& oStart, const TCell& oFirst, bool lToStartAgain) {
    m_oLines.Begin();
    m_oLines.Add(oStart);
    TCell oAt = oStart;
    TCell oNext = oFirst;
    for (;;) {
      SetWalked(EdgeIndex(oAt, oNext));
      m_oLines.Add(oNext);
      oAt = oNext;
      if ((!lToStartAgain && IsNode(oAt.ix, oAt.iy)) || (lToStartAgain && oAt == oStart) ||
          !NextStep(oAt, oNext)) {
        break;
      }
    }
  }

  // Lines from every end point and junction in reading order, each of its pairs in turn; then a
  // lone cell is a line of its own, and what is left are loops, each from its first cell.
  void BuildPolylines() {
    m_arWalked.assign(m_oDark.Size(), 0);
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
        m_oLines.Begin();
        m_oLines.Add(oCell);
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
  std::vector<unsigned char> m_arWalked;  // per cell a bit per direction: that pair walked
  TCellLines m_oLines;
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

// SPDX-License-Identifier: MIT
// The contour of each 8-connected component of dark cells by Moore-neighbour tracing, as an
// algorithm of the program; on request the boundary of each hole as well.
#include <array>
#include <cstdint>
#include <vector>

#include "uAlgorithm.h"
#include "uCellLines.h"

namespace {

// The colours of a boundary cell once the trace reaches it, and of the contours' polylines.
constexpr TAlphaColor OuterColor = 0xFF20B2AA;  // light sea green
constexpr TAlphaColor HoleColor = 0xFFFF8C00;   // dark orange
constexpr TAlphaColor OuterLineColor = 0xFF006060;
constexpr TAlphaColor HoleLineColor = 0xFFA04000;

// The Moore neighbourhood clockwise on the screen from north: N, NE, E, SE, S, SW, W, NW.
constexpr std::array<TDirStep, 8> Ring = {
    {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}}};
constexpr int West = 6;
constexpr int East = 2;

// Cells of the grid with a border: a number per cell, 0 outside the visible ones. The maps of
// a few values take a byte a cell: on a large grid each is a good part of the run's memory.
template <typename TValue>
class TCellMap {
 public:
  TCellMap(int iWidth, int iHeight)
      : m_iWidth(iWidth),
        m_arValues(static_cast<std::size_t>(iWidth + 2) * static_cast<std::size_t>(iHeight + 2),
                   0) {}
  TValue& At(const TCell& oCell) { return m_arValues[Index(oCell)]; }
  TValue At(const TCell& oCell) const { return m_arValues[Index(oCell)]; }

 private:
  std::size_t Index(const TCell& oCell) const {
    return static_cast<std::size_t>(oCell.iy) * static_cast<std::size_t>(m_iWidth + 2) +
           static_cast<std::size_t>(oCell.ix);
  }
  int m_iWidth;
  std::vector<TValue> m_arValues;
};

using TLabelMap = TCellMap<int>;

TCell Step(const TCell& oCell, int iDir) {
  return {oCell.ix + Ring[static_cast<std::size_t>(iDir)].x,
          oCell.iy + Ring[static_cast<std::size_t>(iDir)].y};
}

// The index in Ring of the step from a to its neighbour b.
int DirectionTo(const TCell& a, const TCell& b) {
  for (int i = 0; i < 8; ++i) {
    if (Step(a, i) == b) {
      return i;
    }
  }
  return 0;
}

class TMooreRun final : public IAlgorithmRun {
 public:
  TMooreRun(IPixelCells& oCells, bool lHoles)
      : m_rCells(oCells),
        m_iWidth(oCells.GetGridWidth()),
        m_iHeight(oCells.GetGridHeight()),
        m_lHoles(lHoles),
        m_oDark(m_iWidth, m_iHeight),
        m_oPainted(m_iWidth, m_iHeight) {
    ForEachCell([&](const TCell& oCell) {
      m_oDark.At(oCell) = oCells.IsEmptyPixelColor(oCell.ix, oCell.iy) ? 0 : 1;
      m_iDarkCells += m_oDark.At(oCell);
    });
  }

  int GetPixelCount() const override { return m_iDarkCells; }

  bool Run(const TCell*) override {
    TraceComponents();
    if (m_lHoles) {
      TraceHoles();
    }
    m_oLines.ShrinkToFit();
    std::vector<TCell>().swap(m_arFillStack);
    return true;
  }

  void StepRecorded(std::size_t, const TCellChange&) override {}

  void ReadFigures(int* arValues) const override {
    arValues[0] = m_iComponents;
    arValues[1] = m_iHoles;
    arValues[2] = m_iBoundaryCells;
    arValues[3] = static_cast<int>(m_oLines.Size());
  }

  void CollectOutput(TRunOutput& rOutput) const override {
    m_oLines.AppendTo(rOutput, [this](std::size_t k) {
      return k < m_iOuterLines ? OuterLineColor : HoleLineColor;
    });
  }

 private:
  template <typename TVisit>
  void ForEachCell(TVisit fnVisit) const {
    for (int iy = 1; iy <= m_iHeight; ++iy) {
      for (int ix = 1; ix <= m_iWidth; ++ix) {
        fnVisit(TCell{ix, iy});
      }
    }
  }
  bool IsVisible(const TCell& oCell) const {
    return oCell.ix >= 1 && oCell.iy >= 1 && oCell.ix <= m_iWidth && oCell.iy <= m_iHeight;
  }
  bool IsDark(const TCell& oCell) const { return m_oDark.At(oCell) != 0; }

  // Every component, in reading order of its first cell: that cell is the first one of the
  // component met in reading order, so its west neighbour is white and the trace enters it from
  // there.
  void TraceComponents() {
    TLabelMap oLabel(m_iWidth, m_iHeight);
    ForEachCell([&](const TCell& oCell) {
      if (IsDark(oCell) && oLabel.At(oCell) == 0) {
        ++m_iComponents;
        Fill(oLabel, oCell, m_iComponents, true);
        Trace(oCell, West, OuterColor);
      }
    });
    m_iOuterLines = m_oLines.Size();
  }

  // Every hole, a 4-connected region of white cells that does not reach the grid's edge, in
  // reading order of its first cell h: h's west neighbour is dark, and the trace starts there,
  // entered from h.
  void TraceHoles() {
    TLabelMap oLabel(m_iWidth, m_iHeight);
    int iRegion = 0;
    ForEachCell([&](const TCell& oCell) {
      if (IsDark(oCell) || oLabel.At(oCell) != 0) {
        return;
      }
      ++iRegion;
      if (Fill(oLabel, oCell, iRegion, false)) {
        ++m_iHoles;
        Trace(Step(oCell, West), East, HoleColor);
      }
    });
  }

  // Labels the region of oSeed with iLabel: 8-connected dark cells, or 4-connected white
  // visible cells. For white cells: true when the region stays off the grid's edge. One stack
  // serves every region, as a random pattern has a region for every few cells.
  bool Fill(TLabelMap& rLabel, const TCell& oSeed, int iLabel, bool lDark) {
    bool lEnclosed = true;
    std::vector<TCell>& arStack = m_arFillStack;
    arStack.assign(1, oSeed);
    rLabel.At(oSeed) = iLabel;
    while (!arStack.empty()) {
      const TCell oCell = arStack.back();
      arStack.pop_back();
      for (int i = 0; i < 8; i += lDark ? 1 : 2) {
        const TCell oNext = Step(oCell, i);
        if (!IsVisible(oNext)) {
          lEnclosed = false;
        } else if (IsDark(oNext) == lDark && rLabel.At(oNext) == 0) {
          rLabel.At(oNext) = iLabel;
          arStack.push_back(oNext);
        }
      }
    }
    return lEnclosed;
  }

  // Moore-neighbour tracing from oStart, entered from its neighbour in direction iFrom (a white
  // cell): around the current cell clockwise from the cell it was entered from, the first dark
  // cell is the next boundary cell, entered from the white cell before it. Ends when, back on
  // oStart, the next boundary cell is the walk's second cell (Gonzalez and Woods); a lone cell
  // gives its cell twice. The polyline closes on oStart; it becomes the last of m_oLines.
  void Trace(const TCell& oStart, int iFrom, TAlphaColor oColor) {
    m_oLines.Begin();
    m_oLines.Add(oStart);
    Paint(oStart, oColor);
    TCell oAt = oStart;
    int iBack = iFrom;
    const std::size_t iMaxLength = 8 * static_cast<std::size_t>(m_iDarkCells) + 2;
    while (m_oLines.CurrentLength() < iMaxLength) {
      int iDir = -1;
      for (int k = 1; k < 8 && iDir < 0; ++k) {
        iDir = IsDark(Step(oAt, (iBack + k) % 8)) ? (iBack + k) % 8 : -1;
      }
      if (iDir < 0) {
        m_oLines.Add(oStart);  // a lone cell
        break;
      }
      const TCell oNext = Step(oAt, iDir);
      if (oAt == oStart && m_oLines.CurrentLength() > 1 && oNext == m_oLines.CurrentAt(1)) {
        break;
      }
      const TCell oWhite = Step(oAt, (iDir + 7) % 8);
      oAt = oNext;
      iBack = DirectionTo(oAt, oWhite);
      m_oLines.Add(oAt);
      Paint(oAt, oColor);
    }
  }

  // Colours a boundary cell once per contour colour: a cell on two contours of one colour is
  // painted when the first reaches it.
  void Paint(const TCell& oCell, TAlphaColor oColor) {
    std::uint8_t& rPainted = m_oPainted.At(oCell);
    const int iMark = oColor == OuterColor ? 1 : 2;
    if (rPainted == iMark) {
      return;
    }
    m_iBoundaryCells += rPainted == 0 ? 1 : 0;
    rPainted = static_cast<std::uint8_t>(iMark);
    m_rCells.SetPixelColor(oCell.ix, oCell.iy, oColor);
  }

  IPixelCells& m_rCells;
  int m_iWidth;
  int m_iHeight;
  bool m_lHoles;
  TCellMap<std::uint8_t> m_oDark;  // 1 for a dark cell
  TCellMap<std::uint8_t>
      m_oPainted;  // 0, or 1 / 2 for a cell painted as on an outer / a hole's boundary
  int m_iDarkCells = 0;
  int m_iComponents = 0;
  int m_iHoles = 0;
  int m_iBoundaryCells = 0;
  TCellLines m_oLines;               // the outer contours, then the holes'
  std::vector<TCell> m_arFillStack;  // Fill's cells still to look around
  std::size_t m_iOuterLines = 0;
};

}  // namespace

TAlgorithmInfo MooreContourAlgorithm() {
  using TKind = TFigureSpec::TKind;
  TAlgorithmInfo oInfo;
  oInfo.iId = 4;
  oInfo.sKey = "moore";
  oInfo.sCaption = "Kontur (Moore)";
  oInfo.sDescription = "Rand jeder Komponente nach Moore";
  oInfo.sCategory = "Linien Trace";
  oInfo.sPageTitle = "Kontur nach Moore";
  oInfo.arPageText = {"Folgt dem äußeren Rand jeder 8-zusammenhängenden Komponente dunkler Zellen,",
                      "im Uhrzeigersinn von ihrer ersten Zelle aus; jede Kontur wird eine",
                      "geschlossene Polylinie. Mit \"Löcher\" auch der Rand jedes Lochs."};
  oInfo.arOptions = {TOptionSpec::Choice(
      "holes", "Löcher", "Ob auch die Ränder der Löcher verfolgt werden",
      {{"outer", "Nur Außenränder", "Verfolgt nur den äußeren Rand jeder Komponente"},
       {"with-holes", "Mit Löchern", "Verfolgt auch den Rand jedes Lochs"}})};
  oInfo.enProduct = TRunProduct::Polylines;
  oInfo.arLegend = {{{OuterColor}, "Außenrand"}, {{HoleColor}, "Lochrand"}};
  oInfo.arFigures = {{TKind::Count, "components", "Komponenten: %1", false},
                     {TKind::Count, "holes", "Löcher: %1", false},
                     {TKind::Count, "boundaryCells", "Randzellen: %1", false},
                     {TKind::Count, "polylines", "Polylinien: %1", false}};
  oInfo.sStartText = "Kontur nach Moore";
  oInfo.sDoneText = "Die Konturen sind fertig - ihre Polylinien sind eingezeichnet!";
  oInfo.fnMakeRun = [](IPixelCells& oCells, const TOptionValues& arValues) {
    return std::make_unique<TMooreRun>(oCells, arValues.at(0) == 1);
  };
  return oInfo;
}

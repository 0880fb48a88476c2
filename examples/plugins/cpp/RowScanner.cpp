// SPDX-License-Identifier: MIT
// An example plug-in: the row scanner. It reads the grid row by row, top to bottom and left to
// right, and makes one polyline of each horizontal run of dark cells, colouring each cell sky blue
// as it reaches it.
//
// Build it against the installed program (see CMakeLists.txt beside it) and copy the library
// into ~/.local/share/pixeltrace/plugins: the window lists "Zeilenscanner" under "Eigene
// Algorithmen", and the runner takes --algorithm row-scanner.
#include <memory>
#include <vector>

#include "uPluginApi.h"

namespace {

constexpr TAlphaColor ScannedColor = 0xFF87CEEB;  // sky blue
constexpr TAlphaColor LineColor = 0xFF00008B;     // dark blue

class TRowScanRun final : public IAlgorithmRun {
 public:
  explicit TRowScanRun(IPixelCells& oCells) : m_rCells(oCells) {
    for (int iy = 1; iy <= oCells.GetGridHeight(); ++iy) {
      for (int ix = 1; ix <= oCells.GetGridWidth(); ++ix) {
        m_iDarkCells += oCells.IsEmptyPixelColor(ix, iy) ? 0 : 1;
      }
    }
  }

  int GetPixelCount() const override { return m_iDarkCells; }

  // Every row from the left: a dark cell opens a run or lengthens the open one, an empty cell
  // or the row's end closes it. Each dark cell is coloured as it is reached: one step each.
  bool Run(const TCell*) override {
    for (int iy = 1; iy <= m_rCells.GetGridHeight(); ++iy) {
      bool lOpen = false;
      for (int ix = 1; ix <= m_rCells.GetGridWidth(); ++ix) {
        if (m_rCells.IsEmptyPixelColor(ix, iy)) {
          lOpen = false;
          continue;
        }
        if (!lOpen) {
          m_arRuns.emplace_back();
          lOpen = true;
        }
        m_arRuns.back().push_back({ix, iy});
        ++m_iScanned;
        m_rCells.SetPixelColor(ix, iy, ScannedColor);
      }
    }
    return true;
  }

  void StepRecorded(std::size_t, const TCellChange&) override {}

  void ReadFigures(int* arValues) const override {
    arValues[0] = m_iScanned;
    arValues[1] = static_cast<int>(m_arRuns.size());
  }

  void CollectOutput(TRunOutput& rOutput) const override {
    for (std::size_t k = 0; k < m_arRuns.size(); ++k) {
      AppendCellPolyline(rOutput, static_cast<int>(k), LineColor, m_arRuns[k]);
    }
  }

 private:
  IPixelCells& m_rCells;
  int m_iDarkCells = 0;
  int m_iScanned = 0;
  std::vector<std::vector<TCell>> m_arRuns;
};

std::vector<TAlgorithmInfo> RowScannerAlgorithms() {
  using TKind = TFigureSpec::TKind;
  TAlgorithmInfo oInfo;
  oInfo.sKey = "row-scanner";
  oInfo.sCaption = "Zeilenscanner";
  oInfo.sDescription = "Eine Polylinie je waagrechter Folge dunkler Zellen";
  oInfo.sPageTitle = "Zeilenscanner (Beispiel-Plug-in)";
  oInfo.arPageText = {"Liest das Gitter Zeile für Zeile von links nach rechts und",
                      "macht aus jeder waagrechten Folge dunkler Zellen eine Polylinie."};
  oInfo.enProduct = TRunProduct::Polylines;
  oInfo.arLegend = {{{ScannedColor}, "gelesen"}};
  oInfo.arFigures = {{TKind::Count, "cellsScanned", "Zellen gelesen: %1", false},
                     {TKind::Count, "polylines", "Polylinien: %1", false}};
  oInfo.sStartText = "Zeilenscanner";
  oInfo.sDoneText = "Der Zeilenscanner ist fertig!";
  oInfo.fnMakeRun = [](IPixelCells& oCells, const TOptionValues&) {
    return std::make_unique<TRowScanRun>(oCells);
  };
  return {oInfo};
}

}  // namespace

PIXELTRACE_PLUGIN(RowScannerAlgorithms)

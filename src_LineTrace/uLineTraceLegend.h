// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "uAlgorithm.h"
#include "uTraceDataModel.h"

// The colours a line tracer gives the cells, as the legend names them. Both colour a polyline's
// cells and, selected, those of the chosen one; only line trace 2 (lSideCells) leaves cells beside
// a polyline or of a dropped attempt yellow, and shows those of the chosen polyline light cyan.
inline std::vector<TLegendEntry> LineTraceLegend(bool lSideCells) {
  const auto LinePart = Ord(PixelState::LINEPART);
  const auto Side = Ord(PixelState::UNKNOWN);
  std::vector<TLegendEntry> arLegend = {{{PixelStateColor[LinePart]}, "in Polylinie"},
                                        {{PixelStateSelColor[LinePart]}, "selektiert"}};
  if (lSideCells) {
    arLegend.insert(arLegend.begin() + 1, {{PixelStateColor[Side]}, "Seitenzelle/verworfen"});
    arLegend.push_back({{PixelStateSelColor[Side]}, "Seitenzelle selektiert"});
  }
  return arLegend;
}

// The figures both line tracers report, before line trace 2's count of yellow cells.
inline std::vector<TFigureSpec> LineTraceFigures() {
  using TKind = TFigureSpec::TKind;
  return {{TKind::Count, "cellsTaken", "Zellen genommen: %1", false},
          {TKind::Count, "polylines", "Polylinien fertig: %1", false},
          {TKind::Count, "polylinePoints", "Punkte der Polylinie: %1", false}};
}

// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "uAlgorithm.h"
#include "uTraceDataModel.h"

// The colours both line tracers give the cells, as the legend names them.
inline std::vector<TLegendEntry> LineTraceLegend() {
  const auto LinePart = Ord(PixelState::LINEPART);
  return {{{PixelStateColor[LinePart]}, "in Polyline"},
          {{PixelStateSelColor[LinePart], PixelStateSelColor[Ord(PixelState::LINECENTER)]},
           "selektiert"},
          {{PixelStateColor[Ord(PixelState::UNKNOWN)]}, "Seitenzelle/verworfen"}};
}

// The figures both line tracers report, before line trace 2's count of yellow cells.
inline std::vector<TFigureSpec> LineTraceFigures() {
  using TKind = TFigureSpec::TKind;
  return {{TKind::Count, "cellsTaken", "Zellen genommen: %1", false},
          {TKind::Count, "polylines", "Polylinien fertig: %1", false},
          {TKind::Count, "polylinePoints", "Punkte der Polylinie: %1", false}};
}

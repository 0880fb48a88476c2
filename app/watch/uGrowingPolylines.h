// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <vector>

#include "uOverlayLines.h"
#include "uRunGif.h"

class TStepRecord;
class TTraceOverlay;

// A run's polylines as they grew in it, for its animation. The record holds where each point came
// from: a tracer colours a cell as it takes it into a polyline, so a point shows from the change
// that last coloured its cell, and a point whose cell the run never changed (the skeleton a
// thinning leaves black) from the run's end, when its polyline was made. Between neighbouring
// points that both show runs the line; each shown point has its arrow. Holds a copy of the lines.
class TGrowingPolylines final : public IStepOverlay {
 public:
  TGrowingPolylines(const TTraceOverlay& oPolylines, const TStepRecord& oRecord);

  // The lines as they stood after k changes; after all of them the whole drawing, without a
  // selection.
  void PaintAt(QPainter& oCanvas, QSizeF oGridSize, std::size_t k) const override;
  // The cells of the points that appear after k0 and by k1 changes, and of their neighbours on
  // their lines, between which the new pieces run.
  void AddChangedCells(std::size_t k0, std::size_t k1, std::vector<QPoint>& rCells) const override;

 private:
  std::vector<TOverlayLine> m_arLines;
  // Per line and point, the number of changes after which the point shows.
  std::vector<std::vector<std::size_t>> m_arFrom;
  TOverlayStyle m_oStyle;
};

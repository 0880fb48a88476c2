// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "uAlgorithm.h"
#include "uCachedOverlay.h"
#include "uOverlayLines.h"
#include "uTraceDataModel.h"

// The polylines of a line trace drawn over the grid: each through its cells' centres, with an
// arrow per point for its direction of travel and, for tracers that keep one, a tick for its side
// direction; the selected polyline thicker. It holds a copy of the points, so it outlives the
// tracer it was made from. On the grid the selected line's path is drawn over the cached drawing
// of all lines (its arrows stay under it), so a new selection repaints as quickly as an unchanged
// one; a vector picture gets the selection as drawn at once.
class TTraceOverlay final : public TCachedOverlay {
 public:
  // The polylines of a run, each at its list index; an index without a polyline draws nothing.
  // Side ticks need the output's side directions.
  TTraceOverlay(const TRunOutput& oOutput, bool lSideTicks);
  // The polylines of lstObjects, index for index; an object that is no polyline draws nothing.
  TTraceOverlay(const TListOfTraceObjects& lstObjects, bool lSideTicks);

  // iIndex: a list index, or -1 for none.
  void SetSelected(int iIndex);
  int GetSelected() const { return m_iSelected; }
  int GetPolylineCount() const { return static_cast<int>(m_arLines.size()); }
  // The lines, at their list indices, and how they are drawn: for a drawing of some of them.
  const std::vector<TOverlayLine>& GetLines() const { return m_arLines; }
  static TOverlayStyle Style();

  // The colour of the lines: dark indigo, which stands out from the light blue, pink, yellow and
  // dark red of the trace cells.
  static constexpr QRgb LineColor = 0xFF1A237E;

 protected:
  void PaintVectors(QPainter& oCanvas, QSizeF oGridSize) const override;
  void PaintCachedPart(QPainter& oCanvas, QSizeF oGridSize) const override;
  void PaintOverCache(QPainter& oCanvas, QSizeF oGridSize) const override;

 private:
  std::vector<TOverlayLine> m_arLines;
  int m_iSelected = -1;
};

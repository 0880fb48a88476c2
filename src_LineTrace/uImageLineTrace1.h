// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "uImageLineTraceBase.h"

// Line trace 1: every trace pixel that no polyline has taken yet, in census order, starts a new
// polyline, which grows greedily cell by cell (straight on, else a side step, else a right-angle
// turn) and marks each cell it takes light blue. A start pixel without any direction gives an
// empty polyline, so the list holds one element per start.
class TImageLineTrace1 : public TImageLineTraceBase {
 public:
  static constexpr const char* cSourceName = "src_LineTrace/uImageLineTrace1";

  // Takes the census of the trace pixels of oPixelGrid (may be null; not owned): the cells of
  // the trace area whose red component is at most GreyscaleLimit.
  TImageLineTrace1(IPixelCells* oPixelGrid, int GreyscaleLimit);

 protected:
  std::unique_ptr<TTracePath> TraceNewPath(int iPixelIdx, int iTraceIdx) override;
};

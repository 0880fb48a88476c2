// SPDX-License-Identifier: MIT
// How TImageLineTraceBase shows its polylines: one selected on the grid in the selection colours,
// and all of them drawn on a paint box.
#include "uImageLineTraceBase.h"

#include <cmath>
#include <cstddef>
#include <memory>

// Turns a finished trace into something visible, either by recolouring grid cells or by adding
// shapes to a paint box. Selection goes from a point through the census index array to a pixel
// record, whose list index decides which cells change colour; m_iLastSelIdx carries the choice
// over to the next call. Drawing only reads the polyline list, so both need a DoTrace that built
// one.
int TImageLineTraceBase::SelectTracePath(float x, float y) {
  if (m_lstOfTraceObjects == nullptr || m_lstOfTraceObjects->empty()) {
    return -1;
  }
  // Round half to even; anything outside the index array holds no trace pixel.
  if (!std::isfinite(x) || !std::isfinite(y)) {
    // NaN compares false with both bounds, so it would pass the range tests below.
    return -1;
  }
  // 2.5 gives 2 and 3.5 gives 4; -0.5 gives -0.0, which is not below 0 and reaches column 0. The
  // bounds are compared as doubles because casting an out-of-range value to an index is undefined.
  const double ix = std::nearbyint(static_cast<double>(x));
  const double iy = std::nearbyint(static_cast<double>(y));
  if (ix < 0 || ix >= static_cast<double>(m_arPixelIdx.size())) {
    return -1;
  }
  const auto arColumn = m_arPixelIdx[static_cast<std::size_t>(ix)];
  if (iy < 0 || iy >= static_cast<double>(arColumn.size())) {
    return -1;
  }
  const int p = arColumn[static_cast<std::size_t>(iy)];
  if (p < 0) {
    return -1;
  }
  const int r = GetPixelInfo(p, "SelectTracePath").TraceObjIdx;
  // The cast keeps the comparison signed, so a negative r passes: the loop then only restores the
  // old selection, and -1 is stored and returned.
  if (r >= static_cast<int>(m_lstOfTraceObjects->size()) || m_oPixelGrid == nullptr) {
    return -1;
  }

  for (int i = 0; i <= m_iLastPixelIdx; ++i) {
    const PixelInfo& rInfo = GetPixelInfo(i, "SelectTracePath");
    const int t = rInfo.TraceObjIdx;
    if (t < 0) {
      continue;
    }
    // Restoring comes before selecting, so choosing the same polyline twice leaves it in the
    // selection colours.
    if (m_iLastSelIdx >= 0 && t == m_iLastSelIdx) {
      m_oPixelGrid->SetPixelColor(rInfo.x, rInfo.y, PixelStateColor[Ord(rInfo.State)]);
    }
    if (t == r) {
      m_oPixelGrid->SetPixelColor(rInfo.x, rInfo.y, PixelStateSelColor[Ord(rInfo.State)]);
    }
  }
  m_iLastSelIdx = r;
  return r;
}

void TImageLineTraceBase::Draw2DObjects(IPaintBox2D* oPaintBox2D) const {
  if (oPaintBox2D == nullptr || m_lstOfTraceObjects == nullptr || m_lstOfTraceObjects->empty()) {
    return;
  }

  float W = 100.0f;
  float H = 100.0f;
  for (const std::unique_ptr<TTraceObj>& oObj : *m_lstOfTraceObjects) {
    if (const auto* oPath = dynamic_cast<const TTracePath*>(oObj.get())) {
      if (oPath->m_oMaxPnt.x > W) {
        W = oPath->m_oMaxPnt.x;
      }
      if (oPath->m_oMaxPnt.y > H) {
        H = oPath->m_oMaxPnt.y;
      }
    }
  }
  oPaintBox2D->SetSize(W, H);

  // Every polyline with points, a lone point as a dot. The points keep their cell coordinates,
  // unstretched: a polyline's shape is its points' own, so that a diagonal keeps its angle. Round
  // caps reach half a line width past the end points, as the cells do past their centres, so
  // that polylines whose cells touch on the grid touch in the drawing.
  for (const std::unique_ptr<TTraceObj>& oObj : *m_lstOfTraceObjects) {
    const auto* oPath = dynamic_cast<const TTracePath*>(oObj.get());
    if (oPath == nullptr || oPath->m_iLastIdx < 0) {
      continue;
    }
    TPathShapeData oShape;
    oShape.fStrokeThickness = static_cast<float>(oPath->m_bLineWidth);
    // A polyline of one point has no point before its last to take a colour from: black, as
    // the runner's picture draws it too.
    oShape.oStrokeColor =
        (oPath->m_oRealColor >> 24) == 0 ? TAlphaColors::Black : oPath->m_oRealColor;
    oShape.enStrokeCap = TStrokeCap::ROUND;
    oShape.arPoints.reserve(static_cast<std::size_t>(oPath->m_iLastIdx) + 1);
    for (int i = 0; i <= oPath->m_iLastIdx; ++i) {
      oShape.arPoints.push_back(TPaintPoint{oPath->m_arPt[i].x - oPath->m_oMinPnt.x,
                                            oPath->m_arPt[i].y - oPath->m_oMinPnt.y});
    }
    oShape.lWrapStretch = false;
    oShape.lHitTest = false;
    oShape.oPosition = TPaintPoint{oPath->m_oMinPnt.x, oPath->m_oMinPnt.y};
    oShape.fWidth = oPath->m_oMaxPnt.x - oPath->m_oMinPnt.x + 1.0f;
    oShape.fHeight = oPath->m_oMaxPnt.y - oPath->m_oMinPnt.y + 1.0f;
    oPaintBox2D->AddPathShape(oShape);
  }
}

void TImageLineTraceBase::ClearPanel(IPaintBox2D* oPaintBox2D) const {
  if (oPaintBox2D != nullptr) {
    BlankPaintBox(*oPaintBox2D);
  }
}

// SPDX-License-Identifier: MIT
#include "uPolylineRows.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>

#include "uLineTraceRun.h"

// Condenses each polyline of a run into one table row by a single pass over its slice of the
// shared point array, gathering bounds and length together. A polyline without points still gets a
// row, so rows and polylines stay aligned. The overload for trace objects first converts them to a
// run output and then comes through here.
std::vector<TPolylineRow> PolylineRows(const TRunOutput& oOutput) {
  std::vector<TPolylineRow> arRows;
  arRows.reserve(oOutput.arPolylines.size());
  for (const TRunPolyline& rPolyline : oOutput.arPolylines) {
    TPolylineRow oRow;
    oRow.iIndex = rPolyline.iIndex;
    oRow.iPoints = static_cast<int>(rPolyline.iPointCount);
    oRow.iLineWidth = rPolyline.iLineWidth;
    if (rPolyline.iPointCount == 0) {
      arRows.push_back(oRow);
      continue;
    }
    const Point* pFirst = oOutput.arPoints.data() + rPolyline.iFirstPoint;
    const Point* pLast = pFirst + rPolyline.iPointCount - 1;
    oRow.oStart = *pFirst;
    oRow.oEnd = *pLast;
    oRow.oMin = oRow.oMax = *pFirst;
    for (const Point* p = pFirst; p <= pLast; ++p) {
      oRow.oMin = {std::min(oRow.oMin.x, p->x), std::min(oRow.oMin.y, p->y)};
      oRow.oMax = {std::max(oRow.oMax.x, p->x), std::max(oRow.oMax.y, p->y)};
      if (p > pFirst) {
        // The first point has no predecessor, so p[-1] stays inside the slice. Points (0,0),
        // (1,0), (2,1) add 1 and about 1.414.
        oRow.dLength +=
            std::hypot(static_cast<double>(p->x - p[-1].x), static_cast<double>(p->y - p[-1].y));
      }
    }
    arRows.push_back(oRow);
  }
  return arRows;
}

std::vector<TPolylineRow> PolylineRows(const TListOfTraceObjects& lstObjects) {
  TRunOutput oOutput;
  AppendTracePolylines(lstObjects, false, oOutput);
  return PolylineRows(oOutput);
}

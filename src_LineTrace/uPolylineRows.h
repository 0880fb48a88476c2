// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "uAlgorithm.h"
#include "uTraceDataModel.h"

// What the polyline table shows of each polyline of a line trace.
struct TPolylineRow {
  int iIndex = 0;        // list index
  int iPoints = 0;       // points in use; without any, the cells below mean nothing
  Point oStart;          // first point's cell
  Point oEnd;            // last point's cell
  double dLength = 0.0;  // along the points, in cells: 1 per side step, sqrt(2) per diagonal one
  Point oMin;            // bounding box of the points
  Point oMax;
  int iLineWidth = 1;
};

// One row per polyline of a run's output, in its order.
std::vector<TPolylineRow> PolylineRows(const TRunOutput& oOutput);
// One row per polyline of lstObjects, in list order; objects that are no polyline are left out
// (their index is skipped).
std::vector<TPolylineRow> PolylineRows(const TListOfTraceObjects& lstObjects);

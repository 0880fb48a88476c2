// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "uPolylineGeometry.h"

// The points where strokes meet or end, as the junction and end-point scores compare them.
//
// A set of polylines is read as strokes: where a polyline ends, where it crosses or touches
// another (or itself), and where its end comes within dMeet of another stroke, the strokes meet.
// Such places within dMeet of the first one found are one node. A node's degree counts each
// polyline end in it once and each polyline passing through it twice (its own end's
// neighbourhood, 2 dMeet + 1 along the way, does not count as passing). Degree 3 or more is a
// junction, degree 1 an end point. A node lies where a stroke passing through it comes nearest
// to the first place found (where an end meets a stroke, on that stroke), else amid its ends.
// Polylines without length (lone points) are neither ends nor junctions.
struct TStrokeNodes {
  std::vector<TPointD> arJunctions;
  std::vector<TPointD> arEnds;
};

// How near an end must come to another stroke to meet it: a truth's strokes are drawn to meet,
// to within the half cell that a glyph's rounded coordinates miss by; a result's lie on cell
// centres, where neighbouring cells (one diagonal apart) touch.
constexpr double TruthMeet = 0.5;
constexpr double ResultMeet = 1.4143;

// The nodes of arLines; oIndex is an index of the same lines.
TStrokeNodes FindStrokeNodes(const std::vector<TPolylineD>& arLines, const TSegmentIndex& oIndex,
                             double dMeet);

// The share (0..1) of arFrom that lies within dNear of a point of arTo; NaN when arFrom is
// empty.
double ShareNear(const std::vector<TPointD>& arFrom, const std::vector<TPointD>& arTo,
                 double dNear);

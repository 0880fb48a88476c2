// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "uNearestAlong.h"
#include "uPolylineGeometry.h"

// How far one set of polylines lies from another, measured exactly along every segment
// (NearestAlong): the farthest distance (the directed Hausdorff distance) and the mean one.

struct TDirectedDistance {
  double dFarthest = 0.0;  // the farthest any point of the set lies from the other set
  double dLength = 0.0;    // the set's length
  double dIntegral = 0.0;  // the distance integrated along that length
  int iLonePoints = 0;     // polylines without length (a point, or one point repeated)
  double dLoneSum = 0.0;   // their distances together

  // Whether the set has any point to measure from.
  bool HasPoints() const { return dLength > 0.0 || iLonePoints > 0; }
  // The mean distance along the set's length, a lone point weighing as much as one cell of it
  // (as a cell of the grid does); NaN without points.
  double Mean() const;
};

// A segment that may be the nearest somewhere along another: its least distance from it, and
// the larger of its distances from the other's ends (which bounds the farthest along it, the
// distance from one segment being convex).
struct TDistanceCandidate {
  TSegmentIndex::TSegment s;
  double dLeast;
  double dMost;
};

// Scratch space of DirectedDistance, kept from one call to the next; one serves one thread.
struct TDirectedScratch {
  TAlongScratch oAlong;
  std::vector<int> arNear;
  std::vector<TDistanceCandidate> arFound;
  std::vector<TSegmentIndex::TSegment> arCandidates;
  std::vector<TSegmentIndex::TSegment> arSeeds;
};

// The distance of arFrom from the segments of oTo (not empty). Along each segment only the
// segments of oTo that can be the nearest somewhere on it are measured: those no further from it
// than a bound on the farthest distance along it, found in the index's bins.
TDirectedDistance DirectedDistance(const std::vector<TPolylineD>& arFrom, const TSegmentIndex& oTo,
                                   TDirectedScratch& rScratch);
// The same without the index's bins: the bound and the candidates from every segment of arTo.
// Slower; the reference the tests hold DirectedDistance to.
TDirectedDistance DirectedDistancePlain(const std::vector<TPolylineD>& arFrom,
                                        const std::vector<TPolylineD>& arTo);

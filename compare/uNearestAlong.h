// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "uPolylineGeometry.h"

// The distance from a point moving along a segment to the nearest of other segments, measured
// exactly: its largest value and its integral along the way. Along the segment each other
// segment's squared distance is a quadratic in pieces (before, beside and past it), so the
// nearest one changes only where two of those quadratics are equal; between such points the
// distance is one segment's, which is convex (its largest value at the ends of the stretch) and
// has a closed-form integral. The Hausdorff and Chamfer distances are made of these.

struct TAlongDistance {
  double dFarthest = 0.0;  // the largest distance along the way
  double dIntegral = 0.0;  // the distance integrated over the way's length (cells x cells)
};

// One piece of a segment's squared distance from the point a + t d: q(t) = qa t^2 + qb t + qc for
// t in [t0, t1], either to one of its ends (the point e) or to its line (the signed distance
// c0 + c1 t).
struct TDistancePiece {
  double t0 = 0.0;
  double t1 = 1.0;
  double qa = 0.0;
  double qb = 0.0;
  double qc = 0.0;
  bool lLine = false;
  TPointD e;
  double c0 = 0.0;
  double c1 = 0.0;
};

// Scratch space of NearestAlong, kept from one call to the next; one serves one thread.
struct TAlongScratch {
  std::vector<double> arBreaks;
  std::vector<TDistancePiece> arPieces;  // of each other segment in turn
  std::vector<int> arFirst;              // where each segment's pieces start, and their end
};

// The distance along a-b (a point where a == b: its distance, integral 0) to the nearest of
// arOthers (not empty).
TAlongDistance NearestAlong(TPointD a, TPointD b,
                            const std::vector<TSegmentIndex::TSegment>& arOthers,
                            TAlongScratch& rScratch);

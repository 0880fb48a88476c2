// SPDX-License-Identifier: MIT
#include "uSetDistance.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

namespace {

using TSegment = TSegmentIndex::TSegment;

// A hair over a bound, so that a segment exactly at it is not lost to rounding.
double Widened(double dBound) {
  return dBound * (1.0 + 1e-12) + 1e-12;
}

// Calls fnPoint(p) for each polyline without length and fnSegment(a, b) for each segment of
// length of the others.
template <typename TPointFn, typename TSegmentFn>
void ForPieces(const std::vector<TPolylineD>& arLines, TPointFn fnPoint, TSegmentFn fnSegment) {
  for (const TPolylineD& rLine : arLines) {
    bool lLength = false;
    for (std::size_t i = 1; i < rLine.size(); ++i) {
      if (!(rLine[i - 1] == rLine[i])) {
        lLength = true;
        fnSegment(rLine[i - 1], rLine[i]);
      }
    }
    if (!lLength && !rLine.empty()) {
      fnPoint(rLine[0]);
    }
  }
}

// Whether the boxes round a-b and s lie further apart than dBound: then so do the segments.
bool BoxesApart(TPointD a, TPointD b, const TSegment& s, double dBound) {
  return std::min(s.a.x, s.b.x) > std::max(a.x, b.x) + dBound ||
         std::max(s.a.x, s.b.x) < std::min(a.x, b.x) - dBound ||
         std::min(s.a.y, s.b.y) > std::max(a.y, b.y) + dBound ||
         std::max(s.a.y, s.b.y) < std::min(a.y, b.y) - dBound;
}

// A segment with its ends in a fixed order, so that one drawn both ways (a walk going back over
// itself) is one candidate.
TSegment Ordered(const TSegment& s) {
  const bool lSwap = s.b.x < s.a.x || (s.b.x == s.a.x && s.b.y < s.a.y);
  return lSwap ? TSegment{s.b, s.a} : s;
}

using TCandidate = TDistanceCandidate;

// Adds s to the candidates for a-b when it lies within dBound of it; lowers dBound to what it
// bounds.
void Consider(TPointD a, TPointD b, const TSegment& s, double& rBound,
              std::vector<TCandidate>& rFound) {
  if (BoxesApart(a, b, s, rBound)) {
    return;
  }
  const double dLeast = SegmentsDistance(a, b, s.a, s.b);
  if (dLeast <= rBound) {
    const double dMost = std::sqrt(
        std::max(SegmentDistanceSquared(a, s.a, s.b), SegmentDistanceSquared(b, s.a, s.b)));
    rBound = std::min(rBound, Widened(dMost));
    rFound.push_back({Ordered(s), dLeast, dMost});
  }
}

// The candidates no further than the final bound, each once.
void Unique(const std::vector<TCandidate>& arFound, double dBound,
            std::vector<TSegment>& rCandidates) {
  rCandidates.clear();
  for (const TCandidate& r : arFound) {
    if (r.dLeast <= dBound) {
      rCandidates.push_back(r.s);
    }
  }
  if (rCandidates.size() < 2) {
    return;
  }
  const auto Key = [](const TSegment& s) { return std::tuple{s.a.x, s.a.y, s.b.x, s.b.y}; };
  std::sort(rCandidates.begin(), rCandidates.end(),
            [&](const TSegment& p, const TSegment& q) { return Key(p) < Key(q); });
  rCandidates.erase(
      std::unique(rCandidates.begin(), rCandidates.end(),
                  [](const TSegment& p, const TSegment& q) { return p.a == q.a && p.b == q.b; }),
      rCandidates.end());
}

// Adds one measured segment (or point) to the sums.
void Add(TDirectedDistance& rSum, const TAlongDistance& oAlong, double dLength) {
  rSum.dFarthest = std::max(rSum.dFarthest, oAlong.dFarthest);
  rSum.dLength += dLength;
  rSum.dIntegral += oAlong.dIntegral;
}

// The segments of arLines, as an index numbers them.
std::vector<TSegment> SegmentsOf(const std::vector<TPolylineD>& arLines) {
  std::vector<TSegment> arSegments;
  for (const TPolylineD& rLine : arLines) {
    if (rLine.size() == 1) {
      arSegments.push_back({rLine[0], rLine[0]});
    }
    for (std::size_t i = 1; i < rLine.size(); ++i) {
      arSegments.push_back({rLine[i - 1], rLine[i]});
    }
  }
  return arSegments;
}

// Along a long segment many of the other set's segments may each be the nearest somewhere, and
// following them costs their number times the changes of the nearest, which grow with them. Such
// a segment is measured in pieces, each with its own (nearer) bound and fewer candidates; the
// pieces' farthest and integrals make the whole's exactly.
constexpr std::size_t FewCandidates = 6;
constexpr double ShortestPiece = 1.0 / 4.0;
// Up to so many segments, testing each one's box costs less than finding it in the bins.
constexpr int ScanAll = 64;

// Measures a-b into rSum: fnCandidates(a, b, rCandidates) puts the segments that may be the
// nearest somewhere on a-b into rCandidates.
template <typename TCandidatesFn>
void MeasureSegment(TPointD a, TPointD b, TCandidatesFn fnCandidates,
                    std::vector<TSegment>& rCandidates, TAlongScratch& rAlong,
                    TDirectedDistance& rSum, bool lWhole = true) {
  fnCandidates(a, b, rCandidates);
  const double dLength = Distance(a, b);
  const int iPieces =
      static_cast<int>(std::min({std::ceil(static_cast<double>(rCandidates.size()) / FewCandidates),
                                 std::floor(dLength / ShortestPiece), 64.0}));
  if (lWhole && iPieces > 1) {
    for (int i = 0; i < iPieces; ++i) {
      const double t0 = static_cast<double>(i) / iPieces;
      const double t1 = static_cast<double>(i + 1) / iPieces;
      MeasureSegment(TPointD{a.x + t0 * (b.x - a.x), a.y + t0 * (b.y - a.y)},
                     TPointD{a.x + t1 * (b.x - a.x), a.y + t1 * (b.y - a.y)}, fnCandidates,
                     rCandidates, rAlong, rSum, false);
    }
    return;
  }
  Add(rSum, NearestAlong(a, b, rCandidates, rAlong), dLength);
}

}  // namespace

double TDirectedDistance::Mean() const {
  const double dWeight = dLength + iLonePoints;
  return dWeight > 0.0 ? (dIntegral + dLoneSum) / dWeight
                       : std::numeric_limits<double>::quiet_NaN();
}

// The farthest distance along a-b is at most that from the segment nearest to a (or to b), whose
// distance is convex along a-b and so largest at an end, and at most the mean of the ends'
// distances plus half the length, as a distance changes no faster than the point moves.
TDirectedDistance DirectedDistance(const std::vector<TPolylineD>& arFrom, const TSegmentIndex& oTo,
                                   TDirectedScratch& rScratch) {
  TDirectedDistance oSum;
  const auto EndDistance = [&](TPointD p, int j) {
    const TSegment& s = oTo.Segment(j);
    return SegmentDistance(p, s.a, s.b);
  };
  // The last segment's candidates bound this one's farthest too (any segment does), and a
  // polyline's next segment mostly has the same near it: the bound starts from them.
  rScratch.arSeeds.clear();
  const auto Candidates = [&](TPointD a, TPointD b, std::vector<TSegment>& rCandidates) {
    double dBound = std::numeric_limits<double>::infinity();
    for (const TSegment& s : rScratch.arSeeds) {
      dBound = std::min(dBound, std::max(SegmentDistanceSquared(a, s.a, s.b),
                                         SegmentDistanceSquared(b, s.a, s.b)));
    }
    dBound = Widened(std::sqrt(dBound));
    rScratch.arFound.clear();
    if (!oTo.Binned() || oTo.SegmentCount() <= ScanAll) {
      for (const TSegment& s : oTo.Segments()) {
        Consider(a, b, s, dBound, rScratch.arFound);
      }
    } else {
      if (!std::isfinite(dBound)) {
        const TSegmentIndex::TNearest na = oTo.Nearest(a);
        const TSegmentIndex::TNearest nb = oTo.Nearest(b);
        dBound = Widened(std::min({std::max(na.dDistance, EndDistance(b, na.iSegment)),
                                   std::max(nb.dDistance, EndDistance(a, nb.iSegment)),
                                   0.5 * (na.dDistance + nb.dDistance + Distance(a, b))}));
      }
      oTo.SegmentsNear(a, b, dBound, rScratch.arNear);
      for (const int j : rScratch.arNear) {
        Consider(a, b, oTo.Segment(j), dBound, rScratch.arFound);
      }
    }
    Unique(rScratch.arFound, dBound, rCandidates);
    rScratch.arSeeds = rCandidates;
  };
  ForPieces(
      arFrom,
      [&](TPointD p) {
        const double d = oTo.Distance(p);
        oSum.dFarthest = std::max(oSum.dFarthest, d);
        oSum.dLoneSum += d;
        ++oSum.iLonePoints;
      },
      [&](TPointD a, TPointD b) {
        MeasureSegment(a, b, Candidates, rScratch.arCandidates, rScratch.oAlong, oSum);
      });
  return oSum;
}

TDirectedDistance DirectedDistancePlain(const std::vector<TPolylineD>& arFrom,
                                        const std::vector<TPolylineD>& arTo) {
  const std::vector<TSegment> arOthers = SegmentsOf(arTo);
  const auto Candidates = [&](TPointD a, TPointD b, std::vector<TSegment>& rCandidates) {
    double dBound = std::numeric_limits<double>::infinity();
    for (const TSegment& s : arOthers) {
      dBound =
          std::min(dBound, std::max(SegmentDistance(a, s.a, s.b), SegmentDistance(b, s.a, s.b)));
    }
    std::vector<TCandidate> arFound;
    dBound = Widened(dBound);
    for (const TSegment& s : arOthers) {
      Consider(a, b, s, dBound, arFound);
    }
    Unique(arFound, dBound, rCandidates);
  };
  TDirectedDistance oSum;
  TAlongScratch oAlong;
  std::vector<TSegment> arCandidates;
  ForPieces(
      arFrom,
      [&](TPointD p) {
        const double d = NearestAlong(p, p, arOthers, oAlong).dFarthest;
        oSum.dFarthest = std::max(oSum.dFarthest, d);
        oSum.dLoneSum += d;
        ++oSum.iLonePoints;
      },
      [&](TPointD a, TPointD b) { MeasureSegment(a, b, Candidates, arCandidates, oAlong, oSum); });
  return oSum;
}

// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <vector>

// Polylines in cell coordinates, where cell (ix, iy) has its centre at (ix, iy), and the
// distances between them that the scores against a truth are made of.

struct TPointD {
  double x = 0.0;
  double y = 0.0;
  friend bool operator==(const TPointD& a, const TPointD& b) { return a.x == b.x && a.y == b.y; }
};

// Its points in order; a polyline of one point is that point.
using TPolylineD = std::vector<TPointD>;

double Distance(TPointD a, TPointD b);
// The distance from p to the segment a-b (a point where a == b).
double SegmentDistance(TPointD p, TPointD a, TPointD b);
// Its square, the root left out where only comparisons follow.
double SegmentDistanceSquared(TPointD p, TPointD a, TPointD b);
// The least distance between the segments a-b and c-d (either may be a point): 0 where they
// meet.
double SegmentsDistance(TPointD a, TPointD b, TPointD c, TPointD d);
// Whether the segments a-b and c-d cross or touch, and where (rPoint: one such point).
bool SegmentsMeet(TPointD a, TPointD b, TPointD c, TPointD d, TPointD& rPoint);
// The length of a polyline: the sum of its segments.
double PolylineLength(const TPolylineD& arLine);

// The polylines as the same set of points in as few segments as can be found cheaply: a point
// repeated at once, or passed straight through (its neighbours on either side of it on one
// line), is left out. Only points whose coordinates are whole or half cells are passed over, as
// only there the test is exact. rLines is overwritten; its polylines keep their storage.
void StraightenPolylines(const std::vector<TPolylineD>& arLines, std::vector<TPolylineD>& rLines);

// The parameters t of the line a + t * d (d not zero) at which it lies within dRadius of the
// point c: one interval [rT0, rT1]; false when the line misses the disc.
bool LineDiscInterval(TPointD a, TPointD d, TPointD c, double dRadius, double& rT0, double& rT1);
// The same for the band that a segment s0-s1 of non-zero length sweeps across itself: within
// dRadius of the segment's line and between the perpendiculars at its ends (the capsule round
// the segment without the discs at its ends).
bool LineBandInterval(TPointD a, TPointD d, TPointD s0, TPointD s1, double dRadius, double& rT0,
                      double& rT1);

// The segments of a set of polylines, filed by the one-cell bins they pass near, so that the
// nearest one to a point is found by looking at a few bins, not at every segment. A polyline of
// one point counts as a segment of length 0; segments are numbered polyline by polyline, in
// order. Its queries keep scratch space: one index serves one thread.
class TSegmentIndex {
 public:
  // A bin is a square of side 1 round its centre: the segment passes through it only if its
  // centre lies within half the diagonal of the segment.
  static constexpr double HalfBinDiagonal = 0.7072;

  struct TSegment {
    TPointD a;
    TPointD b;
  };
  struct TNearest {
    double dDistance;  // infinity when there is no segment
    int iSegment;      // -1 when there is none
  };

  // Each segment is filed in every bin whose centre lies within dFilingReach of it (at least
  // HalfBinDiagonal): a wider reach makes ForSegmentsNear and Nearest answer from p's own bin
  // for segments further away, at the cost of longer bins.
  // With no more than iBinsFrom segments there are no bins: every query looks at each segment,
  // which costs less than filing few segments.
  explicit TSegmentIndex(const std::vector<TPolylineD>& arLines,
                         double dFilingReach = HalfBinDiagonal, std::size_t iBinsFrom = 0);

  bool Empty() const { return m_arSegments.empty(); }
  // Whether its segments are filed in bins (else every query looks at each).
  bool Binned() const { return !m_arBinStart.empty(); }
  int SegmentCount() const { return static_cast<int>(m_arSegments.size()); }
  const TSegment& Segment(int i) const { return m_arSegments[static_cast<std::size_t>(i)]; }
  const std::vector<TSegment>& Segments() const { return m_arSegments; }
  // The distance from p to the nearest segment; infinity when there is none.
  double Distance(TPointD p) const { return Nearest(p).dDistance; }
  // The nearest segment to p and its distance; of several equally near, one of them.
  TNearest Nearest(TPointD p) const;
  // The length of the part of the segment a-b that lies within dRadius of some segment.
  double LengthWithin(TPointD a, TPointD b, double dRadius) const;
  // Every segment that may lie within dRadius of the segment a-b (a point where a == b), each
  // once, into rSegments (overwritten): those filed in the bins near a-b and those outside the
  // bins. A caller that needs the exact set tests each.
  void SegmentsNear(TPointD a, TPointD b, double dRadius, std::vector<int>& rSegments) const;
  // Calls fn(segment number) for every segment that may lie within dFilingReach -
  // HalfBinDiagonal of p, each once: those filed in p's bin and those reaching outside the bins;
  // every segment when p lies outside the bins.
  template <typename TFn>
  void ForSegmentsNear(TPointD p, TFn fn) const;

 private:
  // The bins of the grid; a point outside them is measured against every segment, and so is
  // every segment that reaches outside them (which the bins' distance bound does not hold for).
  static constexpr int BinsX = 44;  // x from -1.5 to 42.5
  static constexpr int BinsY = 34;  // y from -1.5 to 32.5
  static int BinX(double x);
  static int BinY(double y);
  static bool InBins(int bx, int by) { return bx >= 0 && bx < BinsX && by >= 0 && by < BinsY; }
  static TPointD BinCentre(int bx, int by) { return {bx - 1.0, by - 1.0}; }
  // Calls fn(bin number) for each bin within dReach of the segment a-b (both ends in the bins).
  template <typename TFn>
  static void ForBinsNear(TPointD a, TPointD b, double dReach, TFn fn);
  // Calls fn(bin number) for each bin a segment is filed in: with the narrowest reach, a short
  // one in the bins its bounding box meets (every bin it passes through, found without a
  // distance), others by ForBinsNear.
  template <typename TFn>
  void ForFilingBins(const TSegment& s, double dFilingReach, TFn fn) const;
  // The distance from p to segment i.
  double SegmentDistanceTo(TPointD p, int i) const;
  // Calls fn(segment number) once for each segment that may lie within dRadius of a-b: the
  // outside ones, then those of the bins near a-b (every segment where that costs less).
  template <typename TFn>
  void ForEachNear(TPointD a, TPointD b, double dRadius, TFn fn) const;

  std::vector<TSegment> m_arSegments;
  // A segment this near to a point in a bin is filed in that bin.
  double m_dFiledWithin = 0.0;
  // The segments of bin k are m_arBinItems[m_arBinStart[k] .. m_arBinStart[k + 1]).
  std::vector<int> m_arBinStart;
  std::vector<int> m_arBinItems;
  std::vector<int> m_arOutside;  // segments reaching outside the bins
  // The queries' scratch: the query each segment was last looked at for, and the parts found.
  mutable std::vector<unsigned> m_arSeen;
  mutable unsigned m_iQuery = 0;
  mutable std::vector<std::pair<double, double>> m_arParts;
};

template <typename TFn>
void TSegmentIndex::ForSegmentsNear(TPointD p, TFn fn) const {
  const int bx = BinX(p.x);
  const int by = BinY(p.y);
  if (!InBins(bx, by)) {
    for (int i = 0; i < SegmentCount(); ++i) {
      fn(i);
    }
    return;
  }
  for (const int i : m_arOutside) {
    fn(i);
  }
  if (m_arBinStart.empty()) {
    return;
  }
  const std::size_t iBin = static_cast<std::size_t>(by * BinsX + bx);
  for (int j = m_arBinStart[iBin]; j < m_arBinStart[iBin + 1]; ++j) {
    fn(m_arBinItems[static_cast<std::size_t>(j)]);
  }
}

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
// The length of a polyline: the sum of its segments.
double PolylineLength(const TPolylineD& arLine);

// The segments of a set of polylines, filed by the one-cell bins they pass through, so that the
// nearest one to a point is found by looking at a few bins, not at every segment. A polyline of
// one point counts as a segment of length 0. Its queries keep scratch space: one index serves one
// thread.
class TSegmentIndex {
 public:
  explicit TSegmentIndex(const std::vector<TPolylineD>& arLines);

  bool Empty() const { return m_arSegments.empty(); }
  // The distance from p to the nearest segment; infinity when there is none.
  double Distance(TPointD p) const;
  // The length of the part of the segment a-b that lies within dRadius of some segment.
  double LengthWithin(TPointD a, TPointD b, double dRadius) const;

 private:
  struct TSegment {
    TPointD a;
    TPointD b;
  };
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
  // The distance from p to segment i.
  double SegmentDistanceTo(TPointD p, int i) const;

  std::vector<TSegment> m_arSegments;
  // The segments of bin k are m_arBinItems[m_arBinStart[k] .. m_arBinStart[k + 1]).
  std::vector<int> m_arBinStart;
  std::vector<int> m_arBinItems;
  std::vector<int> m_arOutside;  // segments reaching outside the bins
  // LengthWithin's scratch: the query each segment was last looked at for, and the parts found.
  mutable std::vector<unsigned> m_arSeen;
  mutable unsigned m_iQuery = 0;
  mutable std::vector<std::pair<double, double>> m_arParts;
};

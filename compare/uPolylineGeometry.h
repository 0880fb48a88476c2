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

// The segments of a set of polylines, filed by the grid cells they pass near, so that the
// nearest one to a point is found by looking at a few cells, not at every segment. A polyline of
// one point counts as a segment of length 0.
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
  const std::vector<int>& Bin(int bx, int by) const {
    return m_arBins[static_cast<std::size_t>(by * BinsX + bx)];
  }
  // The segments filed in the bins that a box from (x0, y0) to (x1, y1) touches, each once.
  std::vector<int> SegmentsNear(double x0, double y0, double x1, double y1) const;

  std::vector<TSegment> m_arSegments;
  std::vector<std::vector<int>> m_arBins;  // segment indices, row by row
  std::vector<int> m_arOutside;            // segments reaching outside the bins
};

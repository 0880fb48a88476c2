// SPDX-License-Identifier: MIT
#include "uPolylineGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

namespace {

// The parameters t of the line a + t * d at which it lies within dRadius of the segment s0-s1:
// one interval, as that region (a capsule) is convex. False when the line misses it.
bool CapsuleInterval(TPointD a, TPointD d, TPointD s0, TPointD s1, double dRadius, double& rT0,
                     double& rT1) {
  double dLo = std::numeric_limits<double>::infinity();
  double dHi = -dLo;
  const auto Join = [&](double t0, double t1) {
    dLo = std::min(dLo, t0);
    dHi = std::max(dHi, t1);
  };
  double t0 = 0.0;
  double t1 = 0.0;
  for (const TPointD c : {s0, s1}) {
    if (LineDiscInterval(a, d, c, dRadius, t0, t1)) {
      Join(t0, t1);
    }
  }
  if (!(s0 == s1) && LineBandInterval(a, d, s0, s1, dRadius, t0, t1)) {
    Join(t0, t1);
  }
  rT0 = dLo;
  rT1 = dHi;
  return dLo <= dHi;
}

}  // namespace

namespace {

// Whether twice each coordinate is a whole number of moderate size: the cross and dot products
// of such points are exact.
bool OnHalfCells(TPointD p) {
  constexpr double Limit = 1 << 20;
  const double x = 2.0 * p.x;
  const double y = 2.0 * p.y;
  return std::abs(x) < Limit && std::abs(y) < Limit &&
         x == static_cast<double>(static_cast<int>(x)) &&
         y == static_cast<double>(static_cast<int>(y));
}

// Whether b lies strictly between a and c on the line through them, all three on half cells.
bool StraightThrough(TPointD a, TPointD b, TPointD c) {
  if (!OnHalfCells(a) || !OnHalfCells(b) || !OnHalfCells(c)) {
    return false;
  }
  const double dx0 = b.x - a.x;
  const double dy0 = b.y - a.y;
  const double dx1 = c.x - b.x;
  const double dy1 = c.y - b.y;
  return dx0 * dy1 == dy0 * dx1 && dx0 * dx1 + dy0 * dy1 > 0.0;
}

}  // namespace

void StraightenPolylines(const std::vector<TPolylineD>& arLines, std::vector<TPolylineD>& rLines) {
  rLines.resize(arLines.size());
  for (std::size_t i = 0; i < arLines.size(); ++i) {
    TPolylineD& rOut = rLines[i];
    rOut.clear();
    for (const TPointD& p : arLines[i]) {
      if (!rOut.empty() && rOut.back() == p) {
        continue;
      }
      if (rOut.size() >= 2 && StraightThrough(rOut[rOut.size() - 2], rOut.back(), p)) {
        rOut.back() = p;
      } else {
        rOut.push_back(p);
      }
    }
  }
}

bool LineDiscInterval(TPointD a, TPointD d, TPointD c, double dRadius, double& rT0, double& rT1) {
  const double A = d.x * d.x + d.y * d.y;
  const double ex = a.x - c.x;
  const double ey = a.y - c.y;
  const double B = 2.0 * (d.x * ex + d.y * ey);
  const double C = ex * ex + ey * ey - dRadius * dRadius;
  const double dDisc = B * B - 4.0 * A * C;
  if (dDisc < 0.0) {
    return false;
  }
  const double dRoot = std::sqrt(dDisc);
  rT0 = (-B - dRoot) / (2.0 * A);
  rT1 = (-B + dRoot) / (2.0 * A);
  return true;
}

// Along the segment within [0, L], across it within [-r, r].
bool LineBandInterval(TPointD a, TPointD d, TPointD s0, TPointD s1, double dRadius, double& rT0,
                      double& rT1) {
  const double L = Distance(s0, s1);
  const double ux = (s1.x - s0.x) / L;
  const double uy = (s1.y - s0.y) / L;
  double t0 = -std::numeric_limits<double>::infinity();
  double t1 = -t0;
  bool lHit = true;
  const auto Clip = [&](double f0, double f1, double dMin, double dMax) {
    if (f1 == 0.0) {
      lHit = lHit && f0 >= dMin && f0 <= dMax;
      return;
    }
    const double ta = (dMin - f0) / f1;
    const double tb = (dMax - f0) / f1;
    t0 = std::max(t0, std::min(ta, tb));
    t1 = std::min(t1, std::max(ta, tb));
  };
  Clip((a.x - s0.x) * ux + (a.y - s0.y) * uy, d.x * ux + d.y * uy, 0.0, L);
  Clip((a.x - s0.x) * -uy + (a.y - s0.y) * ux, d.x * -uy + d.y * ux, -dRadius, dRadius);
  rT0 = t0;
  rT1 = t1;
  return lHit && t0 <= t1;
}

// A plain square root: coordinates are a few dozen cells, far from where std::hypot's care for
// overflow matters, and it is several times slower.
double Distance(TPointD a, TPointD b) {
  const double dx = a.x - b.x;
  const double dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy);
}

double SegmentDistanceSquared(TPointD p, TPointD a, TPointD b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double dLength2 = dx * dx + dy * dy;
  const double t = dLength2 == 0.0
                       ? 0.0
                       : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / dLength2, 0.0, 1.0);
  const double ex = p.x - (a.x + t * dx);
  const double ey = p.y - (a.y + t * dy);
  return ex * ex + ey * ey;
}

double SegmentDistance(TPointD p, TPointD a, TPointD b) {
  return std::sqrt(SegmentDistanceSquared(p, a, b));
}

namespace {

double Cross(TPointD o, TPointD a, TPointD b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

}  // namespace

// Proper crossings by the signs of the cross products; touching (a product of 0) by the
// distances of the ends, which are then 0 for one of them.
bool SegmentsMeet(TPointD a, TPointD b, TPointD c, TPointD d, TPointD& rPoint) {
  const double d1 = Cross(c, d, a);
  const double d2 = Cross(c, d, b);
  const double d3 = Cross(a, b, c);
  const double d4 = Cross(a, b, d);
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) {
    const double t = d1 / (d1 - d2);
    rPoint = {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
    return true;
  }
  for (const auto& [p, s0, s1] :
       {std::tuple{a, c, d}, std::tuple{b, c, d}, std::tuple{c, a, b}, std::tuple{d, a, b}}) {
    if (SegmentDistanceSquared(p, s0, s1) == 0.0) {
      rPoint = p;
      return true;
    }
  }
  return false;
}

// Apart from a proper crossing the least distance is one of an end's from the other segment
// (0 where they touch).
double SegmentsDistance(TPointD a, TPointD b, TPointD c, TPointD d) {
  const double d1 = Cross(c, d, a);
  const double d2 = Cross(c, d, b);
  const double d3 = Cross(a, b, c);
  const double d4 = Cross(a, b, d);
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) {
    return 0.0;
  }
  return std::sqrt(std::min({SegmentDistanceSquared(a, c, d), SegmentDistanceSquared(b, c, d),
                             SegmentDistanceSquared(c, a, b), SegmentDistanceSquared(d, a, b)}));
}

double PolylineLength(const TPolylineD& arLine) {
  double dLength = 0.0;
  for (std::size_t i = 1; i < arLine.size(); ++i) {
    dLength += Distance(arLine[i - 1], arLine[i]);
  }
  return dLength;
}

int TSegmentIndex::BinX(double x) {
  return static_cast<int>(std::floor(x + 1.5));
}

int TSegmentIndex::BinY(double y) {
  return static_cast<int>(std::floor(y + 1.5));
}

// Column by column, only the rows that the segment's stretch over the column (widened by the
// reach) spans are looked at: a long slanted segment passes near a thin band of its bounding box.
template <typename TFn>
void TSegmentIndex::ForBinsNear(TPointD a, TPointD b, double dReach, TFn fn) {
  if (a.x > b.x) {
    std::swap(a, b);
  }
  const double dSlope = b.x > a.x ? (b.y - a.y) / (b.x - a.x) : 0.0;
  const auto YAt = [&](double x) { return a.y + (std::clamp(x, a.x, b.x) - a.x) * dSlope; };
  const int bx0 = std::max(0, BinX(a.x - dReach));
  const int bx1 = std::min(BinsX - 1, BinX(b.x + dReach));
  for (int bx = bx0; bx <= bx1; ++bx) {
    // The column's centres lie at x = bx - 1; the segment over x within the reach of them.
    // (A vertical segment spans its whole height in its column.)
    const double y0 = b.x > a.x ? YAt(bx - 1.0 - dReach) : a.y;
    const double y1 = b.x > a.x ? YAt(bx - 1.0 + dReach) : b.y;
    const int by0 = std::max(0, BinY(std::min(y0, y1) - dReach));
    const int by1 = std::min(BinsY - 1, BinY(std::max(y0, y1) + dReach));
    for (int by = by0; by <= by1; ++by) {
      if (SegmentDistanceSquared(BinCentre(bx, by), a, b) <= dReach * dReach) {
        fn(by * BinsX + bx);
      }
    }
  }
}

template <typename TFn>
void TSegmentIndex::ForFilingBins(const TSegment& s, double dFilingReach, TFn fn) const {
  const int bx0 = BinX(std::min(s.a.x, s.b.x));
  const int bx1 = BinX(std::max(s.a.x, s.b.x));
  const int by0 = BinY(std::min(s.a.y, s.b.y));
  const int by1 = BinY(std::max(s.a.y, s.b.y));
  if (dFilingReach > HalfBinDiagonal || (bx1 - bx0 + 1) * (by1 - by0 + 1) > 4) {
    ForBinsNear(s.a, s.b, dFilingReach, fn);
    return;
  }
  for (int by = by0; by <= by1; ++by) {
    for (int bx = bx0; bx <= bx1; ++bx) {
      fn(by * BinsX + bx);
    }
  }
}

TSegmentIndex::TSegmentIndex(const std::vector<TPolylineD>& arLines, double dFilingReach,
                             std::size_t iBinsFrom) {
  dFilingReach = std::max(dFilingReach, HalfBinDiagonal);
  m_dFiledWithin = dFilingReach - HalfBinDiagonal;
  for (const TPolylineD& rLine : arLines) {
    if (rLine.size() == 1) {
      m_arSegments.push_back({rLine[0], rLine[0]});
    }
    for (std::size_t i = 1; i < rLine.size(); ++i) {
      m_arSegments.push_back({rLine[i - 1], rLine[i]});
    }
  }
  m_arSeen.assign(m_arSegments.size(), 0);
  if (m_arSegments.size() <= iBinsFrom) {
    for (std::size_t i = 0; i < m_arSegments.size(); ++i) {
      m_arOutside.push_back(static_cast<int>(i));
    }
    return;
  }
  // Each segment's bins found once, then sorted into the bins by counting, so that the bins
  // take two allocations, not one each.
  std::vector<std::pair<int, int>> arFiled;  // bin, segment
  arFiled.reserve(4 * m_arSegments.size());
  for (std::size_t i = 0; i < m_arSegments.size(); ++i) {
    const TSegment& s = m_arSegments[i];
    if (!InBins(BinX(s.a.x), BinY(s.a.y)) || !InBins(BinX(s.b.x), BinY(s.b.y))) {
      m_arOutside.push_back(static_cast<int>(i));
      continue;
    }
    ForFilingBins(s, dFilingReach, [&](int k) { arFiled.emplace_back(k, static_cast<int>(i)); });
  }
  m_arBinStart.assign(static_cast<std::size_t>(BinsX * BinsY) + 1, 0);
  for (const auto& [k, i] : arFiled) {
    ++m_arBinStart[static_cast<std::size_t>(k) + 1];
  }
  for (std::size_t k = 1; k < m_arBinStart.size(); ++k) {
    m_arBinStart[k] += m_arBinStart[k - 1];
  }
  m_arBinItems.resize(arFiled.size());
  std::vector<int> arFill(m_arBinStart.begin(), m_arBinStart.end() - 1);
  for (const auto& [k, i] : arFiled) {
    m_arBinItems[static_cast<std::size_t>(arFill[static_cast<std::size_t>(k)]++)] = i;
  }
}

double TSegmentIndex::SegmentDistanceTo(TPointD p, int i) const {
  const TSegment& s = m_arSegments[static_cast<std::size_t>(i)];
  return SegmentDistance(p, s.a, s.b);
}

// Looks ring by ring round the point's bin: the segment nearest to p is filed in the bin that
// holds its nearest point, and a point in ring k lies at least k - 1 away, so the search ends
// once the nearest found is no further than that. A segment within m_dFiledWithin of p is filed
// in p's own bin, so a near one found there ends the search at once.
TSegmentIndex::TNearest TSegmentIndex::Nearest(TPointD p) const {
  // Squared distances while looking; the root of the least is the least root.
  TNearest oBest{std::numeric_limits<double>::infinity(), -1};
  const auto Take = [&](int i) {
    const TSegment& s = m_arSegments[static_cast<std::size_t>(i)];
    const double d2 = SegmentDistanceSquared(p, s.a, s.b);
    if (d2 < oBest.dDistance) {
      oBest = {d2, i};
    }
  };
  const auto Root = [&] {
    oBest.dDistance = std::sqrt(oBest.dDistance);
    return oBest;
  };
  const auto TakeAll = [&] {
    for (int i = 0; i < SegmentCount(); ++i) {
      Take(i);
    }
  };
  const int bx = BinX(p.x);
  const int by = BinY(p.y);
  if (!InBins(bx, by)) {
    TakeAll();
    return Root();
  }
  for (const int i : m_arOutside) {
    Take(i);
  }
  if (m_arBinItems.empty()) {
    return Root();
  }
  const int iMaxRing = std::max(BinsX, BinsY);
  for (int k = 0; k <= iMaxRing && (k < 1 || oBest.dDistance > (k - 1.0) * (k - 1.0)); ++k) {
    // Far from few segments, looking at each of them costs less than the ring's bins.
    if (8 * k > SegmentCount()) {
      TakeAll();
      return Root();
    }
    for (int y = by - k; y <= by + k; ++y) {
      const bool lEdgeRow = y == by - k || y == by + k;
      for (int x = bx - k; x <= bx + k; x += lEdgeRow ? 1 : 2 * k) {
        if (!InBins(x, y)) {
          continue;
        }
        const std::size_t iBin = static_cast<std::size_t>(y * BinsX + x);
        for (int j = m_arBinStart[iBin]; j < m_arBinStart[iBin + 1]; ++j) {
          Take(m_arBinItems[static_cast<std::size_t>(j)]);
        }
      }
    }
    if (k == 0 && oBest.dDistance <= m_dFiledWithin * m_dFiledWithin) {
      return Root();
    }
  }
  return Root();
}

template <typename TFn>
void TSegmentIndex::ForEachNear(TPointD a, TPointD b, double dRadius, TFn fn) const {
  if (++m_iQuery == 0) {  // the stamps wrapped round: start them afresh
    std::fill(m_arSeen.begin(), m_arSeen.end(), 0u);
    m_iQuery = 1;
  }
  const auto Take = [&](int i) {
    if (m_arSeen[static_cast<std::size_t>(i)] != m_iQuery) {
      m_arSeen[static_cast<std::size_t>(i)] = m_iQuery;
      fn(i);
    }
  };
  for (const int i : m_arOutside) {
    Take(i);
  }
  if (m_arBinStart.empty()) {
    return;  // no bins: every segment is outside them
  }
  // Few segments are looked at one by one rather than through the bins along a-b.
  const double dBins = (std::abs(b.x - a.x) + 2.0 * dRadius + 3.0) * (2.0 * dRadius + 3.0);
  if (!InBins(BinX(a.x), BinY(a.y)) || !InBins(BinX(b.x), BinY(b.y)) ||
      static_cast<double>(m_arSegments.size()) < dBins) {
    for (std::size_t i = 0; i < m_arSegments.size(); ++i) {
      Take(static_cast<int>(i));
    }
    return;
  }
  // A segment within dRadius of a-b passes through a bin within dRadius and half a bin's
  // diagonal of it.
  ForBinsNear(a, b, dRadius + HalfBinDiagonal, [&](int k) {
    for (int j = m_arBinStart[static_cast<std::size_t>(k)];
         j < m_arBinStart[static_cast<std::size_t>(k) + 1]; ++j) {
      Take(m_arBinItems[static_cast<std::size_t>(j)]);
    }
  });
}

void TSegmentIndex::SegmentsNear(TPointD a, TPointD b, double dRadius,
                                 std::vector<int>& rSegments) const {
  rSegments.clear();
  ForEachNear(a, b, dRadius, [&](int i) { rSegments.push_back(i); });
}

double TSegmentIndex::LengthWithin(TPointD a, TPointD b, double dRadius) const {
  const double dLength = ::Distance(a, b);
  if (dLength == 0.0 || m_arSegments.empty()) {
    return 0.0;
  }
  const TPointD d{b.x - a.x, b.y - a.y};
  m_arParts.clear();
  ForEachNear(a, b, dRadius, [&](int i) {
    const TSegment& s = m_arSegments[static_cast<std::size_t>(i)];
    double t0 = 0.0;
    double t1 = 0.0;
    if (CapsuleInterval(a, d, s.a, s.b, dRadius, t0, t1)) {
      t0 = std::max(t0, 0.0);
      t1 = std::min(t1, 1.0);
      if (t0 < t1) {
        m_arParts.emplace_back(t0, t1);
      }
    }
  });
  // The union of the parts.
  std::sort(m_arParts.begin(), m_arParts.end());
  double dCovered = 0.0;
  double dEnd = 0.0;
  for (const auto& [t0, t1] : m_arParts) {
    const double dFrom = std::max(t0, dEnd);
    if (t1 > dFrom) {
      dCovered += t1 - dFrom;
      dEnd = t1;
    }
  }
  return dCovered * dLength;
}

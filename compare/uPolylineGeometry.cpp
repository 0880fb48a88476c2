// SPDX-License-Identifier: MIT
#include "uPolylineGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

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
  // The discs round both ends.
  const double A = d.x * d.x + d.y * d.y;
  for (const TPointD c : {s0, s1}) {
    const double ex = a.x - c.x;
    const double ey = a.y - c.y;
    const double B = 2.0 * (d.x * ex + d.y * ey);
    const double C = ex * ex + ey * ey - dRadius * dRadius;
    const double dDisc = B * B - 4.0 * A * C;
    if (dDisc >= 0.0) {
      const double dRoot = std::sqrt(dDisc);
      Join((-B - dRoot) / (2.0 * A), (-B + dRoot) / (2.0 * A));
    }
  }
  // The band along the segment: along it within [0, L], across it within [-r, r].
  const double L = Distance(s0, s1);
  if (L > 0.0) {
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
    if (lHit && t0 <= t1) {
      Join(t0, t1);
    }
  }
  rT0 = dLo;
  rT1 = dHi;
  return dLo <= dHi;
}

}  // namespace

double Distance(TPointD a, TPointD b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

double SegmentDistance(TPointD p, TPointD a, TPointD b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double dLength2 = dx * dx + dy * dy;
  if (dLength2 == 0.0) {
    return Distance(p, a);
  }
  const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / dLength2, 0.0, 1.0);
  return Distance(p, {a.x + t * dx, a.y + t * dy});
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

TSegmentIndex::TSegmentIndex(const std::vector<TPolylineD>& arLines)
    : m_arBins(static_cast<std::size_t>(BinsX * BinsY)) {
  for (const TPolylineD& rLine : arLines) {
    if (rLine.size() == 1) {
      m_arSegments.push_back({rLine[0], rLine[0]});
    }
    for (std::size_t i = 1; i < rLine.size(); ++i) {
      m_arSegments.push_back({rLine[i - 1], rLine[i]});
    }
  }
  for (std::size_t i = 0; i < m_arSegments.size(); ++i) {
    const TSegment& s = m_arSegments[i];
    const int bx0 = BinX(std::min(s.a.x, s.b.x));
    const int bx1 = BinX(std::max(s.a.x, s.b.x));
    const int by0 = BinY(std::min(s.a.y, s.b.y));
    const int by1 = BinY(std::max(s.a.y, s.b.y));
    if (!InBins(bx0, by0) || !InBins(bx1, by1)) {
      m_arOutside.push_back(static_cast<int>(i));
      continue;
    }
    for (int by = by0; by <= by1; ++by) {
      for (int bx = bx0; bx <= bx1; ++bx) {
        m_arBins[static_cast<std::size_t>(by * BinsX + bx)].push_back(static_cast<int>(i));
      }
    }
  }
}

std::vector<int> TSegmentIndex::SegmentsNear(double x0, double y0, double x1, double y1) const {
  const int bx0 = BinX(x0);
  const int bx1 = BinX(x1);
  const int by0 = BinY(y0);
  const int by1 = BinY(y1);
  std::vector<int> arNear = m_arOutside;
  if (!InBins(bx0, by0) || !InBins(bx1, by1)) {
    arNear.clear();
    for (std::size_t i = 0; i < m_arSegments.size(); ++i) {
      arNear.push_back(static_cast<int>(i));
    }
    return arNear;
  }
  for (int by = by0; by <= by1; ++by) {
    for (int bx = bx0; bx <= bx1; ++bx) {
      const std::vector<int>& rBin = Bin(bx, by);
      arNear.insert(arNear.end(), rBin.begin(), rBin.end());
    }
  }
  std::sort(arNear.begin(), arNear.end());
  arNear.erase(std::unique(arNear.begin(), arNear.end()), arNear.end());
  return arNear;
}

// Looks ring by ring round the point's bin: a segment filed in ring k lies at least k - 1 bins
// away, so the search ends once the nearest found is no further than that.
double TSegmentIndex::Distance(TPointD p) const {
  double dBest = std::numeric_limits<double>::infinity();
  const int bx = BinX(p.x);
  const int by = BinY(p.y);
  if (!InBins(bx, by)) {
    for (const TSegment& s : m_arSegments) {
      dBest = std::min(dBest, SegmentDistance(p, s.a, s.b));
    }
    return dBest;
  }
  for (const int i : m_arOutside) {
    const TSegment& s = m_arSegments[static_cast<std::size_t>(i)];
    dBest = std::min(dBest, SegmentDistance(p, s.a, s.b));
  }
  const int iMaxRing = std::max(BinsX, BinsY);
  for (int k = 0; k <= iMaxRing && dBest > k - 1; ++k) {
    for (int y = by - k; y <= by + k; ++y) {
      const bool lEdgeRow = y == by - k || y == by + k;
      for (int x = bx - k; x <= bx + k; x += lEdgeRow ? 1 : 2 * k) {
        if (!InBins(x, y)) {
          continue;
        }
        for (const int i : Bin(x, y)) {
          const TSegment& s = m_arSegments[static_cast<std::size_t>(i)];
          dBest = std::min(dBest, SegmentDistance(p, s.a, s.b));
        }
      }
    }
  }
  return dBest;
}

double TSegmentIndex::LengthWithin(TPointD a, TPointD b, double dRadius) const {
  const double dLength = ::Distance(a, b);
  if (dLength == 0.0 || m_arSegments.empty()) {
    return 0.0;
  }
  const TPointD d{b.x - a.x, b.y - a.y};
  std::vector<std::pair<double, double>> arParts;
  for (const int i : SegmentsNear(std::min(a.x, b.x) - dRadius, std::min(a.y, b.y) - dRadius,
                                  std::max(a.x, b.x) + dRadius, std::max(a.y, b.y) + dRadius)) {
    const TSegment& s = m_arSegments[static_cast<std::size_t>(i)];
    double t0 = 0.0;
    double t1 = 0.0;
    if (CapsuleInterval(a, d, s.a, s.b, dRadius, t0, t1)) {
      t0 = std::max(t0, 0.0);
      t1 = std::min(t1, 1.0);
      if (t0 < t1) {
        arParts.emplace_back(t0, t1);
      }
    }
  }
  // The union of the parts.
  std::sort(arParts.begin(), arParts.end());
  double dCovered = 0.0;
  double dEnd = 0.0;
  for (const auto& [t0, t1] : arParts) {
    const double dFrom = std::max(t0, dEnd);
    if (t1 > dFrom) {
      dCovered += t1 - dFrom;
      dEnd = t1;
    }
  }
  return dCovered * dLength;
}

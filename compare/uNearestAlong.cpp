// SPDX-License-Identifier: MIT
#include "uNearestAlong.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using TPiece = TDistancePiece;

TPiece PointPiece(TPointD a, TPointD d, TPointD e, double t0, double t1) {
  const double ex = a.x - e.x;
  const double ey = a.y - e.y;
  return {t0,  t1, d.x * d.x + d.y * d.y, 2.0 * (d.x * ex + d.y * ey), ex * ex + ey * ey, false, e,
          0.0, 0.0};
}

TPiece LinePiece(TPointD a, TPointD d, const TSegmentIndex::TSegment& s, double t0, double t1) {
  const TPointD v{s.b.x - s.a.x, s.b.y - s.a.y};
  const double dLength = std::sqrt(v.x * v.x + v.y * v.y);
  const double c0 = (v.x * (a.y - s.a.y) - v.y * (a.x - s.a.x)) / dLength;
  const double c1 = (v.x * d.y - v.y * d.x) / dLength;
  return {t0, t1, c1 * c1, 2.0 * c0 * c1, c0 * c0, true, {}, c0, c1};
}

// Appends the pieces of segment s along a + t d, t in [0, 1], in order of t: at most three.
void AddPieces(TPointD a, TPointD d, const TSegmentIndex::TSegment& s,
               std::vector<TPiece>& rPieces) {
  const TPointD v{s.b.x - s.a.x, s.b.y - s.a.y};
  const double vv = v.x * v.x + v.y * v.y;
  const double w = (a.x - s.a.x) * v.x + (a.y - s.a.y) * v.y;
  const double dv = d.x * v.x + d.y * v.y;
  if (vv == 0.0 || dv == 0.0) {
    // The foot of the perpendicular stands still: before, on or past the segment throughout.
    const double l = vv == 0.0 ? 0.0 : w / vv;
    rPieces.push_back(l < 0.0 || l > 1.0 || vv == 0.0
                          ? PointPiece(a, d, l > 1.0 ? s.b : s.a, 0.0, 1.0)
                          : LinePiece(a, d, s, 0.0, 1.0));
    return;
  }
  // Where the foot passes the segment's ends.
  const double tStart = -w / dv;
  const double tEnd = (vv - w) / dv;
  const double tIn = std::clamp(std::min(tStart, tEnd), 0.0, 1.0);
  const double tOut = std::clamp(std::max(tStart, tEnd), 0.0, 1.0);
  const TPointD oBefore = dv > 0.0 ? s.a : s.b;
  const TPointD oAfter = dv > 0.0 ? s.b : s.a;
  const std::size_t iFirst = rPieces.size();
  if (tIn > 0.0) {
    rPieces.push_back(PointPiece(a, d, oBefore, 0.0, tIn));
  }
  if (tOut > tIn) {
    rPieces.push_back(LinePiece(a, d, s, tIn, tOut));
  }
  if (tOut < 1.0) {
    rPieces.push_back(PointPiece(a, d, oAfter, tOut, 1.0));
  }
  if (rPieces.size() == iFirst) {  // the foot passes the whole segment at one t: past it
    rPieces.push_back(PointPiece(a, d, tIn > 0.0 ? oAfter : oBefore, 0.0, 1.0));
  }
}

// The roots of a t^2 + b t + c in (t0, t1), added to rBreaks. A double root (the two distances
// touch without crossing) may be missed by rounding, which changes nothing: no nearest segment
// changes there.
void AddRoots(double a, double b, double c, double t0, double t1, std::vector<double>& rBreaks) {
  const double dScale = std::max({std::abs(a), std::abs(b), std::abs(c)});
  if (dScale == 0.0) {
    return;  // the same distance throughout
  }
  const auto Add = [&](double t) {
    if (t > t0 && t < t1) {
      rBreaks.push_back(t);
    }
  };
  if (std::abs(a) <= 1e-12 * dScale) {
    if (std::abs(b) > 1e-12 * dScale) {
      Add(-c / b);
    }
    return;
  }
  const double dDisc = b * b - 4.0 * a * c;
  if (dDisc < 0.0) {
    return;
  }
  const double q = -0.5 * (b + std::copysign(std::sqrt(dDisc), b));
  Add(q / a);
  if (q != 0.0) {
    Add(c / q);
  }
}

// The same roots into arRoots, in order; their number.
int Roots(double a, double b, double c, double t0, double t1, double (&arRoots)[3]) {
  double arAll[2];
  int n = 0;
  const double dScale = std::max({std::abs(a), std::abs(b), std::abs(c)});
  if (dScale == 0.0) {
    return 0;
  }
  if (std::abs(a) <= 1e-12 * dScale) {
    if (std::abs(b) > 1e-12 * dScale) {
      arAll[n++] = -c / b;
    }
  } else {
    const double dDisc = b * b - 4.0 * a * c;
    if (dDisc >= 0.0) {
      const double q = -0.5 * (b + std::copysign(std::sqrt(dDisc), b));
      arAll[n++] = q / a;
      if (q != 0.0) {
        arAll[n++] = c / q;
      }
    }
  }
  if (n == 2 && arAll[1] < arAll[0]) {
    std::swap(arAll[0], arAll[1]);
  }
  int iIn = 0;
  for (int i = 0; i < n; ++i) {
    if (arAll[i] > t0 && arAll[i] < t1) {
      arRoots[iIn++] = arAll[i];
    }
  }
  return iIn;
}

// The integral over arc length of sqrt(h^2 + x^2) from 0 to x.
double RootIntegral(double h, double x) {
  if (h == 0.0) {
    return 0.5 * x * std::abs(x);
  }
  return 0.5 * (x * std::sqrt(h * h + x * x) + h * h * std::asinh(x / h));
}

// The distance of piece r integrated over arc length from t = u to v of the way a + t d,
// whose length is dLength.
double PieceIntegral(const TPiece& r, TPointD a, TPointD d, double dLength, double u, double v) {
  if (r.lLine) {
    // |c0 + c1 t| is linear on either side of its root: its mean is its middle value.
    const auto Linear = [&](double t0, double t1) {
      return std::abs(r.c0 + r.c1 * 0.5 * (t0 + t1)) * (t1 - t0);
    };
    const double tRoot = r.c1 != 0.0 ? -r.c0 / r.c1 : u;
    const double dSum = tRoot > u && tRoot < v ? Linear(u, tRoot) + Linear(tRoot, v) : Linear(u, v);
    return dSum * dLength;
  }
  const TPointD ea{r.e.x - a.x, r.e.y - a.y};
  const double h = std::abs(d.x * ea.y - d.y * ea.x) / dLength;
  const double te = (d.x * ea.x + d.y * ea.y) / (dLength * dLength);
  return RootIntegral(h, (v - te) * dLength) - RootIntegral(h, (u - te) * dLength);
}

// The nearest segment followed along the way: from where one is the nearest, the next place
// where another becomes nearer is the first root after it of their squared distances'
// difference at which that difference turns; between such places the nearest one's distance is
// convex (largest at the stretch's ends) and integrates piece by piece. Each step looks at each
// other segment once, so the work grows with the segments times the changes of the nearest, not
// with the square of the segments.
class TNearestSweep {
 public:
  TNearestSweep(TPointD a, TPointD d, double dLength,
                const std::vector<TSegmentIndex::TSegment>& arOthers, TAlongScratch& rScratch)
      : m_a(a), m_d(d), m_dLength(dLength), m_rOthers(arOthers), m_rScratch(rScratch) {
    std::vector<TPiece>& rPieces = rScratch.arPieces;
    std::vector<int>& rFirst = rScratch.arFirst;
    rPieces.clear();
    rFirst.clear();
    for (const TSegmentIndex::TSegment& s : arOthers) {
      rFirst.push_back(static_cast<int>(rPieces.size()));
      AddPieces(a, d, s, rPieces);
    }
    rFirst.push_back(static_cast<int>(rPieces.size()));
  }

  // False when the nearest changed more often than a sweep can (rounding going round in
  // circles): then the caller measures by all the breaks instead.
  bool Sweep(TAlongDistance& rAlong) {
    const int iSegments = static_cast<int>(m_rOthers.size());
    int j = 0;
    for (int k = 1; k < iSegments; ++k) {
      j = Squared(k, 0.0) < Squared(j, 0.0) ? k : j;
    }
    double t = 0.0;
    rAlong = TAlongDistance();
    rAlong.dFarthest = Least(0.0);
    for (int iStep = 0; iStep < 8 * iSegments + 16; ++iStep) {
      double tNext = 1.0;
      int kNext = -1;
      for (int k = 0; k < iSegments; ++k) {
        if (k != j && FirstNearer(j, k, t, tNext)) {
          kNext = k;
        }
      }
      // The farthest lies where the nearest changes or at the way's ends, measured there against
      // every segment: a change found a rounding early or late then costs nothing.
      rAlong.dFarthest = std::max(rAlong.dFarthest, Least(tNext));
      rAlong.dIntegral += Integral(j, t, tNext);
      if (kNext < 0) {
        return true;
      }
      t = tNext;
      j = kNext;
    }
    return false;
  }

 private:
  const TPiece& PieceAt(int j, double t) const {
    int i = m_rScratch.arFirst[static_cast<std::size_t>(j)];
    while (i + 1 < m_rScratch.arFirst[static_cast<std::size_t>(j) + 1] &&
           t > m_rScratch.arPieces[static_cast<std::size_t>(i)].t1) {
      ++i;
    }
    return m_rScratch.arPieces[static_cast<std::size_t>(i)];
  }
  double Squared(int j, double t) const {
    const TPiece& r = PieceAt(j, t);
    return (r.qa * t + r.qb) * t + r.qc;
  }
  // The least distance at t, measured directly.
  double Least(double t) const {
    const TPointD p{m_a.x + t * m_d.x, m_a.y + t * m_d.y};
    double dBest = std::numeric_limits<double>::infinity();
    for (const TSegmentIndex::TSegment& s : m_rOthers) {
      dBest = std::min(dBest, SegmentDistanceSquared(p, s.a, s.b));
    }
    return std::sqrt(dBest);
  }
  double Integral(int j, double u, double v) const {
    double dSum = 0.0;
    for (int i = m_rScratch.arFirst[static_cast<std::size_t>(j)];
         i < m_rScratch.arFirst[static_cast<std::size_t>(j) + 1]; ++i) {
      const TPiece& r = m_rScratch.arPieces[static_cast<std::size_t>(i)];
      const double u1 = std::max(u, r.t0);
      const double v1 = std::min(v, r.t1);
      if (u1 < v1) {
        dSum += PieceIntegral(r, m_a, m_d, m_dLength, u1, v1);
      }
    }
    return dSum;
  }

  // Whether segment k becomes nearer than j somewhere in [t, rNext); then rNext is the first
  // such place.
  bool FirstNearer(int j, int k, double t, double& rNext) const {
    bool lFound = false;
    for (int p = m_rScratch.arFirst[static_cast<std::size_t>(j)];
         p < m_rScratch.arFirst[static_cast<std::size_t>(j) + 1]; ++p) {
      const TPiece& pj = m_rScratch.arPieces[static_cast<std::size_t>(p)];
      for (int q = m_rScratch.arFirst[static_cast<std::size_t>(k)];
           q < m_rScratch.arFirst[static_cast<std::size_t>(k) + 1]; ++q) {
        const TPiece& pk = m_rScratch.arPieces[static_cast<std::size_t>(q)];
        const double lo = std::max({t, pj.t0, pk.t0});
        const double hi = std::min({rNext, pj.t1, pk.t1});
        if (!(lo < hi)) {
          continue;
        }
        // k cannot be nearer where its least exceeds j's most (j's square is convex: its most
        // lies at an end).
        const auto Q = [](const TPiece& r, double x) { return (r.qa * x + r.qb) * x + r.qc; };
        const double dMostJ = std::max(Q(pj, lo), Q(pj, hi));
        const double tVertex = pk.qa > 0.0 ? std::clamp(-pk.qb / (2.0 * pk.qa), lo, hi) : lo;
        if (std::min({Q(pk, lo), Q(pk, hi), Q(pk, tVertex)}) > dMostJ) {
          continue;
        }
        // Positive where k is nearer; its sign holds between its roots, at most two.
        const double a = pj.qa - pk.qa;
        const double b = pj.qb - pk.qb;
        const double c = pj.qc - pk.qc;
        double arCuts[3];
        const int iRoots = Roots(a, b, c, lo, hi, arCuts);
        arCuts[iRoots] = hi;
        double u = lo;
        for (int r = 0; r <= iRoots; ++r) {
          const double m = 0.5 * (u + arCuts[r]);
          if ((a * m + b) * m + c > 0.0) {
            rNext = u;
            lFound = true;
            break;
          }
          u = arCuts[r];
        }
        if (lFound) {
          return true;  // the pieces come in order of t: no later pair starts sooner
        }
      }
    }
    return false;
  }

  TPointD m_a;
  TPointD m_d;
  double m_dLength;
  const std::vector<TSegmentIndex::TSegment>& m_rOthers;
  TAlongScratch& m_rScratch;
};

}  // namespace

TAlongDistance NearestAlong(TPointD a, TPointD b,
                            const std::vector<TSegmentIndex::TSegment>& arOthers,
                            TAlongScratch& rScratch) {
  const TPointD d{b.x - a.x, b.y - a.y};
  const auto At = [&](double t) { return TPointD{a.x + t * d.x, a.y + t * d.y}; };
  // The nearest of the others to the point at t: its distance and its number.
  const auto Nearest = [&](double t) {
    const TPointD p = At(t);
    double dBest = std::numeric_limits<double>::infinity();
    std::size_t iBest = 0;
    for (std::size_t j = 0; j < arOthers.size(); ++j) {
      const double d2 = SegmentDistanceSquared(p, arOthers[j].a, arOthers[j].b);
      if (d2 < dBest) {
        dBest = d2;
        iBest = j;
      }
    }
    return std::pair{std::sqrt(dBest), iBest};
  };
  const double dLength = std::sqrt(d.x * d.x + d.y * d.y);
  if (dLength == 0.0) {
    return {Nearest(0.0).first, 0.0};
  }
  if (arOthers.size() == 1) {
    // One segment: its distance is convex along the way, largest at an end, and its pieces
    // integrate in turn.
    std::vector<TPiece>& rPieces = rScratch.arPieces;
    rPieces.clear();
    AddPieces(a, d, arOthers[0], rPieces);
    TAlongDistance oAlong{std::max(Nearest(0.0).first, Nearest(1.0).first), 0.0};
    for (const TPiece& r : rPieces) {
      oAlong.dIntegral += PieceIntegral(r, a, d, dLength, r.t0, r.t1);
    }
    return oAlong;
  }
  TAlongDistance oSwept;
  if (TNearestSweep(a, d, dLength, arOthers, rScratch).Sweep(oSwept)) {
    return oSwept;
  }
  // Every t where the nearest segment may change: the pieces' ends and where two pieces of
  // different segments are equally far.
  std::vector<double>& rBreaks = rScratch.arBreaks;
  std::vector<TPiece>& rPieces = rScratch.arPieces;
  std::vector<int>& rFirst = rScratch.arFirst;
  rBreaks.assign({0.0, 1.0});
  rPieces.clear();
  rFirst.clear();
  for (const TSegmentIndex::TSegment& s : arOthers) {
    rFirst.push_back(static_cast<int>(rPieces.size()));
    AddPieces(a, d, s, rPieces);
  }
  rFirst.push_back(static_cast<int>(rPieces.size()));
  for (std::size_t k = 0; k < rPieces.size(); ++k) {
    if (rPieces[k].t0 > 0.0) {
      rBreaks.push_back(rPieces[k].t0);
    }
  }
  for (std::size_t i = 0; i + 1 < arOthers.size(); ++i) {
    for (int k = rFirst[i]; k < rFirst[i + 1]; ++k) {
      const TPiece& p = rPieces[static_cast<std::size_t>(k)];
      for (int l = rFirst[i + 1]; l < rFirst.back(); ++l) {
        const TPiece& q = rPieces[static_cast<std::size_t>(l)];
        const double t0 = std::max(p.t0, q.t0);
        const double t1 = std::min(p.t1, q.t1);
        if (t0 < t1) {
          AddRoots(p.qa - q.qa, p.qb - q.qb, p.qc - q.qc, t0, t1, rBreaks);
        }
      }
    }
  }
  std::sort(rBreaks.begin(), rBreaks.end());
  rBreaks.erase(std::unique(rBreaks.begin(), rBreaks.end()), rBreaks.end());
  // Between two breaks one segment is the nearest: the farthest lies at a break, and the
  // integral is that segment's piece's.
  TAlongDistance oAlong;
  for (std::size_t k = 0; k < rBreaks.size(); ++k) {
    oAlong.dFarthest = std::max(oAlong.dFarthest, Nearest(rBreaks[k]).first);
    if (k + 1 < rBreaks.size()) {
      const double u = rBreaks[k];
      const double v = rBreaks[k + 1];
      const double m = 0.5 * (u + v);
      const std::size_t j = Nearest(m).second;
      int iPiece = rFirst[j];
      while (iPiece + 1 < rFirst[j + 1] && m > rPieces[static_cast<std::size_t>(iPiece)].t1) {
        ++iPiece;
      }
      oAlong.dIntegral +=
          PieceIntegral(rPieces[static_cast<std::size_t>(iPiece)], a, d, dLength, u, v);
    }
  }
  return oAlong;
}

// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cmath>

#include "uPolylineGeometry.h"

// The points at which the Hausdorff distance is measured along a segment: its ends and the points
// that divide it into equal pieces at most this long.
constexpr double HausdorffSampleStep = 1.0 / 8.0;

// The farthest that the sample points of segments lie from something else, fnDistance(p) being
// a point's distance from it. Between two sample points the distance cannot exceed the mean of
// theirs plus half the way between them (a distance changes no faster than the point moves), so
// a stretch that cannot beat the farthest found so far is passed over, and so is one that
// fnCovered(t0, t1) knows to lie no further than that (t the share of the way from a to b): the
// same figure as measuring at every sample point, for a fraction of the work.
template <typename TDistance, typename TCovered>
class TSampleFarthest {
 public:
  TSampleFarthest(TDistance fnDistance, TCovered fnCovered, double dFarthest)
      : m_fnDistance(fnDistance), m_fnCovered(fnCovered), m_dBest(dFarthest) {}

  // The segment a-b, whose ends lie da and db away (or no further: bounds do).
  void Segment(TPointD a, TPointD b, double da, double db) {
    m_a = a;
    m_b = b;
    m_iPieces = static_cast<int>(std::ceil(Distance(a, b) / HausdorffSampleStep));
    m_dPiece = m_iPieces > 0 ? Distance(a, b) / m_iPieces : 0.0;
    Stretch(0, da, m_iPieces, db);
  }
  double Best() const { return m_dBest; }
  void Raise(double d) { m_dBest = std::max(m_dBest, d); }

 private:
  void Stretch(int k0, double d0, int k1, double d1) {
    if (k1 - k0 <= 1 || (d0 + d1 + (k1 - k0) * m_dPiece) / 2.0 <= m_dBest ||
        m_fnCovered(static_cast<double>(k0) / m_iPieces, static_cast<double>(k1) / m_iPieces)) {
      return;
    }
    const int km = (k0 + k1) / 2;
    const double t = static_cast<double>(km) / m_iPieces;
    const double dm =
        m_fnDistance(TPointD{m_a.x + t * (m_b.x - m_a.x), m_a.y + t * (m_b.y - m_a.y)});
    m_dBest = std::max(m_dBest, dm);
    Stretch(k0, d0, km, dm);
    Stretch(km, dm, k1, d1);
  }

  TDistance m_fnDistance;
  TCovered m_fnCovered;
  double m_dBest;
  TPointD m_a;
  TPointD m_b;
  int m_iPieces = 0;
  double m_dPiece = 0.0;
};

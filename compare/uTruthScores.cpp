// SPDX-License-Identifier: MIT
// The scores against a truth as the runner and the comparison view measure every run: the
// figures of ScoreAgainstTruthPlain, passing over the work that cannot change them.
//
// - A result's point, or a short step, meets only the truth segments filed in its own bin: the
//   prepared truth files each segment as far out as that needs.
// - The recall and the distances measure from the result as a set of points, so they take it
//   straightened: a trace's rows of cell centres as one segment each.
// - The recall's lengths are, along each truth segment, the union of the parts within the
//   tolerance of a result point (a disc) or of a result step (the band across it), gathered
//   from the result's side, so no index of the result is built for them.
// - Along each segment the distances are measured against the segments of the other side that
//   may be the nearest somewhere on it, found in the other side's bins (uSetDistance.h).
#include "uTruthScores.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using TNearest = TSegmentIndex::TNearest;
// Parts [t0, t1] of a truth segment a-b, t the share of the way from a to b (0..1).
using TParts = std::vector<std::pair<double, double>>;

// A result point lies within HalfBinDiagonal of its bin's centre, and each point of a short step
// within ShortStep of the step's start.
double TruthFilingReach(double dTolerance) {
  return NearWithin(dTolerance) + TPreparedTruth::ShortStep + TSegmentIndex::HalfBinDiagonal + 1e-6;
}

// What the result covers of one truth segment within the tolerance: parts for a segment of
// length 0 too, as the flag of its one point.
struct TCover {
  TParts arNear;
  bool lNearPoint = false;

  void Clear() {
    arNear.clear();
    lNearPoint = false;
  }
};

// A result runs along a truth segment point by point, so a new part mostly overlaps the last
// one: the two are joined at once, which leaves few parts to sort.
void AddPart(TParts& rParts, double t0, double t1) {
  t0 = std::max(t0, 0.0);
  t1 = std::min(t1, 1.0);
  if (!(t0 < t1)) {
    return;
  }
  if (!rParts.empty() && t0 <= rParts.back().second && t1 >= rParts.back().first) {
    rParts.back() = {std::min(t0, rParts.back().first), std::max(t1, rParts.back().second)};
  } else {
    rParts.emplace_back(t0, t1);
  }
}

// Sorts the parts and merges those that touch, in place; returns the share (0..1) they cover,
// summed as the index's LengthWithin sums it.
double MergeParts(TParts& rParts) {
  std::sort(rParts.begin(), rParts.end());
  std::size_t n = 0;
  double dCovered = 0.0;
  for (const auto& [t0, t1] : rParts) {
    if (n > 0 && t0 <= rParts[n - 1].second) {
      if (t1 > rParts[n - 1].second) {
        dCovered += t1 - rParts[n - 1].second;
        rParts[n - 1].second = t1;
      }
    } else {
      rParts[n++] = {t0, t1};
      dCovered += t1 - t0;
    }
  }
  rParts.resize(n);
  return dCovered;
}

// Whether the boxes round segment s and the segment a-b lie within dNear of each other:
// otherwise no part of s does.
bool BoxesWithin(const TSegmentIndex::TSegment& s, TPointD a, TPointD b, double dNear) {
  return std::min(s.a.x, s.b.x) <= std::max(a.x, b.x) + dNear &&
         std::max(s.a.x, s.b.x) >= std::min(a.x, b.x) - dNear &&
         std::min(s.a.y, s.b.y) <= std::max(a.y, b.y) + dNear &&
         std::max(s.a.y, s.b.y) >= std::min(a.y, b.y) - dNear;
}

// The result's cover of each truth segment within dNear.
class TCoverBuilder {
 public:
  TCoverBuilder(const TSegmentIndex& oTruth, std::vector<TCover>& rCovers, double dNear)
      : m_rTruth(oTruth), m_rCovers(rCovers), m_dNear(dNear) {}

  // The disc round a result point.
  void Point(TPointD p) {
    m_rTruth.ForSegmentsNear(p, [&](int j) {
      Cover(
          j, [&](TPointD q) { return Distance(q, p); },
          [&](TPointD a, TPointD d, double& t0, double& t1) {
            return LineDiscInterval(a, d, p, m_dNear, t0, t1);
          });
    });
  }

  // The band across a result step a-b (a != b); the discs at its ends are its points'.
  void Step(TPointD a, TPointD b) {
    const auto Part = [&](int j) {
      Cover(
          j, [&](TPointD q) { return SegmentDistance(q, a, b); },
          [&](TPointD s, TPointD d, double& t0, double& t1) {
            return LineBandInterval(s, d, a, b, m_dNear, t0, t1);
          });
    };
    if (Distance(a, b) <= TPreparedTruth::ShortStep) {
      m_rTruth.ForSegmentsNear(a, Part);
    } else {
      for (int j = 0; j < m_rTruth.SegmentCount(); ++j) {
        if (BoxesWithin(m_rTruth.Segment(j), a, b, m_dNear)) {
          Part(j);
        }
      }
    }
  }

 private:
  // Adds to truth segment j's cover what a disc or band covers of it: fnDistance(q) is a
  // point's distance from it, fnInterval(a, d, t0, t1) its part within dNear of the line a + t d.
  template <typename TDistance, typename TInterval>
  void Cover(int j, TDistance fnDistance, TInterval fnInterval) {
    const TSegmentIndex::TSegment& s = m_rTruth.Segment(j);
    TCover& rCover = m_rCovers[static_cast<std::size_t>(j)];
    if (s.a == s.b) {
      rCover.lNearPoint = rCover.lNearPoint || fnDistance(s.a) <= m_dNear;
      return;
    }
    const TPointD d{s.b.x - s.a.x, s.b.y - s.a.y};
    double t0 = 0.0;
    double t1 = 0.0;
    if (fnInterval(s.a, d, t0, t1)) {
      AddPart(rCover.arNear, t0, t1);
    }
  }

  const TSegmentIndex& m_rTruth;
  std::vector<TCover>& m_rCovers;
  double m_dNear;
};

}  // namespace

struct TPreparedTruth::TScratch {
  // Built-in algorithms put their points on cell centres, and every run of a comparison meets
  // the same cells: each centre's nearest truth segment is looked up once, here, [y][x] for
  // x in 0..CentresX - 1 and y in 0..CentresY - 1; iSegment Unknown until then.
  static constexpr int CentresX = 42;
  static constexpr int CentresY = 32;
  static constexpr int Unknown = -2;
  std::vector<TNearest> arCentres =
      std::vector<TNearest>(CentresX * CentresY, TNearest{0.0, Unknown});
  std::vector<TNearest> arNearest;     // of each result point, polyline by polyline
  std::vector<TCover> arCovers;        // of each truth segment
  std::vector<TPolylineD> arStraight;  // the result, straightened
  TDirectedScratch oDistances;

  TNearest Nearest(const TSegmentIndex& oTruth, TPointD p) {
    // In range first: a double far outside an int's range has no int to compare with.
    if (!(p.x >= 0.0 && p.x < CentresX && p.y >= 0.0 && p.y < CentresY)) {
      return oTruth.Nearest(p);
    }
    const int ix = static_cast<int>(p.x);
    const int iy = static_cast<int>(p.y);
    if (ix != p.x || iy != p.y) {
      return oTruth.Nearest(p);
    }
    TNearest& rCentre = arCentres[static_cast<std::size_t>(iy * CentresX + ix)];
    if (rCentre.iSegment == Unknown) {
      rCentre = oTruth.Nearest(p);
    }
    return rCentre;
  }
};

TPreparedTruth::TPreparedTruth(TTruth oTruth, double dTolerance)
    : m_oTruth(std::move(oTruth)),
      m_dTolerance(dTolerance),
      m_oIndex(m_oTruth.arPolylines, TruthFilingReach(dTolerance)),
      m_oNodes(FindStrokeNodes(m_oTruth.arPolylines, m_oIndex, TruthMeet)),
      m_pScratch(std::make_unique<TScratch>()) {}

TPreparedTruth::~TPreparedTruth() = default;
TPreparedTruth::TPreparedTruth(TPreparedTruth&&) noexcept = default;
TPreparedTruth& TPreparedTruth::operator=(TPreparedTruth&&) noexcept = default;

TTruthScores ScoreAgainstTruth(const std::vector<TPolylineD>& arResult, const TTruth& oTruth,
                               double dTolerance) {
  return ScoreAgainstTruth(arResult, TPreparedTruth(oTruth, dTolerance));
}

double FMeasure(double dPrecision, double dRecall) {
  if (std::isnan(dPrecision) || std::isnan(dRecall)) {
    return TTruthScores::None;
  }
  const double dSum = dPrecision + dRecall;
  return dSum > 0.0 ? 2.0 * dPrecision * dRecall / dSum : 0.0;
}

namespace {

// One result scored against a prepared truth, pass by pass.
class TScoring {
 public:
  TScoring(const std::vector<TPolylineD>& arResult, const std::vector<TPolylineD>& arStraight,
           const TPreparedTruth& oPrepared, std::vector<TNearest>& rNearest,
           std::vector<TCover>& rCovers)
      : m_rResult(arResult),
        m_rStraight(arStraight),
        m_rIndex(oPrepared.Index()),
        m_rNearest(rNearest),
        m_rCovers(rCovers),
        m_dNear(NearWithin(oPrepared.Tolerance())) {}

  // Each result point's nearest truth segment; the precision (NaN without points).
  template <typename TNearestFn>
  double MeasurePoints(TNearestFn fnNearest) {
    m_rNearest.clear();
    std::size_t iNear = 0;
    for (const TPolylineD& rLine : m_rResult) {
      for (const TPointD& p : rLine) {
        m_rNearest.push_back(fnNearest(p));
        iNear += m_rNearest.back().dDistance <= m_dNear ? 1 : 0;
      }
    }
    return m_rNearest.empty() ? TTruthScores::None
                              : static_cast<double>(iNear) / static_cast<double>(m_rNearest.size());
  }

  // Whether there are distances to measure: points on both sides.
  bool HasDistances() const { return !m_rNearest.empty() && !m_rIndex.Empty(); }

  // What the result covers of each truth segment within the tolerance.
  void CoverTruth() {
    m_rCovers.resize(static_cast<std::size_t>(m_rIndex.SegmentCount()));
    for (TCover& rCover : m_rCovers) {
      rCover.Clear();
    }
    TCoverBuilder oCover(m_rIndex, m_rCovers, m_dNear);
    for (const TPolylineD& rLine : m_rStraight) {
      for (std::size_t i = 0; i < rLine.size(); ++i) {
        oCover.Point(rLine[i]);
        if (i > 0 && !(rLine[i - 1] == rLine[i])) {
          oCover.Step(rLine[i - 1], rLine[i]);
        }
      }
    }
    for (TCover& rCover : m_rCovers) {
      m_arFound.push_back(MergeParts(rCover.arNear));
    }
  }

  // The recall, its lengths summed segment by segment in the truth's order; NaN for a truth
  // without length.
  double Recall() const {
    double dTruthLength = 0.0;
    double dFound = 0.0;
    for (int j = 0; j < m_rIndex.SegmentCount(); ++j) {
      const TSegmentIndex::TSegment& s = m_rIndex.Segment(j);
      const double dLength = Distance(s.a, s.b);
      dTruthLength += dLength;
      dFound += m_arFound[static_cast<std::size_t>(j)] * dLength;
    }
    return dTruthLength > 0.0 ? std::min(1.0, dFound / dTruthLength) : TTruthScores::None;
  }

 private:
  const std::vector<TPolylineD>& m_rResult;
  // The same points in fewer segments, for the passes that measure from the result's points as
  // a whole rather than at its points.
  const std::vector<TPolylineD>& m_rStraight;
  const TSegmentIndex& m_rIndex;
  std::vector<TNearest>& m_rNearest;  // of each result point, polyline by polyline
  std::vector<TCover>& m_rCovers;     // of each truth segment
  std::vector<double> m_arFound;      // of each truth segment, the share covered
  double m_dNear;
};

}  // namespace

TTruthScores ScoreAgainstTruth(const std::vector<TPolylineD>& arResult,
                               const TPreparedTruth& oPrepared) {
  TPreparedTruth::TScratch& rScratch = *oPrepared.m_pScratch;
  StraightenPolylines(arResult, rScratch.arStraight);
  TScoring oScoring(arResult, rScratch.arStraight, oPrepared, rScratch.arNearest,
                    rScratch.arCovers);
  TTruthScores oScores;
  oScores.dPrecision =
      oScoring.MeasurePoints([&](TPointD p) { return rScratch.Nearest(oPrepared.Index(), p); });
  oScoring.CoverTruth();
  oScores.dRecall = oScoring.Recall();
  oScores.dFMeasure = FMeasure(oScores.dPrecision, oScores.dRecall);
  // A straightened trace has a few dozen segments, fewer than are worth filing in bins.
  const TSegmentIndex oResultIndex(rScratch.arStraight, TSegmentIndex::HalfBinDiagonal, 64);
  if (oScoring.HasDistances()) {
    SetDistanceScores(
        DirectedDistance(rScratch.arStraight, oPrepared.Index(), rScratch.oDistances),
        DirectedDistance(oPrepared.Truth().arPolylines, oResultIndex, rScratch.oDistances),
        oScores);
  }
  SetNodeScores(FindStrokeNodes(rScratch.arStraight, oResultIndex, ResultMeet), oPrepared.Nodes(),
                NearWithin(oPrepared.Tolerance()), oScores);
  const std::size_t iTruthLines = oPrepared.Truth().arPolylines.size();
  if (iTruthLines > 0) {
    oScores.dFragments = static_cast<double>(arResult.size()) / static_cast<double>(iTruthLines);
  }
  return oScores;
}

void SetDistanceScores(const TDirectedDistance& oFromResult, const TDirectedDistance& oFromTruth,
                       TTruthScores& rScores) {
  rScores.dHausdorff = std::max(oFromResult.dFarthest, oFromTruth.dFarthest);
  rScores.dChamfer = 0.5 * (oFromResult.Mean() + oFromTruth.Mean());
}

void SetNodeScores(const TStrokeNodes& oResult, const TStrokeNodes& oTruth, double dNear,
                   TTruthScores& rScores) {
  rScores.dJunctionRecall = ShareNear(oTruth.arJunctions, oResult.arJunctions, dNear);
  rScores.dJunctionPrecision = ShareNear(oResult.arJunctions, oTruth.arJunctions, dNear);
  rScores.dEndRecall = ShareNear(oTruth.arEnds, oResult.arEnds, dNear);
  rScores.dEndPrecision = ShareNear(oResult.arEnds, oTruth.arEnds, dNear);
}

// SPDX-License-Identifier: MIT
// The scores against a truth as the runner and the comparison view measure every run: the
// figures of ScoreAgainstTruthPlain, passing over the work that cannot change them.
//
// - A result's point, or a short step, meets only the truth segments filed in its own bin: the
//   prepared truth files each segment as far out as that needs.
// - The recall's lengths are, along each truth segment, the union of the parts within ScoreNear
//   of a result point (a disc) or of a result step (the band across it), gathered from the
//   result's side, so no index of the result is built for them.
// - The Hausdorff distance passes over a result step when one truth segment lies within the
//   farthest distance found of both its ends (the distance from one segment is convex along a
//   line, so no point between lies further), and over the parts of the truth that lie within
//   that distance of the result (the same unions, at that radius). The result's index is built
//   only when some of the truth lies further out.
#include "uTruthScores.h"

#include <algorithm>
#include <optional>

namespace {

using TNearest = TSegmentIndex::TNearest;
// Parts [t0, t1] of a truth segment a-b, t the share of the way from a to b (0..1).
using TParts = std::vector<std::pair<double, double>>;

// A result point lies within HalfBinDiagonal of its bin's centre, and each point of a short step
// within ShortStep of the step's start.
constexpr double TruthFilingReach =
    ScoreNear + TPreparedTruth::ShortStep + TSegmentIndex::HalfBinDiagonal + 1e-6;

// What the result covers of one truth segment: parts for a segment of length 0 too, as the
// flags of its one point.
struct TCover {
  TParts arNear;  // within ScoreNear
  TParts arSkip;  // within the skip radius, where that is smaller than ScoreNear
  bool lNearPoint = false;
  bool lSkipPoint = false;

  void Clear() {
    arNear.clear();
    arSkip.clear();
    lNearPoint = false;
    lSkipPoint = false;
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

// Whether [t0, t1] lies within one of the merged parts.
bool Covered(const TParts& arMerged, double t0, double t1) {
  const auto it = std::upper_bound(arMerged.begin(), arMerged.end(), std::make_pair(t0, 2.0));
  return it != arMerged.begin() && std::prev(it)->second >= t1;
}

// The result's cover of each truth segment, at ScoreNear and (when smaller) at dSkip.
class TCoverBuilder {
 public:
  TCoverBuilder(const TSegmentIndex& oTruth, std::vector<TCover>& rCovers, double dSkip)
      : m_rTruth(oTruth), m_rCovers(rCovers), m_dSkip(dSkip), m_lSkip(dSkip < ScoreNear) {}

  void Point(TPointD p) {
    m_rTruth.ForSegmentsNear(p, [&](int j) {
      const TSegmentIndex::TSegment& s = m_rTruth.Segment(j);
      TCover& rCover = m_rCovers[static_cast<std::size_t>(j)];
      if (s.a == s.b) {
        const double d = Distance(s.a, p);
        rCover.lNearPoint = rCover.lNearPoint || d <= ScoreNear;
        rCover.lSkipPoint = rCover.lSkipPoint || d <= m_dSkip;
        return;
      }
      const TPointD d{s.b.x - s.a.x, s.b.y - s.a.y};
      double t0 = 0.0;
      double t1 = 0.0;
      if (LineDiscInterval(s.a, d, p, ScoreNear, t0, t1)) {
        AddPart(rCover.arNear, t0, t1);
        if (m_lSkip && LineDiscInterval(s.a, d, p, m_dSkip, t0, t1)) {
          AddPart(rCover.arSkip, t0, t1);
        }
      }
    });
  }

  void Step(TPointD a, TPointD b) {
    const auto Cover = [&](int j) {
      const TSegmentIndex::TSegment& s = m_rTruth.Segment(j);
      TCover& rCover = m_rCovers[static_cast<std::size_t>(j)];
      if (s.a == s.b) {
        const double d = SegmentDistance(s.a, a, b);
        rCover.lNearPoint = rCover.lNearPoint || d <= ScoreNear;
        rCover.lSkipPoint = rCover.lSkipPoint || d <= m_dSkip;
        return;
      }
      const TPointD d{s.b.x - s.a.x, s.b.y - s.a.y};
      double t0 = 0.0;
      double t1 = 0.0;
      if (LineBandInterval(s.a, d, a, b, ScoreNear, t0, t1)) {
        AddPart(rCover.arNear, t0, t1);
        if (m_lSkip && LineBandInterval(s.a, d, a, b, m_dSkip, t0, t1)) {
          AddPart(rCover.arSkip, t0, t1);
        }
      }
    };
    if (Distance(a, b) <= TPreparedTruth::ShortStep) {
      m_rTruth.ForSegmentsNear(a, Cover);
    } else {
      for (int j = 0; j < m_rTruth.SegmentCount(); ++j) {
        Cover(j);
      }
    }
  }

 private:
  const TSegmentIndex& m_rTruth;
  std::vector<TCover>& m_rCovers;
  double m_dSkip;
  bool m_lSkip;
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
  std::vector<TNearest> arNearest;  // of each result point, polyline by polyline
  std::vector<TCover> arCovers;     // of each truth segment

  TNearest Nearest(const TSegmentIndex& oTruth, TPointD p) {
    const int ix = static_cast<int>(p.x);
    const int iy = static_cast<int>(p.y);
    if (ix != p.x || iy != p.y || ix < 0 || ix >= CentresX || iy < 0 || iy >= CentresY) {
      return oTruth.Nearest(p);
    }
    TNearest& rCentre = arCentres[static_cast<std::size_t>(iy * CentresX + ix)];
    if (rCentre.iSegment == Unknown) {
      rCentre = oTruth.Nearest(p);
    }
    return rCentre;
  }
};

TPreparedTruth::TPreparedTruth(TTruth oTruth)
    : m_oTruth(std::move(oTruth)),
      m_oIndex(m_oTruth.arPolylines, TruthFilingReach),
      m_pScratch(std::make_unique<TScratch>()) {}

TPreparedTruth::~TPreparedTruth() = default;
TPreparedTruth::TPreparedTruth(TPreparedTruth&&) noexcept = default;
TPreparedTruth& TPreparedTruth::operator=(TPreparedTruth&&) noexcept = default;

TTruthScores ScoreAgainstTruth(const std::vector<TPolylineD>& arResult, const TTruth& oTruth) {
  return ScoreAgainstTruth(arResult, TPreparedTruth(oTruth));
}

TTruthScores ScoreAgainstTruth(const std::vector<TPolylineD>& arResult,
                               const TPreparedTruth& oPrepared) {
  const TTruth& oTruth = oPrepared.Truth();
  const TSegmentIndex& oTruthIndex = oPrepared.Index();
  TPreparedTruth::TScratch& rScratch = *oPrepared.m_pScratch;
  TTruthScores oScores;

  // The result's points: their nearest truth segments, the precision and the farthest of them.
  std::vector<TNearest>& arNearest = rScratch.arNearest;
  arNearest.clear();
  std::size_t iNear = 0;
  double dFarthest = 0.0;
  for (const TPolylineD& rLine : arResult) {
    for (const TPointD& p : rLine) {
      arNearest.push_back(rScratch.Nearest(oTruthIndex, p));
      iNear += arNearest.back().dDistance <= ScoreNear ? 1 : 0;
      dFarthest = std::max(dFarthest, arNearest.back().dDistance);
    }
  }
  const bool lHausdorff = !arNearest.empty() && !oTruthIndex.Empty();

  // The result's steps, sampled where no one truth segment bounds them.
  if (lHausdorff) {
    TSampleFarthest oFarthest([&](TPointD p) { return oTruthIndex.Distance(p); },
                              [](double, double) { return false; }, dFarthest);
    const auto Bounded = [&](TPointD a, TPointD b, const TNearest& na, const TNearest& nb) {
      const auto Within = [&](TPointD p, int j) {
        const TSegmentIndex::TSegment& s = oTruthIndex.Segment(j);
        return SegmentDistance(p, s.a, s.b) <= oFarthest.Best();
      };
      return na.iSegment == nb.iSegment || Within(b, na.iSegment) || Within(a, nb.iSegment);
    };
    std::size_t k = 0;
    for (const TPolylineD& rLine : arResult) {
      for (std::size_t i = 1; i < rLine.size(); ++i) {
        const TNearest& na = arNearest[k + i - 1];
        const TNearest& nb = arNearest[k + i];
        if (!Bounded(rLine[i - 1], rLine[i], na, nb)) {
          oFarthest.Segment(rLine[i - 1], rLine[i], na.dDistance, nb.dDistance);
        }
      }
      k += rLine.size();
    }
    dFarthest = oFarthest.Best();
  }

  // What the result covers of each truth segment.
  std::vector<TCover>& arCovers = rScratch.arCovers;
  arCovers.resize(static_cast<std::size_t>(oTruthIndex.SegmentCount()));
  for (TCover& rCover : arCovers) {
    rCover.Clear();
  }
  const double dSkip = std::min(dFarthest, ScoreNear);
  TCoverBuilder oCover(oTruthIndex, arCovers, lHausdorff ? dSkip : ScoreNear);
  for (const TPolylineD& rLine : arResult) {
    for (std::size_t i = 0; i < rLine.size(); ++i) {
      oCover.Point(rLine[i]);
      if (i > 0 && !(rLine[i - 1] == rLine[i])) {
        oCover.Step(rLine[i - 1], rLine[i]);
      }
    }
  }

  // The recall, its lengths summed segment by segment in the truth's order.
  double dTruthLength = 0.0;
  double dFound = 0.0;
  bool lAllPoints = !oTruth.arPolylines.empty();
  for (int j = 0; j < oTruthIndex.SegmentCount(); ++j) {
    const TSegmentIndex::TSegment& s = oTruthIndex.Segment(j);
    TCover& rCover = arCovers[static_cast<std::size_t>(j)];
    const double dLength = Distance(s.a, s.b);
    dTruthLength += dLength;
    if (dLength > 0.0) {
      dFound += MergeParts(rCover.arNear) * dLength;
      MergeParts(rCover.arSkip);
    }
    lAllPoints = lAllPoints && dLength == 0.0 && rCover.lNearPoint;
  }
  // A truth of lone points has no length: it is found when every point is.
  if (dTruthLength > 0.0) {
    oScores.dRecall = std::min(1.0, dFound / dTruthLength);
  } else {
    oScores.dRecall = lAllPoints ? 1.0 : 0.0;
  }

  if (!arNearest.empty()) {
    oScores.dPrecision = static_cast<double>(iNear) / static_cast<double>(arNearest.size());
  }
  if (lHausdorff) {
    // Along the truth: only what lies further from the result than dSkip is measured.
    std::optional<TSegmentIndex> oResultIndex;
    const auto ResultDistance = [&](TPointD p) {
      if (!oResultIndex) {
        oResultIndex.emplace(arResult);
      }
      return oResultIndex->Distance(p);
    };
    const TParts* pSkipped = nullptr;
    TSampleFarthest oFarthest(
        ResultDistance, [&](double t0, double t1) { return Covered(*pSkipped, t0, t1); },
        dFarthest);
    for (int j = 0; j < oTruthIndex.SegmentCount(); ++j) {
      const TSegmentIndex::TSegment& s = oTruthIndex.Segment(j);
      const TCover& rCover = arCovers[static_cast<std::size_t>(j)];
      if (s.a == s.b) {
        if (!(dSkip < ScoreNear ? rCover.lSkipPoint : rCover.lNearPoint)) {
          oFarthest.Raise(ResultDistance(s.a));
        }
        continue;
      }
      pSkipped = dSkip < ScoreNear ? &rCover.arSkip : &rCover.arNear;
      const double da = Covered(*pSkipped, 0.0, 0.0) ? dSkip : ResultDistance(s.a);
      const double db = Covered(*pSkipped, 1.0, 1.0) ? dSkip : ResultDistance(s.b);
      oFarthest.Raise(std::max(da, db));
      oFarthest.Segment(s.a, s.b, da, db);
    }
    oScores.dHausdorff = oFarthest.Best();
  }
  if (!oTruth.arPolylines.empty()) {
    oScores.dFragments =
        static_cast<double>(arResult.size()) / static_cast<double>(oTruth.arPolylines.size());
  }
  return oScores;
}

// SPDX-License-Identifier: MIT
#include "uTruthScores.h"

#include <algorithm>
#include <cmath>

namespace {

// A hair over 1 cell, so that points exactly 1 cell away count however the arithmetic rounds.
constexpr double Near = 1.0 + 1e-9;

// The distance of each point of arLines from oOther, line by line.
std::vector<std::vector<double>> PointDistances(const std::vector<TPolylineD>& arLines,
                                                const TSegmentIndex& oOther) {
  std::vector<std::vector<double>> arDistances(arLines.size());
  for (std::size_t i = 0; i < arLines.size(); ++i) {
    arDistances[i].reserve(arLines[i].size());
    for (const TPointD& p : arLines[i]) {
      arDistances[i].push_back(oOther.Distance(p));
    }
  }
  return arDistances;
}

// The farthest that a point of arLines lies from oOther, taken at every point (their distances
// in arPointDistances) and at the points that divide each segment into equal pieces at most
// HausdorffSampleStep long. Between two of those points the distance cannot exceed the mean of
// theirs plus half the way between them (a distance changes no faster than the point moves), so
// a stretch that cannot beat the farthest found so far is passed over: the same figure as
// measuring at every such point, for a fraction of the work.
class TFarthest {
 public:
  TFarthest(const TSegmentIndex& oOther, double dFarthest) : m_rOther(oOther), m_dBest(dFarthest) {}

  void Segment(TPointD a, TPointD b, double da, double db) {
    m_a = a;
    m_b = b;
    m_iPieces = static_cast<int>(std::ceil(Distance(a, b) / HausdorffSampleStep));
    m_dPiece = m_iPieces > 0 ? Distance(a, b) / m_iPieces : 0.0;
    Stretch(0, da, m_iPieces, db);
  }
  double Best() const { return m_dBest; }

 private:
  void Stretch(int k0, double d0, int k1, double d1) {
    if (k1 - k0 <= 1 || (d0 + d1 + (k1 - k0) * m_dPiece) / 2.0 <= m_dBest) {
      return;
    }
    const int km = (k0 + k1) / 2;
    const double t = static_cast<double>(km) / m_iPieces;
    const double dm = m_rOther.Distance({m_a.x + t * (m_b.x - m_a.x), m_a.y + t * (m_b.y - m_a.y)});
    m_dBest = std::max(m_dBest, dm);
    Stretch(k0, d0, km, dm);
    Stretch(km, dm, k1, d1);
  }

  const TSegmentIndex& m_rOther;
  double m_dBest;
  TPointD m_a;
  TPointD m_b;
  int m_iPieces = 0;
  double m_dPiece = 0.0;
};

double FarthestFrom(const std::vector<TPolylineD>& arLines,
                    const std::vector<std::vector<double>>& arPointDistances,
                    const TSegmentIndex& oOther) {
  double dFarthest = 0.0;
  for (const std::vector<double>& arDistances : arPointDistances) {
    for (const double d : arDistances) {
      dFarthest = std::max(dFarthest, d);
    }
  }
  TFarthest oFarthest(oOther, dFarthest);
  for (std::size_t i = 0; i < arLines.size(); ++i) {
    for (std::size_t j = 1; j < arLines[i].size(); ++j) {
      oFarthest.Segment(arLines[i][j - 1], arLines[i][j], arPointDistances[i][j - 1],
                        arPointDistances[i][j]);
    }
  }
  return oFarthest.Best();
}

}  // namespace

TPreparedTruth::TPreparedTruth(TTruth oTruth)
    : m_oTruth(std::move(oTruth)), m_oIndex(m_oTruth.arPolylines) {}

TTruthScores ScoreAgainstTruth(const std::vector<TPolylineD>& arResult, const TTruth& oTruth) {
  return ScoreAgainstTruth(arResult, TPreparedTruth(oTruth));
}

TTruthScores ScoreAgainstTruth(const std::vector<TPolylineD>& arResult,
                               const TPreparedTruth& oPrepared) {
  const TTruth& oTruth = oPrepared.Truth();
  const TSegmentIndex& oTruthIndex = oPrepared.Index();
  TTruthScores oScores;
  const TSegmentIndex oResultIndex(arResult);

  double dTruthLength = 0.0;
  double dFound = 0.0;
  for (const TPolylineD& rLine : oTruth.arPolylines) {
    for (std::size_t i = 1; i < rLine.size(); ++i) {
      dTruthLength += Distance(rLine[i - 1], rLine[i]);
      dFound += oResultIndex.LengthWithin(rLine[i - 1], rLine[i], Near);
    }
  }
  const std::vector<std::vector<double>> arTruthDistances =
      PointDistances(oTruth.arPolylines, oResultIndex);
  // A truth of lone points has no length: it is found when every point is.
  if (dTruthLength > 0.0) {
    oScores.dRecall = std::min(1.0, dFound / dTruthLength);
  } else {
    bool lAll = !oTruth.arPolylines.empty();
    for (const std::vector<double>& arDistances : arTruthDistances) {
      for (const double d : arDistances) {
        lAll = lAll && d <= Near;
      }
    }
    oScores.dRecall = lAll ? 1.0 : 0.0;
  }

  const std::vector<std::vector<double>> arResultDistances = PointDistances(arResult, oTruthIndex);
  std::size_t iPoints = 0;
  std::size_t iNear = 0;
  for (const std::vector<double>& arDistances : arResultDistances) {
    for (const double d : arDistances) {
      ++iPoints;
      iNear += d <= Near ? 1 : 0;
    }
  }
  if (iPoints > 0) {
    oScores.dPrecision = static_cast<double>(iNear) / static_cast<double>(iPoints);
    if (!oTruthIndex.Empty()) {
      oScores.dHausdorff =
          std::max(FarthestFrom(arResult, arResultDistances, oTruthIndex),
                   FarthestFrom(oTruth.arPolylines, arTruthDistances, oResultIndex));
    }
  }
  if (!oTruth.arPolylines.empty()) {
    oScores.dFragments =
        static_cast<double>(arResult.size()) / static_cast<double>(oTruth.arPolylines.size());
  }
  return oScores;
}

// SPDX-License-Identifier: MIT
#include "uTruthScores.h"

#include <algorithm>
#include <cmath>

namespace {

// A hair over 1 cell, so that points exactly 1 cell away count however the arithmetic rounds.
constexpr double Near = 1.0 + 1e-9;

// The farthest that a point of arLines, taken at every point and at most HausdorffSampleStep
// apart along each segment, lies from oOther.
double FarthestFrom(const std::vector<TPolylineD>& arLines, const TSegmentIndex& oOther) {
  double dFarthest = 0.0;
  for (const TPolylineD& rLine : arLines) {
    for (std::size_t i = 0; i < rLine.size(); ++i) {
      dFarthest = std::max(dFarthest, oOther.Distance(rLine[i]));
      if (i + 1 == rLine.size()) {
        break;
      }
      const TPointD a = rLine[i];
      const TPointD b = rLine[i + 1];
      const int iPieces = static_cast<int>(std::ceil(Distance(a, b) / HausdorffSampleStep));
      for (int k = 1; k < iPieces; ++k) {
        const double t = static_cast<double>(k) / iPieces;
        dFarthest =
            std::max(dFarthest, oOther.Distance({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)}));
      }
    }
  }
  return dFarthest;
}

}  // namespace

TTruthScores ScoreAgainstTruth(const std::vector<TPolylineD>& arResult, const TTruth& oTruth) {
  TTruthScores oScores;
  const TSegmentIndex oResultIndex(arResult);
  const TSegmentIndex oTruthIndex(oTruth.arPolylines);

  double dTruthLength = 0.0;
  double dFound = 0.0;
  for (const TPolylineD& rLine : oTruth.arPolylines) {
    for (std::size_t i = 1; i < rLine.size(); ++i) {
      dTruthLength += Distance(rLine[i - 1], rLine[i]);
      dFound += oResultIndex.LengthWithin(rLine[i - 1], rLine[i], Near);
    }
  }
  // A truth of lone points has no length: it is found when every point is.
  if (dTruthLength > 0.0) {
    oScores.dRecall = std::min(1.0, dFound / dTruthLength);
  } else {
    bool lAll = !oTruth.arPolylines.empty();
    for (const TPolylineD& rLine : oTruth.arPolylines) {
      for (const TPointD& p : rLine) {
        lAll = lAll && oResultIndex.Distance(p) <= Near;
      }
    }
    oScores.dRecall = lAll ? 1.0 : 0.0;
  }

  std::size_t iPoints = 0;
  std::size_t iNear = 0;
  for (const TPolylineD& rLine : arResult) {
    for (const TPointD& p : rLine) {
      ++iPoints;
      iNear += oTruthIndex.Distance(p) <= Near ? 1 : 0;
    }
  }
  if (iPoints > 0) {
    oScores.dPrecision = static_cast<double>(iNear) / static_cast<double>(iPoints);
    if (!oTruthIndex.Empty()) {
      oScores.dHausdorff = std::max(FarthestFrom(arResult, oTruthIndex),
                                    FarthestFrom(oTruth.arPolylines, oResultIndex));
    }
  }
  if (!oTruth.arPolylines.empty()) {
    oScores.dFragments =
        static_cast<double>(arResult.size()) / static_cast<double>(oTruth.arPolylines.size());
  }
  return oScores;
}

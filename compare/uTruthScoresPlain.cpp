// SPDX-License-Identifier: MIT
// The scores measured directly: every distance through the segment index, every length as the
// union of the capsules round the other side's segments. ScoreAgainstTruth must agree with it.
#include "uTruthScores.h"

#include <algorithm>
#include <cmath>

namespace {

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
// in arPointDistances) and at the sample points along each segment.
double FarthestFrom(const std::vector<TPolylineD>& arLines,
                    const std::vector<std::vector<double>>& arPointDistances,
                    const TSegmentIndex& oOther) {
  double dFarthest = 0.0;
  for (const std::vector<double>& arDistances : arPointDistances) {
    for (const double d : arDistances) {
      dFarthest = std::max(dFarthest, d);
    }
  }
  TSampleFarthest oFarthest([&](TPointD p) { return oOther.Distance(p); },
                            [](double, double) { return false; }, dFarthest);
  for (std::size_t i = 0; i < arLines.size(); ++i) {
    for (std::size_t j = 1; j < arLines[i].size(); ++j) {
      oFarthest.Segment(arLines[i][j - 1], arLines[i][j], arPointDistances[i][j - 1],
                        arPointDistances[i][j]);
    }
  }
  return oFarthest.Best();
}

}  // namespace

TTruthScores ScoreAgainstTruthPlain(const std::vector<TPolylineD>& arResult, const TTruth& oTruth) {
  const TSegmentIndex oTruthIndex(oTruth.arPolylines);
  TTruthScores oScores;
  const TSegmentIndex oResultIndex(arResult);

  double dTruthLength = 0.0;
  double dFound = 0.0;
  for (const TPolylineD& rLine : oTruth.arPolylines) {
    for (std::size_t i = 1; i < rLine.size(); ++i) {
      dTruthLength += Distance(rLine[i - 1], rLine[i]);
      dFound += oResultIndex.LengthWithin(rLine[i - 1], rLine[i], ScoreNear);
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
        lAll = lAll && d <= ScoreNear;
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
      iNear += d <= ScoreNear ? 1 : 0;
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

// SPDX-License-Identifier: MIT
// The scores measured directly: every point's distance through the segment index, every length
// as the union of the capsules round the other side's segments, every distance along a segment
// against candidates chosen from all of the other side's segments, the raw result rather than
// its straightened form. ScoreAgainstTruth must agree with it.
#include <algorithm>
#include <cmath>

#include "uTruthScores.h"

TTruthScores ScoreAgainstTruthPlain(const std::vector<TPolylineD>& arResult, const TTruth& oTruth,
                                    double dTolerance) {
  const double dNear = NearWithin(dTolerance);
  const TSegmentIndex oTruthIndex(oTruth.arPolylines);
  const TSegmentIndex oResultIndex(arResult);
  TTruthScores oScores;

  double dTruthLength = 0.0;
  double dFound = 0.0;
  for (const TPolylineD& rLine : oTruth.arPolylines) {
    for (std::size_t i = 1; i < rLine.size(); ++i) {
      dTruthLength += Distance(rLine[i - 1], rLine[i]);
      dFound += oResultIndex.LengthWithin(rLine[i - 1], rLine[i], dNear);
    }
  }
  if (dTruthLength > 0.0) {
    oScores.dRecall = std::min(1.0, dFound / dTruthLength);
  }

  std::size_t iPoints = 0;
  std::size_t iNear = 0;
  for (const TPolylineD& rLine : arResult) {
    for (const TPointD& p : rLine) {
      ++iPoints;
      iNear += oTruthIndex.Distance(p) <= dNear ? 1 : 0;
    }
  }
  if (iPoints > 0) {
    oScores.dPrecision = static_cast<double>(iNear) / static_cast<double>(iPoints);
    if (!oTruthIndex.Empty()) {
      SetDistanceScores(DirectedDistancePlain(arResult, oTruth.arPolylines),
                        DirectedDistancePlain(oTruth.arPolylines, arResult), oScores);
    }
  }
  oScores.dFMeasure = FMeasure(oScores.dPrecision, oScores.dRecall);
  // The nodes are found in the straightened result as the runs' scores find them: there is no
  // work to pass over in finding them.
  std::vector<TPolylineD> arStraight;
  StraightenPolylines(arResult, arStraight);
  SetNodeScores(FindStrokeNodes(arStraight, TSegmentIndex(arStraight), ResultMeet),
                FindStrokeNodes(oTruth.arPolylines, oTruthIndex, TruthMeet), dNear, oScores);
  if (!oTruth.arPolylines.empty()) {
    oScores.dFragments =
        static_cast<double>(arResult.size()) / static_cast<double>(oTruth.arPolylines.size());
  }
  return oScores;
}

// SPDX-License-Identifier: MIT
#pragma once

#include <limits>
#include <vector>

#include "uPolylineGeometry.h"
#include "uTruth.h"

// How close a result comes to the known answer. Distances are in cells; "within 1 cell" includes
// a distance of exactly 1. A score that has nothing to measure is NaN: precision and the
// Hausdorff distance of a result without points, fragments of a truth without polylines.
struct TTruthScores {
  // The share (0..1) of the truth's length that lies within 1 cell of a result polyline.
  double dRecall = 0.0;
  // The share (0..1) of the result's points that lie within 1 cell of a truth polyline.
  double dPrecision = std::numeric_limits<double>::quiet_NaN();
  // The symmetric Hausdorff distance: the farthest any point of either side lies from the other
  // side, measured at each polyline's points and at points at most 1/8 cell apart along its
  // segments.
  double dHausdorff = std::numeric_limits<double>::quiet_NaN();
  // The result's polylines per truth polyline.
  double dFragments = std::numeric_limits<double>::quiet_NaN();
};

// The points at which ScoreAgainstTruth measures the Hausdorff distance.
constexpr double HausdorffSampleStep = 1.0 / 8.0;

// A truth made ready for scoring many results against it: its segments filed for distance
// queries. It keeps scratch space: one serves one thread.
class TPreparedTruth {
 public:
  explicit TPreparedTruth(TTruth oTruth);

  const TTruth& Truth() const { return m_oTruth; }
  const TSegmentIndex& Index() const { return m_oIndex; }

 private:
  TTruth m_oTruth;
  TSegmentIndex m_oIndex;
};

// Scores the result's polylines (arResult) against the truth.
TTruthScores ScoreAgainstTruth(const std::vector<TPolylineD>& arResult,
                               const TPreparedTruth& oTruth);
TTruthScores ScoreAgainstTruth(const std::vector<TPolylineD>& arResult, const TTruth& oTruth);

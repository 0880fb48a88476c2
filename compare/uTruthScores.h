// SPDX-License-Identifier: MIT
#pragma once

#include <limits>
#include <memory>
#include <vector>

#include "uPolylineGeometry.h"
#include "uSampleFarthest.h"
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

// "Within 1 cell": a hair over 1, so that points exactly 1 cell away count however the
// arithmetic rounds.
constexpr double ScoreNear = 1.0 + 1e-9;

// A truth made ready for scoring many results against it: its segments filed in every bin that
// a result's point or short step in it may come within ScoreNear of, so that most of a result
// meets only the truth segments of its own bins. It keeps scratch space: one serves one thread.
class TPreparedTruth {
 public:
  // The longest result step whose nearby truth segments are found in the bin of its start.
  static constexpr double ShortStep = 1.5;

  explicit TPreparedTruth(TTruth oTruth);
  ~TPreparedTruth();
  TPreparedTruth(TPreparedTruth&&) noexcept;
  TPreparedTruth& operator=(TPreparedTruth&&) noexcept;

  const TTruth& Truth() const { return m_oTruth; }
  const TSegmentIndex& Index() const { return m_oIndex; }

 private:
  friend TTruthScores ScoreAgainstTruth(const std::vector<TPolylineD>& arResult,
                                        const TPreparedTruth& oTruth);
  // The scores' working lists, kept from one result to the next.
  struct TScratch;

  TTruth m_oTruth;
  TSegmentIndex m_oIndex;
  std::unique_ptr<TScratch> m_pScratch;
};

// Scores the result's polylines (arResult) against the truth. Every figure agrees with
// ScoreAgainstTruthPlain up to the rounding of the recall's sums; it passes over what cannot
// change a figure (see its file).
TTruthScores ScoreAgainstTruth(const std::vector<TPolylineD>& arResult,
                               const TPreparedTruth& oTruth);
TTruthScores ScoreAgainstTruth(const std::vector<TPolylineD>& arResult, const TTruth& oTruth);
// The same scores measured directly: each distance looked up in the other side's segment
// index, each length as the union of the capsules round the other side's segments. Slower; the
// reference that tests and benchmarks hold ScoreAgainstTruth to.
TTruthScores ScoreAgainstTruthPlain(const std::vector<TPolylineD>& arResult, const TTruth& oTruth);

// SPDX-License-Identifier: MIT
#pragma once

#include <limits>
#include <memory>
#include <vector>

#include "uPolylineGeometry.h"
#include "uSetDistance.h"
#include "uStrokeNodes.h"
#include "uTruth.h"

// How close a result comes to the known answer. Distances are in cells; "within d" (the
// tolerance, 1 cell unless set otherwise) includes a distance of exactly d. A score that has
// nothing to measure is NaN: the recall of a truth without length, the precision and the
// distances of a result without points, the junction scores where a side has no junction.
struct TTruthScores {
  static constexpr double None = std::numeric_limits<double>::quiet_NaN();

  // The share (0..1) of the truth's length that lies within d of a result polyline.
  double dRecall = None;
  // The share (0..1) of the result's points that lie within d of a truth polyline.
  double dPrecision = None;
  // The harmonic mean of the two, 2 P R / (P + R); 0 when both are 0.
  double dFMeasure = None;
  // The symmetric Hausdorff distance: the farthest any point of either side lies from the other
  // side, every point of every segment measured exactly.
  double dHausdorff = None;
  // The Chamfer distance: the mean of the two sides' mean distances from each other, each mean
  // taken along its side's length, a lone point weighing as one cell of length.
  double dChamfer = None;
  // The result's polylines per truth polyline.
  double dFragments = None;
  // The shares of the truth's junctions found within d of a result junction (recall) and of
  // the result's junctions within d of a truth junction (precision); the same for end points.
  // Junctions and end points as TStrokeNodes has them.
  double dJunctionRecall = None;
  double dJunctionPrecision = None;
  double dEndRecall = None;
  double dEndPrecision = None;
};

// The tolerance unless another is given, in cells.
constexpr double DefaultTolerance = 1.0;
// "Within d": a hair over d, so that points exactly d away count however the arithmetic rounds.
constexpr double NearWithin(double dTolerance) {
  return dTolerance + 1e-9;
}
// Within the default tolerance.
constexpr double ScoreNear = NearWithin(DefaultTolerance);

// A truth made ready for scoring many results against it at one tolerance: its segments filed
// in every bin that a result's point or short step in it may come within the tolerance of, so
// that most of a result meets only the truth segments of its own bins; its junctions and end
// points found once. It keeps scratch space: one serves one thread.
class TPreparedTruth {
 public:
  // The longest result step whose nearby truth segments are found in the bin of its start.
  static constexpr double ShortStep = 1.5;

  explicit TPreparedTruth(TTruth oTruth, double dTolerance = DefaultTolerance);
  ~TPreparedTruth();
  TPreparedTruth(TPreparedTruth&&) noexcept;
  TPreparedTruth& operator=(TPreparedTruth&&) noexcept;

  const TTruth& Truth() const { return m_oTruth; }
  const TSegmentIndex& Index() const { return m_oIndex; }
  double Tolerance() const { return m_dTolerance; }
  const TStrokeNodes& Nodes() const { return m_oNodes; }

 private:
  friend TTruthScores ScoreAgainstTruth(const std::vector<TPolylineD>& arResult,
                                        const TPreparedTruth& oTruth);
  // The scores' working lists, kept from one result to the next.
  struct TScratch;

  TTruth m_oTruth;
  double m_dTolerance;
  TSegmentIndex m_oIndex;
  TStrokeNodes m_oNodes;
  std::unique_ptr<TScratch> m_pScratch;
};

// Scores the result's polylines (arResult) against the truth. Every figure agrees with
// ScoreAgainstTruthPlain up to the rounding of the sums; it passes over what cannot change a
// figure (see its file).
TTruthScores ScoreAgainstTruth(const std::vector<TPolylineD>& arResult,
                               const TPreparedTruth& oTruth);
TTruthScores ScoreAgainstTruth(const std::vector<TPolylineD>& arResult, const TTruth& oTruth,
                               double dTolerance = DefaultTolerance);
// The same scores measured directly: each point's distance looked up in the other side's
// segment index, each length as the union of the capsules round the other side's segments, each
// distance along a segment against the other side's segments found without bins. Slower; the
// reference that tests and benchmarks hold ScoreAgainstTruth to.
TTruthScores ScoreAgainstTruthPlain(const std::vector<TPolylineD>& arResult, const TTruth& oTruth,
                                    double dTolerance = DefaultTolerance);

// The F-measure of a precision and a recall: NaN when either is.
double FMeasure(double dPrecision, double dRecall);

// The figures both ways of scoring put together from what they measured: the Hausdorff and
// Chamfer distances from the two directions' distances (both sides with points), the junction
// and end-point scores from both sides' nodes.
void SetDistanceScores(const TDirectedDistance& oFromResult, const TDirectedDistance& oFromTruth,
                       TTruthScores& rScores);
void SetNodeScores(const TStrokeNodes& oResult, const TStrokeNodes& oTruth, double dNear,
                   TTruthScores& rScores);

// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>

#include "uAlgorithm.h"
#include "uChangedCells.h"
#include "uImageLineTraceBase.h"

// Appends the polylines of lstObjects to rOutput, in list order, each with its list index;
// objects that are no polyline are left out. Side directions only with lSideDirections.
void AppendTracePolylines(const TListOfTraceObjects& lstObjects, bool lSideDirections,
                          TRunOutput& rOutput);

// The words for a line tracer's activity: the polyline it builds and its point.
std::string LineTraceActivityText(const TStepActivity& oActivity);

// A line tracer as an algorithm's run: its trace, its figures, its polylines, the selection of a
// polyline by a click and its vector preview. Both line tracers run this way.
//
// Figures, in this order: cells taken, polylines finished, points of the polyline being built
// (or of the last one built), and with lCountsYellow the cells now yellow.
class TLineTraceRun final : public IAlgorithmRun {
 public:
  // oTracer works on oCells; iMinPixels as the description's: a selection needs more pixels.
  TLineTraceRun(std::unique_ptr<TImageLineTraceBase> oTracer, const IPixelCells& oCells,
                int iMinPixels, bool lSideDirections, bool lCountsYellow);

  int GetPixelCount() const override { return m_oTracer->GetPixelCount(); }
  bool Run(const TCell* pStart) override;
  void StepRecorded(std::size_t k, const TCellChange& oChange) override;
  void ReadFigures(int* arValues) const override;
  // The polyline being built (its list index once finished) and its points so far.
  TStepActivity ReadActivity() const override { return {m_iPolylinesSeen, m_iPoints, 0}; }
  void CollectOutput(TRunOutput& rOutput) const override;
  int SelectAt(const TCell& oCell) override;
  void DrawPreview(IPaintBox2D& oBox) const override;

 private:
  int ListSize() const;

  std::unique_ptr<TImageLineTraceBase> m_oTracer;
  int m_iMinPixels;
  bool m_lSideDirections;
  bool m_lCountsYellow;
  TChangedCells m_oTaken;
  int m_iPolylinesSeen = 0;  // the list's size at the last change
  int m_iPoints = 0;
  int m_iYellow = 0;
};

// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <limits>
#include <vector>

#include "uPatternRun.h"
#include "uPolylineGeometry.h"
#include "uTruthScores.h"

// The figures of one finished run that make runs comparable: what it produced, how much of the
// pattern it accounted for, what it cost, and, where the pattern has a known answer, how close it
// came. Lengths are in cells, measured between the points' cell coordinates.
//
// A dark cell is a visible cell that is not empty when the run starts (after the marks of earlier
// runs became pattern cells again).
struct TRunMetrics {
  bool lOk = false;     // the run went to its end (TRunResult::lOk)
  bool lRobot = false;  // a robot's walk: the robot's figures apply, the polyline figures do not

  // Polylines (not for a robot).
  int iPolylines = 0;  // how many polylines the run produced
  int iPoints = 0;     // their points together
  // The straight segments they are made of, points passed straight through left out
  // (StraightenPolylines), a polyline of one point counting as one.
  int iPrimitives = 0;
  double dTotalLength = 0.0;  // their lengths together
  // The total length per polyline; NaN without polylines.
  double dMeanLength = std::numeric_limits<double>::quiet_NaN();
  int iSinglePointPolylines = 0;  // polylines of one point (a length of 0)

  // Coverage. A polyline covers the dark cells whose centres lie within half its line width
  // (at least half a cell) of it; a robot covers the cells it stood on.
  int iDarkCells = 0;    // dark cells at the start
  int iDarkCovered = 0;  // of them covered by the run
  // iDarkCovered in percent of iDarkCells; NaN without dark cells.
  double dDarkCoveredPercent = std::numeric_limits<double>::quiet_NaN();
  int iDarkLeftOver = 0;  // dark cells not covered

  // Cost.
  std::size_t iSteps = 0;  // the colour changes the run made
  double dRunMs = 0.0;     // the run's time, milliseconds

  // A robot's walk (robots only).
  int iMoves = 0;         // moves made, as the robot counts them (TRunRobot::iMoves)
  int iCellsEntered = 0;  // distinct cells it stood on
  int iMostVisits = 0;    // how often it stood on the cell it stood on most

  // A benchmark scenario's run (lScenario): 1 when the path led from start to goal, else 0; the
  // path's octile length and length / optimal - 1, NaN without success.
  bool lScenario = false;
  double dScenarioSuccess = 0.0;
  double dScenarioLength = std::numeric_limits<double>::quiet_NaN();
  double dSuboptimality = std::numeric_limits<double>::quiet_NaN();

  // Against the pattern's truth, when there is one (lScored). A robot's walk counts as one
  // polyline through the cells it stood on.
  bool lScored = false;
  TTruthScores oScores;
};

// The result's polylines (a robot's walk as one) in cell coordinates.
std::vector<TPolylineD> ResultPolylines(const TRunOutput& oOutput);

// The metrics of a finished run. oStartCells: the cells the run started on (RunStartCells of
// the pattern); dRunMs: its measured time; pTruth: the pattern's truth, or null.
TRunMetrics MeasureRun(const TPixelCellStore& oStartCells, const TRunResult& oResult, double dRunMs,
                       const TPreparedTruth* pTruth);

// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "uAlgorithm.h"
#include "uGridMap.h"
#include "uPixelCellStore.h"
#include "uRunLimits.h"
#include "uStepRecord.h"

// One run of an algorithm on a pattern, without a window, with the outcome the window would
// report for the same pattern.

// What to run.
struct TRunSetup {
  const TAlgorithmInfo* pAlgorithm = nullptr;  // never null in a setup that runs
  TOptionValues arOptions;                     // one per option of the algorithm
  TCell oStart{1, 1};  // for an algorithm that waits for a start cell: a visible cell
  TRunLimits oLimits;  // for an added algorithm (a plug-in's); none by default
  // For an algorithm that answers clicks: the cell clicked after the run (a planner's goal).
  std::optional<TCell> oGoal;
  // The benchmark scenario the run plays, its start and goal in oStart and oGoal; scored on the
  // run's line.
  std::optional<TScenario> oScenario;

  // The algorithm with its options at their defaults.
  static TRunSetup Of(const TAlgorithmInfo& oAlgorithm);
};

// The outcome of a run: what the algorithm produced, and how it went.
struct TRunResult : TRunOutput {
  int iPixelCount = 0;  // the algorithm's pixel count (GetPixelCount)
  bool lOk = false;
  std::string sMessage;    // what the window shows in its error box; empty when none
  TPixelCellStore oCells;  // the cells after the run
  std::size_t iSteps = 0;  // the colour changes the run made
  TStepRecord oRecord;     // those changes, when asked for
};

// Runs oSetup on the pattern oStart as the window does after "Trace Start": the marks of earlier
// runs become pattern cells, then the algorithm runs on the cells (from its start cell, for one
// that waits for it), and then, given a goal, answers the click on it. A run with too few pixels
// for its algorithm is not started. An error the algorithm raises ends the run with its text as the
// message. With lRecordSteps every colour change is kept in the result's record.
TRunResult RunPattern(const TPixelCellStore& oStart, const TRunSetup& oSetup, bool lRecordSteps);

// The cells a run starts from: oLoaded with the marks of earlier runs turned into pattern cells.
TPixelCellStore RunStartCells(const TPixelCellStore& oLoaded);

// The visible cells that are not empty, row by row, left to right: the starts of "--start all".
std::vector<std::pair<int, int>> PatternCellsOf(const TPixelCellStore& oCells);

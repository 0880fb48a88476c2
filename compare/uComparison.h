// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "uPatternRun.h"
#include "uRunMetrics.h"
#include "uTruth.h"

// Several runs on one pattern, each measured: what the comparison view and the runner's metrics
// are made of.

// One run and its figures.
struct TComparedRun {
  TRunSetup oSetup;
  TRunResult oResult;
  TRunMetrics oMetrics;
};

// An integer option run at a range of values: FROM, FROM + STEP, ... up to TO.
struct TOptionSweep {
  std::string sKey;  // the option's key, e.g. "max-line-width"
  int iFrom = 0;
  int iTo = 0;
  int iStep = 1;  // at least 1

  std::vector<int> Values() const;
};

// Runs oSetup on the pattern as RunPattern does (lRecordSteps as there), timed, and measures it
// against pTruth (null: no truth).
TComparedRun RunAndMeasure(const TPixelCellStore& oPattern, const TRunSetup& oSetup,
                           const TPreparedTruth* pTruth, bool lRecordSteps = false);

// Every setup on the pattern, in order.
std::vector<TComparedRun> RunComparison(const TPixelCellStore& oPattern,
                                        const std::vector<TRunSetup>& arSetups,
                                        const TTruth* pTruth);

// oSetup once per value of the sweep; empty when its algorithm has no integer option of that
// key. Values outside the option's range are left out.
std::vector<TRunSetup> SweepSetups(const TRunSetup& oSetup, const TOptionSweep& oSweep);

// The option values of a setup as text, "max-line-width=5, order=left-hand"; empty without
// options.
std::string SetupParameters(const TRunSetup& oSetup);

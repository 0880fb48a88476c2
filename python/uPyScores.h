// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include <pybind11/pybind11.h>

#include "uPyRun.h"
#include "uTruth.h"

// Truths and the runner's scores of a run against one.

// The truth oTruth gives: a truth file's name (JSON or SVG) read for a pattern of iWidth x
// iHeight cells, or a list of N x 2 arrays of points. TPyOsError for a file that cannot be
// opened, ValueError for one that cannot be read or points of the wrong shape.
TTruth TruthOf(const pybind11::handle& oTruth, int iWidth, int iHeight);

// The truth's polylines as float64 arrays of N x 2.
pybind11::list PolylinesOfTruth(const TTruth& oTruth);

// The runner's metrics of the run against the truth at dTolerance cells, each by its CSV
// column's name; None where a figure does not apply or has nothing to measure.
pybind11::dict ScoreRun(const TPyRun& oRun, const TTruth& oTruth, double dTolerance);

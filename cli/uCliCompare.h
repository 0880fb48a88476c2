// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "uCliOptions.h"

// The runner's comparison of algorithms: "--algorithm all", "--sweep OPTION=FROM..TO[:STEP]",
// "--metrics FILE" and "--summary", as far as the command line goes; the options themselves are
// rows of the option table.

// Reads "OPTION=FROM..TO" or "OPTION=FROM..TO:STEP" (whole numbers, FROM <= TO, STEP >= 1);
// false with a German reason.
bool ParseSweep(const std::string& sText, TOptionSweep& rSweep, std::string& sError);

// The algorithms the command line runs: the one chosen, or for "all" every registered one, the
// robots (which wait for a start cell) only with --start.
std::vector<const TAlgorithmInfo*> AlgorithmsToRun(const TCliOptions& oOptions);

// Checks the options given for "--algorithm all": each must belong to some algorithm, a sweep
// to an integer option of some algorithm, its values within the range of each; false with one
// German line.
bool CheckAllAlgorithmsOptions(const TCliOptions& oOptions, std::string& sError);
// Checks the sweep against the one chosen algorithm; false with one German line.
bool CheckSweep(const TAlgorithmInfo& oAlgorithm, const TOptionSweep& oSweep, std::string& sError);

// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "uAlgorithm.h"
#include "uPatternRun.h"

// What the user ticked in the comparison view, turned into the runs to make. No Qt.

// The values the user typed for an integer option: single numbers and ranges FROM..TO or
// FROM..TO:STEP, separated by commas or blanks ("1, 5, 10, 20", "1..20:1"). True with the values
// in the order typed, repeats dropped; false with a German reason. Every value must lie in
// oOption's range; at most MaxValues of them.
bool ParseOptionValues(const std::string& sText, const TOptionSpec& oOption,
                       std::vector<int>& rValues, std::string& sError);
constexpr std::size_t MaxValues = 200;

// One ticked algorithm: per option the values to run it at (one or more each).
struct TComparisonChoice {
  const TAlgorithmInfo* pAlgorithm = nullptr;
  std::vector<std::vector<int>> arValues;  // one list per option of the algorithm, none empty
};

// Every combination of the choices' values, algorithm by algorithm, the first option's values
// outermost; a robot starts on oStart.
std::vector<TRunSetup> PlanSetups(const std::vector<TComparisonChoice>& arChoices, TCell oStart);

// The option values of a setup as the user reads them: "Max. Liniendicke: 5, Reihenfolge: Links
// herum"; empty without options.
std::string ReadableParameters(const TRunSetup& oSetup);

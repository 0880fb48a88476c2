// SPDX-License-Identifier: MIT
#pragma once

#include <pybind11/pybind11.h>

#include "uAlgorithm.h"

// An algorithm's options as Python keywords: by their JSON names (maxLineWidth) or their
// command-line names with underscores (max_line_width); an integer option takes an int in its
// range, a choice its key.

// rValues (the defaults, one per option of rAlgorithm) with the keywords' values. ValueError,
// in the runner's words, for a name the algorithm has no option of or a value it does not take.
void TakeOptions(const TAlgorithmInfo& rAlgorithm, const pybind11::kwargs& arOptions,
                 TOptionValues& rValues);

// The option's value as Python has it: an int, or the choice's key.
pybind11::object OptionValueObject(const TOptionSpec& rOption, int iValue);

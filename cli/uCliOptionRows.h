// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "uCliOptionTable.h"

// The parts CliOptionTable puts together, and the builders their rows are written with.

using TCliTake = decltype(TCliOption::fnTake);

// A row as given.
TCliOption OptionRow(std::string sLong, std::string sShort, TCliOption::TValue enValue,
                     std::string sValueName, std::string sHelp, TCliTake fnTake);
// One of arWords; fnSet takes its place among them. sValueName empty: the words joined by "|".
TCliOption ChoiceRow(std::string sLong, std::string sValueName, std::vector<std::string> arWords,
                     std::string sHelp, void (*fnSet)(TCliOptions&, int iChoice));

// The runner's own options after --algorithm and the algorithms' options, in the help's order.
std::vector<TCliOption> RunnerOptionRows();

// --algorithm: a registered algorithm's key, or "all".
TCliOption AlgorithmChoiceRow();
// The options the registered algorithms bring, each once, in the order of the algorithms: the
// start cell where one waits for it, and their own options.
std::vector<TCliOption> AlgorithmOptionRows();
// What --sweep may name: the algorithms' whole-number options, each with "=" for its range.
std::vector<std::string> SweepWords();

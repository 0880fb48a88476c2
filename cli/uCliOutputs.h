// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "uCliOptions.h"
#include "uPatternInput.h"

// Where the outputs of a call go, settled before any run: no output may land on an input or on
// another output, and at most one output may be standard output.

// Checks the outputs against each other and against the inputs, and gives each input the unique
// start of its run files' names (TPatternInput::sOutputName) where they go to folders. "-" names
// standard output for every option that writes; when another option takes it, the JSON is not
// written unless --json names a file. With several runs, --png and --svg take no "-" (one picture
// after another is no picture). False with one German line when an output is refused.
bool PlanOutputs(TCliOptions& rOptions, bool lSeveral, std::vector<TPatternInput>& arInputs,
                 std::string& sError);

// Makes the output folders of several runs, with the subfolders the inputs' output names need.
// False with one German line.
bool MakeOutputFolders(const TCliOptions& oOptions, const std::vector<TPatternInput>& arInputs,
                       std::string& sError);

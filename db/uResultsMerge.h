// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

// Joins results databases: sOut gets the runs of arInputs, those of the first input first, each
// input's in the order they were written, under new ids counted on from the runs before them; the
// catalog holds every input's columns, those of the first first. sOut is written whole or not at
// all: it replaces an earlier file only once it holds every run. An input that is the output, or
// that is no results database of a layout this program reads, is refused before anything is
// written. False with a German line naming the file.
bool MergeResults(const std::string& sOut, const std::vector<std::string>& arInputs,
                  std::string& sError);

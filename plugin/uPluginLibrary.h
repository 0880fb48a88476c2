// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "uAlgorithm.h"

// Opening a plug-in file in this process: what the worker (pixeltrace-worker) does with the one
// file it serves. Nothing here throws.

// Loads the shared library sFile and makes its descriptions, their factories the plug-in's own.
// False with the German reason: a file that is no shared library, one without the entry point,
// one built for another interface version or another standard library, one whose descriptions
// cannot be made.
bool OpenPluginLibrary(const std::string& sFile, std::vector<TAlgorithmInfo>& rInfos,
                       std::string& rsError);

// Runs the Python script sFile through the Python module and reads its description. False with
// the German reason: Python or the module missing, a syntax error or an exception with its line,
// a description that is missing or wrong.
bool OpenScriptFile(const std::string& sFile, std::vector<TAlgorithmInfo>& rInfos,
                    std::string& rsError);

// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "uAlgorithmRegistry.h"

// Loading Python plug-ins (".py" scripts) into the list of algorithms. As with LoadPlugin, each
// script is loaded in a worker process of its own, which runs its own interpreter, and nothing
// throws: each problem is a German line beginning with the file's name.

// Loads the script sFile and adds its algorithm to rRegistry under PluginCategory. Refused: a
// script others may change, one with a syntax error or one that raises, hangs or ends the
// process while it loads, a description that is missing or wrong, a key rRegistry has already;
// and every script when Python or the Python module does not load.
std::vector<std::string> LoadScript(const std::string& sFile, TAlgorithmRegistry& rRegistry);

// True for an algorithm that LoadScript added.
bool IsScriptAlgorithm(const TAlgorithmInfo& rAlgorithm);

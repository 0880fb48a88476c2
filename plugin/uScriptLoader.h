// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "uAlgorithmRegistry.h"

// Loading Python plug-ins (".py" scripts) into the list of algorithms, through the Python module,
// which is loaded at the first script only. As with LoadPlugin, nothing throws: each problem is
// a German line beginning with the file's name.

// Loads the script sFile and adds its algorithm to rRegistry under PluginCategory, guarded as a
// plug-in's. Refused: a script with a syntax error or one that raises, a description that is
// missing or wrong, a key rRegistry has already; and every script when the Python module does
// not load. Its runs must be made and run on the thread that loaded the first script.
std::vector<std::string> LoadScript(const std::string& sFile, TAlgorithmRegistry& rRegistry);

// True for an algorithm that LoadScript added.
bool IsScriptAlgorithm(const TAlgorithmInfo& rAlgorithm);

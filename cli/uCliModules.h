#pragma once

#include <string>

#include "uCliModuleApi.h"

// Loads the runner's Qt modules from the program's own folder (as built) or from
// ../lib/pixeltrace-cli (as installed). Each is loaded at most once and stays loaded; call from
// one thread before any run starts.

// The module's table, or null with a reason.
const TCliQtCoreApi* LoadQtCoreModule(std::string& sReason);
const TCliQtGuiApi* LoadQtGuiModule(std::string& sReason);

// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "uCliModuleApi.h"

// Loads the runner's Qt module from the program's own folder (as built) or from its module
// folder below the install prefix (PT_CLI_MODULE_DIR, relative to the folder above the
// program's). Each is loaded at most once and stays loaded; call from one thread before any run
// starts.

// The module's table, or null with a reason.
const TCliQtGuiApi* LoadQtGuiModule(std::string& sReason);

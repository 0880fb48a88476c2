// SPDX-License-Identifier: MIT
#pragma once

#include <string>

// Only plug-ins the user put there are loaded, as ssh treats its keys: a plug-in file, and every
// folder on the way to it, must belong to the user running the program or to root, and no one
// else may change it (no write permission for the group or for others). A folder above the
// plug-in's own that others may write is accepted only with its sticky bit (/tmp), where no one
// can replace what another put there; the plug-in's own folder never.

// Empty when sFile may be loaded; else the German reason, e.g. "wird nicht geladen: andere dürfen
// es ändern (Modus 0666)". A file that does not exist passes: the loader reports it as such.
std::string PluginTrustProblem(const std::string& sFile);

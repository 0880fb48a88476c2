// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "uAlgorithmRegistry.h"

// Loading plug-ins (uPluginApi.h) into the list of algorithms, for the window and the runner
// alike. Nothing here throws: what goes wrong is reported as German lines, one per problem,
// each beginning with the file's name, and the plug-ins and algorithms that load stay.

// The category of a plug-in's algorithms in the window's list.
extern const char* const PluginCategory;

// Loads the plug-in sFile and adds its algorithms to rRegistry (under PluginCategory). Refused:
// a file that is no shared library, one without the entry point, one built for another interface
// version; and each algorithm rRegistry refuses (a key already there: the first one stays).
std::vector<std::string> LoadPlugin(const std::string& sFile, TAlgorithmRegistry& rRegistry);

// Adds one of sFile's algorithms to rRegistry under PluginCategory, its runs guarded
// (GuardedFactory). An empty text when it was added, else the German line why not.
std::string AddPluginAlgorithm(const std::string& sFile, TAlgorithmInfo oInfo,
                               TAlgorithmRegistry& rRegistry);

// Every plug-in in the folders, folder by folder, each in the order of the file names: the files
// ending in ".so", and the Python scripts ending in ".py" (LoadScript, uScriptLoader.h). A
// folder that does not exist is passed over.
std::vector<std::string> LoadPluginFolders(const std::vector<std::string>& arFolders,
                                           TAlgorithmRegistry& rRegistry);

// Where plug-ins are looked for: the installed plug-in folder (from the program's own folder,
// PT_PLUGIN_DIR above it), then the user's: $XDG_DATA_HOME/pixeltrace/plugins, by default
// ~/.local/share/pixeltrace/plugins.
std::vector<std::string> PluginFolders();

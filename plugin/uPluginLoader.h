// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "uAlgorithmRegistry.h"

// Loading plug-ins (uPluginApi.h, and Python scripts) into the list of algorithms, for the window
// and the runner alike. Each file is loaded and described in a worker process of its own
// (uWorkerRun.h), so that a plug-in that crashes or hangs while it loads is reported and the
// program starts all the same; its runs go to such a worker too. Nothing here throws: what goes
// wrong is reported as German lines, one per problem, each beginning with the file's name, and
// the plug-ins and algorithms that load stay.

// The category of a plug-in's algorithms in the window's list.
extern const char* const PluginCategory;

// Loads the plug-in sFile and adds its algorithms to rRegistry (under PluginCategory). Refused:
// a file that others may change or that belongs to another user (uPluginTrust.h), one that is no
// shared library, one without the entry point, one built for another interface version or
// another standard library, one that crashes or hangs while it loads; and each algorithm
// rRegistry refuses (a key already there: the first one stays) or whose option's default lies
// outside the option's range.
std::vector<std::string> LoadPlugin(const std::string& sFile, TAlgorithmRegistry& rRegistry);

// Adds one of sFile's algorithms to rRegistry under PluginCategory. An empty text when it was
// added, else the German line why not, beginning with sFile.
std::string AddPluginAlgorithm(const std::string& sFile, TAlgorithmInfo oInfo,
                               TAlgorithmRegistry& rRegistry);

// Every plug-in in the folders, folder by folder, each in the order of the file names: the files
// ending in ".so", and the Python scripts ending in ".py" (LoadScript, uScriptLoader.h). A
// folder that does not exist is passed over.
std::vector<std::string> LoadPluginFolders(const std::vector<std::string>& arFolders,
                                           TAlgorithmRegistry& rRegistry);

// Where plug-ins are looked for, in the order they are loaded: the user's folder,
// $XDG_DATA_HOME/pixeltrace/plugins, by default ~/.local/share/pixeltrace/plugins, then the
// installed plug-in folder (from the program's own folder, PT_PLUGIN_DIR above it). Of two files
// with the same key the first loaded keeps it, so a user's build replaces an installed one.
std::vector<std::string> PluginFolders();

// Loads sFile (a script when lScript) in a worker, or from the description cache, into
// rRegistry; the problems as LoadPlugin's. The ids added are appended to parAdded when given.
std::vector<std::string> LoadPluginFile(const std::string& sFile, bool lScript,
                                        TAlgorithmRegistry& rRegistry,
                                        std::vector<int>* parAdded = nullptr);

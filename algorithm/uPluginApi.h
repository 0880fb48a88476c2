// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "uAlgorithm.h"

// A plug-in: a shared library that hands the program algorithms of its own. It defines one C
// entry point, pixeltrace_plugin, which returns its manifest: the interface version it was built
// with and the function that makes its descriptions. Write it with PIXELTRACE_PLUGIN:
//
//   std::vector<TAlgorithmInfo> MyAlgorithms() { ... }
//   PIXELTRACE_PLUGIN(MyAlgorithms)
//
// The program reads the version first and calls nothing else of a plug-in built for another
// one. Its algorithms join the list under "Eigene Algorithmen" in the order given, each under its
// own key; their ids are the program's to give. A plug-in stays loaded until the program ends.
// Everything a plug-in's code throws is caught: a run that throws ends with the text as its error.

// The version of this interface. It grows with any change of the headers a plug-in sees that a
// plug-in built against the earlier ones would not survive: a type's layout, a virtual function,
// what a call means.
constexpr int PixelTracePluginInterfaceVersion = 3;

// What the entry point returns; valid as long as the plug-in is loaded.
struct TPluginManifest {
  int iInterfaceVersion;  // PixelTracePluginInterfaceVersion of the headers the plug-in used
  std::vector<TAlgorithmInfo> (*fnAlgorithms)();
};

// The entry point's name, for the program's loader.
#define PIXELTRACE_PLUGIN_ENTRY "pixeltrace_plugin"

// Defines the entry point over fnMakeAlgorithms, a function returning the plug-in's descriptions.
#define PIXELTRACE_PLUGIN(fnMakeAlgorithms)                                                      \
  extern "C" __attribute__((visibility("default"))) const TPluginManifest* pixeltrace_plugin() { \
    static const TPluginManifest oManifest{PixelTracePluginInterfaceVersion, fnMakeAlgorithms};  \
    return &oManifest;                                                                           \
  }

// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "uAlgorithm.h"

// A plug-in: a shared library that hands the program algorithms of its own. It defines one C
// entry point, pixeltrace_plugin, which returns its manifest: the interface version it was built
// with, the standard library it was built against, and the function that makes its descriptions.
// Write it with PIXELTRACE_PLUGIN:
//
//   std::vector<TAlgorithmInfo> MyAlgorithms() { ... }
//   PIXELTRACE_PLUGIN(MyAlgorithms)
//
// The program reads the version first and calls nothing else of a plug-in built for another
// one, nor of one whose standard library differs from the program's in what the interface's
// types are made of (std::string, std::vector, std::function). Its algorithms join the list under
// "Eigene Algorithmen" in the order given, each under its own key; their ids are the program's
// to give. A plug-in is loaded and run in a process of its own (pixeltrace-worker), so that a
// crash, an exit or a hang ends only that process and the run: the program reports it and goes
// on. Everything a plug-in's code throws is caught: a run that throws ends with the text as its
// error.

// The version of this interface. It grows with any change of the headers a plug-in sees that a
// plug-in built against the earlier ones would not survive: a type's layout, a virtual function,
// what a call means, the manifest.
constexpr int PixelTracePluginInterfaceVersion = 3;

// The standard library a plug-in was built against, as far as the interface's types depend on
// it: which library, its string ABI (_GLIBCXX_USE_CXX11_ABI) and whether its containers are the
// debug ones (_GLIBCXX_DEBUG). _GLIBCXX_ASSERTIONS changes no layout and need not match.
struct TPluginStdLibrary {
  int iLibrary;          // 1 libstdc++, 2 libc++, 0 another
  int iCxx11Abi;         // libstdc++: _GLIBCXX_USE_CXX11_ABI; else 0
  int iDebugContainers;  // libstdc++: 1 with _GLIBCXX_DEBUG; else 0
};

// The standard library of the code that includes this header.
constexpr TPluginStdLibrary PixelTraceStdLibrary() {
#if defined(_LIBCPP_VERSION)
  return {2, 0, 0};
#elif defined(__GLIBCXX__)
#if defined(_GLIBCXX_DEBUG)
  return {1, _GLIBCXX_USE_CXX11_ABI, 1};
#else
  return {1, _GLIBCXX_USE_CXX11_ABI, 0};
#endif
#else
  return {0, 0, 0};
#endif
}

// What the entry point returns; valid as long as the plug-in is loaded. The version comes first
// in every version of the interface.
struct TPluginManifest {
  int iInterfaceVersion;  // PixelTracePluginInterfaceVersion of the headers the plug-in used
  std::vector<TAlgorithmInfo> (*fnAlgorithms)();
  TPluginStdLibrary oStdLibrary;  // PixelTraceStdLibrary() of the plug-in's build
};

// The entry point's name, for the program's loader.
#define PIXELTRACE_PLUGIN_ENTRY "pixeltrace_plugin"

// Defines the entry point over fnMakeAlgorithms, a function returning the plug-in's descriptions.
#define PIXELTRACE_PLUGIN(fnMakeAlgorithms)                                                      \
  extern "C" __attribute__((visibility("default"))) const TPluginManifest* pixeltrace_plugin() { \
    static const TPluginManifest oManifest{PixelTracePluginInterfaceVersion, fnMakeAlgorithms,   \
                                           PixelTraceStdLibrary()};                              \
    return &oManifest;                                                                           \
  }

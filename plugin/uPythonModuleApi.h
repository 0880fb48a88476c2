// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "uAlgorithm.h"

// The Python module (python/): the embedded interpreter, in a library of its own that the program
// loads only when it meets a Python plug-in, so that a program without one never starts Python
// nor needs libpython. Its one entry returns this table.

#define PT_PYTHON_MODULE_ENTRY "pixeltrace_python_module"

// Bumped with any change of this table or of what its functions promise.
constexpr int PythonModuleApiVersion = 1;

struct TPythonModuleApi {
  int iVersion;  // PythonModuleApiVersion of the module's build
  // Runs the script sFile and reads its descriptions into rInfos, each with a factory whose runs
  // call the script's trace function. False with a German reason (a syntax error or exception
  // with its line and the last lines of the traceback, a missing or wrong description) in
  // rsError. Runs must be made and run on the thread that loaded the first script: there the
  // module interrupts a script that loops without touching the cells, at a cell operation.
  bool (*fnLoadScript)(const std::string& sFile, std::vector<TAlgorithmInfo>& rInfos,
                       std::string& rsError);
};

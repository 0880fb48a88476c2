// SPDX-License-Identifier: MIT
#pragma once

#include <pybind11/pybind11.h>

#include <string>
#include <vector>

#include "uAlgorithm.h"

// A Python plug-in: a script that describes one algorithm in module variables and traces in its
// function trace(cells, options, start). See the plug-in reference for the variables.

// What a run needs of its script. Made once per script and kept for good, like the interpreter
// (Python objects must not be freed after the interpreter stops taking calls at exit).
struct TScript {
  std::string sFile;
  pybind11::object oTrace;                // the trace function
  std::vector<std::string> arOptionKeys;  // the options' keys, in the description's order
  std::vector<std::string> arFigureKeys;  // the figures' keys, in the description's order
  TRunProduct enProduct = TRunProduct::Polylines;
  TAlphaColor oLineColor = TAlphaColors::Black;  // the polylines' stroke
};

// Runs the script sFile and reads its description; the description's factory makes runs of it
// (uPythonRun.h). Throws pybind11::error_already_set for an error of the script's own code and
// std::runtime_error with a German text for a description that is missing or wrong. With the GIL.
TAlgorithmInfo ReadScript(const std::string& sFile);

// SPDX-License-Identifier: MIT
// The Python module's entry: starts the interpreter at the first script and reads scripts.
#include <pybind11/embed.h>

#include "uPythonErrors.h"
#include "uPythonModuleApi.h"
#include "uPythonScript.h"

namespace py = pybind11;

namespace {

// Starts the interpreter once, on the calling thread: without Python's signal handlers, so that
// Ctrl+C stays the program's, and with the scripts' print going to standard error, where it keeps
// out of the runner's JSON. The GIL is then released for good; every call takes it.
void StartInterpreter() {
  static const bool lStarted = [] {
    py::initialize_interpreter(false);
    const py::module_ oSys = py::module_::import("sys");
    oSys.attr("stdout") = oSys.attr("stderr");
    py::module_::import("pixeltrace");  // registers the cells' class (uPythonCells.cpp)
    PyEval_SaveThread();
    return true;
  }();
  (void)lStarted;
}

bool LoadScript(const std::string& sFile, std::vector<TAlgorithmInfo>& rInfos,
                std::string& rsError) {
  StartInterpreter();
  py::gil_scoped_acquire oGil;
  try {
    rInfos.push_back(ReadScript(sFile));
    return true;
  } catch (py::error_already_set& rError) {
    rsError = ScriptErrorText(rError, sFile);
  } catch (const std::exception& oError) {
    rsError = oError.what();
  }
  return false;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) const TPythonModuleApi*
pixeltrace_python_module() {
  static const TPythonModuleApi oApi{PythonModuleApiVersion, &LoadScript};
  return &oApi;
}

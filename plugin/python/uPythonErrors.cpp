// SPDX-License-Identifier: MIT
#include "uPythonErrors.h"

#include <pybind11/eval.h>

namespace py = pybind11;

namespace {

// Python's own traceback module does the reading; this function only picks the script's line
// (a syntax error's own, else that of the innermost frame in the script) and the last lines.
constexpr const char* ErrorReader = R"(
import traceback

def read_error(error, trace, path, count):
    line = 0
    if isinstance(error, SyntaxError) and error.filename == path:
        line = error.lineno or 0
    else:
        for frame in traceback.extract_tb(trace):
            if frame.filename == path:
                line = frame.lineno
    summary = traceback.format_exception_only(type(error), error)[-1].strip()
    lines = "".join(traceback.format_exception(type(error), error, trace))
    return line, summary, lines.rstrip().splitlines()[-count:]
)";

// How many lines of the traceback the text keeps.
constexpr int TracebackLines = 6;

py::object ReadError() {
  static py::object* pRead = [] {
    py::dict oScope;
    py::exec(ErrorReader, oScope);
    return new py::object(oScope["read_error"]);  // kept for good, like the interpreter
  }();
  return *pRead;
}

}  // namespace

std::string ScriptErrorText(py::error_already_set& rError, const std::string& sFile) {
  try {
    // An error raised straight from the interpreter's C code (compile) has no traceback.
    const py::object oTrace = rError.trace() ? rError.trace() : py::none();
    const py::tuple oRead = ReadError()(rError.value(), oTrace, sFile, TracebackLines);
    const int iLine = oRead[0].cast<int>();
    std::string sText = "Python-Fehler";
    if (iLine > 0) {
      sText += " in Zeile " + std::to_string(iLine);
    }
    sText += ": " + oRead[1].cast<std::string>() + "\nLetzte Zeilen der Ablaufverfolgung:";
    for (const py::handle oLine : oRead[2].cast<py::list>()) {
      sText += "\n" + oLine.cast<std::string>();
    }
    return sText;
  } catch (const std::exception&) {
    return std::string("Python-Fehler: ") + rError.what();
  }
}

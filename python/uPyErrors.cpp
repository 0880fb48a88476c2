// SPDX-License-Identifier: MIT
#include "uPyErrors.h"

namespace py = pybind11;

void RegisterErrors() {
  py::register_exception_translator([](std::exception_ptr pError) {
    try {
      if (pError) {
        std::rethrow_exception(pError);
      }
    } catch (const TPyOsError& oError) {
      // OSError(errno, text, file) picks its subclass by the number; without one the text alone.
      const py::object oArgs = oError.Errno() != 0 ? py::make_tuple(oError.Errno(), oError.what(),
                                                                    py::bytes(oError.File()))
                                                   : py::make_tuple(oError.what());
      PyErr_SetObject(PyExc_OSError, oArgs.ptr());
    }
  });
}

// SPDX-License-Identifier: MIT
#pragma once

#include <pybind11/pybind11.h>

#include <string>

// The German text of an error the script sFile raised: where (the line of the script nearest the
// error), what (the exception's type and text), and the traceback's last lines, which name the
// file. The caller puts the file's name before it.
// Must be called with the GIL held, in the catch of the error.
std::string ScriptErrorText(pybind11::error_already_set& rError, const std::string& sFile);

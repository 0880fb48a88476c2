// SPDX-License-Identifier: MIT
#pragma once

// What LeakSanitizer must not report in a program that has run Python plug-ins: the interpreter
// lives until the process ends and is never finalised (finalising it under a running plug-in's
// watchdog is not safe, and Python keeps some of its objects even then), so its objects and
// those the module made through pybind11 are still held at exit. Each program built with the
// sanitizer returns these lines from its __lsan_default_suppressions.
#define PT_PYTHON_LEAK_SUPPRESSIONS "leak:libpython3\nleak:pixeltrace-python\n"

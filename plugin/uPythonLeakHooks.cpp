// SPDX-License-Identifier: MIT
// LeakSanitizer's settings for a program that may run Python plug-ins, compiled into each such
// program itself (the sanitizer looks for them in the executable). The interpreter lives to the
// end of the program; standard error stays the program's own: no table of the suppressions used.
#if defined(__SANITIZE_ADDRESS__)
#include "uPythonLeaks.h"

extern "C" const char* __lsan_default_suppressions() {
  return PT_PYTHON_LEAK_SUPPRESSIONS;
}
extern "C" const char* __lsan_default_options() {
  return "print_suppressions=0";
}
#endif

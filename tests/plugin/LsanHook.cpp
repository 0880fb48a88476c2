// SPDX-License-Identifier: MIT
// The plug-in tests run Python scripts without a window: their interpreter lives to the end.
#if defined(__SANITIZE_ADDRESS__)
#include "uPythonLeaks.h"

extern "C" const char* __lsan_default_suppressions() {
  return PT_PYTHON_LEAK_SUPPRESSIONS;
}
#endif

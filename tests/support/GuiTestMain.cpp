// SPDX-License-Identifier: MIT
// main() of the widget tests: one QApplication for all of them, on the offscreen platform unless
// the environment names another.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include "uPythonLeaks.h"

// Leaks inside system libraries that the program cannot free, and the Python plug-ins'
// interpreter, which lives to the end.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig\n" PT_PYTHON_LEAK_SUPPRESSIONS;
}
#else
namespace {

// The heap tests read glibc's figures, which count the blocks in its per-thread cache of freed
// blocks as in use. The cache can only be switched off before the process starts: the program
// starts itself once more without it.
void RestartWithoutThreadCache(char** argv) {
  if (std::getenv("GLIBC_TUNABLES") == nullptr) {
    setenv("GLIBC_TUNABLES", "glibc.malloc.tcache_count=0", 1);
    execv("/proc/self/exe", argv);  // returns only on failure: then run as started
  }
}

}  // namespace
#endif

int main(int argc, char** argv) {
#if !defined(__SANITIZE_ADDRESS__)
  RestartWithoutThreadCache(argv);
#endif
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

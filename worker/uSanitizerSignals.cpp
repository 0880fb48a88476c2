// SPDX-License-Identifier: MIT
// In a sanitizer build the worker leaves the fatal signals to the system, as a release build
// does: the host names a plug-in's crash by its signal ("Speicherzugriffsfehler (Signal 11)"),
// which AddressSanitizer would otherwise turn into a report and exit status 1. The sanitizer
// reads these settings from the executable itself.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options() {
  return "handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:handle_abort=0:"
         "allow_user_segv_handler=1";
}
#endif

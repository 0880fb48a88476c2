// SPDX-License-Identifier: MIT
// The Python module's loading, for OpenScriptFile (uPluginLibrary.h).
#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#include "uPluginLibrary.h"
#include "uPythonModuleApi.h"

namespace fs = std::filesystem;

namespace {

// The module's entry table, or null with the reason in rsReason. Python's library first, open to
// every library loaded after it (the module and Python's own extension modules need its
// symbols). The module is looked for beside the program (the worker is installed in the module
// folder) and, for a program run from its build folder, where the build put it.
const TPythonModuleApi* OpenModule(std::string& rsReason) {
  if (dlopen(PT_LIBPYTHON, RTLD_NOW | RTLD_GLOBAL) == nullptr) {
    rsReason = "Python-Plug-ins brauchen Python 3 (" PT_LIBPYTHON " fehlt)";
    return nullptr;
  }
  std::error_code oError;
  const fs::path oProgramDir = fs::read_symlink("/proc/self/exe", oError).parent_path();
  const fs::path oName = "pixeltrace-python.so";
  rsReason = "das Python-Modul " + oName.string() + " fehlt";
  for (const fs::path& oFile : {oProgramDir / oName, fs::path(PT_PYTHON_MODULE_BUILT)}) {
    if (!fs::exists(oFile, oError)) {
      continue;
    }
    void* pModule = dlopen(oFile.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (pModule == nullptr) {
      const char* sError = dlerror();
      rsReason = "das Python-Modul lässt sich nicht laden: " +
                 std::string(sError != nullptr ? sError : "unbekannter Fehler");
      return nullptr;
    }
    using TEntry = const TPythonModuleApi* (*)();
    auto fnEntry = reinterpret_cast<TEntry>(dlsym(pModule, PT_PYTHON_MODULE_ENTRY));
    const TPythonModuleApi* pApi = fnEntry != nullptr ? fnEntry() : nullptr;
    if (pApi == nullptr || pApi->iVersion != PythonModuleApiVersion) {
      rsReason = "das Python-Modul " + oFile.string() + " passt nicht zu diesem Programm";
      return nullptr;
    }
    return pApi;
  }
  return nullptr;
}

}  // namespace

bool OpenScriptFile(const std::string& sFile, std::vector<TAlgorithmInfo>& rInfos,
                    std::string& rsError) {
  static std::string sLoadError;
  static const TPythonModuleApi* pApi = OpenModule(sLoadError);
  if (pApi == nullptr) {
    rsError = sLoadError;
    return false;
  }
  return pApi->fnLoadScript(sFile, rInfos, rsError);
}

// SPDX-License-Identifier: MIT
#include "uCliModules.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The module's entry, or null with dlerror's text.
void* LoadEntry(const char* sFile, const char* sEntry, std::string& sReason) {
  std::error_code oError;
  const fs::path oProgramDir = fs::read_symlink("/proc/self/exe", oError).parent_path();
  sReason = std::string(sFile) + " nicht neben dem Programm gefunden";
  // A file that exists but does not load does not end the search: the next folder is still tried,
  // and sReason keeps the last failure.
  for (const fs::path& oDir : {oProgramDir, oProgramDir / ".." / PT_CLI_MODULE_DIR}) {
    const fs::path oFile = oDir / sFile;
    if (!fs::exists(oFile, oError)) {
      continue;
    }
    // RTLD_NOW resolves the module's functions at once, so a missing one shows up here as a reason
    // and not in the middle of a run.
    void* pModule = dlopen(oFile.c_str(), RTLD_NOW | RTLD_LOCAL);
    void* pEntry = pModule != nullptr ? dlsym(pModule, sEntry) : nullptr;
    if (pEntry != nullptr) {
      return pEntry;
    }
    const char* sError = dlerror();
    sReason = sError != nullptr ? sError : "kein Einsprungpunkt in " + oFile.string();
  }
  return nullptr;
}

// The statics belong to TApi and not to the file name, so a second module needs a table type of
// its own. A failed first attempt is kept too.
template <typename TApi>
const TApi* LoadModule(const char* sFile, const char* sEntry, std::string& sReason) {
  static std::string sLoadError;
  static const TApi* pApi = [&]() -> const TApi* {
    using TEntry = const TApi* (*)();
    void* pEntry = LoadEntry(sFile, sEntry, sLoadError);
    return pEntry != nullptr ? reinterpret_cast<TEntry>(pEntry)() : nullptr;
  }();
  // LoadEntry fills in the text before it searches, so it is set even after success; the pointer
  // alone tells whether loading worked.
  sReason = sLoadError;
  return pApi;
}

}  // namespace

const TCliQtGuiApi* LoadQtGuiModule(std::string& sReason) {
  return LoadModule<TCliQtGuiApi>("pixeltrace-cli-qtgui.so", PT_CLI_QTGUI_ENTRY, sReason);
}

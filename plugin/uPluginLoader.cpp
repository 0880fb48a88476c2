// SPDX-License-Identifier: MIT
#include "uPluginLoader.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <system_error>

#include "uPluginApi.h"
#include "uPluginRun.h"
#include "uScriptLoader.h"

namespace fs = std::filesystem;

// Turns shared libraries and Python scripts into entries of the algorithm registry, collecting a
// German error line for each problem instead of stopping. The folder search leads to a sorted file
// list, and each file goes by its ending to the library or the script loader. A library passes two
// stages, first its manifest and then its descriptions, before any algorithm reaches the registry.
// Both loaders end in the same adding step, which sets the category and puts the guard round the
// run factory. The registry is the only state passed from file to file.
const char* const PluginCategory = "Eigene Algorithmen";

namespace {

// The manifest of a loaded plug-in, or null with the reason in rsError.
const TPluginManifest* OpenManifest(const std::string& sFile, std::string& rsError) {
  // Kept loaded to the end: the algorithms' code lives in it.
  void* pLibrary = dlopen(sFile.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (pLibrary == nullptr) {
    // dlerror may return null, and a std::string must not be built from a null pointer, hence the
    // fallback text below.
    const char* sReason = dlerror();
    rsError = "kein Plug-in (die Bibliothek lässt sich nicht laden: " +
              std::string(sReason != nullptr ? sReason : "unbekannter Fehler") + ")";
    return nullptr;
  }
  void* pEntry = dlsym(pLibrary, PIXELTRACE_PLUGIN_ENTRY);
  if (pEntry == nullptr) {
    rsError = "kein PixelTrace-Plug-in (der Einsprungpunkt " PIXELTRACE_PLUGIN_ENTRY " fehlt)";
    return nullptr;
  }
  using TEntry = const TPluginManifest* (*)();
  const TPluginManifest* pManifest = reinterpret_cast<TEntry>(pEntry)();
  // MakeDescriptions calls fnAlgorithms without a test of its own, so a missing function has to be
  // refused here.
  if (pManifest == nullptr || pManifest->fnAlgorithms == nullptr) {
    rsError = "das Plug-in nennt keine Algorithmen";
    return nullptr;
  }
  // Only the exact version passes: a plug-in built for a newer interface is refused just like one
  // built for an older one.
  if (pManifest->iInterfaceVersion != PixelTracePluginInterfaceVersion) {
    rsError = "gebaut für die Plug-in-Schnittstelle " +
              std::to_string(pManifest->iInterfaceVersion) + ", dieses Programm hat " +
              std::to_string(PixelTracePluginInterfaceVersion) +
              "; bitte gegen dieses PixelTrace neu bauen";
    return nullptr;
  }
  return pManifest;
}

// The plug-in's descriptions; an exception it throws becomes rsError.
bool MakeDescriptions(const TPluginManifest& oManifest, std::vector<TAlgorithmInfo>& rInfos,
                      std::string& rsError) {
  // rInfos is assigned only after the call has returned, so a throwing plug-in leaves it as it was
  // and none of its algorithms is added.
  try {
    rInfos = oManifest.fnAlgorithms();
    return true;
  } catch (const std::exception& oError) {
    rsError = std::string("das Plug-in meldet einen Fehler: ") + oError.what();
  } catch (...) {
    rsError = "das Plug-in bricht mit einer unbekannten Ausnahme ab";
  }
  return false;
}

}  // namespace

std::vector<std::string> LoadPlugin(const std::string& sFile, TAlgorithmRegistry& rRegistry) {
  std::string sError;
  std::vector<TAlgorithmInfo> arInfos;
  const TPluginManifest* pManifest = OpenManifest(sFile, sError);
  // The null test must come first, as the right side dereferences the manifest. Whichever stage
  // fails has put its reason into sError.
  if (pManifest == nullptr || !MakeDescriptions(*pManifest, arInfos, sError)) {
    return {sFile + ": " + sError};
  }
  std::vector<std::string> arErrors;
  // Each algorithm stands alone: when the second of three is refused, the first and third are
  // still added and one line is returned.
  for (TAlgorithmInfo& rInfo : arInfos) {
    std::string sRefused = AddPluginAlgorithm(sFile, std::move(rInfo), rRegistry);
    if (!sRefused.empty()) {
      arErrors.push_back(std::move(sRefused));
    }
  }
  return arErrors;
}

std::string AddPluginAlgorithm(const std::string& sFile, TAlgorithmInfo oInfo,
                               TAlgorithmRegistry& rRegistry) {
  oInfo.sCategory = PluginCategory;
  // An empty factory is left empty. Wrapped, it would look present to the registry and fail only
  // when a run is made.
  if (oInfo.fnMakeRun) {
    oInfo.fnMakeRun = GuardedFactory(std::move(oInfo.fnMakeRun));
  }
  const std::string sRefused = rRegistry.Add(std::move(oInfo));
  return sRefused.empty() ? sRefused : sFile + ": " + sRefused;
}

std::vector<std::string> LoadPluginFolders(const std::vector<std::string>& arFolders,
                                           TAlgorithmRegistry& rRegistry) {
  std::vector<std::string> arErrors;
  for (const std::string& sFolder : arFolders) {
    std::error_code oError;
    std::vector<fs::path> arFiles;
    // The error_code overloads report failure without throwing. A folder that can't be opened
    // gives no files, and an error midway ends the listing but keeps the files found so far.
    for (fs::directory_iterator it(sFolder, oError), itEnd; !oError && it != itEnd;
         it.increment(oError)) {
      if (it->path().extension() == ".so" || it->path().extension() == ".py") {
        arFiles.push_back(it->path());
      }
    }
    // A directory is listed in no defined order. Sorting makes the load order repeatable, and with
    // it which of two plug-ins with the same key comes first and stays.
    std::sort(arFiles.begin(), arFiles.end());
    for (const fs::path& rFile : arFiles) {
      const bool lScript = rFile.extension() == ".py";
      for (std::string& rError : lScript ? LoadScript(rFile.string(), rRegistry)
                                         : LoadPlugin(rFile.string(), rRegistry)) {
        arErrors.push_back(std::move(rError));
      }
    }
  }
  return arErrors;
}

std::vector<std::string> PluginFolders() {
  std::error_code oError;
  const fs::path oProgramDir = fs::read_symlink("/proc/self/exe", oError).parent_path();
  // lexically_normal resolves the ".." in the text alone, without looking at the disk: a program
  // in /opt/x/bin searches below /opt/x.
  std::vector<std::string> arFolders = {(oProgramDir / ".." / PT_PLUGIN_DIR).lexically_normal()};
  const char* sDataHome = std::getenv("XDG_DATA_HOME");
  const char* sHome = std::getenv("HOME");
  // A relative XDG_DATA_HOME counts as unset and the HOME default is used instead. At most one
  // user folder is added, and none when neither variable is usable.
  if (sDataHome != nullptr && *sDataHome == '/') {
    arFolders.push_back((fs::path(sDataHome) / "pixeltrace" / "plugins").string());
  } else if (sHome != nullptr && *sHome != '\0') {
    arFolders.push_back((fs::path(sHome) / ".local" / "share" / "pixeltrace" / "plugins").string());
  }
  return arFolders;
}

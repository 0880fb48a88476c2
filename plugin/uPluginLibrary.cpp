// SPDX-License-Identifier: MIT
#include "uPluginLibrary.h"

#include <dlfcn.h>

#include <exception>

#include "uPluginApi.h"

namespace {

std::string LibraryText(const TPluginStdLibrary& oLibrary) {
  if (oLibrary.iLibrary == 2) {
    return "libc++";
  }
  if (oLibrary.iLibrary != 1) {
    return "einer unbekannten Standardbibliothek";
  }
  std::string sText =
      std::string("libstdc++ mit _GLIBCXX_USE_CXX11_ABI=") + (oLibrary.iCxx11Abi != 0 ? "1" : "0");
  return sText + (oLibrary.iDebugContainers != 0 ? " und _GLIBCXX_DEBUG" : " ohne _GLIBCXX_DEBUG");
}

// Empty when the plug-in's standard library builds the interface's types as this program's does.
std::string StdLibraryMismatch(const TPluginStdLibrary& oPlugin) {
  const TPluginStdLibrary oOwn = PixelTraceStdLibrary();
  if (oPlugin.iLibrary == oOwn.iLibrary && oPlugin.iCxx11Abi == oOwn.iCxx11Abi &&
      oPlugin.iDebugContainers == oOwn.iDebugContainers) {
    return {};
  }
  return "gebaut gegen " + LibraryText(oPlugin) + ", dieses Programm gegen " + LibraryText(oOwn) +
         "; die Standardbibliothek und ihre ABI müssen übereinstimmen, bitte mit denselben "
         "Einstellungen neu bauen";
}

// The manifest of a loaded plug-in, or null with the reason in rsError.
const TPluginManifest* OpenManifest(const std::string& sFile, std::string& rsError) {
  // A name without a slash is a file here, as everywhere else the user names a file: dlopen
  // would look for it among the system's libraries instead.
  const std::string sPath = sFile.find('/') == std::string::npos ? "./" + sFile : sFile;
  // Kept loaded to the end: the algorithms' code lives in it.
  void* pLibrary = dlopen(sPath.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (pLibrary == nullptr) {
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
  if (pManifest == nullptr || pManifest->fnAlgorithms == nullptr) {
    rsError = "das Plug-in nennt keine Algorithmen";
    return nullptr;
  }
  if (pManifest->iInterfaceVersion != PixelTracePluginInterfaceVersion) {
    rsError = "gebaut für die Plug-in-Schnittstelle " +
              std::to_string(pManifest->iInterfaceVersion) + ", dieses Programm hat " +
              std::to_string(PixelTracePluginInterfaceVersion) +
              "; bitte gegen dieses PixelTrace neu bauen";
    return nullptr;
  }
  rsError = StdLibraryMismatch(pManifest->oStdLibrary);
  return rsError.empty() ? pManifest : nullptr;
}

}  // namespace

bool OpenPluginLibrary(const std::string& sFile, std::vector<TAlgorithmInfo>& rInfos,
                       std::string& rsError) {
  const TPluginManifest* pManifest = OpenManifest(sFile, rsError);
  if (pManifest == nullptr) {
    return false;
  }
  try {
    rInfos = pManifest->fnAlgorithms();
    return true;
  } catch (const std::exception& oError) {
    rsError = std::string("das Plug-in meldet einen Fehler: ") + oError.what();
  } catch (...) {
    rsError = "das Plug-in bricht mit einer unbekannten Ausnahme ab";
  }
  return false;
}

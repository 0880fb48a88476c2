// SPDX-License-Identifier: MIT
#include "uPluginLoader.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "uDescriptionCache.h"
#include "uPluginTrust.h"
#include "uScriptLoader.h"
#include "uWorkerRun.h"

namespace fs = std::filesystem;

// AddPluginAlgorithm sets this on each algorithm, over any category the plug-in gave.
const char* const PluginCategory = "Eigene Algorithmen";

namespace {

// The file's descriptions, kept from an earlier start or asked of a worker.
bool Describe(const std::string& sFile, bool lScript, std::vector<TAlgorithmInfo>& rInfos,
              std::string& rsError) {
  std::vector<char> arRecord;
  // A kept record counts only if it can also be turned into descriptions; otherwise the worker is
  // asked as if there were none.
  if (FindCachedDescription(sFile, arRecord) &&
      DescriptionsFromRecord(sFile, lScript, arRecord, rInfos, rsError)) {
    return true;
  }
  // A record that failed halfway may have left descriptions behind, which would otherwise mix with
  // the worker's.
  rInfos.clear();
  if (!DescribeInWorker(sFile, lScript, rInfos, rsError, &arRecord)) {
    return false;
  }
  // Reached only after the worker succeeded, so a failure is not kept and the file is asked again
  // next time.
  StoreCachedDescription(sFile, arRecord);
  return true;
}

// Empty when every option of oInfo can take its default; else why not, in German. The window's
// controls and the runner clamp nothing, so a default off its range would run unchecked.
std::string OptionProblem(const TAlgorithmInfo& oInfo) {
  for (const TOptionSpec& rOption : oInfo.arOptions) {
    // A choice's default is an index into its list: three choices allow 0..2. Without choices the
    // range is 0..-1, which no default fits and the text calls "(leer)".
    const bool lChoice = rOption.enKind == TOptionSpec::TKind::Choice;
    const int iMax = lChoice ? static_cast<int>(rOption.arChoices.size()) - 1 : rOption.iMax;
    const int iMin = lChoice ? 0 : rOption.iMin;
    if (iMin <= iMax && rOption.iDefault >= iMin && rOption.iDefault <= iMax) {
      continue;
    }
    const std::string sRange =
        iMin <= iMax ? std::to_string(iMin) + ".." + std::to_string(iMax) : "(leer)";
    return "der Algorithmus „" + oInfo.sKey + "“ gibt der Option „" + rOption.sKey +
           "“ den Vorgabewert " + std::to_string(rOption.iDefault) + " außerhalb ihres Bereichs " +
           sRange + "; dieser wird nicht geladen";
  }
  return {};
}

}  // namespace

std::vector<std::string> LoadPluginFile(const std::string& sFile, bool lScript,
                                        TAlgorithmRegistry& rRegistry, std::vector<int>* parAdded) {
  // Comes before Describe, so a file with a problem is neither looked up in the cache nor given to
  // a worker.
  if (const std::string sProblem = PluginTrustProblem(sFile); !sProblem.empty()) {
    return {sFile + ": " + sProblem};
  }
  std::string sError;
  std::vector<TAlgorithmInfo> arInfos;
  if (!Describe(sFile, lScript, arInfos, sError)) {
    return {sFile + ": " + sError};
  }
  std::vector<std::string> arErrors;
  // Each algorithm is added on its own: a refused one leaves its reason in the result while the
  // others of the file still load.
  for (TAlgorithmInfo& rInfo : arInfos) {
    std::string sRefused = AddPluginAlgorithm(sFile, std::move(rInfo), rRegistry);
    if (!sRefused.empty()) {
      arErrors.push_back(std::move(sRefused));
    } else if (parAdded != nullptr) {
      // Relies on the registry putting a new algorithm last, and must therefore follow its Add
      // directly.
      parAdded->push_back(rRegistry.All().back().iId);
    }
  }
  return arErrors;
}

std::vector<std::string> LoadPlugin(const std::string& sFile, TAlgorithmRegistry& rRegistry) {
  return LoadPluginFile(sFile, false, rRegistry);
}

std::string AddPluginAlgorithm(const std::string& sFile, TAlgorithmInfo oInfo,
                               TAlgorithmRegistry& rRegistry) {
  oInfo.sCategory = PluginCategory;
  // Checked ahead of Add, so an algorithm with an unusable default never reaches the registry. An
  // empty text means success for both steps.
  std::string sRefused = OptionProblem(oInfo);
  if (sRefused.empty()) {
    sRefused = rRegistry.Add(std::move(oInfo));
  }
  return sRefused.empty() ? sRefused : sFile + ": " + sRefused;
}

std::vector<std::string> LoadPluginFolders(const std::vector<std::string>& arFolders,
                                           TAlgorithmRegistry& rRegistry) {
  std::vector<std::string> arErrors;
  for (const std::string& sFolder : arFolders) {
    std::error_code oError;
    std::vector<fs::path> arFiles;
    // The error code replaces exceptions: a folder that is missing or cannot be read ends the loop
    // and adds no message. Subfolders are not entered.
    for (fs::directory_iterator it(sFolder, oError), itEnd; !oError && it != itEnd;
         it.increment(oError)) {
      if (it->path().extension() == ".so" || it->path().extension() == ".py") {
        arFiles.push_back(it->path());
      }
    }
    // Directory order is unspecified; sorting makes the files of a folder load in the same order
    // at every start. The folders themselves keep the order given.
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
  std::vector<std::string> arFolders;
  const char* sDataHome = std::getenv("XDG_DATA_HOME");
  const char* sHome = std::getenv("HOME");
  // A relative XDG_DATA_HOME is passed over as if unset, and HOME is used instead.
  if (sDataHome != nullptr && *sDataHome == '/') {
    arFolders.push_back((fs::path(sDataHome) / "pixeltrace" / "plugins").string());
  } else if (sHome != nullptr && *sHome != '\0') {
    arFolders.push_back((fs::path(sHome) / ".local" / "share" / "pixeltrace" / "plugins").string());
  }
  std::error_code oError;
  const fs::path oProgramDir = fs::read_symlink("/proc/self/exe", oError).parent_path();
  // The folder is found from the program's real place, not the working directory: for a program in
  // /opt/app/bin a relative PT_PLUGIN_DIR starts at /opt/app. It comes after the user's folder, so
  // LoadPluginFolders reads it last.
  arFolders.push_back((oProgramDir / ".." / PT_PLUGIN_DIR).lexically_normal());
  return arFolders;
}

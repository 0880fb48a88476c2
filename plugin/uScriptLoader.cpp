// SPDX-License-Identifier: MIT
#include "uScriptLoader.h"

#include <set>

#include "uPluginLoader.h"

namespace {

// The ids of the algorithms LoadScript added.
std::set<int>& ScriptIds() {
  // Built at the first call and shared by the whole process.
  static std::set<int> oIds;
  return oIds;
}

}  // namespace

std::vector<std::string> LoadScript(const std::string& sFile, TAlgorithmRegistry& rRegistry) {
  std::vector<int> arAdded;
  std::vector<std::string> arErrors = LoadPluginFile(sFile, true, rRegistry, &arAdded);
  ScriptIds().insert(arAdded.begin(), arAdded.end());
  return arErrors;
}

bool IsScriptAlgorithm(const TAlgorithmInfo& rAlgorithm) {
  // The set keeps bare ids, so the category is tested too: an algorithm outside PluginCategory is
  // no script, even if its id is in the set.
  return rAlgorithm.sCategory == PluginCategory && ScriptIds().count(rAlgorithm.iId) > 0;
}

// SPDX-License-Identifier: MIT
#include "uCliOptions.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <utility>

#include "uAlgorithmRegistry.h"
#include "uCliCompare.h"
#include "uCliDatabase.h"
#include "uCliOptionTable.h"

namespace {

// The values sText gives the option: one, or every choice for "all".
bool OptionValuesOf(const TOptionSpec& oOption, const std::string& sText, std::vector<int>& rValues,
                    std::string& sError) {
  // rValues is written only on success, so after a refusal the caller still holds what it passed
  // in. A choice's own key is tested before the word "all", and an integer option never reaches
  // that word.
  const std::string sQuoted = "'" + sText + "'";
  if (oOption.enKind == TOptionSpec::TKind::Integer) {
    int iValue = 0;
    if (!ParseWholeNumber(sText, iValue) || !oOption.Accepts(iValue)) {
      sError = "--" + oOption.sKey + ": " + sQuoted + " ist keine ganze Zahl von " +
               std::to_string(oOption.iMin) + " bis " + std::to_string(oOption.iMax);
      return false;
    }
    rValues = {iValue};
    return true;
  }
  // The keys are gathered while searching. The list is complete only when nothing matched, which
  // is the one case where the message needs it.
  std::vector<std::string> arKeys;
  for (std::size_t i = 0; i < oOption.arChoices.size(); ++i) {
    arKeys.push_back(oOption.arChoices[i].sKey);
    if (sText == oOption.arChoices[i].sKey) {
      // A choice is passed on as its index in arChoices, so the third key gives the value 2.
      rValues = {static_cast<int>(i)};
      return true;
    }
  }
  if (sText == "all") {
    rValues.clear();
    // Both ends are included: iMin 0 and iMax 2 give 0, 1 and 2.
    for (int i = oOption.iMin; i <= oOption.iMax; ++i) {
      rValues.push_back(i);
    }
    return true;
  }
  arKeys.emplace_back("all");
  sError = "--" + oOption.sKey + ": " + sQuoted + " ist keiner der Werte " + JoinOr(arKeys, ", ");
  return false;
}

// The options given for "--algorithm all": each belongs to some algorithm (the parsing made sure
// of that) and must suit every algorithm that has it.
bool CheckAllAlgorithms(TCliOptions& rOptions, std::string& sError) {
  // The values differ from algorithm to algorithm, so none are kept here. The loop runs
  // OptionValuesFor only for its verdict and drops arValues; RunSetupsOf works the values out
  // again for each algorithm.
  rOptions.arOptionValues.clear();
  for (const TAlgorithmInfo& rAlgorithm : Algorithms().All()) {
    std::vector<std::vector<int>> arValues;
    // Options the algorithm lacks are passed over, so a text is tested only where it applies. One
    // refusal ends the check: 5 fails if one algorithm takes the option from 1 to 10 and another
    // from 1 to 4.
    if (!OptionValuesFor(rAlgorithm, rOptions, arValues, sError)) {
      return false;
    }
  }
  return CheckAllAlgorithmsOptions(rOptions, sError);
}

// The options the chosen algorithm takes, and their values.
bool CheckAlgorithmOptions(TCliOptions& rOptions, std::string& sError) {
  // This comes before the null test because pAlgorithm stays null for "all" and would be reported
  // as a missing option.
  if (rOptions.lAllAlgorithms) {
    return CheckAllAlgorithms(rOptions, sError);
  }
  if (rOptions.pAlgorithm == nullptr) {
    sError = "--algorithm fehlt (" + Algorithms().KeyList(", ", ", ") + " oder all)";
    return false;
  }
  const TAlgorithmInfo& rAlgorithm = *rOptions.pAlgorithm;
  // OptionValuesFor walks the algorithm's own options and would silently ignore a foreign key, so
  // foreign keys must be caught here.
  for (const auto& [sKey, sText] : rOptions.arOptionTexts) {
    if (rAlgorithm.FindOption(sKey) < 0) {
      sError = "--" + sKey + " gilt nur für " + JoinOr(AlgorithmsTaking(sKey), " und ");
      return false;
    }
  }
  if ((rOptions.oStart || rOptions.lStartAll) && !rAlgorithm.lNeedsStartCell) {
    sError = "--start gilt nur für " + JoinOr(AlgorithmsTaking("start"), " und ");
    return false;
  }
  // The sweep is checked before OptionValuesFor expands it with Values().
  if (rOptions.oSweep && !CheckSweep(rAlgorithm, *rOptions.oSweep, sError)) {
    return false;
  }
  if (!OptionValuesFor(rAlgorithm, rOptions, rOptions.arOptionValues, sError)) {
    return false;
  }
  // A scenario list counts as a source of starts, so it satisfies this test too. Whether the
  // algorithm can take one is left to CheckScenarios.
  if (rAlgorithm.lNeedsStartCell && !rOptions.oStart && !rOptions.lStartAll &&
      rOptions.sScen.empty()) {
    sError = rAlgorithm.sKey + " braucht --start X,Y oder --start all";
    return false;
  }
  return true;
}

// A start cell must lie in the patterns' size where every input has the same (not at their own
// sizes: each input is checked when it is loaded).
bool CheckStartInSize(const TCliOptions& rOptions, std::string& sError) {
  const TInputSize& rSize = rOptions.oSize;
  // Cells count from 1, so the width and height are themselves valid coordinates: with a size of
  // 64 by 32, the start 64,32 passes and 65,1 is refused.
  if (!rOptions.oStart || rSize.lNative ||
      (rOptions.oStart->first <= rSize.iWidth && rOptions.oStart->second <= rSize.iHeight)) {
    return true;
  }
  sError = "--start " + std::to_string(rOptions.oStart->first) + "," +
           std::to_string(rOptions.oStart->second) + " ist keine sichtbare Zelle der Muster (1.." +
           std::to_string(rSize.iWidth) + ", 1.." + std::to_string(rSize.iHeight) + ")";
  return false;
}

// --goal and --scen: a planner that waits for a start and answers clicks. The scenario list is
// read here; without patterns named, the maps it names beside it are the inputs.
bool CheckScenarios(TCliOptions& rOptions, std::string& sError) {
  const TAlgorithmInfo* pAlgorithm = rOptions.pAlgorithm;
  // With "--algorithm all" the pointer is null and lPlanner is false, so --goal and --scen are
  // refused there as well.
  const bool lPlanner =
      pAlgorithm != nullptr && pAlgorithm->lNeedsStartCell && pAlgorithm->lAnswersClicks;
  if ((rOptions.oGoal || !rOptions.sScen.empty()) && !lPlanner) {
    sError = std::string(rOptions.oGoal ? "--goal" : "--scen") +
             " gilt nur für einen Planer, der einen Weg zu einer Zelle zeigt (" +
             JoinOr(AlgorithmsTaking("goal"), ", ") + ")";
    return false;
  }
  if (rOptions.sScen.empty()) {
    return true;
  }
  // Each scenario brings its own start and goal, so one given on the command line would compete
  // with it.
  if (rOptions.oStart || rOptions.lStartAll || rOptions.oGoal) {
    sError = "--scen gibt Start und Ziel vor: ohne --start und --goal";
    return false;
  }
  std::ifstream oFile(rOptions.sScen, std::ios::binary);
  std::ostringstream oText;
  oText << oFile.rdbuf();
  std::string sReason;
  // Reading through rdbuf() leaves the state of oFile alone, so the test tells whether the file
  // was opened. An empty file therefore still goes to ReadScenarios, which decides about it.
  if (!oFile || !ReadScenarios(oText.str(), rOptions.arScenarios, sReason)) {
    sError = rOptions.sScen + ": " + (oFile ? sReason : "Datei kann nicht gelesen werden");
    return false;
  }
  if (rOptions.arPatterns.empty() && rOptions.sFilesFrom.empty()) {
    // Map names are taken relative to the list's folder, not the working directory: "b.map" in
    // "maps/a.scen" becomes "maps/b.map".
    const std::filesystem::path oFolder = std::filesystem::path(rOptions.sScen).parent_path();
    for (const TScenario& rScenario : rOptions.arScenarios) {
      const std::string sMap = (oFolder / rScenario.sMap).string();
      // Many scenarios may share a map, which must become one input only. The search keeps the
      // order of first mention; it compares text, so two spellings of one path count as two
      // inputs.
      if (std::find(rOptions.arPatterns.begin(), rOptions.arPatterns.end(), sMap) ==
          rOptions.arPatterns.end()) {
        rOptions.arPatterns.push_back(sMap);
      }
    }
  }
  return true;
}

// A lone "-" is a pattern, not an option. The length test also guarantees the second character
// that TakeArgument reads.
bool IsOption(const std::string& sArg) {
  return sArg.size() > 1 && sArg[0] == '-';
}

// An option's argument as its name and the value given in the same argument, if any:
// "--name=value" or, for a short option, "-xvalue".
std::pair<std::string, std::optional<std::string>> SplitArgument(const std::string& sArg) {
  if (sArg.compare(0, 2, "--") == 0) {
    // The first "=" splits, so "--a=b=c" gives "--a" and "b=c". "--a=" gives an empty value, which
    // is not the same as no value.
    const std::size_t iEquals = sArg.find('=');
    if (iEquals == std::string::npos) {
      return {sArg, std::nullopt};
    }
    return {sArg.substr(0, iEquals), sArg.substr(iEquals + 1)};
  }
  // A short option has one letter and the rest is its value, "=" included: "-j8" gives "-j" and
  // "8", "-j=8" gives "-j" and "=8".
  if (sArg.size() > 2) {
    return {sArg.substr(0, 2), sArg.substr(2)};
  }
  return {sArg, std::nullopt};
}

// Takes the option arArgs[i] with its value, given in the same argument or as the next one (then
// i moves past it). False with one line of reason.
bool TakeArgument(const std::vector<TCliOption>& arTable, const std::vector<std::string>& arArgs,
                  std::size_t& i, TCliOptions& rOptions, std::string& sError) {
  const std::string& sArg = arArgs[i];
  const auto [sName, oValue] = SplitArgument(sArg);
  const TCliOption* pOption = FindCliOption(arTable, sName);
  const bool lShort = sArg[1] != '-';
  const bool lSwitch = pOption != nullptr && pOption->enValue == TCliOption::TValue::None;
  // Short switches do not group: "-qr" is no option.
  if (pOption == nullptr || (lSwitch && lShort && oValue)) {
    sError = "unbekannte Option " + (lShort ? sArg : sName);
    return false;
  }
  if (lSwitch) {
    if (oValue) {
      sError = sName + " nimmt keinen Wert";
      return false;
    }
    return pOption->fnTake(rOptions, {}, sError);
  }
  // The next argument is taken as the value even if it starts with a dash, which lets "--json -"
  // work. Only the end of the list counts as a missing value.
  if (!oValue && i + 1 == arArgs.size()) {
    sError = sArg + " braucht einen Wert";
    return false;
  }
  // i moves only when the value is a separate argument; the loop in ParseCliOptions then steps
  // past it.
  return TakeCliValue(*pOption, sName, oValue ? *oValue : arArgs[++i], rOptions, sError);
}

}  // namespace

// Entry n of rValues belongs to entry n of rAlgorithm.arOptions, and AlgorithmSetups relies on
// that order. After a failure rValues may hold only the first options' values.
bool OptionValuesFor(const TAlgorithmInfo& rAlgorithm, const TCliOptions& oOptions,
                     std::vector<std::vector<int>>& rValues, std::string& sError) {
  rValues.clear();
  for (const TOptionSpec& rOption : rAlgorithm.arOptions) {
    std::vector<int> arValues = {rOption.iDefault};
    const auto itText = oOptions.arOptionTexts.find(rOption.sKey);
    if (oOptions.oSweep && oOptions.oSweep->sKey == rOption.sKey) {
      if (itText != oOptions.arOptionTexts.end()) {
        sError = "--" + rOption.sKey + " und --sweep " + rOption.sKey + " schließen sich aus";
        return false;
      }
      arValues = oOptions.oSweep->Values();
    } else if (itText != oOptions.arOptionTexts.end() &&
               !OptionValuesOf(rOption, itText->second, arValues, sError)) {
      return false;
    }
    rValues.push_back(std::move(arValues));
  }
  return true;
}

// This counts values instead of looking for the word "all", so it is meaningful only after
// ParseCliOptions has filled arOptionValues.
bool TCliOptions::HasOptionSweep() const {
  if (oSweep) {
    return true;
  }
  for (const std::vector<int>& arValues : arOptionValues) {
    if (arValues.size() > 1) {
      return true;
    }
  }
  return false;
}

bool ParseCliOptions(const std::vector<std::string>& arArgs, TCliOptions& rOptions,
                     std::string& sError) {
  const std::vector<TCliOption> arTable = CliOptionTable();
  bool lOptionsEnded = false;
  for (std::size_t i = 0; i < arArgs.size(); ++i) {
    const std::string& sArg = arArgs[i];
    // After "--" a name such as "-a.pbm" is a pattern. A second "--" is then a pattern too.
    if (lOptionsEnded || !IsOption(sArg)) {
      rOptions.arPatterns.push_back(sArg);
    } else if (sArg == "--") {
      lOptionsEnded = true;
    } else if (!TakeArgument(arTable, arArgs, i, rOptions, sError)) {
      return false;
    }
  }
  // These requests need neither algorithm nor pattern, so they leave before those checks. A bad
  // argument anywhere on the line has still failed in the loop above.
  if (rOptions.lHelp || rOptions.lVersion || rOptions.lCompletionWords) {
    return true;
  }
  if (IsDatabaseTask(rOptions)) {
    return CheckDatabaseTask(rOptions, sError);
  }
  // CheckScenarios may add the maps to arPatterns, so it must run before the test for missing
  // patterns.
  if (!CheckAlgorithmOptions(rOptions, sError) || !CheckScenarios(rOptions, sError)) {
    return false;
  }
  if (rOptions.arPatterns.empty() && rOptions.sFilesFrom.empty()) {
    sError = "kein Pixelmuster angegeben";
    return false;
  }
  if (rOptions.lNulSeparated && rOptions.sFilesFrom.empty()) {
    sError = "-0 gilt nur mit --files-from";
    return false;
  }
  return CheckStartInSize(rOptions, sError);
}

namespace {

// The runs of the scenarios on a map of oPattern's size, in the list's order, each with every
// option setup: from the scenario's start to its goal (map cell + 1 is the pattern's cell).
std::vector<TRunSetup> ScenarioSetups(const std::vector<TRunSetup>& arOptionSetups,
                                      const TCliOptions& oOptions,
                                      const TPixelCellStore& oPattern) {
  std::vector<TRunSetup> arSetups;
  for (const TScenario& rScenario : oOptions.arScenarios) {
    // Scenarios are matched to the pattern by size alone, not by map name. If none fits, the
    // pattern gets no runs.
    if (rScenario.iMapWidth != oPattern.GetGridWidth() ||
        rScenario.iMapHeight != oPattern.GetGridHeight()) {
      continue;
    }
    for (const TRunSetup& rSetup : arOptionSetups) {
      arSetups.push_back(rSetup);
      // Scenario cells count from 0 and pattern cells from 1, so 0,0 becomes 1,1.
      arSetups.back().oStart = {rScenario.iStartX + 1, rScenario.iStartY + 1};
      arSetups.back().oGoal = TCell{rScenario.iGoalX + 1, rScenario.iGoalY + 1};
      arSetups.back().oScenario = rScenario;
    }
  }
  return arSetups;
}

// The runs of one algorithm on one pattern, with the values of its options.
std::vector<TRunSetup> AlgorithmSetups(const TAlgorithmInfo& rAlgorithm,
                                       const std::vector<std::vector<int>>& arOptionValues,
                                       const TCliOptions& oOptions,
                                       const TPixelCellStore& oPattern) {
  std::vector<TRunSetup> arOptionSetups = {TRunSetup::Of(rAlgorithm)};
  // The limits are set on the first setup, before it is multiplied, so every copy carries them.
  arOptionSetups[0].oLimits = {static_cast<std::size_t>(oOptions.iMaxSteps), oOptions.dTimeout};
  // Each round replaces every setup by one copy per value of the next option. Two values and then
  // three give six setups, with the last option changing fastest. An empty value list would leave
  // no setups.
  for (std::size_t iOption = 0; iOption < arOptionValues.size(); ++iOption) {
    std::vector<TRunSetup> arMore;
    for (const TRunSetup& rSetup : arOptionSetups) {
      for (const int iValue : arOptionValues[iOption]) {
        arMore.push_back(rSetup);
        arMore.back().arOptions.at(iOption) = iValue;
      }
    }
    arOptionSetups = std::move(arMore);
  }
  if (!rAlgorithm.lNeedsStartCell) {
    return arOptionSetups;
  }
  if (!oOptions.sScen.empty()) {
    return ScenarioSetups(arOptionSetups, oOptions, oPattern);
  }
  std::vector<std::pair<int, int>> arStarts;
  if (oOptions.lStartAll) {
    arStarts = PatternCellsOf(oPattern);
  } else if (oOptions.oStart) {
    arStarts.push_back(*oOptions.oStart);
  }
  std::vector<TRunSetup> arSetups;
  // Starts form the outer loop, so all option combinations of one cell stay together in the
  // output.
  for (const auto& [x, y] : arStarts) {
    for (const TRunSetup& rSetup : arOptionSetups) {
      arSetups.push_back(rSetup);
      arSetups.back().oStart = {x, y};
      if (oOptions.oGoal) {
        arSetups.back().oGoal = TCell{oOptions.oGoal->first, oOptions.oGoal->second};
      }
    }
  }
  return arSetups;
}

}  // namespace

std::vector<TRunSetup> RunSetupsOf(const TCliOptions& oOptions, const TPixelCellStore& oPattern) {
  if (!oOptions.lAllAlgorithms) {
    // pAlgorithm is dereferenced untested: the options must have passed ParseCliOptions, which
    // refuses a missing algorithm.
    return AlgorithmSetups(*oOptions.pAlgorithm, oOptions.arOptionValues, oOptions, oPattern);
  }
  std::vector<TRunSetup> arSetups;
  for (const TAlgorithmInfo* pAlgorithm : AlgorithmsToRun(oOptions)) {
    std::vector<std::vector<int>> arValues;
    std::string sError;  // checked when the options were read
    OptionValuesFor(*pAlgorithm, oOptions, arValues, sError);
    const std::vector<TRunSetup> arMore =
        AlgorithmSetups(*pAlgorithm, arValues, oOptions, oPattern);
    arSetups.insert(arSetups.end(), arMore.begin(), arMore.end());
  }
  return arSetups;
}

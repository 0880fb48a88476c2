// SPDX-License-Identifier: MIT
#include "uReportData.h"

#include <algorithm>
#include <set>
#include <utility>

#include <nlohmann/json.hpp>

namespace {

// A run's options: each by its name, a number or a text.
struct TOptionValue {
  // Set for a JSON number and left empty for anything else. SweptOptions tests it to find numeric
  // options, and SweepOf uses it as the key along a line.
  std::optional<double> oNumber;
  std::string sText;
};
using TOptions = std::vector<std::pair<std::string, TOptionValue>>;

// The stored "options" object, in its own order; nothing for text that is no JSON object.
TOptions OptionsOf(const std::string& sJson) {
  TOptions arOptions;
  // ordered_json keeps the members in their written order, which later decides the order of the
  // sweeps and of the names in a label. With exceptions off, malformed text yields a discarded
  // value, which fails the object test below just as an array would.
  const nlohmann::ordered_json oValue =
      nlohmann::ordered_json::parse(sJson, nullptr, /*allow_exceptions=*/false);
  if (!oValue.is_object()) {
    return arOptions;
  }
  for (const auto& [sName, oMember] : oValue.items()) {
    TOptionValue oOption;
    if (oMember.is_number()) {
      // Integers and fractions both become double, so 5 and 5.0 count as one value of an option.
      oOption.oNumber = oMember.get<double>();
      oOption.sText = std::to_string(static_cast<long long>(*oOption.oNumber));
    } else if (oMember.is_string()) {
      oOption.sText = oMember.get<std::string>();
    }
    arOptions.emplace_back(sName, oOption);
  }
  return arOptions;
}

// The option names of an algorithm's runs whose values are all numbers and not all alike, in
// the order of the first run's object.
std::vector<std::string> SweptOptions(const std::vector<TOptions>& arRunOptions) {
  std::vector<std::string> arSwept;
  if (arRunOptions.empty()) {
    return arSwept;
  }
  // The first run's names suffice as candidates, since an option that is absent from any run is
  // rejected below.
  for (const auto& [sName, oFirst] : arRunOptions.front()) {
    std::set<double> arValues;
    bool lNumbers = true;
    for (const TOptions& rOptions : arRunOptions) {
      const auto itOption = std::find_if(rOptions.begin(), rOptions.end(),
                                         [&](const auto& rPair) { return rPair.first == sName; });
      // Once false, this stays false for the option. The order of the tests matters: the end check
      // must come before the iterator is dereferenced, and the insertion below relies on both
      // having passed.
      lNumbers = lNumbers && itOption != rOptions.end() && itOption->second.oNumber;
      if (lNumbers) {
        arValues.insert(*itOption->second.oNumber);
      }
    }
    // Values 3, 5, 5 leave the set {3, 5}, so the option is swept; 5, 5, 5 leave one value and it
    // is not.
    if (lNumbers && arValues.size() >= 2) {
      arSwept.push_back(sName);
    }
  }
  return arSwept;
}

// The other options than sSwept, as the line's label.
std::string OthersLabel(const TOptions& arOptions, const std::string& sSwept) {
  // The label is also the key by which SweepOf groups runs, so a change to its text changes which
  // runs share a line.
  std::string sLabel;
  for (const auto& [sName, oValue] : arOptions) {
    if (sName != sSwept) {
      sLabel += (sLabel.empty() ? "" : ", ") + sName + "=" + oValue.sText;
    }
  }
  return sLabel;
}

// Entry i of arOptions must belong to run arRuns[i], and sOption must come from SweptOptions for
// the same runs. Runs with (w=3, o=a), (w=5, o=a), (w=3, o=b), swept over w, give two lines: "o=a"
// with runs at 3 and 5, and "o=b" with one at 3.
TSweep SweepOf(const std::string& sAlgorithm, const std::string& sOption,
               const std::vector<std::size_t>& arRuns, const std::vector<TOptions>& arOptions) {
  TSweep oSweep{sAlgorithm, sOption, {}};
  for (std::size_t i = 0; i < arRuns.size(); ++i) {
    const std::string sLabel = OthersLabel(arOptions[i], sOption);
    auto itLine = std::find_if(oSweep.arLines.begin(), oSweep.arLines.end(),
                               [&](const TSweepLine& rLine) { return rLine.sLabel == sLabel; });
    if (itLine == oSweep.arLines.end()) {
      oSweep.arLines.push_back({sLabel, {}});
      // push_back may move the lines, so the iterator is taken anew.
      itLine = oSweep.arLines.end() - 1;
    }
    for (const auto& [sName, oValue] : arOptions[i]) {
      if (sName == sOption) {
        // Dereferenced without a test because SweptOptions admits an option only if it is a number
        // in each run. Runs at the same value, for instance on different patterns, collect in one
        // list.
        itLine->arRunsAt[*oValue.oNumber].push_back(arRuns[i]);
      }
    }
  }
  return oSweep;
}

}  // namespace

std::string TRunSet::Label() const {
  return sParameters.empty() ? sAlgorithm : sAlgorithm + " (" + sParameters + ")";
}

// The linear search keeps the sets in order of first appearance, which a map keyed by name would
// lose.
std::vector<TRunSet> RunSetsOf(const TStoredResults& oResults) {
  std::vector<TRunSet> arSets;
  for (std::size_t i = 0; i < oResults.arRuns.size(); ++i) {
    const TStoredRun& rRun = oResults.arRuns[i];
    auto itSet = std::find_if(arSets.begin(), arSets.end(), [&](const TRunSet& rSet) {
      return rSet.sAlgorithm == rRun.sAlgorithm && rSet.sParameters == rRun.sParameters;
    });
    if (itSet == arSets.end()) {
      arSets.push_back({rRun.sAlgorithm, rRun.sParameters, {}, 0});
      itSet = arSets.end() - 1;
    }
    itSet->arRuns.push_back(i);
    // A failed run is listed in arRuns too, so the size of that list is the total and iFailed a
    // part of it.
    itSet->iFailed += rRun.lOk ? 0 : 1;
  }
  return arSets;
}

// The result can be shorter than arRuns, so its positions don't match the runs. Each run's
// arValues is indexed by column without a bounds check and must have an entry, possibly empty, for
// iColumn.
std::vector<double> ColumnValues(const TStoredResults& oResults,
                                 const std::vector<std::size_t>& arRuns, std::size_t iColumn) {
  std::vector<double> arValues;
  for (const std::size_t iRun : arRuns) {
    const TStoredRun& rRun = oResults.arRuns[iRun];
    if (rRun.lOk && rRun.arValues[iColumn]) {
      arValues.push_back(*rRun.arValues[iColumn]);
    }
  }
  return arValues;
}

std::vector<std::size_t> ColumnsWithValues(const TStoredResults& oResults) {
  std::vector<std::size_t> arColumns;
  for (std::size_t i = 0; i < oResults.arColumns.size(); ++i) {
    // Tests presence, not size, so a value of 0 counts. Failed runs count here too, although
    // ColumnValues leaves them out; callers must therefore cope with an empty list for a column
    // returned here.
    const bool lAny = std::any_of(oResults.arRuns.begin(), oResults.arRuns.end(),
                                  [i](const TStoredRun& rRun) { return bool(rRun.arValues[i]); });
    if (lAny) {
      arColumns.push_back(i);
    }
  }
  return arColumns;
}

std::vector<std::size_t> ShownColumns(const TStoredResults& oResults) {
  const std::vector<std::size_t> arWithValues = ColumnsWithValues(oResults);
  // The two kinds are not mixed: a single "scored" column with a value hides all "always" columns.
  for (const char* sApplies : {"scored", "always"}) {
    std::vector<std::size_t> arShown;
    for (const std::size_t i : arWithValues) {
      if (oResults.arColumns[i].sApplies == sApplies) {
        arShown.push_back(i);
      }
    }
    if (!arShown.empty()) {
      return arShown;
    }
  }
  return {};
}

std::vector<TSweep> SweepsOf(const TStoredResults& oResults) {
  std::vector<std::string> arAlgorithms;
  for (const TStoredRun& rRun : oResults.arRuns) {
    if (std::find(arAlgorithms.begin(), arAlgorithms.end(), rRun.sAlgorithm) ==
        arAlgorithms.end()) {
      arAlgorithms.push_back(rRun.sAlgorithm);
    }
  }
  std::vector<TSweep> arSweeps;
  // One algorithm can give several sweeps over the same runs, one per swept option. Its options
  // are parsed once and shared by them.
  for (const std::string& sAlgorithm : arAlgorithms) {
    std::vector<std::size_t> arRuns;
    std::vector<TOptions> arOptions;
    for (std::size_t i = 0; i < oResults.arRuns.size(); ++i) {
      if (oResults.arRuns[i].sAlgorithm == sAlgorithm) {
        arRuns.push_back(i);
        arOptions.push_back(OptionsOf(oResults.arRuns[i].sOptions));
      }
    }
    for (const std::string& sOption : SweptOptions(arOptions)) {
      arSweeps.push_back(SweepOf(sAlgorithm, sOption, arRuns, arOptions));
    }
  }
  return arSweeps;
}

std::vector<TPatternRuns> PatternRunsOf(const TStoredResults& oResults) {
  std::vector<TPatternRuns> arPatterns;
  using TKey = std::pair<std::string, std::string>;
  // Holds a pattern's place in both arPatterns and arKeys, which therefore must grow together.
  std::map<std::string, std::size_t> arPatternAt;
  std::vector<std::map<TKey, std::size_t>> arKeys;  // per pattern, where each key's run stands
  for (std::size_t i = 0; i < oResults.arRuns.size(); ++i) {
    const TStoredRun& rRun = oResults.arRuns[i];
    // The size before the push is the place a new pattern will get; for a known pattern emplace
    // changes nothing and returns the stored place. The same device finds a key's place below.
    const auto [itPattern, lNew] = arPatternAt.emplace(rRun.sPattern, arPatterns.size());
    if (lNew) {
      arPatterns.push_back({rRun.sPattern, {}});
      arKeys.emplace_back();
    }
    TPatternRuns& rPattern = arPatterns[itPattern->second];
    const TKey oKey{rRun.sAlgorithm, rRun.sParameters};
    const auto [itKey, lNewKey] = arKeys[itPattern->second].emplace(oKey, rPattern.arRuns.size());
    if (lNewKey) {
      rPattern.arRuns.push_back(i);
      continue;
    }
    std::size_t& rKept = rPattern.arRuns[itKey->second];
    // With runs 0 (picture), 1 (none), 2 (picture) of one set, run 0 is kept over 1 and then gives
    // way to 2. If none has a picture, the last one wins. Overwriting in place leaves the set's
    // position unchanged.
    if (rRun.lHasSvg || !oResults.arRuns[rKept].lHasSvg) {
      rKept = i;  // a later run of the set, with a picture where one has
    }
  }
  return arPatterns;
}

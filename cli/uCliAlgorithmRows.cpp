// SPDX-License-Identifier: MIT
// The options that come from the registered algorithms: which one runs, its start cell and its
// own options.
#include <utility>

#include "uAlgorithmRegistry.h"
#include "uCliOptionRows.h"

namespace {

using TValue = TCliOption::TValue;

// Appends sWord unless arWords holds it already.
void AddOnce(std::vector<std::string>& arWords, const std::string& sWord) {
  for (const std::string& sHas : arWords) {
    if (sHas == sWord) {
      return;
    }
  }
  // Appending keeps the words in the order in which they were first met.
  arWords.push_back(sWord);
}

// "X,Y" naming a visible cell of a pattern of the largest size; whether the patterns run have it
// is seen once their size is known.
bool ParseStart(const std::string& sText, std::pair<int, int>& rStart) {
  const std::size_t iComma = sText.find(',');
  int x = 0;
  int y = 0;
  // The missing comma is tested first, as npos + 1 would wrap to 0 and read the whole text as y.
  // rStart is written only when both numbers are in range.
  if (iComma == std::string::npos || !ParseWholeNumber(sText.substr(0, iComma), x) ||
      !ParseWholeNumber(sText.substr(iComma + 1), y)) {
    return false;
  }
  if (x < 1 || x > TPixelCellStore::MaxSide || y < 1 || y > TPixelCellStore::MaxSide) {
    return false;
  }
  rStart = {x, y};
  return true;
}

bool TakeStart(TCliOptions& rOptions, const TCliValue& oValue, std::string& sWhy) {
  std::pair<int, int> oStart;
  // Both fields are set afresh on each call, so a later value replaces an earlier one: after "3,4"
  // and then "all", oStart is empty and lStartAll is true. A refused text leaves neither set.
  rOptions.lStartAll = oValue.sText == "all";
  rOptions.oStart.reset();
  if (rOptions.lStartAll) {
    return true;
  }
  if (!ParseStart(oValue.sText, oStart)) {
    const std::string sMax = std::to_string(TPixelCellStore::MaxSide);
    sWhy = "'" + oValue.sText + "' ist weder eine sichtbare Zelle X,Y (1.." + sMax + ", 1.." +
           sMax + ") noch all";
    return false;
  }
  rOptions.oStart = oStart;
  return true;
}

TCliOption StartRow() {
  TCliOption oRow = OptionRow("--start", {}, TValue::Text, "X,Y|all",
                              JoinOr(AlgorithmsTaking("start"), ", ") +
                                  ": die Startzelle, oder jede Musterzelle der Reihe nach",
                              TakeStart);
  oRow.arWords = {"all"};
  return oRow;
}

// Reads a cell by the same rule as the start, but has no "all". A refused text leaves an earlier
// oGoal as it was.
bool TakeGoal(TCliOptions& rOptions, const TCliValue& oValue, std::string& sWhy) {
  std::pair<int, int> oGoal;
  if (!ParseStart(oValue.sText, oGoal)) {
    const std::string sMax = std::to_string(TPixelCellStore::MaxSide);
    sWhy =
        "'" + oValue.sText + "' ist keine sichtbare Zelle X,Y (1.." + sMax + ", 1.." + sMax + ")";
    return false;
  }
  rOptions.oGoal = oGoal;
  return true;
}

TCliOption GoalRow() {
  return OptionRow("--goal", {}, TValue::Text, "X,Y",
                   JoinOr(AlgorithmsTaking("goal"), ", ") +
                       ": die Zielzelle, nach dem Lauf wie ein Klick: der Weg führt dorthin",
                   TakeGoal);
}

// An algorithm's option. Its text is kept and checked against the chosen algorithm's option once
// every argument is read, as algorithms that share a key may take different values.
TCliOption AlgorithmOptionRow(const TOptionSpec& oOption) {
  const std::string sWho = JoinOr(AlgorithmsTaking(oOption.sKey), ", ") + ": ";
  // The key is copied into the function, which is called long after this one has returned. It
  // refuses nothing and keeps the last text given for the key.
  TCliTake fnTake = [sKey = oOption.sKey](TCliOptions& rOptions, const TCliValue& oValue,
                                          std::string&) {
    rOptions.arOptionTexts[sKey] = oValue.sText;
    return true;
  };
  // An integer option shows its range and default in the help; it gets no completion words.
  if (oOption.enKind == TOptionSpec::TKind::Integer) {
    return OptionRow("--" + oOption.sKey, {}, TValue::Text, "N",
                     sWho + oOption.sLabel + ", " + std::to_string(oOption.iMin) + ".." +
                         std::to_string(oOption.iMax) + " (Vorgabe " +
                         std::to_string(oOption.iDefault) + ")",
                     std::move(fnTake));
  }
  std::vector<std::string> arValues;
  for (int i = oOption.iMin; i <= oOption.iMax; ++i) {
    // The values are listed for the help, the default marked. For the range 0..1 with default 0
    // the list holds the text of 0 with " (Vorgabe)", the text of 1, and "all".
    arValues.push_back(oOption.ValueText(i) + (i == oOption.iDefault ? " (Vorgabe)" : ""));
  }
  arValues.emplace_back("all");
  TCliOption oRow =
      OptionRow("--" + oOption.sKey, {}, TValue::Text, "WERT",
                sWho + oOption.sLabel + ": " + JoinOr(arValues, " oder "), std::move(fnTake));
  for (const TOptionChoice& rChoice : oOption.arChoices) {
    // The completion gets the bare keys, since the help's texts may carry the default mark.
    oRow.arWords.push_back(rChoice.sKey);
  }
  oRow.arWords.emplace_back("all");
  return oRow;
}

// The pointer goes into arRows and holds only until a row is added; callers use it at once.
TCliOption* RowNamed(std::vector<TCliOption>& arRows, const std::string& sLong) {
  for (TCliOption& rRow : arRows) {
    if (rRow.sLong == sLong) {
      return &rRow;
    }
  }
  return nullptr;
}

}  // namespace

TCliOption AlgorithmChoiceRow() {
  std::vector<std::string> arKeys;
  for (const TAlgorithmInfo& rAlgorithm : Algorithms().All()) {
    arKeys.push_back(rAlgorithm.sKey);
  }
  // "all" must stay last: the keys stand in registry order, so a choice's index is also the
  // algorithm's index, and the index one past the end means all. With three algorithms, 0 to 2
  // pick one and 3 picks all.
  arKeys.emplace_back("all");
  return ChoiceRow("--algorithm", "NAME", std::move(arKeys), "der Algorithmus (Pflicht): %1",
                   [](TCliOptions& rOptions, int iChoice) {
                     const std::vector<TAlgorithmInfo>& arAll = Algorithms().All();
                     const auto iAlgorithm = static_cast<std::size_t>(iChoice);
                     rOptions.lAllAlgorithms = iAlgorithm == arAll.size();
                     // Points at the registry's own element, so the list must not grow afterwards;
                     // main loads the plug-ins before it parses the options. With "all" the
                     // pointer is null, so lAllAlgorithms has to be looked at first.
                     rOptions.pAlgorithm = rOptions.lAllAlgorithms ? nullptr : &arAll[iAlgorithm];
                   });
}

// Goes through the algorithms in registry order and makes one row per option name. The first
// algorithm with a key supplies the row; later ones only add their completion words.
std::vector<TCliOption> AlgorithmOptionRows() {
  std::vector<TCliOption> arRows;
  for (const TAlgorithmInfo& rAlgorithm : Algorithms().All()) {
    if (rAlgorithm.lNeedsStartCell && RowNamed(arRows, "--start") == nullptr) {
      arRows.push_back(StartRow());
    }
    // A goal is offered only for an algorithm that has a start cell and also answers clicks.
    if (rAlgorithm.lNeedsStartCell && rAlgorithm.lAnswersClicks &&
        RowNamed(arRows, "--goal") == nullptr) {
      arRows.push_back(GoalRow());
    }
    for (const TOptionSpec& rOption : rAlgorithm.arOptions) {
      if (rOption.sKey == "start") {
        continue;  // the start cell's option is the runner's own
      }
      TCliOption oRow = AlgorithmOptionRow(rOption);
      // Dropping the second row loses no behaviour, as its function would store the text under the
      // same key. The check against the chosen algorithm's own range comes later.
      if (TCliOption* pRow = RowNamed(arRows, oRow.sLong)) {
        // The help tells of the first; the completion offers the values of all.
        for (const std::string& sWord : oRow.arWords) {
          AddOnce(pRow->arWords, sWord);
        }
      } else {
        arRows.push_back(std::move(oRow));
      }
    }
  }
  return arRows;
}

// Gives one word such as "key=" per integer option, even when several algorithms share the key.
// Choice options are left out.
std::vector<std::string> SweepWords() {
  std::vector<std::string> arWords;
  for (const TAlgorithmInfo& rAlgorithm : Algorithms().All()) {
    for (const TOptionSpec& rOption : rAlgorithm.arOptions) {
      if (rOption.enKind == TOptionSpec::TKind::Integer) {
        AddOnce(arWords, rOption.sKey + "=");
      }
    }
  }
  return arWords;
}

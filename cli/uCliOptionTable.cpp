// SPDX-License-Identifier: MIT
#include "uCliOptionTable.h"

#include <charconv>
#include <utility>

#include "uAlgorithmRegistry.h"
#include "uCliOptionRows.h"

namespace {

using TValue = TCliOption::TValue;

std::string Joined(const std::vector<std::string>& arItems, const std::string& sSeparator) {
  std::string sText;
  for (const std::string& sItem : arItems) {
    // The separator depends on whether any text is there yet, not on the item's position, so empty
    // items at the front leave no separator behind.
    sText += (sText.empty() ? "" : sSeparator) + sItem;
  }
  return sText;
}

// Why sText is no value of oOption, or empty when it is one; iNumber gets its number or the
// place of its choice.
std::string ValueProblem(const TCliOption& oOption, const std::string& sText, int& iNumber) {
  const std::string sQuoted = "'" + sText + "'";
  // Comes before the split by kind, so not one of the option functions sees an empty text.
  if (sText.empty()) {
    return "der Wert ist leer";
  }
  if (oOption.enValue == TValue::Whole) {
    // The number is written before the range is compared, so iNumber can hold a refused value.
    // With 0 to 255, "300" yields "'300' ist keine ganze Zahl von 0 bis 255".
    if (ParseWholeNumber(sText, iNumber) && iNumber >= oOption.iMin && iNumber <= oOption.iMax) {
      return {};
    }
    return sQuoted + " ist keine ganze Zahl " +
           (oOption.iMax == TCliOption::NoLimit
                ? "ab " + std::to_string(oOption.iMin)
                : "von " + std::to_string(oOption.iMin) + " bis " + std::to_string(oOption.iMax));
  }
  if (oOption.enValue == TValue::Choice) {
    for (std::size_t i = 0; i < oOption.arWords.size(); ++i) {
      if (oOption.arWords[i] == sText) {
        iNumber = static_cast<int>(i);
        return {};
      }
    }
    return sQuoted + " ist keiner der Werte " + Joined(oOption.arWords, ", ");
  }
  return {};
}

// sText with every sMark replaced by sValue.
std::string Replaced(std::string sText, const std::string& sMark, const std::string& sValue) {
  for (std::size_t i = sText.find(sMark); i != std::string::npos; i = sText.find(sMark, i)) {
    sText.replace(i, sMark.size(), sValue);
    // Continues behind the inserted value, so a value that contains the mark itself is not
    // replaced again and the loop ends.
    i += sValue.size();
  }
  return sText;
}

}  // namespace

std::vector<TCliOption> CliOptionTable() {
  std::vector<TCliOption> arOwn = RunnerOptionRows();
  std::vector<TCliOption> arTable = {AlgorithmChoiceRow()};
  for (TCliOption& rRow : AlgorithmOptionRows()) {
    // The second test is needed because the runner's rows have --algorithm only as a help line,
    // which FindCliOption passes over; without it an algorithm's option of that name would get in.
    if (FindCliOption(arOwn, rRow.sLong) == nullptr && rRow.sLong != arTable[0].sLong) {
      arTable.push_back(std::move(rRow));
    }
  }
  for (TCliOption& rRow : arOwn) {
    arTable.push_back(std::move(rRow));
  }
  return arTable;
}

const TCliOption* FindCliOption(const std::vector<TCliOption>& arTable, const std::string& sName) {
  for (const TCliOption& rOption : arTable) {
    // Most options have no short form, and an empty sName must not match those. The pointer
    // returned points into arTable and is valid only while that table lives unchanged.
    if (rOption.fnTake && (rOption.sLong == sName || (!sName.empty() && rOption.sShort == sName))) {
      return &rOption;
    }
  }
  return nullptr;
}

bool TakeCliValue(const TCliOption& oOption, const std::string& sName, const std::string& sText,
                  TCliOptions& rOptions, std::string& sError) {
  TCliValue oValue{sText, 0};
  std::string sWhy = ValueProblem(oOption, sText, oValue.iNumber);
  // The general check runs first, so fnTake can rely on iNumber. It must not be empty, since
  // calling an empty std::function throws; options from FindCliOption fulfil this.
  if (sWhy.empty() && oOption.fnTake(rOptions, oValue, sWhy)) {
    return true;
  }
  sError = sName + ": " + sWhy;
  return false;
}

std::string OptionSyntax(const TCliOption& oOption) {
  const std::string sNames =
      oOption.sShort.empty() ? oOption.sLong : oOption.sShort + ", " + oOption.sLong;
  if (!oOption.sValueName.empty()) {
    return sNames + " " + oOption.sValueName;
  }
  if (oOption.enValue == TValue::Choice) {
    return sNames + " " + Joined(oOption.arWords, "|");
  }
  return sNames;
}

std::string OptionHelpText(const TCliOption& oOption) {
  std::string sRange;
  if (oOption.enValue == TValue::Whole) {
    sRange = std::to_string(oOption.iMin) + ".." +
             (oOption.iMax == TCliOption::NoLimit ? "" : std::to_string(oOption.iMax));
  } else if (oOption.enValue == TValue::Choice) {
    sRange = JoinOr(oOption.arWords);
  }
  // "%1" is filled in first, then "%2" in the result.
  return Replaced(Replaced(oOption.sHelp, "%1", sRange), "%2", std::to_string(oOption.iDefault));
}

bool ParseWholeNumber(const std::string& sText, int& iValue) {
  const char* pEnd = sText.data() + sText.size();
  const auto oResult = std::from_chars(sText.data(), pEnd, iValue);
  // from_chars accepts a minus, but no leading space or plus. "12x" fails as the end is not
  // reached, though iValue is already 12; a number too large for int fails through ec.
  return !sText.empty() && oResult.ec == std::errc() && oResult.ptr == pEnd;
}

std::string JoinOr(const std::vector<std::string>& arItems, const std::string& sLast) {
  std::string sText;
  for (std::size_t i = 0; i < arItems.size(); ++i) {
    if (i > 0) {
      // For three items the last separator comes at i = 2, giving "a, b oder c"; two items get
      // only sLast.
      sText += i + 1 == arItems.size() ? sLast : ", ";
    }
    sText += arItems[i];
  }
  return sText;
}

std::vector<std::string> AlgorithmsTaking(const std::string& sKey) {
  std::vector<std::string> arKeys;
  for (const TAlgorithmInfo& rAlgorithm : Algorithms().All()) {
    // A goal is a click after the run, for a planner from a start cell.
    const bool lTakes = sKey == "start"  ? rAlgorithm.lNeedsStartCell
                        : sKey == "goal" ? rAlgorithm.lNeedsStartCell && rAlgorithm.lAnswersClicks
                                         : rAlgorithm.FindOption(sKey) >= 0;
    if (lTakes) {
      arKeys.push_back(rAlgorithm.sKey);
    }
  }
  return arKeys;
}

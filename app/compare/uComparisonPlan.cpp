// SPDX-License-Identifier: MIT
#include "uComparisonPlan.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace {

// Reads a whole number (an optional minus, digits) at sText[i], moving i past it.
bool ReadNumber(const std::string& sText, std::size_t& i, int& rValue) {
  const char* pBegin = sText.data() + i;
  // from_chars skips no blanks, takes no plus sign and stops at the first character that isn't
  // part of the number, so "1..20" yields 1 and leaves the dots for ReadItem. A number too large
  // for int sets oResult.ec and is refused.
  const auto oResult = std::from_chars(pBegin, sText.data() + sText.size(), rValue);
  if (oResult.ec != std::errc() || oResult.ptr == pBegin) {
    return false;
  }
  i += static_cast<std::size_t>(oResult.ptr - pBegin);
  return true;
}

bool StartsWith(const std::string& sText, std::size_t i, const char* sWord) {
  return sText.compare(i, std::char_traits<char>::length(sWord), sWord) == 0;
}

// One item: N, FROM..TO or FROM..TO:STEP, its values appended to rValues.
bool ReadItem(const std::string& sText, std::size_t& i, std::vector<long long>& rValues,
              std::string& sError) {
  int iFrom = 0;
  if (!ReadNumber(sText, i, iFrom)) {
    // A failed ReadNumber leaves i where it was, so the excerpt starts at the offending text.
    sError = "\"" + sText.substr(i, 12) + "\" ist keine Zahl.";
    return false;
  }
  if (!StartsWith(sText, i, "..")) {
    rValues.push_back(iFrom);
    return true;
  }
  i += 2;
  int iTo = 0;
  int iStep = 1;
  // The ++i that skips the colon runs only once the colon has matched; without one, iStep stays 1.
  if (!ReadNumber(sText, i, iTo) || (StartsWith(sText, i, ":") && !ReadNumber(sText, ++i, iStep))) {
    sError = "Ein Bereich wird VON..BIS oder VON..BIS:SCHRITT geschrieben, etwa 1..20:1.";
    return false;
  }
  // Must come before the loop below, which would not advance with a step of 0.
  if (iStep < 1 || iTo < iFrom) {
    sError = "Im Bereich " + std::to_string(iFrom) + ".." + std::to_string(iTo) +
             " muss BIS mindestens VON und der Schritt mindestens 1 sein.";
    return false;
  }
  // v is a long long so that adding the step near the int maximum can't overflow. The size test
  // stops at MaxValues + 1 entries: a lone 1..1000 ends at 201, which saves memory yet still
  // exceeds the limit.
  for (long long v = iFrom; v <= iTo && rValues.size() <= MaxValues; v += iStep) {
    rValues.push_back(v);
  }
  return true;
}

}  // namespace

bool ParseOptionValues(const std::string& sText, const TOptionSpec& oOption,
                       std::vector<int>& rValues, std::string& sError) {
  std::vector<long long> arRead;
  std::size_t i = 0;
  while (i < sText.size()) {
    const char c = sText[i];
    if (c == ',' || c == ';' || std::isspace(static_cast<unsigned char>(c))) {
      ++i;
    } else if (!ReadItem(sText, i, arRead, sError)) {
      return false;
    }
  }
  // Cleared only now, so a syntax error leaves the caller's list untouched, while the failures
  // below leave it partly or wholly filled.
  rValues.clear();
  for (const long long v : arRead) {
    if (!oOption.Accepts(static_cast<int>(v))) {
      sError = oOption.sLabel + ": " + std::to_string(v) + " liegt nicht zwischen " +
               std::to_string(oOption.iMin) + " und " + std::to_string(oOption.iMax) + ".";
      return false;
    }
    // The first occurrence keeps its place: "5, 4..6" gives 5, 4, 6.
    if (std::find(rValues.begin(), rValues.end(), static_cast<int>(v)) == rValues.end()) {
      rValues.push_back(static_cast<int>(v));
    }
  }
  // Reached with an empty text or one of separators only.
  if (rValues.empty()) {
    sError = oOption.sLabel + ": kein Wert angegeben.";
    return false;
  }
  if (rValues.size() > MaxValues) {
    sError = oOption.sLabel + ": mehr als " + std::to_string(MaxValues) + " Werte.";
    return false;
  }
  return true;
}

std::vector<TRunSetup> PlanSetups(const std::vector<TComparisonChoice>& arChoices, TCell oStart) {
  std::vector<TRunSetup> arSetups;
  for (const TComparisonChoice& rChoice : arChoices) {
    TRunSetup oSetup = TRunSetup::Of(*rChoice.pAlgorithm);
    oSetup.oStart = oStart;
    // Counts through the combinations like an odometer, the last option fastest.
    std::vector<std::size_t> arAt(rChoice.arValues.size(), 0);
    // The body runs at least once, so an algorithm without options gets exactly one setup. An
    // empty value list would make at() throw.
    for (bool lMore = true; lMore;) {
      for (std::size_t k = 0; k < arAt.size(); ++k) {
        oSetup.arOptions.at(k) = rChoice.arValues[k].at(arAt[k]);
      }
      arSetups.push_back(oSetup);
      lMore = false;
      // Advances the last position that has a value left and resets those after it: lists {1, 5}
      // and {0, 1} give (1,0), (1,1), (5,0), (5,1). When all have wrapped, lMore stays false.
      for (std::size_t k = arAt.size(); k-- > 0 && !lMore;) {
        lMore = ++arAt[k] < rChoice.arValues[k].size();
        if (!lMore) {
          arAt[k] = 0;
        }
      }
    }
  }
  return arSetups;
}

std::string ReadableParameters(const TRunSetup& oSetup) {
  std::string sText;
  const std::vector<TOptionSpec>& arOptions = oSetup.pAlgorithm->arOptions;
  for (std::size_t i = 0; i < arOptions.size() && i < oSetup.arOptions.size(); ++i) {
    const TOptionSpec& rOption = arOptions[i];
    const int iValue = oSetup.arOptions[i];
    // An index outside arChoices is shown as its plain number.
    const bool lChoice = rOption.enKind == TOptionSpec::TKind::Choice && iValue >= 0 &&
                         static_cast<std::size_t>(iValue) < rOption.arChoices.size();
    sText += (sText.empty() ? "" : ", ") + rOption.sLabel + ": " +
             (lChoice ? rOption.arChoices[static_cast<std::size_t>(iValue)].sLabel
                      : std::to_string(iValue));
  }
  return sText;
}

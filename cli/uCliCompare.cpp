// SPDX-License-Identifier: MIT
#include "uCliCompare.h"

#include <charconv>

#include "uAlgorithmRegistry.h"

namespace {

// Reads a sweep's text into a range, picks the algorithms a command line runs and checks a sweep
// against their options. ParseSweep looks only at the form and the order of the bounds; CheckSweep
// then holds them against the limits of one algorithm's option. CheckAllAlgorithmsOptions applies
// CheckSweep to each registered algorithm that has the option. The checks return false with a
// German reason in sError and leave the printing to the caller.
bool ParseWhole(const std::string& sText, int& iValue) {
  const char* pEnd = sText.data() + sText.size();
  const auto oResult = std::from_chars(sText.data(), pEnd, iValue);
  // The end pointer rejects trailing text such as "5x" or "1.5", the error code a text without
  // digits or a number too large for int. from_chars takes a minus, but no plus sign and no
  // leading space.
  return !sText.empty() && oResult.ec == std::errc() && oResult.ptr == pEnd;
}

}  // namespace

bool ParseSweep(const std::string& sText, TOptionSweep& rSweep, std::string& sError) {
  const std::size_t iEquals = sText.find('=');
  // The dots are searched from the equals sign on, so that dots within the key do not count:
  // "a..b=1..5" gives the range 1 to 5.
  const std::size_t iDots = sText.find("..", iEquals == std::string::npos ? 0 : iEquals);
  if (iEquals == std::string::npos || iEquals == 0 || iDots == std::string::npos) {
    sError = "'" + sText + "' hat nicht die Form OPTION=VON..BIS oder OPTION=VON..BIS:SCHRITT";
    return false;
  }
  const std::size_t iColon = sText.find(':', iDots);
  TOptionSweep oSweep;
  oSweep.sKey = sText.substr(0, iEquals);
  const std::string sFrom = sText.substr(iEquals + 1, iDots - iEquals - 1);
  // For "w=2..10:4" the equals sign is at 1, the dots at 3 and the colon at 7, so sFrom is one
  // character, "2", and sTo is 7 - 3 - 2 = 2 characters from 5, "10".
  const std::string sTo =
      sText.substr(iDots + 2, iColon == std::string::npos ? std::string::npos : iColon - iDots - 2);
  if (!ParseWhole(sFrom, oSweep.iFrom) || !ParseWhole(sTo, oSweep.iTo)) {
    sError = "'" + sText + "': VON und BIS müssen ganze Zahlen sein";
    return false;
  }
  // A colon demands a step: "w=2..10:" fails on the empty text. Without a colon iStep keeps its
  // initial value.
  if (iColon != std::string::npos &&
      (!ParseWhole(sText.substr(iColon + 1), oSweep.iStep) || oSweep.iStep < 1)) {
    sError = "'" + sText + "': SCHRITT muss eine ganze Zahl ab 1 sein";
    return false;
  }
  if (oSweep.iFrom > oSweep.iTo) {
    sError = "'" + sText + "': VON ist größer als BIS";
    return false;
  }
  // Assigned only after every check, so a rejected text leaves the caller's sweep as it was.
  rSweep = oSweep;
  return true;
}

std::vector<const TAlgorithmInfo*> AlgorithmsToRun(const TCliOptions& oOptions) {
  std::vector<const TAlgorithmInfo*> arAlgorithms;
  if (!oOptions.lAllAlgorithms) {
    if (oOptions.pAlgorithm != nullptr) {
      arAlgorithms.push_back(oOptions.pAlgorithm);
    }
    return arAlgorithms;
  }
  const bool lStart = oOptions.oStart.has_value() || oOptions.lStartAll;
  for (const TAlgorithmInfo& rAlgorithm : Algorithms().All()) {
    if (lStart || !rAlgorithm.lNeedsStartCell) {
      arAlgorithms.push_back(&rAlgorithm);
    }
  }
  return arAlgorithms;
}

bool CheckSweep(const TAlgorithmInfo& oAlgorithm, const TOptionSweep& oSweep, std::string& sError) {
  const int iOption = oAlgorithm.FindOption(oSweep.sKey);
  if (iOption < 0) {
    sError = "--sweep: " + oAlgorithm.sKey + " hat keine Option " + oSweep.sKey;
    return false;
  }
  const TOptionSpec& rOption = oAlgorithm.arOptions[static_cast<std::size_t>(iOption)];
  if (rOption.enKind != TOptionSpec::TKind::Integer) {
    sError = "--sweep: " + oSweep.sKey + " ist keine ganzzahlige Option (dafür --" + oSweep.sKey +
             " all)";
    return false;
  }
  // Testing the two ends covers the values between them only because ParseSweep has ensured FROM
  // <= TO.
  if (!rOption.Accepts(oSweep.iFrom) || !rOption.Accepts(oSweep.iTo)) {
    sError = "--sweep: " + oSweep.sKey + " geht bei " + oAlgorithm.sKey + " nur von " +
             std::to_string(rOption.iMin) + " bis " + std::to_string(rOption.iMax);
    return false;
  }
  return true;
}

bool CheckAllAlgorithmsOptions(const TCliOptions& oOptions, std::string& sError) {
  if (oOptions.oSweep) {
    bool lTaken = false;
    for (const TAlgorithmInfo& rAlgorithm : Algorithms().All()) {
      if (rAlgorithm.FindOption(oOptions.oSweep->sKey) < 0) {
        continue;
      }
      // An algorithm without the option is passed over, but one that has it must accept the whole
      // range, so the narrowest limits decide.
      if (!CheckSweep(rAlgorithm, *oOptions.oSweep, sError)) {
        return false;
      }
      lTaken = true;
    }
    if (!lTaken) {
      sError = "--sweep: kein Algorithmus hat die Option " + oOptions.oSweep->sKey;
      return false;
    }
  }
  return true;
}

// SPDX-License-Identifier: MIT
#include "uCliCompletion.h"

#include "uCliOptionTable.h"

// Builds the list in one pass over the option table, leaving out hidden options and those without
// fnTake. An option with a short and a long spelling gives two lines with the same kind and
// values; an empty spelling gives none.
std::string CliCompletionWords() {
  std::string sWords;
  for (const TCliOption& rOption : CliOptionTable()) {
    if (rOption.lHidden || !rOption.fnTake) {
      continue;
    }
    const char* sKind = rOption.enValue == TCliOption::TValue::None   ? "switch"
                        : rOption.enValue == TCliOption::TValue::File ? "file"
                                                                      : "value";
    std::string sValues;
    for (const std::string& sWord : rOption.arWords) {
      sValues += (sValues.empty() ? "" : " ") + sWord;
    }
    for (const std::string& sName : {rOption.sShort, rOption.sLong}) {
      if (!sName.empty()) {
        sWords += sName + "\t" + sKind + "\t" + sValues + "\n";
      }
    }
  }
  return sWords;
}

// SPDX-License-Identifier: MIT
#include "uCliOptions.h"

#include <charconv>
#include <cstdlib>
#include <initializer_list>

#include "uAlgorithmRegistry.h"
#include "uCliCompare.h"

namespace {

// A whole decimal number and nothing else.
bool ParseInt(const std::string& sText, int& iValue) {
  // from_chars accepts a minus sign but no plus sign or leading space, and stops at the first
  // character it cannot use. "12x" therefore fails at the pEnd test but may leave 12 in iValue, so
  // the number counts only when the result is true.
  const char* pEnd = sText.data() + sText.size();
  const auto oResult = std::from_chars(sText.data(), pEnd, iValue);
  return !sText.empty() && oResult.ec == std::errc() && oResult.ptr == pEnd;
}

// "X,Y" naming a visible cell.
bool ParseStart(const std::string& sText, std::pair<int, int>& rStart) {
  const std::size_t iComma = sText.find(',');
  int x = 0;
  int y = 0;
  // The second part is everything after the first comma, so "3,4,5" fails because "4,5" is no
  // number.
  if (iComma == std::string::npos || !ParseInt(sText.substr(0, iComma), x) ||
      !ParseInt(sText.substr(iComma + 1), y)) {
    return false;
  }
  // Cells count from 1, and both limits are themselves visible cells. rStart is written only after
  // both coordinates have passed.
  if (x < 1 || x > TPixelCellStore::GridWidth || y < 1 || y > TPixelCellStore::GridHeight) {
    return false;
  }
  rStart = {x, y};
  return true;
}

// "a, b oder c".
std::string JoinOr(const std::vector<std::string>& arItems, const std::string& sLast = " oder ") {
  std::string sText;
  for (std::size_t i = 0; i < arItems.size(); ++i) {
    if (i > 0) {
      // With ", " as sLast the list gets no special ending. A single item stands without a
      // separator, and an empty list gives an empty text.
      sText += i + 1 == arItems.size() ? sLast : ", ";
    }
    sText += arItems[i];
  }
  return sText;
}

// The keys of the algorithms that take the option sKey ("start" for a start cell).
std::vector<std::string> AlgorithmsTaking(const std::string& sKey) {
  std::vector<std::string> arKeys;
  for (const TAlgorithmInfo& rAlgorithm : Algorithms().All()) {
    // The need for a start cell is a flag of the algorithm and not one of its options, so
    // FindOption is not asked about it.
    if (sKey == "start" ? rAlgorithm.lNeedsStartCell : rAlgorithm.FindOption(sKey) >= 0) {
      arKeys.push_back(rAlgorithm.sKey);
    }
  }
  return arKeys;
}

// Takes the name without its dashes. The answer comes from the registered algorithms, so a new
// algorithm's options are recognised with no change here. "start" is left out because TakeOption
// has a branch of its own for it.
bool IsAlgorithmOption(const std::string& sKey) {
  return sKey != "start" && !AlgorithmsTaking(sKey).empty();
}

// The position of sValue among arChoices; -1 when it is none of them.
int ChoiceIndex(const std::string& sValue, std::initializer_list<const char*> arChoices) {
  int i = 0;
  for (const char* sChoice : arChoices) {
    if (sValue == sChoice) {
      return i;
    }
    ++i;
  }
  return -1;
}

// Takes one option with its value; false with sError when the option or its value is bad.
bool TakeOption(const std::string& sName, const std::string& sValue, TCliOptions& rOptions,
                std::string& sError) {
  const auto Bad = [&](const std::string& sWhat) {
    sError = sName + ": " + sWhat;
    return false;
  };
  const std::string sQuoted = "'" + sValue + "'";
  // Catches "--json=" as well as an empty argument, before any branch stores the value.
  if (sValue.empty()) {
    return Bad("der Wert ist leer");
  }
  if (sName == "--algorithm") {
    // Both fields are written each time, so a later --algorithm replaces an earlier one, also when
    // one of them is "all".
    rOptions.lAllAlgorithms = sValue == "all";
    rOptions.pAlgorithm = Algorithms().FindByKey(sValue);
    if (rOptions.pAlgorithm == nullptr && !rOptions.lAllAlgorithms) {
      return Bad(sQuoted + " ist keiner der Werte " + Algorithms().KeyList(", ", ", ") + ", all");
    }
  } else if (sName.compare(0, 2, "--") == 0 && IsAlgorithmOption(sName.substr(2))) {
    // Only the text is stored, because --algorithm may come later on the command line.
    // OptionValuesFor turns it into values and checks them once all arguments are read. A repeated
    // option overwrites the earlier text.
    rOptions.arOptionTexts[sName.substr(2)] = sValue;
  } else if (sName == "--start" && !AlgorithmsTaking("start").empty()) {
    std::pair<int, int> oStart;
    rOptions.lStartAll = sValue == "all";
    // Drops the cell of an earlier --start, so "--start 3,4 --start all" leaves just lStartAll
    // set; the opposite order clears lStartAll. The two are not set together.
    rOptions.oStart.reset();
    if (!rOptions.lStartAll) {
      if (!ParseStart(sValue, oStart)) {
        // The limits in this message are written out, so they have to follow GridWidth and
        // GridHeight, which ParseStart tests.
        return Bad(sQuoted + " ist weder eine sichtbare Zelle X,Y (1..40, 1..30) noch all");
      }
      rOptions.oStart = oStart;
    }
  } else if (sName == "--json") {
    rOptions.sJson = sValue;
    // Tells a target named on the command line from the default, which matters even when both are
    // "-": the help promises that another output on standard output displaces the JSON unless a
    // file is named for it.
    rOptions.lJsonGiven = true;
  } else if (sName == "--steps") {
    rOptions.sSteps = sValue;
  } else if (sName == "--board") {
    rOptions.sBoard = sValue;
  } else if (sName == "--png") {
    rOptions.sPng = sValue;
  } else if (sName == "--svg") {
    rOptions.sSvg = sValue;
  } else if (sName == "--cells") {
    const TRunCells arCells[] = {TRunCells::None, TRunCells::Visible, TRunCells::All};
    // The position found indexes arCells, so both lists must keep the same order: "visible" gives
    // 1, which is TRunCells::Visible.
    const int i = ChoiceIndex(sValue, {"none", "visible", "all"});
    if (i < 0) {
      return Bad(sQuoted + " ist keiner der Werte none, visible, all");
    }
    rOptions.enCells = arCells[i];
  } else if (sName == "--svg-style") {
    const int i = ChoiceIndex(sValue, {"full", "paths"});
    if (i < 0) {
      return Bad(sQuoted + " ist keiner der Werte full, paths");
    }
    rOptions.enSvgStyle = i == 0 ? TSvgStyle::Full : TSvgStyle::Paths;
  } else if (sName == "--files-from") {
    rOptions.sFilesFrom = sValue;
  } else if (sName == "--gif") {
    rOptions.sGif = sValue;
  } else if (sName == "--gif-delay") {
    // The number goes straight into rOptions and is tested there, so a refused one stays stored.
    // ParseCliOptions stops at the first false, and the options are not to be used after that.
    if (!ParseInt(sValue, rOptions.iGifDelayMs) || rOptions.iGifDelayMs < 0 ||
        rOptions.iGifDelayMs > 10000) {
      return Bad(sQuoted + " ist keine ganze Zahl von 0 bis 10000");
    }
  } else if (sName == "--gif-length") {
    if (!ParseInt(sValue, rOptions.iGifSeconds) || rOptions.iGifSeconds < 1 ||
        rOptions.iGifSeconds > 3600) {
      return Bad(sQuoted + " ist keine ganze Zahl von 1 bis 3600");
    }
  } else if (sName == "--threshold") {
    if (!ParseInt(sValue, rOptions.oTone.iThreshold) || rOptions.oTone.iThreshold < 0 ||
        rOptions.oTone.iThreshold > 255) {
      return Bad(sQuoted + " ist keine ganze Zahl von 0 bis 255");
    }
  } else if (sName == "-j" || sName == "--jobs") {
    int iJobs = 0;
    if (!ParseInt(sValue, iJobs) || iJobs < 1) {
      return Bad(sQuoted + " ist keine ganze Zahl ab 1");
    }
    rOptions.iJobs = iJobs;
  } else if (sName == "--max-steps") {
    if (!ParseInt(sValue, rOptions.iMaxSteps) || rOptions.iMaxSteps < 1) {
      return Bad(sQuoted + " ist keine ganze Zahl ab 1");
    }
  } else if (sName == "--timeout") {
    char* pEnd = nullptr;
    rOptions.dTimeout = std::strtod(sValue.c_str(), &pEnd);
    // The whole text must be used up, so "5s" fails. strtod also reads "nan" and "inf": the
    // negated comparison refuses the first, which a plain <= 0.0 would let through, and the upper
    // limit refuses the second.
    if (*pEnd != '\0' || !(rOptions.dTimeout > 0.0) || rOptions.dTimeout > 1e6) {
      return Bad(sQuoted + " ist keine Zahl von Sekunden über 0");
    }
  } else if (!TakeCompareOption(sName, sValue, rOptions, sError)) {
    // An empty text means that TakeCompareOption did not know the name either; otherwise its
    // message about the bad value stands.
    if (sError.empty()) {
      sError = "unbekannte Option " + sName;
    }
    return false;
  }
  return true;
}

// The values sText gives the option: one, or every choice for "all".
bool OptionValuesOf(const TOptionSpec& oOption, const std::string& sText, std::vector<int>& rValues,
                    std::string& sError) {
  const std::string sQuoted = "'" + sText + "'";
  if (oOption.enKind == TOptionSpec::TKind::Integer) {
    int iValue = 0;
    if (!ParseInt(sText, iValue) || !oOption.Accepts(iValue)) {
      sError = "--" + oOption.sKey + ": " + sQuoted + " ist keine ganze Zahl von " +
               std::to_string(oOption.iMin) + " bis " + std::to_string(oOption.iMax);
      return false;
    }
    rValues = {iValue};
    return true;
  }
  std::vector<std::string> arKeys;
  // The keys are collected during the search, so the list for the error message is complete when
  // nothing matches.
  for (std::size_t i = 0; i < oOption.arChoices.size(); ++i) {
    arKeys.push_back(oOption.arChoices[i].sKey);
    if (sText == oOption.arChoices[i].sKey) {
      // The stored value is the position of the choice, not its key.
      rValues = {static_cast<int>(i)};
      return true;
    }
  }
  // Asked after the choices, so a choice whose own key is "all" would be taken as that single
  // choice.
  if (sText == "all") {
    rValues.clear();
    // With iMin 0 and iMax 2 this gives 0, 1 and 2, and the run is later repeated for each.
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
  // The algorithms have different options, so one shared list of values would fit none of them in
  // general. It stays empty here, and RunSetupsOf works out the values again for each algorithm.
  rOptions.arOptionValues.clear();
  for (const TAlgorithmInfo& rAlgorithm : Algorithms().All()) {
    std::vector<std::vector<int>> arValues;
    // The values are discarded; the call serves to find a text that some algorithm refuses. It
    // covers all registered algorithms, also those that AlgorithmsToRun leaves out for want of a
    // start cell.
    if (!OptionValuesFor(rAlgorithm, rOptions, arValues, sError)) {
      return false;
    }
  }
  return CheckAllAlgorithmsOptions(rOptions, sError);
}

// The options the chosen algorithm takes, and their values.
bool CheckAlgorithmOptions(TCliOptions& rOptions, std::string& sError) {
  if (rOptions.lAllAlgorithms) {
    return CheckAllAlgorithms(rOptions, sError);
  }
  // The pointer is dereferenced below and again in RunSetupsOf, so parsing must not succeed
  // without it.
  if (rOptions.pAlgorithm == nullptr) {
    sError = "--algorithm fehlt (" + Algorithms().KeyList(", ", ", ") + " oder all)";
    return false;
  }
  const TAlgorithmInfo& rAlgorithm = *rOptions.pAlgorithm;
  for (const auto& [sKey, sText] : rOptions.arOptionTexts) {
    // TakeOption accepts the options of any registered algorithm, so one that belongs to a
    // different algorithm is still here. It is refused with the names of those that take it, since
    // OptionValuesFor would pass over it silently.
    if (rAlgorithm.FindOption(sKey) < 0) {
      sError = "--" + sKey + " gilt nur für " + JoinOr(AlgorithmsTaking(sKey), " und ");
      return false;
    }
  }
  if ((rOptions.oStart || rOptions.lStartAll) && !rAlgorithm.lNeedsStartCell) {
    sError = "--start gilt nur für " + JoinOr(AlgorithmsTaking("start"), " und ");
    return false;
  }
  // OptionValuesFor takes over a sweep's values untested and ignores a sweep whose key the
  // algorithm lacks, so it is this check that refuses both.
  if (rOptions.oSweep && !CheckSweep(rAlgorithm, *rOptions.oSweep, sError)) {
    return false;
  }
  if (!OptionValuesFor(rAlgorithm, rOptions, rOptions.arOptionValues, sError)) {
    return false;
  }
  // Without a start AlgorithmSetups would return an empty list, and the pattern would get no run
  // at all.
  if (rAlgorithm.lNeedsStartCell && !rOptions.oStart && !rOptions.lStartAll) {
    sError = rAlgorithm.sKey + " braucht --start X,Y oder --start all";
    return false;
  }
  return true;
}

// Whether sName is an option that takes a value, so that an unknown option is reported as
// unknown wherever it stands, also last.
bool TakesValue(const std::string& sName) {
  // This list has to match the branches of TakeOption. A name missing here is reported as unknown
  // when its value is the next argument, although the form with "=" still works, because that form
  // does not ask TakesValue.
  for (const char* sKnown :
       {"--algorithm", "--start", "--json", "--steps", "--board", "--png", "--svg", "--gif",
        "--gif-delay", "--gif-length", "--threshold", "-j", "--jobs", "--max-steps", "--timeout",
        "--cells", "--svg-style", "--files-from"}) {
    if (sName == sKnown) {
      return true;
    }
  }
  if (IsCompareValueOption(sName)) {
    return true;
  }
  // The prefix is tested first because substr(2) throws on a text of fewer than two characters.
  return sName.compare(0, 2, "--") == 0 && IsAlgorithmOption(sName.substr(2));
}

// A lone "-" is not an option but the pattern for standard input, hence the demand for more than
// one character. An empty argument counts as a pattern too.
bool IsOption(const std::string& sArg) {
  return sArg.size() > 1 && sArg[0] == '-';
}

// The characters of UTF-8 text: its bytes less the continuation bytes.
std::size_t CharCount(const std::string& sText) {
  std::size_t n = 0;
  for (const char c : sText) {
    // Continuation bytes have the top bits 10. The letter "ü" is the bytes C3 BC: C3 masks to C0
    // and counts, BC masks to 80 and does not, which makes one character. Counting bytes would
    // wrap lines with umlauts too early.
    n += (static_cast<unsigned char>(c) & 0xC0u) != 0x80u ? 1 : 0;
  }
  return n;
}

// sText after a column of iIndent spaces, wrapped at the help's width; the first line continues
// what stands before it.
std::string Wrapped(const std::string& sText, std::size_t iIndent) {
  constexpr std::size_t Width = 88;
  std::string sOut;
  std::size_t iColumn = iIndent;
  std::size_t i = 0;
  while (i < sText.size()) {
    std::size_t iEnd = sText.find(' ', i);
    if (iEnd == std::string::npos) {
      iEnd = sText.size();
    }
    const std::string sWord = sText.substr(i, iEnd - i);
    // The 1 is the space before the word. At column 80 a word of 7 characters still fits, 80 + 1 +
    // 7 = 88, and one of 8 wraps. The first condition keeps a word that is too long for any line
    // from causing an empty line before it.
    if (iColumn > iIndent && iColumn + 1 + CharCount(sWord) > Width) {
      sOut += "\n" + std::string(iIndent, ' ');
      iColumn = iIndent;
    } else if (iColumn > iIndent) {
      sOut += ' ';
      ++iColumn;
    }
    sOut += sWord;
    iColumn += CharCount(sWord);
    i = iEnd + 1;
  }
  return sOut + "\n";
}

// One line of the help: the option padded to its column, then its text.
std::string HelpLine(const std::string& sOption, const std::string& sText,
                     std::size_t Column = 31) {
  std::string sLine = "  " + sOption;
  // With Column 31 a line of 20 characters gets 11 spaces. From 30 characters on it gets a single
  // one, so option and text never run together, even where the text then starts behind its column.
  sLine += sLine.size() + 1 < Column ? std::string(Column - sLine.size(), ' ') : " ";
  return sLine + Wrapped(sText, Column);
}

// Writes one entry per option key, in the order in which the algorithms first bring it. The entry
// names all algorithms that take the option, but its label, range and default come from the first
// of them.
std::string AlgorithmOptionsHelp() {
  std::string sHelp;
  std::vector<std::string> arDone;
  // Returns true the first time it gets a key and remembers it, so asking is what marks the key as
  // done.
  const auto Once = [&arDone](const std::string& sKey) {
    for (const std::string& s : arDone) {
      if (s == sKey) {
        return false;
      }
    }
    arDone.push_back(sKey);
    return true;
  };
  for (const TAlgorithmInfo& rAlgorithm : Algorithms().All()) {
    // The order of the two conditions matters: asked first, Once would mark "start" as done at an
    // algorithm that needs no start cell, and the line would never appear.
    if (rAlgorithm.lNeedsStartCell && Once("start")) {
      sHelp += HelpLine("--start X,Y|all", JoinOr(AlgorithmsTaking("start"), ", ") +
                                               ": die Startzelle, oder jede Musterzelle der "
                                               "Reihe nach");
    }
    for (const TOptionSpec& rOption : rAlgorithm.arOptions) {
      if (!Once(rOption.sKey)) {
        continue;
      }
      const std::string sWho = JoinOr(AlgorithmsTaking(rOption.sKey), ", ") + ": ";
      if (rOption.enKind == TOptionSpec::TKind::Integer) {
        sHelp += HelpLine("--" + rOption.sKey + " N",
                          sWho + rOption.sLabel + ", " + std::to_string(rOption.iMin) + ".." +
                              std::to_string(rOption.iMax) + " (Vorgabe " +
                              std::to_string(rOption.iDefault) + ")");
      } else {
        std::vector<std::string> arValues;
        for (int i = rOption.iMin; i <= rOption.iMax; ++i) {
          arValues.push_back(rOption.ValueText(i) + (i == rOption.iDefault ? " (Vorgabe)" : ""));
        }
        arValues.emplace_back("all");
        sHelp += HelpLine("--" + rOption.sKey + " WERT",
                          sWho + rOption.sLabel + ": " + JoinOr(arValues, " oder "));
      }
    }
  }
  return sHelp;
}

// One line per algorithm: its key, caption and what it is.
std::string AlgorithmList() {
  std::string sList;
  for (const TAlgorithmInfo& rAlgorithm : Algorithms().All()) {
    sList += HelpLine(
        rAlgorithm.sKey,
        rAlgorithm.sCaption + " (" + rAlgorithm.sCategory + "): " + rAlgorithm.sDescription, 17);
  }
  return sList;
}

}  // namespace

// Gives one list of values per option, in the order of arOptions, so that position i belongs to
// option i; AlgorithmSetups relies on that. An option that was not given gets a list with just its
// default. After a failure rValues holds the options before the bad one.
bool OptionValuesFor(const TAlgorithmInfo& rAlgorithm, const TCliOptions& oOptions,
                     std::vector<std::vector<int>>& rValues, std::string& sError) {
  rValues.clear();
  for (const TOptionSpec& rOption : rAlgorithm.arOptions) {
    std::vector<int> arValues = {rOption.iDefault};
    const auto itText = oOptions.arOptionTexts.find(rOption.sKey);
    if (oOptions.oSweep && oOptions.oSweep->sKey == rOption.sKey) {
      // A fixed value and a sweep of the same option contradict each other, and neither is given
      // precedence.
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

// A --sweep counts even if it yields one value; otherwise an option must have several values, as
// "all" gives for a choice. arOptionValues is filled at the end of ParseCliOptions, so the answer
// holds only after that.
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

// Works in two stages. The loop stores the arguments from left to right, and the checks after it
// deal with what depends on several options, so their order on the command line does not matter.
// The first error ends the parse and leaves rOptions partly filled.
bool ParseCliOptions(const std::vector<std::string>& arArgs, TCliOptions& rOptions,
                     std::string& sError) {
  bool lOptionsEnded = false;
  for (std::size_t i = 0; i < arArgs.size(); ++i) {
    const std::string& sArg = arArgs[i];
    // After "--" even an argument such as "-x.bin" is a pattern.
    if (lOptionsEnded || !IsOption(sArg)) {
      rOptions.arPatterns.push_back(sArg);
    } else if (sArg == "--") {
      lOptionsEnded = true;
    } else if (sArg == "--help" || sArg == "-h") {
      rOptions.lHelp = true;
    } else if (sArg == "--version") {
      rOptions.lVersion = true;
    } else if (sArg == "--quiet" || sArg == "-q") {
      rOptions.lQuiet = true;
    } else if (sArg == "--progress") {
      rOptions.lProgress = true;
    } else if (sArg == "-r" || sArg == "--recursive") {
      rOptions.lRecursive = true;
    } else if (sArg == "-0" || sArg == "--null") {
      rOptions.lNulSeparated = true;
    } else if (sArg == "--summary") {
      rOptions.lSummary = true;
    } else if (sArg == "--invert") {
      rOptions.oTone.lInvert = true;
    } else if (sArg.compare(0, 2, "-j") == 0 && sArg.size() > 2) {
      // This is the joined form, as in "-j4". A bare "-j" falls through to the last branch, which
      // takes the next argument as its value.
      if (!TakeOption("-j", sArg.substr(2), rOptions, sError)) {
        return false;
      }
    } else {
      std::string sName = sArg;
      std::string sValue;
      // The first equals sign separates name and value, so "--sweep=gap=2..10" gives the value
      // "gap=2..10". An unknown name in this form is reported by TakeOption.
      const std::size_t iEquals = sArg.find('=');
      if (sArg.compare(0, 2, "--") == 0 && iEquals != std::string::npos) {
        sName = sArg.substr(0, iEquals);
        sValue = sArg.substr(iEquals + 1);
      } else if (!TakesValue(sName)) {
        sError = "unbekannte Option " + sName;
        return false;
      } else if (i + 1 < arArgs.size()) {
        // The next argument is taken even when it begins with a dash, which is what makes "--json
        // -" work. Advancing i keeps it from being read again as a pattern.
        sValue = arArgs[++i];
      } else {
        sError = sArg + " braucht einen Wert";
        return false;
      }
      if (!TakeOption(sName, sValue, rOptions, sError)) {
        return false;
      }
    }
  }
  // Help and version need neither an algorithm nor a pattern, so the checks below do not apply. A
  // bad argument beside them has already failed in the loop.
  if (rOptions.lHelp || rOptions.lVersion) {
    return true;
  }
  if (!CheckAlgorithmOptions(rOptions, sError)) {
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
  return true;
}

namespace {

// The runs of one algorithm on one pattern, with the values of its options.
std::vector<TRunSetup> AlgorithmSetups(const TAlgorithmInfo& rAlgorithm,
                                       const std::vector<std::vector<int>>& arOptionValues,
                                       const TCliOptions& oOptions,
                                       const TPixelCellStore& oPattern) {
  std::vector<TRunSetup> arOptionSetups = {TRunSetup::Of(rAlgorithm)};
  // The limits are set on the first setup before the loops, which copy it, so they reach all the
  // runs.
  arOptionSetups[0].oLimits = {static_cast<std::size_t>(oOptions.iMaxSteps), oOptions.dTimeout};
  for (std::size_t iOption = 0; iOption < arOptionValues.size(); ++iOption) {
    std::vector<TRunSetup> arMore;
    // Each pass multiplies the list by the values of one option. With {1, 2} and {5, 6, 7} it
    // grows from 1 to 2 to 6 setups, and the last option changes fastest: 1/5, 1/6, 1/7, 2/5 and
    // so on. An empty list of values would leave no setups.
    for (const TRunSetup& rSetup : arOptionSetups) {
      for (const int iValue : arOptionValues[iOption]) {
        arMore.push_back(rSetup);
        // at() throws if there are more lists of values than options, where [] would write past
        // the end.
        arMore.back().arOptions.at(iOption) = iValue;
      }
    }
    arOptionSetups = std::move(arMore);
  }
  if (!rAlgorithm.lNeedsStartCell) {
    return arOptionSetups;
  }
  std::vector<std::pair<int, int>> arStarts;
  if (oOptions.lStartAll) {
    // The cells come from the pattern itself, so the number of runs can differ from one pattern to
    // the next.
    arStarts = PatternCellsOf(oPattern);
  } else if (oOptions.oStart) {
    arStarts.push_back(*oOptions.oStart);
  }
  std::vector<TRunSetup> arSetups;
  // The start cell is the outer loop, so all combinations of option values for one cell stand
  // together. Three cells and 6 combinations give 18 runs.
  for (const auto& [x, y] : arStarts) {
    for (const TRunSetup& rSetup : arOptionSetups) {
      arSetups.push_back(rSetup);
      arSetups.back().oStart = {x, y};
    }
  }
  return arSetups;
}

}  // namespace

// Expects options that passed ParseCliOptions without help or version, since otherwise pAlgorithm
// may be null here. With "all" the runs follow the order of AlgorithmsToRun.
std::vector<TRunSetup> RunSetupsOf(const TCliOptions& oOptions, const TPixelCellStore& oPattern) {
  if (!oOptions.lAllAlgorithms) {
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

// Joins fixed text with parts made from the registered algorithms, so it lists just those
// registered before the call. The fixed entries are aligned by hand to column 31, the default of
// HelpLine. Their limits, such as 0..10000 for --gif-delay or 1..3600 for --gif-length, repeat the
// tests in TakeOption and have to change with them.
std::string CliHelpText() {
  return "Aufruf: pixeltrace-cli [OPTIONEN] MUSTER...\n"
         "Führt einen Pixel-Tracing-Algorithmus ohne Fenster auf Pixelmustern aus, mit denselben\n"
         "Algorithmen und demselben Ergebnis wie das Fenster, und schreibt die Ergebnisse als\n"
         "JSON Lines.\n"
         "\n"
         "MUSTER: eine Pixelmusterdatei (.bin), eine PBM (.pbm: P1 oder P4), ein PNG-, BMP- oder\n"
         "JPEG-Bild (.png, .bmp, .jpg, .jpeg), ein Textbrett (.txt: 30 Zeilen zu 40 Zeichen, '.'\n"
         "leer, '#' Musterzelle, Ziffer d ein Grau von 28*d), ein Ordner (seine Musterdateien,\n"
         "nach Namen sortiert; mit -r auch die seiner Unterordner) oder - (die Standardeingabe in\n"
         "einem dieser Formate, am Inhalt erkannt). In Ordnern werden Namen, die mit '.' "
         "beginnen,\n"
         "übergangen; ausdrücklich genannt werden sie gelesen. Bilder werden auf 40 x 30 Zellen\n"
         "eingepasst; eine Zelle mit einer Helligkeit bis zur Schwelle (Vorgabe 127) wird\n"
         "Musterzelle. Größe: eine PBM bis 16384 x 16384 Pixel, ein Bild bis 16 Millionen Pixel\n"
         "(mit 16 Bit je Farbe 8 Millionen, progressives JPEG 5 Millionen); größere werden\n"
         "abgewiesen. Beschädigte oder unvollständige Bilder werden abgewiesen.\n"
         "\n"
         "Jeder Lauf beginnt beim Muster, in dem jede Markierung zur Musterzelle wird: jede\n"
         "sichtbare Zelle, die weder weiß noch schwarz ist, wird schwarz, wie nach \"Trace "
         "Start\"\n"
         "im Fenster. Die Ziffern eines Textbretts (jedes Grau, auch 9) und die Farben eines\n"
         "früheren Laufs in einer Pixelmusterdatei werden daher wie '#' verfolgt. Das Journal von\n"
         "--steps beginnt bei diesen Zellen.\n"
         "\n" +
         HelpLine("--algorithm NAME",
                  "der Algorithmus (Pflicht): " + Algorithms().KeyList(", ", ", ") + " oder all") +
         AlgorithmOptionsHelp() + CompareHelpText() +
         "  --json DATEI|-               ein JSON-Objekt je Lauf (Vorgabe - : Standardausgabe)\n"
         "  --steps DATEI|-              die Farbänderungen des Laufs, ein JSON-Objekt je Zeile\n"
         "  --board DATEI|-              die Zellen nach dem Lauf als Textbrett\n"
         "  --png DATEI|-                die Zellen nach dem Lauf, wie das Fenster sie zeichnet\n"
         "  --svg DATEI|-                die Zellen und die Polylinien oder der Roboterweg als "
         "SVG\n"
         "                               in Zellkoordinaten (viewBox 0 0 40 30)\n"
         "                               (bei mehreren Läufen nennen --steps, --board, --png,\n"
         "                               --svg und --gif einen Ordner, der je Lauf eine Datei\n"
         "                               erhält, benannt nach dem Muster; Muster gleichen Namens\n"
         "                               aus verschiedenen Ordnern nach ihrem Pfad)\n"
         "                               - ist die Standardausgabe, für höchstens eine Ausgabe;\n"
         "                               nimmt eine andere sie, wird JSON nur mit --json DATEI\n"
         "                               geschrieben. Jede Datei entsteht ganz oder gar nicht;\n"
         "                               eine Ausgabe, die eine Eingabe oder eine andere Ausgabe\n"
         "                               wäre, wird vor jedem Lauf abgewiesen.\n"
         "  --cells none|visible|all     die Zellen in jeder JSON-Zeile: keine (null), die 30\n"
         "                               sichtbaren Zeilen zu 40 (Vorgabe) oder alle 31 Zeilen zu\n"
         "                               41 mit dem Rand; je Zeile eine Zeichenkette aus 8\n"
         "                               Hexziffern (AARRGGBB) je Zelle\n"
         "  --svg-style full|paths       full (Vorgabe): die Zellen und darüber die Polylinien;\n"
         "                               paths: nur die Polylinien oder der Roboterweg\n"
         "  --files-from DATEI|-         liest weitere MUSTER aus DATEI (- : der "
         "Standardeingabe),\n"
         "                               einen Pfad je Zeile\n"
         "  -0, --null                   die Pfade von --files-from enden mit einem NUL-Byte\n"
         "                               statt einem Zeilenende (wie bei xargs -0)\n"
         "  -r, --recursive              liest Ordner mit ihren Unterordnern; Ordner hinter\n"
         "                               symbolischen Verknüpfungen je einmal, Schleifen werden\n"
         "                               gemeldet\n"
         "  --gif DATEI|-                der Lauf vom ersten bis zum letzten Schritt als "
         "animiertes\n"
         "                               GIF, wie das Fenster das Raster zeichnet: je Schritt ein\n"
         "                               Bild, lange Läufe beschleunigt, am Ende 2 s Standbild\n"
         "  --gif-delay MS               Pause je Schritt im GIF, 0..10000 (Vorgabe 100)\n"
         "  --gif-length SEKUNDEN        so lange dauern die Schritte im GIF höchstens, 1..3600\n"
         "                               (Vorgabe 10); längere Läufe zeigen mehrere Schritte je "
         "Bild\n"
         "  --threshold N                Bilder und PBMs: Zellen mit einer Helligkeit bis N\n"
         "                               (0..255, Vorgabe 127) werden Musterzellen\n"
         "  --invert                     Bilder und PBMs: helle Stellen werden Musterzellen\n"
         "  -j, --jobs N                 parallel ausgeführte Muster (Vorgabe: Zahl der Kerne;\n"
         "                               höchstens die Zahl der Muster und viermal die Zahl der\n"
         "                               Kerne)\n"
         "  --plugin DATEI               lädt ein Plug-in mit eigenen Algorithmen (mehrfach\n"
         "                               möglich; dazu die Plug-ins der Plug-in-Ordner)\n"
         "  --script DATEI               lädt ein Python-Plug-in (.py; mehrfach möglich)\n"
         "  --max-steps N                bricht den Lauf eines Plug-ins nach N Farbänderungen ab\n"
         "                               (Vorgabe 1000000)\n"
         "  --timeout SEKUNDEN           bricht den Lauf eines Plug-ins nach so vielen Sekunden\n"
         "                               ab (bei seiner nächsten Zellenoperation)\n"
         "  --progress                   eine Fortschrittszeile auf der Standardfehlerausgabe\n"
         "                               (erledigte Muster, Rate, Restzeit), auch wenn sie kein\n"
         "                               Terminal ist; auf einem Terminal die Vorgabe bei mehr\n"
         "                               als einem Muster\n"
         "  -q, --quiet                  keine Fortschrittszeile\n"
         "  -h, --help                   diese Hilfe\n"
         "  --version                    Version und Lizenz\n"
         "\n"
         "Algorithmen:\n" +
         AlgorithmList() +
         "\n"
         "Rückgabewert: 0 jeder Lauf ok, 1 ein Lauf schlug fehl, wie das Fenster es meldet,\n"
         "2 falscher Aufruf, eine nicht lesbare Eingabe oder eine Ausgabe, die nicht geschrieben\n"
         "werden kann (je eine Zeile auf der Standardfehlerausgabe). Eine Eingabe ohne Lauf hat\n"
         "auch im JSON ihre Zeile: {\"pattern\": ..., \"ok\": false, \"error\": GRUND}. Die\n"
         "Zeilen von --json und --steps beschreibt das JSON-Schema pixeltrace-run.schema.json\n"
         "(installiert in share/doc/pixeltrace).\n";
}

// SPDX-License-Identifier: MIT
#pragma once

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "uCliOptions.h"

// A value as an option receives it: the text given, and for a whole number its value, for a
// choice its place among the choices.
struct TCliValue {
  std::string sText;
  int iNumber = 0;
};

// One option of the runner's command line: how it is spelled, what value it takes, its help line
// and what it sets. The parser, --help and the shell completion all read the options from one
// list of these, so that no option, range or choice is written down twice.
struct TCliOption {
  enum class TValue {
    None,    // a switch
    Text,    // any text but the empty one; fnTake checks it
    File,    // a file or folder, or "-" where the help says so
    Whole,   // a whole number from iMin to iMax
    Choice,  // one of arWords
  };
  static constexpr int NoLimit = INT_MAX;

  std::string sLong;   // "--jobs"
  std::string sShort;  // "-j", or empty
  TValue enValue = TValue::None;
  // What the help calls the value, e.g. "DATEI|-"; empty for a choice: its words joined by "|".
  std::string sValueName;
  int iMin = 0;        // Whole: the smallest value taken
  int iMax = NoLimit;  // Whole: the largest, or no limit
  int iDefault = 0;    // Whole: the value without the option
  // Choice: the values taken, in order. Text: the values worth offering besides free text.
  std::vector<std::string> arWords;
  // The help's text. "%1" stands for the range ("0..255") or the choices ("a, b oder c"), "%2"
  // for the default; "\n" starts a new line.
  std::string sHelp;
  bool lHidden = false;  // left out of the help and the completion: a question for the program
  // Takes the checked value into the options; false with a German reason when it is refused.
  // Empty for a line of the help only, on a value of the option above with a meaning of its own.
  std::function<bool(TCliOptions& rOptions, const TCliValue& oValue, std::string& sWhy)> fnTake;
};

// Every option in the order of the help: the runner's own and those the registered algorithms
// bring, as the registry holds them now (the plug-ins loaded). An algorithm's option that is
// spelled like one of the runner's own is left out: the runner's wins.
std::vector<TCliOption> CliOptionTable();

// The option spelled sName (long or short) that takes values, or null.
const TCliOption* FindCliOption(const std::vector<TCliOption>& arTable, const std::string& sName);

// Checks sText as the value of oOption, given as sName, and takes it into rOptions; false with
// "NAME: reason" in sError when the value is empty, out of range, none of the choices, or
// refused by the option itself.
bool TakeCliValue(const TCliOption& oOption, const std::string& sName, const std::string& sText,
                  TCliOptions& rOptions, std::string& sError);

// The option as the help's left column shows it: "-j, --jobs N".
std::string OptionSyntax(const TCliOption& oOption);
// The option's help text with "%1" and "%2" filled in.
std::string OptionHelpText(const TCliOption& oOption);

// A whole decimal number and nothing else.
bool ParseWholeNumber(const std::string& sText, int& iValue);
// "a, b oder c"; sLast stands between the last two.
std::string JoinOr(const std::vector<std::string>& arItems, const std::string& sLast = " oder ");
// The keys of the algorithms that take the option sKey ("start" for a start cell, "goal" for a
// cell clicked after the run), in order.
std::vector<std::string> AlgorithmsTaking(const std::string& sKey);

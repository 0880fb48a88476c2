// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "uPatternRun.h"

// The command line of pixeltrace-cli.
struct TCliOptions {
  std::optional<TAlgorithm> enAlgorithm;
  std::optional<int> iMaxLineWidth;           // line2: 1..20
  bool lStartAll = false;                     // dfs: every pattern cell as a start
  std::optional<std::pair<int, int>> oStart;  // dfs: one visible cell
  bool lOrderAll = false;                     // dfs: all three orders
  std::optional<TRobotOrder> enOrder;
  std::string sJson = "-";  // "-" is standard output
  std::string sSteps;       // empty: not written
  std::string sBoard;
  std::string sPng;
  std::string sSvg;
  int iJobs = 0;  // 0: the number of cores
  std::vector<std::string> arPatterns;
  bool lHelp = false;
  bool lVersion = false;
};

// Parses the arguments after the program name. Options and patterns may mix; "--" ends the
// options. Both "--opt value" and "--opt=value" are taken, and "-j N" and "-jN". False with
// one line of reason on bad usage: an unknown option, a missing or bad value, an option that
// does not belong to the chosen algorithm, no algorithm or no pattern (unless --help or
// --version was given).
bool ParseCliOptions(const std::vector<std::string>& arArgs, TCliOptions& rOptions,
                     std::string& sError);

// The runs of one pattern, in output order: starts in reading order, for each start the orders
// in the order left-hand, west-before-south, south-before-east. The starts of "--start all" are
// the visible cells of oPattern that are not empty.
std::vector<TRunSetup> RunSetupsOf(const TCliOptions& oOptions, const TPixelCellStore& oPattern);

// The text of --help.
const char* CliHelpText();

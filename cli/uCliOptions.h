// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "uComparison.h"
#include "uImageImport.h"
#include "uInputSize.h"
#include "uPatternRun.h"
#include "uRunJson.h"
#include "uRunSvg.h"
#include "uShard.h"

// The command line of pixeltrace-cli.
struct TCliOptions {
  const TAlgorithmInfo* pAlgorithm = nullptr;
  // The values of the algorithms' options as given, by option key; checked against the chosen
  // algorithm's options once all arguments are read.
  std::map<std::string, std::string> arOptionTexts;
  // Per option of the chosen algorithm, the values to run: one, or every choice for "all", or
  // the values of the sweep.
  std::vector<std::vector<int>> arOptionValues;
  // "--algorithm all": every registered algorithm (pAlgorithm stays null, arOptionValues empty);
  // each takes the options it has.
  bool lAllAlgorithms = false;
  std::optional<TOptionSweep> oSweep;         // an integer option run at a range of values
  std::string sMetrics;                       // the CSV of the runs' metrics; empty: not written
  bool lSummary = false;                      // the Markdown summary on standard output
  double dTolerance = 1.0;                    // how near to the truth counts, in cells
  bool lStartAll = false;                     // every pattern cell as a start
  std::optional<std::pair<int, int>> oStart;  // one visible cell
  std::optional<std::pair<int, int>> oGoal;   // the cell a planner is asked the path to
  // A benchmark scenario list: each scenario of a map as large as the pattern is one run from
  // its start to its goal, scored on the run's line; without patterns named, the maps beside it.
  std::string sScen;
  std::vector<TScenario> arScenarios;  // read from sScen once the arguments are taken
  // "-" is standard output for every output. The JSON goes there unless --json says otherwise
  // or another output takes standard output; empty: not written.
  std::string sJson = "-";
  bool lJsonGiven = false;
  std::string sSteps;  // empty: not written
  std::string sBoard;
  std::string sPng;
  std::string sSvg;
  std::string sPbm;
  bool lPngCells = false;               // the PNG one pixel per cell, whatever the size
  TRunCells enCells = TRunCells::Auto;  // the cells in each run's line
  TSvgStyle enSvgStyle = TSvgStyle::Full;
  std::string sFilesFrom;      // a list of inputs, one a line; "-" standard input; empty: none
  bool lNulSeparated = false;  // the list's names end in NUL bytes rather than line ends
  bool lRecursive = false;     // folders with their subfolders
  std::string sGif;
  int iGifDelayMs = 100;                  // the animation's pause per step
  int iGifSeconds = 10;                   // the longest its steps take together
  TImportTone oTone;                      // how pictures and PBMs become cells
  TInputSize oSize;                       // the size of the cells the inputs become
  int iJobs = 0;                          // 0: the number of cores
  int iMaxSteps = 1000000;                // colour changes of a plug-in's run
  double dTimeout = 0.0;                  // seconds of a plug-in's run; 0: no limit
  long long iMaxMemoryBytes = 2LL << 30;  // the address space of a plug-in's worker per run
  std::vector<std::string> arPatterns;
  bool lQuiet = false;     // no progress line
  bool lProgress = false;  // a progress line, also where standard error is no terminal
  bool lVerbose = false;   // names what the folders hold that is no input
  bool lHelp = false;
  bool lVersion = false;
  bool lCompletionWords = false;  // the options for the shell completion, instead of runs

  // The results database (uCliDatabase.h): runs appended to sDb, or a task on databases instead
  // of runs: joining the databases named as inputs into sDbMerge, the summary of sSummaryFrom,
  // the report page of sReport into the folder named as the one input. Empty: none.
  std::string sDb;
  std::string sDbMerge;
  std::string sSummaryFrom;
  std::string sReport;
  std::optional<TShard> oShard;  // this process's part of the inputs; none: all of them

  // True when some option runs every one of its choices, or a sweep is given.
  bool HasOptionSweep() const;
};

// The values to run of each option of rAlgorithm, as the options given say: the default, the one
// given, every choice for "all", the sweep's values. Options of other algorithms are passed over.
// False with one German line when a value is bad.
bool OptionValuesFor(const TAlgorithmInfo& rAlgorithm, const TCliOptions& oOptions,
                     std::vector<std::vector<int>>& rValues, std::string& sError);

// Parses the arguments after the program name by the option table (uCliOptionTable.h). Options
// and patterns may mix; "--" ends the options. Both "--opt value" and "--opt=value" are taken,
// and "-j N" and "-jN". False with one line of reason on bad usage: an unknown option, a missing,
// empty or bad value, a value given to a switch, an option that does not belong to the chosen
// algorithm, no algorithm or no pattern (unless --help, --version or --completion-words was
// given). A task on databases (--db-merge, --report, --summary-from) is checked as such
// (CheckDatabaseTask).
bool ParseCliOptions(const std::vector<std::string>& arArgs, TCliOptions& rOptions,
                     std::string& sError);

// The runs of one pattern, in output order: starts in reading order, for each start every
// combination of the option values, the first option's values outermost, each in the order of
// its choices. The starts of "--start all" are the visible cells of oPattern that are not empty.
std::vector<TRunSetup> RunSetupsOf(const TCliOptions& oOptions, const TPixelCellStore& oPattern);

#pragma once

#include <QString>
#include <QStringList>
#include <optional>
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
  QString sJson = QStringLiteral("-");  // "-" is standard output
  QString sSteps;                       // empty: not written
  QString sBoard;
  QString sPng;
  QString sSvg;
  int iJobs = 0;  // 0: the number of cores
  QStringList arPatterns;
  bool lHelp = false;
  bool lVersion = false;
};

// Parses the arguments after the program name. Options and patterns may mix; "--" ends the
// options. Both "--opt value" and "--opt=value" are taken, and "-j N" and "-jN". False with
// one line of reason on bad usage: an unknown option, a missing or bad value, an option that
// does not belong to the chosen algorithm, no algorithm or no pattern (unless --help or
// --version was given).
bool ParseCliOptions(const QStringList& arArgs, TCliOptions& rOptions, QString& sError);

// The runs of one pattern, in output order: starts in reading order, for each start the orders
// in the order left-hand, west-before-south, south-before-east. oStartCells are the cells the runs
// start from (the starts of "--start all" are their pattern cells).
std::vector<TRunSetup> RunSetupsOf(const TCliOptions& oOptions, const TPixelCellStore& oStartCells);

// The text of --help.
QString CliHelpText();

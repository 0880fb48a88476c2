// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "uResultsRead.h"

// What the report shows, gathered from the runs of a results database; the page's writer only
// lays it out.

// The runs of one algorithm with one parameter set, as the summary groups them.
struct TRunSet {
  std::string sAlgorithm;
  std::string sParameters;
  std::vector<std::size_t> arRuns;  // places in TStoredResults::arRuns, in order
  int iFailed = 0;                  // of them not gone to their end

  // "line2 (max-line-width=5)", or the algorithm alone without options.
  std::string Label() const;
};

// The sets in the order they first came.
std::vector<TRunSet> RunSetsOf(const TStoredResults& oResults);

// The values of column iColumn of the listed runs that went to their end and have one.
std::vector<double> ColumnValues(const TStoredResults& oResults,
                                 const std::vector<std::size_t>& arRuns, std::size_t iColumn);

// The columns the spread and the curves show: the scores against a truth that some run has a
// value for, or where no run was scored, the figures of every run ("always") that have values.
std::vector<std::size_t> ShownColumns(const TStoredResults& oResults);

// The columns, in catalog order, that some run has a value for.
std::vector<std::size_t> ColumnsWithValues(const TStoredResults& oResults);

// One line of a sweep: the runs at each value of the swept option, the algorithm's other options
// held at one set of values.
struct TSweepLine {
  std::string sLabel;  // the other options, "order=left-hand"; empty when there are none
  std::map<double, std::vector<std::size_t>> arRunsAt;  // by the swept value, ascending
};

// An algorithm's numeric option that its runs take at two or more values.
struct TSweep {
  std::string sAlgorithm;
  std::string sOption;  // the option's name in the runs' options object
  std::vector<TSweepLine> arLines;
};

// Every sweep among the runs: per algorithm in the order they first came, its options in their
// order in the options object. An option with a text value (a choice) is no sweep.
std::vector<TSweep> SweepsOf(const TStoredResults& oResults);

// Per pattern in the order the patterns first came, the latest run of each algorithm and
// parameter set that has a picture (without one, its latest run), the sets in the order they
// first came on the pattern.
struct TPatternRuns {
  std::string sPattern;
  std::vector<std::size_t> arRuns;
};
std::vector<TPatternRuns> PatternRunsOf(const TStoredResults& oResults);

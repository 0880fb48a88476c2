// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "uMetricColumns.h"

// The runs of a corpus gathered per algorithm and parameter set: for each column the mean and the
// median over the runs that went to their end and have a value in that column.
class TMetricSummary {
 public:
  struct TRow {
    std::string sAlgorithm;   // the algorithm's key
    std::string sParameters;  // its option values, SetupParameters; empty without options
    int iRuns = 0;            // runs of this set
    int iFailed = 0;          // of them not gone to their end (left out of the figures)
    std::vector<std::optional<double>> arMean;    // per MetricColumns(); empty: no value
    std::vector<std::optional<double>> arMedian;  // per MetricColumns()
  };

  // Adds one run of the set (sAlgorithm, sParameters).
  void Add(const std::string& sAlgorithm, const std::string& sParameters,
           const TRunMetrics& oMetrics);
  // Adds one run of the set by its values, per MetricColumns() (empty: none), as read back from
  // where runs are kept.
  void Add(const std::string& sAlgorithm, const std::string& sParameters, bool lOk,
           const std::vector<std::optional<double>>& arValues);

  // One row per set, in the order the sets first came.
  std::vector<TRow> Rows() const;

  // The rows as a Markdown table: algorithm, parameters, runs, failed, then per column
  // "mean / median" ("–" where there is none).
  std::string Markdown() const;

 private:
  struct TSet {
    std::string sAlgorithm;
    std::string sParameters;
    int iRuns = 0;
    int iFailed = 0;
    std::vector<std::vector<double>> arValues;  // per column, the values of the runs
  };
  std::vector<TSet> m_arSets;
};

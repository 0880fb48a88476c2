// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "uRunMetrics.h"

// The columns of a comparison, as the view's table, the runner's CSV and its summary show them:
// the run's metrics, then the scores against a truth.
struct TMetricColumn {
  enum class TApplies {
    Always,
    Polylines,  // runs that produce polylines
    Robot,      // robots' walks
    Scored,     // runs on a pattern with a truth
    Scenario,   // runs of a benchmark scenario
  };

  const char* sKey;      // the CSV column's name, e.g. "totalLength"
  const char* sCaption;  // the table's German heading, e.g. "Gesamtlänge"
  int iDecimals;         // digits after the point in tables and the CSV
  TApplies enApplies;
  double (*fnValue)(const TRunMetrics&);
};

// Every column, in table order.
const std::vector<TMetricColumn>& MetricColumns();

// The column's value for a run; empty where it does not apply (a robot's polylines, a score
// without a truth), where it has nothing to measure (the mean length without polylines, a score
// without points) and for a run that failed.
std::optional<double> ColumnValue(const TMetricColumn& oColumn, const TRunMetrics& oMetrics);

// A value as the CSV and the tables write it: iDecimals digits after a point, never a comma.
std::string FormatMetric(double dValue, int iDecimals);

// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "uBoxStats.h"

// The report's charts as inline SVG (class "diagramm"), drawn from the figures alone: no script,
// no fonts but the reader's sans-serif. Numbers show with iDecimals digits after a comma.

// Tick values for an axis from dLow to dHigh: steps of 1, 2 or 5 times a power of ten, at most
// about iMost of them, the first at or below dLow and the last at or above dHigh. A range of one
// value is widened around it.
std::vector<double> NiceTicks(double dLow, double dHigh, int iMost);

// A number as the page shows it: iDecimals digits after a decimal comma, "−" for a minus.
std::string GermanNumber(double dValue, int iDecimals);

// Text made safe inside HTML and SVG elements and attribute values.
std::string EscapeHtml(const std::string& sText);

struct TBoxRow {
  std::string sLabel;
  TBoxStats oStats;  // iCount 0: a row without values
};

// Horizontal box plots on one axis, one row each: whiskers, the box from Q1 to Q3, the median
// as a bar, the mean as a diamond, outliers as dots; each row's figures as its tooltip.
std::string BoxPlotSvg(const std::vector<TBoxRow>& arRows, int iDecimals);

struct TCurve {
  std::string sLabel;                               // the legend's text; empty: no legend
  std::vector<std::pair<double, double>> arPoints;  // (x, y), x ascending
};

// A line chart of the curves on shared axes, their points marked and named in tooltips, a legend
// below where a curve has a label.
std::string CurveChartSvg(const std::vector<TCurve>& arCurves, const std::string& sXLabel,
                          const std::string& sYLabel, int iDecimals);

// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <vector>

// The five figures of a box plot and what lies beyond its whiskers.
struct TBoxStats {
  std::size_t iCount = 0;
  double dMean = 0.0;
  double dQ1 = 0.0;      // the quartiles and the median by linear interpolation between the sorted
  double dMedian = 0.0;  // values (the k-th of n at (k - 1) / (n - 1)), as spreadsheets and R do
  double dQ3 = 0.0;
  // The whiskers' ends: the smallest and the largest value within 1.5 box lengths of the box.
  double dLow = 0.0;
  double dHigh = 0.0;
  std::vector<double> arOutliers;  // the values beyond the whiskers, ascending
};

// The box plot of arValues; iCount 0 and every figure 0 without values.
TBoxStats BoxStatsOf(std::vector<double> arValues);

// SPDX-License-Identifier: MIT
#include "uBoxStats.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// The q-quantile of sorted values, linearly between the neighbouring values.
double Quantile(const std::vector<double>& arSorted, double q) {
  // Places count from 0: for 1, 2, 3, 4 and q = 0.25 the place is 0.75, giving 1 + 0.75 * (2 - 1)
  // = 1.75. Needs at least one value, as size() - 1 would wrap around for none.
  const double dPlace = q * static_cast<double>(arSorted.size() - 1);
  const std::size_t iBelow = static_cast<std::size_t>(std::floor(dPlace));
  // At the last place there is no value above; the limit keeps the index inside the list.
  const std::size_t iAbove = std::min(iBelow + 1, arSorted.size() - 1);
  const double dFraction = dPlace - static_cast<double>(iBelow);
  return arSorted[iBelow] + dFraction * (arSorted[iAbove] - arSorted[iBelow]);
}

}  // namespace

TBoxStats BoxStatsOf(std::vector<double> arValues) {
  TBoxStats oStats;
  if (arValues.empty()) {
    return oStats;
  }
  // Quantile needs this order, and it makes the outliers come out ascending.
  std::sort(arValues.begin(), arValues.end());
  oStats.iCount = arValues.size();
  oStats.dMean =
      std::accumulate(arValues.begin(), arValues.end(), 0.0) / static_cast<double>(arValues.size());
  oStats.dQ1 = Quantile(arValues, 0.25);
  oStats.dMedian = Quantile(arValues, 0.5);
  oStats.dQ3 = Quantile(arValues, 0.75);
  const double dReach = 1.5 * (oStats.dQ3 - oStats.dQ1);
  // Starting at the box keeps the whiskers from ending inside it. For 0, 0, 0, 10 dQ3 is 2.5 and
  // the upper limit 6.25, so 10 is an outlier and dHigh stays at 2.5.
  oStats.dLow = oStats.dQ1;
  oStats.dHigh = oStats.dQ3;
  for (const double dValue : arValues) {
    // A value exactly on a limit still belongs to the whisker.
    if (dValue < oStats.dQ1 - dReach || dValue > oStats.dQ3 + dReach) {
      oStats.arOutliers.push_back(dValue);
    } else {
      oStats.dLow = std::min(oStats.dLow, dValue);
      oStats.dHigh = std::max(oStats.dHigh, dValue);
    }
  }
  return oStats;
}

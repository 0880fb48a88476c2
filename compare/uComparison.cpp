// SPDX-License-Identifier: MIT
#include "uComparison.h"

#include <chrono>
#include <optional>

// Turns a swept option into setups, runs setups on a pattern with a timing, and measures each
// result. SweepSetups takes its numbers from Values and yields setups that fit RunComparison,
// which sends each one through RunAndMeasure against a truth prepared once. Values counts in long
// long, so stepping past an iTo near the top of int does not overflow, and a step of 0 or less
// gives an empty list instead of an endless loop.
std::vector<int> TOptionSweep::Values() const {
  std::vector<int> arValues;
  for (long long i = iFrom; i <= iTo && iStep > 0; i += iStep) {
    arValues.push_back(static_cast<int>(i));
  }
  return arValues;
}

TComparedRun RunAndMeasure(const TPixelCellStore& oPattern, const TRunSetup& oSetup,
                           const TPreparedTruth* pTruth, bool lRecordSteps) {
  TComparedRun oRun;
  oRun.oSetup = oSetup;
  const auto tStart = std::chrono::steady_clock::now();
  oRun.oResult = RunPattern(oPattern, oSetup, lRecordSteps);
  // Read before MeasureRun starts, so the time covers RunPattern alone.
  const double dMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - tStart).count();
  oRun.oMetrics = MeasureRun(RunStartCells(oPattern), oRun.oResult, dMs, pTruth);
  return oRun;
}

std::vector<TComparedRun> RunComparison(const TPixelCellStore& oPattern,
                                        const std::vector<TRunSetup>& arSetups,
                                        const TTruth* pTruth) {
  std::vector<TComparedRun> arRuns;
  arRuns.reserve(arSetups.size());
  // Prepared once and shared by all setups through a pointer, which stays valid until the loop
  // ends.
  const std::optional<TPreparedTruth> oTruth =
      pTruth != nullptr ? std::optional<TPreparedTruth>(*pTruth) : std::nullopt;
  for (const TRunSetup& rSetup : arSetups) {
    arRuns.push_back(RunAndMeasure(oPattern, rSetup, oTruth ? &*oTruth : nullptr));
  }
  return arRuns;
}

std::vector<TRunSetup> SweepSetups(const TRunSetup& oSetup, const TOptionSweep& oSweep) {
  std::vector<TRunSetup> arSetups;
  const int iOption = oSetup.pAlgorithm->FindOption(oSweep.sKey);
  if (iOption < 0) {
    return arSetups;
  }
  const TOptionSpec& rOption = oSetup.pAlgorithm->arOptions[static_cast<std::size_t>(iOption)];
  if (rOption.enKind != TOptionSpec::TKind::Integer) {
    return arSetups;
  }
  for (const int iValue : oSweep.Values()) {
    // A sweep from 1 to 10 by 4 offers 1, 5 and 9; an option that accepts at most 8 keeps 1 and 5.
    if (rOption.Accepts(iValue)) {
      arSetups.push_back(oSetup);
      arSetups.back().arOptions.at(static_cast<std::size_t>(iOption)) = iValue;
    }
  }
  return arSetups;
}

std::string SetupParameters(const TRunSetup& oSetup) {
  std::string sText;
  const std::vector<TOptionSpec>& arOptions = oSetup.pAlgorithm->arOptions;
  // Values pair with options by index, so the shorter list sets the end.
  for (std::size_t i = 0; i < arOptions.size() && i < oSetup.arOptions.size(); ++i) {
    sText += (sText.empty() ? "" : ", ") + arOptions[i].sKey + "=" +
             arOptions[i].ValueText(oSetup.arOptions[i]);
  }
  return sText;
}

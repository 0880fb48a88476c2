// SPDX-License-Identifier: MIT
#include "uMetricColumns.h"

#include <charconv>
#include <cmath>

namespace {

using TApplies = TMetricColumn::TApplies;

}  // namespace

// Holds the one table of metric columns and turns a run's metrics into the values and text shown
// under them. ColumnValue decides from a column's enApplies and the run's flags whether there is a
// value, and fetches it through fnValue; FormatMetric then writes it with the digits the caller
// asks for. The order of the entries matters beyond display: TMetricSummary stores and reads
// values by their position in this table, so a list of values handed to it must follow the same
// order.
const std::vector<TMetricColumn>& MetricColumns() {
  // Built once, on the first call, and constant from then on. The lambdas capture nothing, which
  // lets them convert to the plain function pointer fnValue; counts are cast so that every column
  // yields a double.
  static const std::vector<TMetricColumn> arColumns = {
      {"polylines", "Polylinien", 0, TApplies::Polylines,
       [](const TRunMetrics& m) { return double(m.iPolylines); }},
      {"points", "Punkte", 0, TApplies::Polylines,
       [](const TRunMetrics& m) { return double(m.iPoints); }},
      {"primitives", "Strecken", 0, TApplies::Polylines,
       [](const TRunMetrics& m) { return double(m.iPrimitives); }},
      {"totalLength", "Gesamtlänge", 2, TApplies::Polylines,
       [](const TRunMetrics& m) { return m.dTotalLength; }},
      {"meanLength", "Mittlere Länge", 2, TApplies::Polylines,
       [](const TRunMetrics& m) { return m.dMeanLength; }},
      {"singlePointPolylines", "Einzelpunkte", 0, TApplies::Polylines,
       [](const TRunMetrics& m) { return double(m.iSinglePointPolylines); }},
      {"darkCoveredPercent", "Dunkel abgedeckt %", 1, TApplies::Always,
       [](const TRunMetrics& m) { return m.dDarkCoveredPercent; }},
      {"darkLeftOver", "Dunkel übrig", 0, TApplies::Always,
       [](const TRunMetrics& m) { return double(m.iDarkLeftOver); }},
      {"steps", "Schritte", 0, TApplies::Always,
       [](const TRunMetrics& m) { return double(m.iSteps); }},
      {"runMs", "Laufzeit ms", 3, TApplies::Always, [](const TRunMetrics& m) { return m.dRunMs; }},
      {"moves", "Züge", 0, TApplies::Robot, [](const TRunMetrics& m) { return double(m.iMoves); }},
      {"cellsEntered", "Zellen betreten", 0, TApplies::Robot,
       [](const TRunMetrics& m) { return double(m.iCellsEntered); }},
      {"mostVisits", "Meiste Besuche", 0, TApplies::Robot,
       [](const TRunMetrics& m) { return double(m.iMostVisits); }},
      {"scenarioSuccess", "Szenario gelöst", 0, TApplies::Scenario,
       [](const TRunMetrics& m) { return m.dScenarioSuccess; }},
      {"scenarioLength", "Weglänge", 3, TApplies::Scenario,
       [](const TRunMetrics& m) { return m.dScenarioLength; }},
      {"suboptimality", "Mehrlänge", 6, TApplies::Scenario,
       [](const TRunMetrics& m) { return m.dSuboptimality; }},
      {"fMeasure", "F-Maß", 3, TApplies::Scored,
       [](const TRunMetrics& m) { return m.oScores.dFMeasure; }},
      {"chamfer", "Chamfer", 2, TApplies::Scored,
       [](const TRunMetrics& m) { return m.oScores.dChamfer; }},
      {"junctionRecall", "Knoten-Recall", 3, TApplies::Scored,
       [](const TRunMetrics& m) { return m.oScores.dJunctionRecall; }},
      {"junctionPrecision", "Knoten-Präzision", 3, TApplies::Scored,
       [](const TRunMetrics& m) { return m.oScores.dJunctionPrecision; }},
      {"endRecall", "Enden-Recall", 3, TApplies::Scored,
       [](const TRunMetrics& m) { return m.oScores.dEndRecall; }},
      {"endPrecision", "Enden-Präzision", 3, TApplies::Scored,
       [](const TRunMetrics& m) { return m.oScores.dEndPrecision; }},
      {"recall", "Recall", 3, TApplies::Scored,
       [](const TRunMetrics& m) { return m.oScores.dRecall; }},
      {"precision", "Präzision", 3, TApplies::Scored,
       [](const TRunMetrics& m) { return m.oScores.dPrecision; }},
      {"hausdorff", "Hausdorff", 2, TApplies::Scored,
       [](const TRunMetrics& m) { return m.oScores.dHausdorff; }},
      {"fragments", "Fragmente", 2, TApplies::Scored,
       [](const TRunMetrics& m) { return m.oScores.dFragments; }},
  };
  // The table lives until the program ends, so callers may keep the reference.
  return arColumns;
}

std::optional<double> ColumnValue(const TMetricColumn& oColumn, const TRunMetrics& oMetrics) {
  // Each kind but Always hangs on one flag of the run. With lRobot set, "moves" applies and
  // "polylines" does not; without it, the other way round. Scored and Scenario are checked
  // independently of lRobot. A new TApplies value needs its own line here, or its columns stay
  // empty.
  const bool lApplies = oColumn.enApplies == TApplies::Always ||
                        (oColumn.enApplies == TApplies::Polylines && !oMetrics.lRobot) ||
                        (oColumn.enApplies == TApplies::Robot && oMetrics.lRobot) ||
                        (oColumn.enApplies == TApplies::Scored && oMetrics.lScored) ||
                        (oColumn.enApplies == TApplies::Scenario && oMetrics.lScenario);
  // Called before lApplies is looked at, so each fnValue must cope with the metrics of any run,
  // also one its column does not apply to.
  const double dValue = oColumn.fnValue(oMetrics);
  // A failed run's figures describe no result to compare.
  if (!lApplies || !oMetrics.lOk || std::isnan(dValue)) {
    // NaN marks a metric that had nothing to measure; as an empty value it stays out of means and
    // medians, which a single NaN would spoil.
    return std::nullopt;
  }
  return dValue;
}

std::string FormatMetric(double dValue, int iDecimals) {
  // A value that rounds to 0 is written 0, not -0.
  if (std::abs(dValue) < 0.5 * std::pow(10.0, -iDecimals)) {
    // With 2 decimals the limit is 0.005: -0.004 becomes 0 and is written "0.00", not "-0.00".
    dValue = 0.0;
  }
  char arText[64];
  // std::to_chars ignores the locale, so the point stays a point under a German one. It writes no
  // terminating zero, hence the string is built up to oResult.ptr.
  const auto oResult =
      std::to_chars(arText, arText + sizeof arText, dValue, std::chars_format::fixed, iDecimals);
  return std::string(arText, oResult.ptr);
}

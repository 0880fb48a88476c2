// SPDX-License-Identifier: MIT
#include "uMetricSummary.h"

#include <algorithm>
#include <numeric>

namespace {

// Empty for no values, which avoids dividing 0 by 0. The sum starts at 0.0, not 0, so that it is
// added up in double.
std::optional<double> Mean(const std::vector<double>& arValues) {
  if (arValues.empty()) {
    return std::nullopt;
  }
  return std::accumulate(arValues.begin(), arValues.end(), 0.0) /
         static_cast<double>(arValues.size());
}

// The middle value; of an even count the mean of the two middle ones.
std::optional<double> Median(std::vector<double> arValues) {
  if (arValues.empty()) {
    return std::nullopt;
  }
  // Sorts the by-value copy; the caller's list keeps its order.
  std::sort(arValues.begin(), arValues.end());
  const std::size_t n = arValues.size();
  // 1, 3, 10 gives arValues[1] = 3; 1, 3, 10, 20 gives (3 + 10) / 2 = 6.5.
  return n % 2 == 1 ? arValues[n / 2] : (arValues[n / 2 - 1] + arValues[n / 2]) / 2.0;
}

// A Markdown cell: its text with the table's own characters made harmless.
std::string Cell(const std::string& sText) {
  std::string sCell;
  for (const char c : sText) {
    if (c == '|') {
      sCell += "\\|";
    } else {
      // A line break would end the table row in the middle of the cell.
      sCell += c == '\n' ? ' ' : c;
    }
  }
  return sCell;
}

}  // namespace

// Turns the metrics into one optional value per column, in table order, and leaves the counting
// and storing to the other Add.
void TMetricSummary::Add(const std::string& sAlgorithm, const std::string& sParameters,
                         const TRunMetrics& oMetrics) {
  std::vector<std::optional<double>> arValues;
  for (const TMetricColumn& rColumn : MetricColumns()) {
    arValues.push_back(ColumnValue(rColumn, oMetrics));
  }
  Add(sAlgorithm, sParameters, oMetrics.lOk, arValues);
}

void TMetricSummary::Add(const std::string& sAlgorithm, const std::string& sParameters, bool lOk,
                         const std::vector<std::optional<double>>& arValues) {
  // Both texts must match exactly. A linear search over a vector keeps the sets in the order they
  // first came, which Rows passes on.
  auto itSet = std::find_if(m_arSets.begin(), m_arSets.end(), [&](const TSet& rSet) {
    return rSet.sAlgorithm == sAlgorithm && rSet.sParameters == sParameters;
  });
  if (itSet == m_arSets.end()) {
    m_arSets.push_back({sAlgorithm, sParameters, 0, 0, {}});
    // One list per column from the start, so a column without values still gets its place in each
    // row.
    m_arSets.back().arValues.resize(MetricColumns().size());
    // push_back may have moved the sets, so the iterator is taken anew.
    itSet = m_arSets.end() - 1;
  }
  ++itSet->iRuns;
  if (!lOk) {
    // A failed run counts in iRuns too, but its values are dropped even if some were given.
    ++itSet->iFailed;
    return;
  }
  // A shorter arValues leaves the remaining columns without a value for this run; surplus values
  // are ignored.
  for (std::size_t i = 0; i < MetricColumns().size() && i < arValues.size(); ++i) {
    if (arValues[i]) {
      itSet->arValues[i].push_back(*arValues[i]);
    }
  }
}

std::vector<TMetricSummary::TRow> TMetricSummary::Rows() const {
  std::vector<TRow> arRows;
  for (const TSet& rSet : m_arSets) {
    TRow oRow{rSet.sAlgorithm, rSet.sParameters, rSet.iRuns, rSet.iFailed, {}, {}};
    for (const std::vector<double>& arValues : rSet.arValues) {
      // Mean and median come from the same list, so they are either both set or both empty.
      // Markdown relies on this: it tests only arMean before reading both.
      oRow.arMean.push_back(Mean(arValues));
      oRow.arMedian.push_back(Median(arValues));
    }
    arRows.push_back(std::move(oRow));
  }
  return arRows;
}

std::string TMetricSummary::Markdown() const {
  const std::vector<TMetricColumn>& arColumns = MetricColumns();
  std::string sTable = "| Algorithmus | Parameter | Läufe | fehlgeschlagen |";
  std::string sRule = "|---|---|---:|---:|";
  for (const TMetricColumn& rColumn : arColumns) {
    sTable += std::string(" ") + rColumn.sCaption + " |";
    sRule += "---:|";
  }
  sTable += "\n" + sRule + "\n";
  for (const TRow& rRow : Rows()) {
    sTable += "| " + Cell(rRow.sAlgorithm) + " | " +
              (rRow.sParameters.empty() ? "–" : Cell(rRow.sParameters)) + " | " +
              std::to_string(rRow.iRuns) + " | " + std::to_string(rRow.iFailed) + " |";
    for (std::size_t i = 0; i < arColumns.size(); ++i) {
      // A count column with 0 decimals thus shows a mean of 2.5 as "2.5".
      const int iDecimals = arColumns[i].iDecimals + 1;  // a mean of whole numbers has fractions
      sTable += rRow.arMean[i] ? " " + FormatMetric(*rRow.arMean[i], iDecimals) + " / " +
                                     FormatMetric(*rRow.arMedian[i], iDecimals) + " |"
                               : " – |";
    }
    sTable += "\n";
  }
  return sTable + "\nJe Spalte: Mittelwert / Median der Läufe, die zu Ende gingen; – ohne Wert.\n";
}

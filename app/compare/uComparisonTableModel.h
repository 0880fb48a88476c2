// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <string>
#include <vector>

#include "uComparison.h"
#include "uMetricColumns.h"

// The metrics table of a comparison: one row per run (its number, algorithm, parameters, start
// cell, outcome), then the library's metric columns that apply to any of the runs (the robots'
// only with a robot among them, the scores only on a pattern with a truth). Sorting orders the
// rows by a column, empty cells last either way; the runs' numbers stay theirs.
class TComparisonTableModel final : public QAbstractTableModel {
  Q_OBJECT

 public:
  using QAbstractTableModel::QAbstractTableModel;

  // The rows anew, in run order.
  void SetRuns(const std::vector<TComparedRun>* pRuns);

  int rowCount(const QModelIndex& oParent = QModelIndex()) const override;
  int columnCount(const QModelIndex& oParent = QModelIndex()) const override;
  QVariant data(const QModelIndex& oIndex, int iRole = Qt::DisplayRole) const override;
  QVariant headerData(int iSection, Qt::Orientation enOrientation,
                      int iRole = Qt::DisplayRole) const override;
  void sort(int iColumn, Qt::SortOrder enOrder = Qt::AscendingOrder) override;

  // The run shown in a row (an index into the runs).
  int RunOfRow(int iRow) const { return m_arOrder.at(static_cast<std::size_t>(iRow)); }

  // The table as text, rows as shown: tab-separated with the headings first, for pasting into a
  // spreadsheet.
  QString TableText() const;
  // The table as CSV, rows as shown: algorithm key, parameters by key, start cell, ok, message,
  // then the shown metric columns by their keys; numbers with a decimal point.
  std::string CsvText() const;

 private:
  static constexpr int FixedColumns = 5;  // Nr., Algorithmus, Parameter, Start, Ergebnis

  QString CellText(int iRun, int iColumn) const;
  QVariant SortKey(int iRun, int iColumn) const;
  const TMetricColumn& Metric(int iColumn) const;

  const std::vector<TComparedRun>* m_pRuns = nullptr;
  std::vector<int> m_arOrder;    // run per row
  std::vector<int> m_arMetrics;  // the metric columns shown, indices into MetricColumns()
};

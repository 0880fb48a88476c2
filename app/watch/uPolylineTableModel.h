// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "uPolylineRows.h"

// The polyline table's rows as a read-only model: index, points, start and end cell, length in
// cells, bounding box and line width. Replacing the rows resets the model, so a table of a new
// run costs no item objects.
class TPolylineTableModel final : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum TColumn { ColIndex, ColPoints, ColStart, ColEnd, ColLength, ColBox, ColWidth, ColCount };

  using QAbstractTableModel::QAbstractTableModel;

  void SetRows(std::vector<TPolylineRow> arRows);
  // The list index of row iRow, -1 outside the rows.
  int PolylineAt(int iRow) const;
  // The row of list index iIndex, -1 when no row has it.
  int RowOf(int iIndex) const;

  int rowCount(const QModelIndex& oParent = QModelIndex()) const override;
  int columnCount(const QModelIndex& oParent = QModelIndex()) const override;
  QVariant data(const QModelIndex& oIndex, int iRole = Qt::DisplayRole) const override;
  QVariant headerData(int iSection, Qt::Orientation enOrientation,
                      int iRole = Qt::DisplayRole) const override;

 private:
  std::vector<TPolylineRow> m_arRows;
};

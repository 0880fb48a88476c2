// SPDX-License-Identifier: MIT
#include "uPolylineTableModel.h"

#include <QLocale>
#include <utility>

namespace {

// With a decimal comma, as the window writes every number: "22,0".
QString GermanNumber(double dValue) {
  QLocale oGerman(QLocale::German);
  // Without this option a length of 1234.5 would read "1.234,5"; with it the text is "1234,5".
  oGerman.setNumberOptions(QLocale::OmitGroupSeparator);
  return oGerman.toString(dValue, 'f', 1);
}

QString CellText(const Point& oCell) {
  return QStringLiteral("%1,%2").arg(static_cast<int>(oCell.x)).arg(static_cast<int>(oCell.y));
}

}  // namespace

void TPolylineTableModel::SetRows(std::vector<TPolylineRow> arRows) {
  // The rows may change only between the two reset calls: views give up their indexes here and
  // read everything anew after endResetModel.
  beginResetModel();
  m_arRows = std::move(arRows);
  endResetModel();
}

int TPolylineTableModel::PolylineAt(int iRow) const {
  return iRow >= 0 && iRow < rowCount() ? m_arRows[static_cast<std::size_t>(iRow)].iIndex : -1;
}

// A row's place and its iIndex are separate numbers, so this searches from the top and gives the
// first match.
int TPolylineTableModel::RowOf(int iIndex) const {
  for (std::size_t r = 0; r < m_arRows.size(); ++r) {
    if (m_arRows[r].iIndex == iIndex) {
      return static_cast<int>(r);
    }
  }
  return -1;
}

int TPolylineTableModel::rowCount(const QModelIndex& oParent) const {
  // A valid parent is a cell of the table, and cells have no children; the default, invalid parent
  // asks for the table itself.
  return oParent.isValid() ? 0 : static_cast<int>(m_arRows.size());
}

int TPolylineTableModel::columnCount(const QModelIndex& oParent) const {
  return oParent.isValid() ? 0 : ColCount;
}

QVariant TPolylineTableModel::data(const QModelIndex& oIndex, int iRole) const {
  // A valid index has no negative row, so only the upper end is tested; a column past the last
  // ends in the default case below.
  if (!oIndex.isValid() || oIndex.row() >= rowCount()) {
    return {};
  }
  const TPolylineRow& rRow = m_arRows[static_cast<std::size_t>(oIndex.row())];
  if (iRole == Qt::TextAlignmentRole) {
    const bool lNumber = oIndex.column() == ColIndex || oIndex.column() == ColPoints ||
                         oIndex.column() == ColLength || oIndex.column() == ColWidth;
    return QVariant::fromValue(Qt::Alignment(lNumber ? Qt::AlignRight | Qt::AlignVCenter
                                                     : Qt::AlignLeft | Qt::AlignVCenter));
  }
  if (iRole != Qt::DisplayRole) {
    return {};
  }
  // A polyline without points has no cell to name: start, end and box show a dash, while length
  // and width still show numbers.
  const bool lCells = rRow.iPoints > 0;
  const QString sNone = QStringLiteral("–");
  switch (oIndex.column()) {
    case ColIndex:
      return rRow.iIndex;
    case ColPoints:
      return rRow.iPoints;
    case ColStart:
      return lCells ? CellText(rRow.oStart) : sNone;
    case ColEnd:
      return lCells ? CellText(rRow.oEnd) : sNone;
    case ColLength:
      return GermanNumber(rRow.dLength);
    case ColBox:
      return lCells ? CellText(rRow.oMin) + QStringLiteral("–") + CellText(rRow.oMax) : sNone;
    case ColWidth:
      return rRow.iLineWidth;
    default:
      return {};
  }
}

QVariant TPolylineTableModel::headerData(int iSection, Qt::Orientation enOrientation,
                                         int iRole) const {
  // Row headers come from the base class, which numbers them from 1.
  if (enOrientation != Qt::Horizontal || iRole != Qt::DisplayRole) {
    return QAbstractTableModel::headerData(iSection, enOrientation, iRole);
  }
  // The names stand in the order of TColumn; a new column needs its name at the same place.
  static const char* const arNames[ColCount] = {"Nr.",   "Punkte",  "Start", "Ende",
                                                "Länge", "Bereich", "Dicke"};
  return iSection >= 0 && iSection < ColCount ? QString::fromUtf8(arNames[iSection]) : QVariant();
}

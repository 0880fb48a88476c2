// SPDX-License-Identifier: MIT
#include "uComparisonTableModel.h"

#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <numeric>
#include <optional>

#include "uComparisonPlan.h"

namespace {

// Presents the runs of a comparison as a sortable table and writes the same table out as
// tab-separated text or CSV. The model does not own the runs: SetRuns() keeps a pointer and works
// out two index lists, one from row to run and one from shown metric column to MetricColumns().
// Sorting permutes the row list alone, so display, export and selection all translate a row to its
// run before reading anything. These captions head the fixed columns and must match FixedColumns
// in number and order.
const char* const FixedCaptions[] = {"Nr.", "Algorithmus", "Parameter", "Start", "Ergebnis"};

// One qualifying run is enough to bring a column in: a robot run among polyline runs shows both
// the Robot and the Polylines columns. With no runs at all the answer is false even for Always, so
// an empty table has just the fixed columns.
bool Applies(const TMetricColumn& rColumn, const std::vector<TComparedRun>& arRuns) {
  return std::any_of(arRuns.begin(), arRuns.end(), [&rColumn](const TComparedRun& rRun) {
    const TMetricColumn::TApplies enApplies = rColumn.enApplies;
    return enApplies == TMetricColumn::TApplies::Always ||
           (enApplies == TMetricColumn::TApplies::Polylines && !rRun.oMetrics.lRobot) ||
           (enApplies == TMetricColumn::TApplies::Robot && rRun.oMetrics.lRobot) ||
           (enApplies == TMetricColumn::TApplies::Scored && rRun.oMetrics.lScored);
  });
}

// A CSV field, quoted where it holds a comma, a quote or a line break.
// A figure as the window writes numbers: decimal comma, no grouping ("22,0"). The CSV keeps the
// decimal point that its readers expect.
QString GermanNumber(double dValue, int iDecimals) {
  QLocale oGerman(QLocale::German);
  // Without this option the German locale would write 1234.5 as "1.234,5" instead of "1234,5".
  oGerman.setNumberOptions(QLocale::OmitGroupSeparator);
  return oGerman.toString(dValue, 'f', iDecimals);
}

// Quotes inside the text are doubled and the whole is wrapped in quotes, so a"b becomes "a""b".
// Text without special characters passes through unchanged.
std::string CsvField(const std::string& sText) {
  if (sText.find_first_of(",\"\r\n") == std::string::npos) {
    return sText;
  }
  std::string sQuoted = "\"";
  for (const char c : sText) {
    sQuoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  }
  return sQuoted + "\"";
}

}  // namespace

// The vector stays with the caller, who must keep it alive and call this again whenever its
// contents change; nullptr empties the table. Any sorting is lost, as the rows return to run
// order. All of it happens between the reset calls, so that views drop their old indexes.
void TComparisonTableModel::SetRuns(const std::vector<TComparedRun>* pRuns) {
  beginResetModel();
  m_pRuns = pRuns;
  m_arOrder.resize(pRuns != nullptr ? pRuns->size() : 0);
  std::iota(m_arOrder.begin(), m_arOrder.end(), 0);
  m_arMetrics.clear();
  for (std::size_t i = 0; pRuns != nullptr && i < MetricColumns().size(); ++i) {
    if (Applies(MetricColumns()[i], *pRuns)) {
      m_arMetrics.push_back(static_cast<int>(i));
    }
  }
  endResetModel();
}

// A valid parent would ask for the children of a cell, and a table has none.
int TComparisonTableModel::rowCount(const QModelIndex& oParent) const {
  return oParent.isValid() ? 0 : static_cast<int>(m_arOrder.size());
}

int TComparisonTableModel::columnCount(const QModelIndex& oParent) const {
  return oParent.isValid() ? 0 : FixedColumns + static_cast<int>(m_arMetrics.size());
}

const TMetricColumn& TComparisonTableModel::Metric(int iColumn) const {
  // Translates twice: with m_arMetrics {0, 3}, table column 6 is entry 1 of that list and so
  // metric 3. Must not be called for a fixed column.
  return MetricColumns().at(static_cast<std::size_t>(m_arMetrics.at(iColumn - FixedColumns)));
}

// Takes a run, not a row; callers go through RunOfRow() first. m_pRuns must be set.
QString TComparisonTableModel::CellText(int iRun, int iColumn) const {
  const TComparedRun& rRun = m_pRuns->at(static_cast<std::size_t>(iRun));
  switch (iColumn) {
    case 0:
      return QString::number(iRun + 1);
    case 1:
      return QString::fromStdString(rRun.oSetup.pAlgorithm->sCaption);
    case 2:
      return QString::fromStdString(ReadableParameters(rRun.oSetup));
    case 3:
      return rRun.oSetup.pAlgorithm->lNeedsStartCell
                 ? QStringLiteral("%1, %2").arg(rRun.oSetup.oStart.ix).arg(rRun.oSetup.oStart.iy)
                 : QString();
    case 4:
      return rRun.oResult.lOk ? QStringLiteral("fertig") : QStringLiteral("fehlgeschlagen");
    default:
      break;
  }
  const TMetricColumn& rColumn = Metric(iColumn);
  const std::optional<double> oValue = ColumnValue(rColumn, rRun.oMetrics);
  // A metric without a value for this run leaves its cell blank rather than showing a zero.
  return oValue ? GermanNumber(*oValue, rColumn.iDecimals) : QString();
}

// Numbers sort as numbers; an empty cell has no key.
QVariant TComparisonTableModel::SortKey(int iRun, int iColumn) const {
  const TComparedRun& rRun = m_pRuns->at(static_cast<std::size_t>(iRun));
  if (iColumn == 0) {
    // Returned as a number, so run 10 sorts after run 9, which text would not do.
    return iRun;
  }
  if (iColumn == 3) {
    return rRun.oSetup.pAlgorithm->lNeedsStartCell
               ? QVariant(rRun.oSetup.oStart.ix * 1000 + rRun.oSetup.oStart.iy)
               : QVariant();
  }
  if (iColumn < FixedColumns) {
    return CellText(iRun, iColumn);
  }
  const std::optional<double> oValue = ColumnValue(Metric(iColumn), rRun.oMetrics);
  return oValue ? QVariant(*oValue) : QVariant();
}

QVariant TComparisonTableModel::data(const QModelIndex& oIndex, int iRole) const {
  if (!oIndex.isValid() || m_pRuns == nullptr) {
    return {};
  }
  const int iRun = RunOfRow(oIndex.row());
  switch (iRole) {
    case Qt::DisplayRole:
      return CellText(iRun, oIndex.column());
    case Qt::TextAlignmentRole:
      return oIndex.column() == 0 || oIndex.column() >= FixedColumns
                 ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                 : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::ToolTipRole:
      // The outcome cell says no more than whether the run succeeded; the tooltip carries its
      // message.
      return oIndex.column() == 4
                 ? QString::fromStdString(
                       m_pRuns->at(static_cast<std::size_t>(iRun)).oResult.sMessage)
                 : QVariant();
    case Qt::UserRole:
      return SortKey(iRun, oIndex.column());
    default:
      return {};
  }
}

QVariant TComparisonTableModel::headerData(int iSection, Qt::Orientation enOrientation,
                                           int iRole) const {
  if (enOrientation != Qt::Horizontal || iRole != Qt::DisplayRole || iSection < 0 ||
      iSection >= columnCount()) {
    return QAbstractTableModel::headerData(iSection, enOrientation, iRole);
  }
  return iSection < FixedColumns ? QString::fromUtf8(FixedCaptions[iSection])
                                 : QString::fromUtf8(Metric(iSection).sCaption);
}

void TComparisonTableModel::sort(int iColumn, Qt::SortOrder enOrder) {
  // Column -1 is how a view asks for no sorting. It leaves the current order as it is and does not
  // restore run order; SetRuns() does that.
  if (m_pRuns == nullptr || iColumn < 0 || iColumn >= columnCount()) {
    return;
  }
  emit layoutAboutToBeChanged();
  // The persistent indexes are collected after the announcement and before the order changes,
  // since they still refer to the old rows, which arOldOrder keeps readable.
  const QModelIndexList arOld = persistentIndexList();
  std::vector<int> arOldOrder = m_arOrder;
  // A stable sort keeps ties in their previous order, so sorting by parameters and then by
  // algorithm leaves the parameters sorted within each algorithm.
  std::stable_sort(m_arOrder.begin(), m_arOrder.end(), [&](int a, int b) {
    const QVariant oA = SortKey(a, iColumn);
    const QVariant oB = SortKey(b, iColumn);
    if (!oA.isValid() || !oB.isValid()) {
      // Independent of enOrder, which keeps the empty cells at the end in both directions. Two
      // empty cells count as equal, as the sort's strict ordering demands.
      return oA.isValid() && !oB.isValid();  // empty cells last
    }
    const QPartialOrdering enOrder2 = QVariant::compare(oA, oB);
    return enOrder == Qt::AscendingOrder ? enOrder2 == QPartialOrdering::Less
                                         : enOrder2 == QPartialOrdering::Greater;
  });
  // Selections follow their runs.
  QModelIndexList arNew;
  for (const QModelIndex& rOld : arOld) {
    const int iRun = arOldOrder.at(static_cast<std::size_t>(rOld.row()));
    const int iRow =
        static_cast<int>(std::find(m_arOrder.begin(), m_arOrder.end(), iRun) - m_arOrder.begin());
    // An index at row 0 that showed run 3 moves to whichever row shows run 3 now, in the same
    // column.
    arNew << index(iRow, rOld.column());
  }
  changePersistentIndexList(arOld, arNew);
  emit layoutChanged();
}

QString TComparisonTableModel::TableText() const {
  QStringList arLines;
  QStringList arCells;
  for (int c = 0; c < columnCount(); ++c) {
    arCells << headerData(c, Qt::Horizontal).toString();
  }
  arLines << arCells.join(QLatin1Char('\t'));
  for (int r = 0; r < rowCount(); ++r) {
    arCells.clear();
    for (int c = 0; c < columnCount(); ++c) {
      // Uses the same text as the display, so numbers carry a decimal comma here, unlike in the
      // CSV.
      arCells << CellText(RunOfRow(r), c);
    }
    arLines << arCells.join(QLatin1Char('\t'));
  }
  return arLines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

std::string TComparisonTableModel::CsvText() const {
  // The start cell takes two fields here, while the table shows it in one column, so seven fields
  // precede the metrics.
  std::string sCsv = "run,algorithm,parameters,startX,startY,ok,message";
  for (int c = FixedColumns; c < columnCount(); ++c) {
    sCsv += std::string(",") + Metric(c).sKey;
  }
  sCsv += "\n";
  for (int r = 0; r < rowCount(); ++r) {
    const int iRun = RunOfRow(r);
    const TComparedRun& rRun = m_pRuns->at(static_cast<std::size_t>(iRun));
    const TAlgorithmInfo& rAlgorithm = *rRun.oSetup.pAlgorithm;
    sCsv += std::to_string(iRun + 1) + "," + CsvField(rAlgorithm.sKey) + "," +
            CsvField(SetupParameters(rRun.oSetup)) + ",";
    if (rAlgorithm.lNeedsStartCell) {
      sCsv += std::to_string(rRun.oSetup.oStart.ix) + "," + std::to_string(rRun.oSetup.oStart.iy);
    } else {
      // The text so far ends in a comma and the next part begins with one. This single comma
      // between them therefore yields two empty fields, startX and startY, and the later fields
      // stay in place.
      sCsv += ",";
    }
    sCsv += std::string(rRun.oResult.lOk ? ",true," : ",false,") + CsvField(rRun.oResult.sMessage);
    for (int c = FixedColumns; c < columnCount(); ++c) {
      const std::optional<double> oValue = ColumnValue(Metric(c), rRun.oMetrics);
      // The comma is written even when there is no value, so each metric stays under its heading.
      sCsv += "," + (oValue ? FormatMetric(*oValue, Metric(c).iDecimals) : std::string());
    }
    sCsv += "\n";
  }
  return sCsv;
}

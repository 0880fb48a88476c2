// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QPointF>
#include <QString>
#include <QWidget>
#include <string>
#include <vector>

#include "uComparison.h"

class IUserDialogs;
class QChart;
class QChartView;
class QComboBox;
class QPushButton;

// A metric of a comparison against an integer option that the comparison ran at several values.

// An integer option that some algorithm of the runs ran at more than one value.
struct TSweptOption {
  std::string sKey;  // the option's key
  QString sLabel;    // its label, as the first algorithm with it names it
};
std::vector<TSweptOption> SweptOptions(const std::vector<TComparedRun>& arRuns);

// One line of the chart: the runs of one algorithm (and one value of each of its other options)
// at the swept option's values, ordered by value. Runs that failed, or have no value in the
// column, are left out.
struct TSweepSeries {
  QString sName;  // the algorithm's caption, and its other options' values where it has any
  QList<QPointF> arPoints;
};
std::vector<TSweepSeries> SweepSeries(const std::vector<TComparedRun>& arRuns,
                                      const std::string& sOptionKey, std::size_t iMetric);

// The chart with its choices: the swept option, the metric (one of MetricColumns()), and a button
// that saves it as PNG or SVG through the window's dialogs.
class TSweepChart final : public QWidget {
  Q_OBJECT

 public:
  TSweepChart(IUserDialogs& oDialogs, QWidget* pParent = nullptr);

  // The runs to chart; they must outlive the chart or be replaced first.
  void SetRuns(const std::vector<TComparedRun>* pRuns);
  // Chooses the metric by its key ("totalLength"); false when there is none such.
  bool ChooseMetric(const std::string& sKey);
  QChart* Chart() const;
  QChartView* ChartView() const { return m_pView; }
  // Saves the chart: an SVG for a name ending in .svg, else a PNG; an empty string on success,
  // else the German reason.
  QString SaveChart(const QString& sFileName) const;

  // The folder the save dialog starts in.
  void SetSaveFolder(const QString& sFolder) { m_sSaveFolder = sFolder; }

 private:
  void Redraw();
  void SaveClick();

  IUserDialogs& m_rDialogs;
  const std::vector<TComparedRun>* m_pRuns = nullptr;
  std::vector<TSweptOption> m_arOptions;
  QComboBox* m_pOption;
  QComboBox* m_pMetric;
  QPushButton* m_pSave;
  QChartView* m_pView;
  QString m_sSaveFolder;
};

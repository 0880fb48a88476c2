// SPDX-License-Identifier: MIT
#include "uSweepChart.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QSvgGenerator>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <algorithm>
#include <map>

#include "uMetricColumns.h"
#include "uUserDialogs.h"

namespace {

// The integer option of the setup with that key, or -1.
int IntegerOption(const TRunSetup& oSetup, const std::string& sKey) {
  const int iOption = oSetup.pAlgorithm->FindOption(sKey);
  // The sign test has to come first: a negative index cast to size_t would become a huge one.
  if (iOption < 0 || oSetup.pAlgorithm->arOptions[static_cast<std::size_t>(iOption)].enKind !=
                         TOptionSpec::TKind::Integer) {
    return -1;
  }
  return iOption;
}

// The series a run belongs to: its algorithm and the values of its options but the swept one.
QString SeriesName(const TRunSetup& oSetup, int iSwept) {
  QString sName = QString::fromStdString(oSetup.pAlgorithm->sCaption);
  QStringList arOthers;
  const std::vector<TOptionSpec>& arOptions = oSetup.pAlgorithm->arOptions;
  // Specs and setup values are parallel lists, matched by index. The resulting name is also what
  // SweepSeries() groups by, so anything that should keep two runs on separate lines must appear
  // in it. With the first of two options swept and the other reading "2", the name is the caption
  // followed by " (2)".
  for (std::size_t i = 0; i < arOptions.size(); ++i) {
    if (static_cast<int>(i) != iSwept) {
      arOthers << QString::fromStdString(arOptions[i].ValueText(oSetup.arOptions.at(i)));
    }
  }
  return arOthers.isEmpty() ? sName : sName + QStringLiteral(" (%1)").arg(arOthers.join(", "));
}

}  // namespace

// Collects the distinct values per algorithm and key, and lists a key once one algorithm has
// reached two of them. Values are not pooled across algorithms: one algorithm run at 3 and another
// at 5 make no sweep, as neither would have a line to draw.
std::vector<TSweptOption> SweptOptions(const std::vector<TComparedRun>& arRuns) {
  std::vector<TSweptOption> arOptions;
  std::map<std::pair<std::string, std::string>, std::vector<int>> arSeen;  // (algorithm, key)
  for (const TComparedRun& rRun : arRuns) {
    const std::vector<TOptionSpec>& arSpecs = rRun.oSetup.pAlgorithm->arOptions;
    for (std::size_t i = 0; i < arSpecs.size(); ++i) {
      if (arSpecs[i].enKind != TOptionSpec::TKind::Integer) {
        continue;
      }
      // The map creates an empty list the first time a pair is met, so no separate insertion is
      // needed.
      std::vector<int>& rValues = arSeen[{rRun.oSetup.pAlgorithm->sKey, arSpecs[i].sKey}];
      if (std::find(rValues.begin(), rValues.end(), rRun.oSetup.arOptions.at(i)) == rValues.end()) {
        rValues.push_back(rRun.oSetup.arOptions.at(i));
      }
      const bool lKnown =
          std::any_of(arOptions.begin(), arOptions.end(),
                      [&](const TSweptOption& o) { return o.sKey == arSpecs[i].sKey; });
      // For the values 3, 3, 5 the list grows to 1, 1, 2 entries, so the third run adds the
      // option. The check by key alone keeps an option swept by several algorithms from being
      // listed twice; its label then comes from the algorithm that got there first.
      if (rValues.size() > 1 && !lKnown) {
        arOptions.push_back({arSpecs[i].sKey, QString::fromStdString(arSpecs[i].sLabel)});
      }
    }
  }
  return arOptions;
}

// Sorts the runs into series by name, in order of first appearance. iMetric is an index into
// MetricColumns(), and one out of range throws from at(). Runs whose algorithm has no such integer
// option are skipped.
std::vector<TSweepSeries> SweepSeries(const std::vector<TComparedRun>& arRuns,
                                      const std::string& sOptionKey, std::size_t iMetric) {
  std::vector<TSweepSeries> arSeries;
  const TMetricColumn& rColumn = MetricColumns().at(iMetric);
  for (const TComparedRun& rRun : arRuns) {
    const int iSwept = IntegerOption(rRun.oSetup, sOptionKey);
    if (iSwept < 0) {
      continue;
    }
    const QString sName = SeriesName(rRun.oSetup, iSwept);
    auto itSeries = std::find_if(arSeries.begin(), arSeries.end(),
                                 [&](const TSweepSeries& s) { return s.sName == sName; });
    if (itSeries == arSeries.end()) {
      // The series is created before its point is checked, so one whose runs all failed stays in
      // the result with an empty point list.
      itSeries = arSeries.insert(arSeries.end(), TSweepSeries{sName, {}});
    }
    const std::optional<double> oValue = ColumnValue(rColumn, rRun.oMetrics);
    if (rRun.oResult.lOk && oValue) {
      itSeries->arPoints.append(
          QPointF(rRun.oSetup.arOptions.at(static_cast<std::size_t>(iSwept)), *oValue));
    }
  }
  for (TSweepSeries& rSeries : arSeries) {
    // A line series joins its points in list order, so runs made at 5, 1, 3 would draw a line that
    // doubles back. Runs with the same value keep the order they were made in.
    std::stable_sort(rSeries.arPoints.begin(), rSeries.arPoints.end(),
                     [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });
  }
  return arSeries;
}

TSweepChart::TSweepChart(IUserDialogs& oDialogs, QWidget* pParent)
    : QWidget(pParent), m_rDialogs(oDialogs) {
  m_pOption = new QComboBox;
  m_pOption->setObjectName(QStringLiteral("cbSweepOption"));
  m_pOption->setAccessibleName(QStringLiteral("Variierte Option"));
  // Its options come with each comparison, after it was first shown: it widens to them.
  m_pOption->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  m_pMetric = new QComboBox;
  m_pMetric->setObjectName(QStringLiteral("cbSweepMetric"));
  m_pMetric->setAccessibleName(QStringLiteral("Kennzahl"));
  // Items are added in the order of MetricColumns() because Redraw() passes the box's index on as
  // the column index; sorting or filtering the box would chart the wrong metric. The key is stored
  // as item data for ChooseMetric().
  for (const TMetricColumn& rColumn : MetricColumns()) {
    m_pMetric->addItem(QString::fromUtf8(rColumn.sCaption), QString::fromUtf8(rColumn.sKey));
  }
  m_pSave = new QPushButton(QStringLiteral("Diagramm speichern ..."));
  m_pSave->setObjectName(QStringLiteral("btnSaveChart"));
  m_pSave->setToolTip(QStringLiteral("Speichert das Diagramm als PNG- oder SVG-Bild"));
  auto* pChart = new QChart;
  // The axes write numbers as the rest of the window does: "0,5", not "0.5".
  pChart->setLocale(QLocale(QLocale::German));
  pChart->setLocalizeNumbers(true);
  // The view takes ownership of the chart.
  m_pView = new QChartView(pChart);
  m_pView->setObjectName(QStringLiteral("SweepChartView"));
  m_pView->setRenderHint(QPainter::Antialiasing);
  m_pView->setMinimumHeight(220);
  // A picture, not a control: Tab passes it by, a screen reader still finds it by its name.
  m_pView->setFocusPolicy(Qt::NoFocus);
  m_pView->setAccessibleName(QStringLiteral("Diagramm der Kennzahl über der Option"));

  auto* pChoices = new QHBoxLayout;
  pChoices->addWidget(new QLabel(QStringLiteral("Kennzahl:")));
  pChoices->addWidget(m_pMetric);
  pChoices->addWidget(new QLabel(QStringLiteral("über:")));
  pChoices->addWidget(m_pOption);
  pChoices->addStretch();
  pChoices->addWidget(m_pSave);
  auto* pLayout = new QVBoxLayout(this);
  pLayout->setContentsMargins(0, 0, 0, 0);
  pLayout->addLayout(pChoices);
  pLayout->addWidget(m_pView, 1);

  // Chosen before the signals are connected, so the chart is built once, by the Redraw() at the
  // end. If the key were not found, the first metric would stay selected.
  ChooseMetric("totalLength");
  connect(m_pOption, &QComboBox::currentIndexChanged, this, &TSweepChart::Redraw);
  connect(m_pMetric, &QComboBox::currentIndexChanged, this, &TSweepChart::Redraw);
  connect(m_pSave, &QPushButton::clicked, this, &TSweepChart::SaveClick);
  Redraw();
}

QChart* TSweepChart::Chart() const {
  return m_pView->chart();
}

// Keeps the pointer, not a copy: every later Redraw() reads the runs through it. A null pointer
// empties the option box and brings back the hint.
void TSweepChart::SetRuns(const std::vector<TComparedRun>* pRuns) {
  m_pRuns = pRuns;
  m_arOptions = pRuns != nullptr ? SweptOptions(*pRuns) : std::vector<TSweptOption>();
  // Clearing the box and adding its first item both change the current index. Blocked, they do not
  // trigger redraws on a half-filled box; the one Redraw() below follows when it is complete. The
  // first option is then selected, whatever was chosen before.
  const QSignalBlocker oBlock(m_pOption);
  m_pOption->clear();
  for (const TSweptOption& rOption : m_arOptions) {
    m_pOption->addItem(rOption.sLabel, QString::fromStdString(rOption.sKey));
  }
  Redraw();
}

// An unknown key leaves the choice as it is. A known one redraws through the box's signal, and
// only if the index really changes.
bool TSweepChart::ChooseMetric(const std::string& sKey) {
  const int iIndex = m_pMetric->findData(QString::fromStdString(sKey));
  if (iIndex >= 0) {
    m_pMetric->setCurrentIndex(iIndex);
  }
  return iIndex >= 0;
}

// The chart anew from the choices; without a swept option it says how to get one.
void TSweepChart::Redraw() {
  QChart* pChart = Chart();
  // Removing the series also deletes them, but removeAxis() hands the axis back to the caller, so
  // each is deleted by hand. Without this, old axes would pile up with every redraw.
  pChart->removeAllSeries();
  for (QAbstractAxis* pAxis : pChart->axes()) {
    pChart->removeAxis(pAxis);
    delete pAxis;
  }
  const int iMetric = m_pMetric->currentIndex();
  // An empty option box has index -1, so this is false when there are no runs or none of them
  // sweeps an option; saving is then disabled too.
  const bool lSweep = m_pRuns != nullptr && m_pOption->currentIndex() >= 0 && iMetric >= 0;
  m_pSave->setEnabled(lSweep);
  if (!lSweep) {
    pChart->setTitle(
        QStringLiteral("Für ein Diagramm eine ganzzahlige Option mit mehreren Werten "
                       "vergleichen, etwa Max. Liniendicke 1..20"));
    return;
  }
  const QString sOption = m_pOption->currentText();
  pChart->setTitle(QStringLiteral("%1 über %2").arg(m_pMetric->currentText(), sOption));
  auto* pX = new QValueAxis;
  pX->setTitleText(sOption);
  pX->setLabelFormat(QStringLiteral("%.0f"));  // whole values; "%d" shows nothing localised
  auto* pY = new QValueAxis;
  pY->setTitleText(m_pMetric->currentText());
  pChart->addAxis(pX, Qt::AlignBottom);
  pChart->addAxis(pY, Qt::AlignLeft);
  // These ranges stay in force if no series has a point. Otherwise the first point replaces all
  // four, so that values from 10 to 20 do not get an axis starting at 0 on x.
  double dMinX = 0, dMaxX = 1, dMinY = 0, dMaxY = 1;
  bool lFirst = true;
  for (const TSweepSeries& rSeries :
       SweepSeries(*m_pRuns, m_pOption->currentData().toString().toStdString(),
                   static_cast<std::size_t>(iMetric))) {
    auto* pSeries = new QLineSeries;
    pSeries->setName(rSeries.sName);
    pSeries->append(rSeries.arPoints);
    pSeries->setPointsVisible(true);
    // A series can be attached only to axes of the chart it already belongs to, hence axes first,
    // then the series, then attaching.
    pChart->addSeries(pSeries);
    pSeries->attachAxis(pX);
    pSeries->attachAxis(pY);
    for (const QPointF& rPoint : rSeries.arPoints) {
      dMinX = lFirst ? rPoint.x() : std::min(dMinX, rPoint.x());
      dMaxX = lFirst ? rPoint.x() : std::max(dMaxX, rPoint.x());
      dMinY = lFirst ? rPoint.y() : std::min(dMinY, rPoint.y());
      dMaxY = lFirst ? rPoint.y() : std::max(dMaxY, rPoint.y());
      lFirst = false;
    }
  }
  // Room around the points; the value axis from 0 where the values are all positive.
  pX->setRange(dMinX, std::max(dMaxX, dMinX + 1));
  // Ticks at whole values of a round step, as the swept values are whole numbers.
  const double dSpan = std::max(dMaxX - dMinX, 1.0);
  // Takes the first step that leaves at most ten intervals. Values 1..20 span 19: step 1 gives 19,
  // step 2 gives 9.5, so 2 is kept. A span of 100 ends at step 10. Spans above 10000 stay at 1000
  // and get more ticks.
  double dStep = 1;
  for (const double dNext : {2.0, 5.0, 10.0, 20.0, 50.0, 100.0, 200.0, 500.0, 1000.0}) {
    if (dSpan / dStep <= 10) {
      break;
    }
    dStep = dNext;
  }
  pX->setTickType(QValueAxis::TicksDynamic);
  // Ticks fall on multiples of the step rather than counting from the smallest value: 1..20 with
  // step 2 is marked at 2, 4, up to 20.
  pX->setTickAnchor(0);
  pX->setTickInterval(dStep);
  // Values from 10 to 40 give 0 to 42. If all are equal there is no spread to scale, so 1 is
  // added: 7 gives 0 to 8, and a line at 0 still gets a range of some height. applyNiceNumbers()
  // then rounds the ends.
  pY->setRange(std::min(0.0, dMinY), dMaxY > dMinY ? dMaxY * 1.05 : dMaxY + 1);
  pY->applyNiceNumbers();
}

QString TSweepChart::SaveChart(const QString& sFileName) const {
  bool lOk = false;
  // The name's ending alone decides the format; anything but .svg is written as PNG, whatever its
  // suffix.
  if (sFileName.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
    QSvgGenerator oGenerator;
    oGenerator.setFileName(sFileName);
    oGenerator.setSize(m_pView->size());
    oGenerator.setViewBox(m_pView->rect());
    oGenerator.setTitle(Chart()->title());
    oGenerator.setDescription(QStringLiteral("PixelTrace: Vergleich"));
    // Declared after the generator, so it is destroyed before the device it paints on. begin()
    // fails if the file cannot be opened, and the result of end() counts as well.
    QPainter oCanvas;
    lOk = oCanvas.begin(&oGenerator);
    if (lOk) {
      m_pView->render(&oCanvas);
      lOk = oCanvas.end();
    }
  } else {
    lOk = m_pView->grab().save(sFileName, "PNG");
  }
  return lOk ? QString()
             : QStringLiteral("Die Datei \"%1\" konnte nicht gespeichert werden.")
                   .arg(QDir::toNativeSeparators(sFileName));
}

void TSweepChart::SaveClick() {
  TFileDialogRequest oRequest{m_sSaveFolder, QStringLiteral("PNG-Bild (*.png);;SVG-Bild (*.svg)"),
                              QStringLiteral("png")};
  oRequest.sCaption = QStringLiteral("Diagramm speichern");
  const QString sFileName = m_rDialogs.GetSaveFileName(this, oRequest);
  // An empty name means the dialog was cancelled, which is no error.
  if (sFileName.isEmpty()) {
    return;
  }
  const QString sError = SaveChart(sFileName);
  if (!sError.isEmpty()) {
    m_rDialogs.ShowError(this, sError, QMessageBox::Ok);
  }
}

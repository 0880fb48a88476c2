// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "uAlgorithm.h"
#include "uRunFigures.h"

class QLabel;
class TColorSwatch;

// What one step of a run did, beside the timeline's step counter: the cell it changed, the
// colour before and after as swatches with the legend's names, and what the algorithm was doing
// in its own words. A screen reader reads it all as the widget's description.
class TStepDetailView final : public QWidget {
  Q_OBJECT

 public:
  // oAlgorithm: whose runs it shows; its legend names the colours, its fnActivityText the
  // activity.
  explicit TStepDetailView(const TAlgorithmInfo& oAlgorithm, QWidget* pParent = nullptr);

  // Shows the change that led to oFigures' step; at step 0 that no change has been made yet.
  void ShowStep(const TRunFigures& oFigures);
  // Shows nothing: no run is kept.
  void ShowNoRun();

  // The detail as one line of text, as a screen reader gets it.
  QString GetText() const { return m_sText; }

  // As wide as the widest line it can show: a colour row with the legend's longest name and the
  // arrow, or the longest cell line; the activity wraps.
  QSize minimumSizeHint() const override;

  // The name of oColor for the detail: the legend's, else a name for the pattern's own colours,
  // else its hexadecimal value.
  static QString ColorName(const std::vector<TLegendEntry>& arLegend, TAlphaColor oColor);

 private:
  void SetText(const QString& sText);

  std::vector<TLegendEntry> m_arLegend;
  std::function<std::string(const TStepActivity&)> m_fnActivityText;
  QLabel* m_pCell = nullptr;
  TColorSwatch* m_pFrom = nullptr;
  QLabel* m_pFromName = nullptr;
  QLabel* m_pArrow = nullptr;
  TColorSwatch* m_pTo = nullptr;
  QLabel* m_pToName = nullptr;
  QLabel* m_pActivity = nullptr;
  QString m_sText;
};

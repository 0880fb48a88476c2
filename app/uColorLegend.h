// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>
#include <vector>

#include "uAlgorithm.h"

// A one-line legend of the colours the current algorithm gives the cells: a swatch (or two) and a
// short German name per entry.
class TColorLegend : public QWidget {
  Q_OBJECT

 public:
  explicit TColorLegend(QWidget* pParent = nullptr);

  // Shows arEntries; none for an empty list.
  void ShowEntries(const std::vector<TLegendEntry>& arEntries);
  // The entries' names in order, "" without any.
  QString GetText() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* pEvent) override;

 private:
  struct TEntry {
    std::vector<TAlphaColor> arColors;
    QString sName;
  };

  std::vector<TEntry> m_arEntries;
};

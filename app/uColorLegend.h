// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>
#include <vector>

#include "uPixelCells.h"

// A one-line legend of the colours the current algorithm gives the cells: a swatch (or two) and a
// short German name per entry.
class TColorLegend : public QWidget {
  Q_OBJECT

 public:
  enum class TKind { None, LineTrace, Robot };

  explicit TColorLegend(QWidget* pParent = nullptr);

  void ShowKind(TKind enKind);
  TKind GetKind() const { return m_enKind; }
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

  TKind m_enKind = TKind::None;
  std::vector<TEntry> m_arEntries;
};

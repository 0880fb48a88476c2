// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>
#include <vector>

#include "uAlgorithm.h"

// A legend of the colours the current algorithm gives the cells: a swatch (or two) and a short
// German name per entry. It yields to its neighbours: given less width than one line takes, it
// wraps onto as many lines as its height holds, and what still does not fit is cut off whole
// entries at a time behind an ellipsis (the tool tip names every entry).
class TColorLegend : public QWidget {
  Q_OBJECT

 public:
  explicit TColorLegend(QWidget* pParent = nullptr);

  // Shows arEntries; none for an empty list.
  void ShowEntries(const std::vector<TLegendEntry>& arEntries);
  // The entries' names in order, "" without any.
  QString GetText() const;
  int GetEntryCount() const { return static_cast<int>(m_arEntries.size()); }
  // How many entries, from the first, the legend shows at its present size, and on how many lines.
  int GetShownCount() const;
  int GetLineCount() const;

  // One line with every entry; at least the ellipsis.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* pEvent) override;

 private:
  struct TEntry {
    std::vector<TAlphaColor> arColors;
    QString sName;
  };
  // Where an entry shown goes: its line and left edge.
  struct TPlace {
    int iLine = 0;
    int x = 0;
  };
  struct TArrangement {
    std::vector<TPlace> arPlaces;  // one per entry shown, from the first
    int iLines = 0;
    bool lCut = false;  // entries are left out
    TPlace oEllipsis;   // where the ellipsis goes when they are
  };

  int EntryWidth(const TEntry& rEntry) const;
  int LinePitch() const;
  // The entries laid out in iWidth on at most iMaxLines lines.
  TArrangement Arrange(int iWidth, int iMaxLines) const;
  TArrangement ArrangeHere() const;

  std::vector<TEntry> m_arEntries;
};

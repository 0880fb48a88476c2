// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

class QLabel;
class TPixelGrid;

// Shows in a label the cell under the mouse on the grid, as "x=12, y=7", and nothing while the
// mouse is outside the visible cells. Watches the grid's mouse moves with mouse tracking on; the
// grid's own mouse handlers still get every move.
class TCellUnderMouse final : public QObject {
  Q_OBJECT

 public:
  TCellUnderMouse(TPixelGrid& oGrid, QLabel& oLabel);

 protected:
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

 private:
  void ShowCellAt(const QPointF& oPos);

  TPixelGrid& m_oGrid;
  QLabel& m_oLabel;
};

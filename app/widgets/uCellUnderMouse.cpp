// SPDX-License-Identifier: MIT
#include "uCellUnderMouse.h"

#include <QLabel>
#include <QMouseEvent>

#include "uPixelGrid.h"

// Filters the grid's events and turns mouse positions into cell coordinates for the label. As a
// child of the label it is destroyed with it.
TCellUnderMouse::TCellUnderMouse(TPixelGrid& oGrid, QLabel& oLabel)
    : QObject(&oLabel), m_oGrid(oGrid), m_oLabel(oLabel) {
  m_oGrid.setMouseTracking(true);
  m_oGrid.installEventFilter(this);
}

void TCellUnderMouse::ShowCellAt(const QPointF& oPos) {
  int ix = 0;
  int iy = 0;
  const bool lInCells =
      m_oGrid.GetPixelCoord(static_cast<float>(oPos.x()), static_cast<float>(oPos.y()), ix, iy);
  // ix and iy count only when the position lies in a cell; otherwise the text is emptied.
  m_oLabel.setText(lInCells ? QStringLiteral("x=%1, y=%2").arg(ix).arg(iy) : QString());
}

bool TCellUnderMouse::eventFilter(QObject* pWatched, QEvent* pEvent) {
  if (pEvent->type() == QEvent::MouseMove || pEvent->type() == QEvent::MouseButtonPress) {
    ShowCellAt(static_cast<QMouseEvent*>(pEvent)->position());
  } else if (pEvent->type() == QEvent::Leave) {
    // No further move arrives once the mouse has left, so the last cell would stay on show.
    m_oLabel.clear();
  }
  return QObject::eventFilter(pWatched, pEvent);
}

// SPDX-License-Identifier: MIT
#include "uFileDrop.h"

#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

TFileDrop::TFileDrop(QWidget& oWindow, TAccepts fnAccepts, TOpen fnOpen, TOpen fnRefused)
    : QObject(&oWindow),
      m_fnAccepts(std::move(fnAccepts)),
      m_fnOpen(std::move(fnOpen)),
      m_fnRefused(std::move(fnRefused)) {
  oWindow.setAcceptDrops(true);
  oWindow.installEventFilter(this);
}

QString TFileDrop::DroppedFile(const QMimeData* pData) {
  if (pData == nullptr || !pData->hasUrls() || pData->urls().size() != 1) {
    return QString();
  }
  const QUrl oUrl = pData->urls().constFirst();
  return oUrl.isLocalFile() ? oUrl.toLocalFile() : QString();
}

// The acceptance is asked anew on every move: a run may start or end while the drag goes on.
bool TFileDrop::eventFilter(QObject* pWatched, QEvent* pEvent) {
  switch (pEvent->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* pDrag = static_cast<QDragMoveEvent*>(pEvent);
      const QString sFile = DroppedFile(pDrag->mimeData());
      if (!sFile.isEmpty() && m_fnAccepts(sFile)) {
        pDrag->acceptProposedAction();
      } else {
        pDrag->ignore();
        if (!sFile.isEmpty() && m_fnRefused && pEvent->type() == QEvent::DragEnter) {
          m_fnRefused(sFile);
        }
      }
      return true;
    }
    case QEvent::Drop: {
      auto* pDrop = static_cast<QDropEvent*>(pEvent);
      const QString sFile = DroppedFile(pDrop->mimeData());
      if (sFile.isEmpty() || !m_fnAccepts(sFile)) {
        pDrop->ignore();
        if (!sFile.isEmpty() && m_fnRefused) {
          m_fnRefused(sFile);
        }
        return true;
      }
      pDrop->acceptProposedAction();
      // Opened once the drop is over: the dragging program waits for its end, and opening may
      // show an error box.
      QTimer::singleShot(0, this, [this, sFile] { m_fnOpen(sFile); });
      return true;
    }
    default:
      return QObject::eventFilter(pWatched, pEvent);
  }
}

// SPDX-License-Identifier: MIT
#include "uPatternEdits.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QUndoStack>

#include "uPixelGrid.h"

TPatternEdit::TPatternEdit(TPixelGrid& oGrid, const TPixelCellStore& oBefore,
                           const TPixelCellStore& oAfter, const QString& sText)
    : QUndoCommand(sText), m_oGrid(oGrid), m_oBefore(oBefore), m_oAfter(oAfter) {}

void TPatternEdit::undo() {
  m_oGrid.SetCells(m_oBefore);
}

void TPatternEdit::redo() {
  if (!m_lRecorded) {
    m_lRecorded = true;
    return;
  }
  m_oGrid.SetCells(m_oAfter);
}

TPatternHistory::TPatternHistory(TPixelGrid& oGrid, std::function<TPixelCellStore()> fnPattern,
                                 std::function<bool()> fnCanEdit, QObject* pParent)
    : QObject(pParent),
      m_oGrid(oGrid),
      m_fnPattern(std::move(fnPattern)),
      m_fnCanEdit(std::move(fnCanEdit)),
      m_pStack(new QUndoStack(this)) {
  m_pStack->setUndoLimit(StepLimit);
  connect(m_pStack, &QUndoStack::indexChanged, this, &TPatternHistory::Changed);
  m_oGrid.installEventFilter(this);
}

TPixelCellStore TPatternHistory::Pattern() const {
  return m_fnPattern();
}

void TPatternHistory::Push(const TPixelCellStore& oBefore, const QString& sText) {
  const TPixelCellStore oAfter = Pattern();
  if (oAfter == oBefore) {
    return;
  }
  // The grid shows the edit already, perhaps with a run's colours, which the command's first
  // redo keeps.
  m_pStack->push(new TPatternEdit(m_oGrid, oBefore, oAfter, sText));
}

void TPatternHistory::Record(const QString& sText, const std::function<void()>& fnEdit) {
  EndStroke();
  const TPixelCellStore oBefore = Pattern();
  fnEdit();
  Push(oBefore, sText);
}

void TPatternHistory::MarkSaved() {
  EndStroke();
  m_pStack->setClean();
}

bool TPatternHistory::IsModified() {
  EndStroke();
  return !m_pStack->isClean();
}

bool TPatternHistory::CanUndo() const {
  return m_oStrokeStart.has_value() || m_pStack->canUndo();
}

bool TPatternHistory::CanRedo() const {
  return m_pStack->canRedo();
}

void TPatternHistory::Undo() {
  EndStroke();
  m_pStack->undo();
}

void TPatternHistory::Redo() {
  EndStroke();
  m_pStack->redo();
}

int TPatternHistory::GetStepCount() const {
  return m_pStack->count();
}

void TPatternHistory::BeginStroke() {
  if (!m_oStrokeStart && m_fnCanEdit()) {
    m_oStrokeStart = Pattern();
  }
}

void TPatternHistory::EndStroke() {
  if (!m_oStrokeStart) {
    return;
  }
  const TPixelCellStore oBefore = *m_oStrokeStart;
  m_oStrokeStart.reset();
  Push(oBefore, QStringLiteral("Zeichnen"));
}

// Sees each event before the grid does: a stroke's first cells are not yet changed at its press.
// A stroke lasts while a mouse button or Space is held: Space tapped during a drag, or a click
// while Space is down, belongs to the stroke that is open.
bool TPatternHistory::eventFilter(QObject* pWatched, QEvent* pEvent) {
  switch (pEvent->type()) {
    case QEvent::MouseButtonPress: {
      // A first button starts a new stroke. The release of an earlier one may never have come:
      // a dialog opened by the press (a run's error box) takes it.
      const auto* pMouse = static_cast<QMouseEvent*>(pEvent);
      m_enButtons = pMouse->buttons();
      if ((pMouse->buttons() & ~pMouse->button()) == Qt::NoButton && !m_lSpaceHeld) {
        EndStroke();
      }
      BeginStroke();
      break;
    }
    case QEvent::MouseButtonRelease:
      m_enButtons = static_cast<QMouseEvent*>(pEvent)->buttons();
      if (m_enButtons == Qt::NoButton && !m_lSpaceHeld) {
        EndStroke();
      }
      break;
    case QEvent::KeyPress:
      if (static_cast<QKeyEvent*>(pEvent)->key() == Qt::Key_Space) {
        m_lSpaceHeld = true;
        BeginStroke();
      }
      break;
    case QEvent::KeyRelease:
      if (static_cast<QKeyEvent*>(pEvent)->key() == Qt::Key_Space) {
        m_lSpaceHeld = false;
        if (m_enButtons == Qt::NoButton) {
          EndStroke();
        }
      }
      break;
    case QEvent::FocusOut:
      // Keys go elsewhere now, Space's release with them.
      m_lSpaceHeld = false;
      break;
    default:
      break;
  }
  return QObject::eventFilter(pWatched, pEvent);
}

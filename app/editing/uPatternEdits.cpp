// SPDX-License-Identifier: MIT
#include "uPatternEdits.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QUndoStack>

#include "uPixelGrid.h"

TPatternEdit::TPatternEdit(TPixelGrid& oGrid, const TPixelCellStore& oBefore,
                           const TPixelCellStore& oAfter, TPatternFiles oFiles,
                           std::function<void(const QString&)> fnFile, const QString& sText)
    : QUndoCommand(sText),
      m_oGrid(oGrid),
      m_oBefore(oBefore),
      m_oAfter(oAfter),
      m_oFiles(std::move(oFiles)),
      m_fnFile(std::move(fnFile)) {}

void TPatternEdit::undo() {
  m_oGrid.SetCells(m_oBefore);
  m_fnFile(m_oFiles.sBefore);
}

void TPatternEdit::redo() {
  if (!m_lRecorded) {
    m_lRecorded = true;
    return;
  }
  m_oGrid.SetCells(m_oAfter);
  m_fnFile(m_oFiles.sAfter);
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
  connect(m_pStack, &QUndoStack::cleanChanged, this, &TPatternHistory::Changed);
  m_oGrid.installEventFilter(this);
}

TPixelCellStore TPatternHistory::Pattern() const {
  return m_fnPattern();
}

void TPatternHistory::Push(const TPixelCellStore& oBefore, const QString& sText,
                           const QString& sFileAfter) {
  const TPixelCellStore oAfter = Pattern();
  if (oAfter == oBefore) {
    SetFile(sFileAfter);
    return;
  }
  // The grid shows the edit already, perhaps with a run's colours, which the command's first
  // redo keeps.
  TPatternFiles oFiles{m_sFile, sFileAfter};
  m_pStack->push(new TPatternEdit(
      m_oGrid, oBefore, oAfter, std::move(oFiles),
      [this](const QString& sFile) { TakeFile(sFile); }, sText));
  TakeFile(sFileAfter);
}

void TPatternHistory::Record(const QString& sText, const std::function<void()>& fnEdit,
                             const std::optional<QString>& oFile) {
  EndStroke();
  const TPixelCellStore oBefore = Pattern();
  const QString sFileAfter = oFile.value_or(m_sFile);
  fnEdit();
  Push(oBefore, sText, sFileAfter);
}

// The steps on either side of the present pattern hold its file too: undo and redo coming back
// to it bring back the file it was saved to.
void TPatternHistory::SetFile(const QString& sFile) {
  if (TPatternEdit* pBefore = StepAt(m_pStack->index() - 1)) {
    pBefore->Files().sAfter = sFile;
  }
  if (TPatternEdit* pAfter = StepAt(m_pStack->index())) {
    pAfter->Files().sBefore = sFile;
  }
  TakeFile(sFile);
}

void TPatternHistory::TakeFile(const QString& sFile) {
  if (sFile != m_sFile) {
    m_sFile = sFile;
    emit FileChanged(m_sFile);
  }
}

// The stack holds only this history's steps; it hands them out as const, though they are not.
TPatternEdit* TPatternHistory::StepAt(int iIndex) const {
  if (iIndex < 0 || iIndex >= m_pStack->count()) {
    return nullptr;
  }
  return const_cast<TPatternEdit*>(static_cast<const TPatternEdit*>(m_pStack->command(iIndex)));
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
  Push(oBefore, QStringLiteral("Zeichnen"), m_sFile);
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

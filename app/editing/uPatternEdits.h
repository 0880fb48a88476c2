// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>
#include <QUndoCommand>
#include <functional>
#include <optional>

#include "uPixelCellStore.h"

class QUndoStack;
class TPixelGrid;

// One edit of the pattern, as the cells before and after it. Undo and redo put those cells on
// the grid whole; the first redo, when the edit is recorded, leaves the grid as the edit left it
// (with any colours of a run kept in pattern-definition mode).
class TPatternEdit final : public QUndoCommand {
 public:
  TPatternEdit(TPixelGrid& oGrid, const TPixelCellStore& oBefore, const TPixelCellStore& oAfter,
               const QString& sText);

  void undo() override;
  void redo() override;

 private:
  TPixelGrid& m_oGrid;
  TPixelCellStore m_oBefore;
  TPixelCellStore m_oAfter;
  bool m_lRecorded = false;  // the first redo has come
};

// The history of the pattern's edits on one grid, and whether the pattern differs from the file
// it was last saved to or loaded from.
//
// An edit changes the pattern as a reset would leave it, every mark of an algorithm run turned
// back: a run's colours are no edit, and no step brings them back.
// A step that leaves the pattern as it was is not recorded.
//
// Strokes are watched on the grid itself: a mouse stroke from the first button's press to the
// last button's release, and a press of Space (a click by keyboard) up to its release, is one
// step, and so is a stroke of both together, from the first press to the last release; it
// begins only when fnCanEdit allows editing at its start.
class TPatternHistory final : public QObject {
  Q_OBJECT

 public:
  // The steps kept; older ones are dropped.
  static constexpr int StepLimit = 500;

  // fnPattern gives the grid's pattern as a reset would leave it; fnCanEdit whether a stroke
  // that starts now edits the pattern.
  TPatternHistory(TPixelGrid& oGrid, std::function<TPixelCellStore()> fnPattern,
                  std::function<bool()> fnCanEdit, QObject* pParent = nullptr);

  // Runs fnEdit, which changes the grid's cells, and records the change as one step named sText.
  void Record(const QString& sText, const std::function<void()>& fnEdit);
  // The grid's pattern is now what a file holds: not modified.
  void MarkSaved();
  // True when the pattern differs from the last file saved or loaded (from the empty grid at
  // first). An open stroke ends here.
  bool IsModified();

  bool CanUndo() const;
  bool CanRedo() const;
  // Each ends an open stroke first; nothing happens without a step to undo or redo.
  void Undo();
  void Redo();
  int GetStepCount() const;
  QUndoStack& GetStack() const { return *m_pStack; }
  // The grid's pattern as a reset would leave it.
  TPixelCellStore Pattern() const;

 signals:
  // The steps, or the position among them, changed.
  void Changed();

 protected:
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

 private:
  void BeginStroke();
  void EndStroke();
  void Push(const TPixelCellStore& oBefore, const QString& sText);

  TPixelGrid& m_oGrid;
  std::function<TPixelCellStore()> m_fnPattern;
  std::function<bool()> m_fnCanEdit;
  QUndoStack* m_pStack;
  std::optional<TPixelCellStore> m_oStrokeStart;  // set while a stroke is open
  Qt::MouseButtons m_enButtons = Qt::NoButton;    // held, as the grid's last mouse event said
  bool m_lSpaceHeld = false;
};

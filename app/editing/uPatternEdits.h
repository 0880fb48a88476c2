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

// The file a pattern came from (loaded, saved or imported), empty for none.
struct TPatternFiles {
  QString sBefore;
  QString sAfter;
};

// One edit of the pattern, as the cells before and after it and the files they came from. Undo
// and redo put those cells on the grid whole and hand their file to fnFile; the first redo, when
// the edit is recorded, leaves the grid as the edit left it (with any colours of a run kept in
// pattern-definition mode).
class TPatternEdit final : public QUndoCommand {
 public:
  TPatternEdit(TPixelGrid& oGrid, const TPixelCellStore& oBefore, const TPixelCellStore& oAfter,
               TPatternFiles oFiles, std::function<void(const QString&)> fnFile,
               const QString& sText);

  void undo() override;
  void redo() override;

  // A save gives the pattern on one side of the edit a file of its own.
  TPatternFiles& Files() { return m_oFiles; }

 private:
  TPixelGrid& m_oGrid;
  TPixelCellStore m_oBefore;
  TPixelCellStore m_oAfter;
  TPatternFiles m_oFiles;
  std::function<void(const QString&)> m_fnFile;
  bool m_lRecorded = false;  // the first redo has come
};

// The history of the pattern's edits on one grid, the file each of its steps came from, and
// whether the pattern differs from the file it was last saved to or loaded from.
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
  // oFile: the file the pattern comes from after it; without one it comes from the same file as
  // before. An edit that changes no cell records no step but still takes the file.
  void Record(const QString& sText, const std::function<void()>& fnEdit,
              const std::optional<QString>& oFile = std::nullopt);
  // The file the pattern at the present step came from; undo and redo bring back each step's.
  const QString& File() const { return m_sFile; }
  // The pattern at the present step has been saved to sFile: it comes from that file now, also
  // when undo or redo come back to it.
  void SetFile(const QString& sFile);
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
  // The steps, the position among them, or whether they are saved changed.
  void Changed();
  // The file the pattern comes from changed.
  void FileChanged(const QString& sFile);

 protected:
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

 private:
  void BeginStroke();
  void EndStroke();
  void Push(const TPixelCellStore& oBefore, const QString& sText, const QString& sFileAfter);
  void TakeFile(const QString& sFile);
  TPatternEdit* StepAt(int iIndex) const;

  TPixelGrid& m_oGrid;
  std::function<TPixelCellStore()> m_fnPattern;
  std::function<bool()> m_fnCanEdit;
  QUndoStack* m_pStack;
  std::optional<TPixelCellStore> m_oStrokeStart;  // set while a stroke is open
  Qt::MouseButtons m_enButtons = Qt::NoButton;    // held, as the grid's last mouse event said
  bool m_lSpaceHeld = false;
  QString m_sFile;
};

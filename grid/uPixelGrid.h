// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <chrono>
#include <functional>

#include "uGridOverlay.h"
#include "uGridPainter.h"
#include "uPixelCellStore.h"
#include "uPlotGridBase.h"

class QDeadlineTimer;

class QIODevice;
class TPreciseWait;

// The grid control of the window: holds the 41 x 31 cell colours for the life of the program,
// paints its lines and cells (with PaintPixelGrid, whose geometry it has at its own size), lets the
// user draw and erase pattern cells while pattern-definition mode is on, and in slow-step mode
// shows every colour change at once and then waits, so that an algorithm run can be watched. It
// never calls an algorithm. Its background is white whatever the palette: empty cells are white.
class TPixelGrid final : public TPlotGridBase, public IPixelCells {
  Q_OBJECT

 public:
  explicit TPixelGrid(QWidget* AOwner = nullptr);
  ~TPixelGrid() override;

  // Cell operations. They request no repaint, apart from the slow-step pause.
  int GetGridWidth() const override { return TPixelCellStore::DefaultWidth; }
  int GetGridHeight() const override { return TPixelCellStore::DefaultHeight; }
  TAlphaColor GetPixelColor(int ix, int iy) const override;
  // Stores the colour when (ix, iy) lies in the cell array; in slow-step mode the pause follows
  // in either case.
  void SetPixelColor(int ix, int iy, TAlphaColor oColor) override;
  void ClearPixelGrid();
  void ResetPixelGrid();
  const TPixelCellStore& GetCells() const { return m_oCells; }
  // Replaces every cell, border included, and repaints; no slow-step pause.
  void SetCells(const TPixelCellStore& oCells);

  void SetPixelGridDefineMode(bool lDefineMode) { m_lPixelGridDefineMode = lDefineMode; }
  bool IsPixelGridDefineMode() const { return m_lPixelGridDefineMode; }

  // Stores both values, also when the mode is switched off. Switching it off ends a pause that is
  // waiting, so a watched run completes at once.
  void SetSlowStepMode(bool lDoSlowStepMode, int iSlowStepTime);
  bool IsSlowStepMode() const { return m_lSlowStepMode; }
  int GetSlowStepTime() const { return m_iSlowStepTime; }

  // The hold of a watched run. While paused, each colour change is shown and then held until
  // the pause ends, a single step is asked for or slow-step mode goes off; a SetPixelColor that
  // changes nothing passes without a hold. Switching slow-step mode on or off ends the pause.
  void SetSlowStepPaused(bool lPaused);
  bool IsSlowStepPaused() const { return m_lPaused; }
  // Lets exactly one more colour change be shown, then holds: pauses a watched run that was not.
  void SlowStepOnce();
  // The time all slow-step holds have taken since the grid was made: showing each change, the
  // events handled meanwhile, the delays and the pauses. A watched algorithm's own time is its
  // run's time less what this grew by.
  std::chrono::nanoseconds GetSlowStepHeldTime() const { return m_oHeld; }

  // Maps a position to a cell: ix = trunc((X - 5) / cw) + 1, iy likewise, truncating toward zero.
  // Both out-values are always set; true when the cell is visible (1..40, 1..30). So a position
  // less than one cell into the left or top margin maps to column or row 1, while the right and
  // bottom margins map to 41 or 31 and are refused.
  bool GetPixelCoord(float X, float Y, int& ix, int& iy) const;

  // Pattern editing by click: in pattern-definition mode an empty cell becomes a pattern cell and
  // a pattern cell becomes empty; any other colour stays. Any button acts.
  void HandleMouseDown(QObject* Sender, Qt::MouseButton Button, TShiftState Shift, float X,
                       float Y);
  // Pattern painting by dragging with the left button: only fills empty cells, never erases.
  void HandleMouseMove(QObject* Sender, TShiftState Shift, float X, float Y);
  // The handler that pattern editing uses, for an owner that re-points the mouse-down event.
  TMouseDownEvent PatternEditingHandler();

  // Writes the pattern file; writes nothing unless pattern-definition mode is on. False when the
  // device refused bytes.
  bool SaveToStream(QIODevice& oFileStream);
  // Replaces all cells by the file's and repaints; works in either mode. On a damaged file the
  // cells stay as they were and the result is false.
  bool LoadFromStream(QIODevice& oFileStream);

  // The keyboard's cell cursor, a visible cell (1..40, 1..30); (1, 1) at first. While the grid
  // has the focus it is drawn as a frame inside its cell, over the cell's colour, never changing
  // a cell. The arrow keys move it, a click moves it to the clicked cell, and Space acts as a
  // click with the left button on its cell's centre, through the mouse-down handler.
  QPoint GetCursorCell() const { return m_oCursor; }
  // The cursor's cell and what it holds in words, "Zelle x=3, y=4: Musterzelle": what a screen
  // reader says of the grid beside its name, told anew whenever the cursor moves or its cell
  // changes.
  QString GetCursorCellText() const;
  // Names a cell colour for that text; by default "leer", "Musterzelle" or the colour's value.
  using TCellNamer = std::function<QString(TAlphaColor)>;
  void SetCellNamer(TCellNamer fnNamer);

 signals:
  // The cursor's cell text has changed; a screen reader has been told.
  void CursorCellTextChanged();

 public:
  // The drawing painted over the cells, or null; not owned, and must stay alive while set.
  // Setting it requests no repaint.
  void SetOverlay(const IGridOverlay* pOverlay) { m_pOverlay = pOverlay; }
  const IGridOverlay* GetOverlay() const { return m_pOverlay; }

  // The ring that marks the cell an algorithm stands on (a robot's), drawn round the cell over
  // the cells and the overlay, never changing a cell; (0, 0) for none. Setting it repaints the
  // cells it leaves and enters.
  void SetRingCell(QPoint oCell);
  QPoint GetRingCell() const { return m_oRing; }
  float GetCellWidth() const { return GridCellWidth(GetWidth()); }
  float GetCellHeight() const { return GridCellHeight(GetHeight()); }

 protected:
  void Paint(QPainter& oCanvas) override;
  void mousePressEvent(QMouseEvent* pEvent) override;
  void keyPressEvent(QKeyEvent* pEvent) override;
  void focusInEvent(QFocusEvent* pEvent) override;
  void focusOutEvent(QFocusEvent* pEvent) override;

 private:
  QRectF GetCellRect(int ix, int iy) const;
  void PaintCursor(QPainter& oCanvas) const;
  void PaintRing(QPainter& oCanvas) const;
  QRect GetRingRect(QPoint oCell) const;
  void MoveCursor(int dx, int dy);
  // Tells a screen reader the cursor's cell anew, always or when (ix, iy) is it.
  void NotifyCursorCell();
  void NotifyCellAt(int ix, int iy);
  void SlowStepPause(int ix, int iy, bool lChanged);
  void WaitSlowStep(const QDeadlineTimer& oDeadline);

  bool m_lSlowStepMode = false;
  int m_iSlowStepTime = 400;
  bool m_lPixelGridDefineMode = false;
  TPixelCellStore m_oCells;
  bool m_lPaused = false;
  bool m_lStepOnce = false;  // a single step was asked for during the present hold
  std::chrono::nanoseconds m_oHeld{0};
  TPreciseWait* m_pWait = nullptr;  // the slow-step waits, owned as a child
  QPoint m_oCursor{1, 1};
  TCellNamer m_fnCellNamer;
  QPoint m_oRing;
  const IGridOverlay* m_pOverlay = nullptr;
};

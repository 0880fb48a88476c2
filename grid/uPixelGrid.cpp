// SPDX-License-Identifier: MIT
#include "uPixelGrid.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <algorithm>
#include <cmath>

#include "uPixelGridAccessible.h"
#include "uPixelPattern.h"
#include "uPreciseWait.h"

TPixelGrid::TPixelGrid(QWidget* AOwner) : TPlotGridBase(AOwner), m_pWait(new TPreciseWait(this)) {
  // Cell colours are data, the same in every theme: an empty cell is white, as in the runner's
  // pictures, also where the palette's window colour is dark. A role set on the widget itself
  // stays when the application's palette changes later.
  QPalette oPalette = palette();
  oPalette.setColor(backgroundRole(), Qt::white);
  setPalette(oPalette);
  setFocusPolicy(Qt::StrongFocus);
  InstallPixelGridAccessible();
  SetMarks(10);
  SetOnMouseDown(PatternEditingHandler());
  SetOnMouseMove([this](QObject* Sender, TShiftState Shift, float X, float Y) {
    HandleMouseMove(Sender, Shift, X, Y);
  });
}

TPixelGrid::~TPixelGrid() = default;

TMouseDownEvent TPixelGrid::PatternEditingHandler() {
  return [this](QObject* Sender, Qt::MouseButton Button, TShiftState Shift, float X, float Y) {
    HandleMouseDown(Sender, Button, Shift, X, Y);
  };
}

TAlphaColor TPixelGrid::GetPixelColor(int ix, int iy) const {
  return m_oCells.GetPixelColor(ix, iy);
}

void TPixelGrid::SetPixelColor(int ix, int iy, TAlphaColor oColor) {
  if (!m_lSlowStepMode) {
    m_oCells.SetPixelColor(ix, iy, oColor);
    NotifyCellAt(ix, iy);
    return;
  }
  const bool lChanged = m_oCells.IsInArray(ix, iy) && m_oCells.GetPixelColor(ix, iy) != oColor;
  m_oCells.SetPixelColor(ix, iy, oColor);
  NotifyCellAt(ix, iy);
  const auto tHold = std::chrono::steady_clock::now();
  SlowStepPause(ix, iy, lChanged);
  m_oHeld += std::chrono::steady_clock::now() - tHold;
}

void TPixelGrid::ClearPixelGrid() {
  m_oCells.ClearPixelGrid();
}

void TPixelGrid::ResetPixelGrid() {
  m_oCells.ResetPixelGrid();
}

void TPixelGrid::SetCells(const TPixelCellStore& oCells) {
  m_oCells = oCells;
  NotifyCellAt(m_oCursor.x(), m_oCursor.y());
  RequestRepaint();
}

void TPixelGrid::SetSlowStepMode(bool lDoSlowStepMode, int iSlowStepTime) {
  m_lSlowStepMode = lDoSlowStepMode;
  m_iSlowStepTime = iSlowStepTime;
  m_lPaused = false;
  m_pWait->Quit();
}

void TPixelGrid::SetSlowStepPaused(bool lPaused) {
  m_lPaused = lPaused;
  m_pWait->Quit();
}

void TPixelGrid::SlowStepOnce() {
  m_lPaused = true;
  m_lStepOnce = true;
  m_pWait->Quit();
}

// Shows the change at once, handles what the user did meanwhile, then waits while the window
// stays responsive. The algorithm sees all of it as one synchronous SetPixelColor. Only the
// changed cell is painted anew, and the delay counts from the change, painting included: a step
// then costs its delay and the wake-up, not the delay plus the painting.
void TPixelGrid::SlowStepPause(int ix, int iy, bool lChanged) {
  const QDeadlineTimer oDeadline(std::max(m_iSlowStepTime, 0), Qt::PreciseTimer);
  if (m_lPaused && !lChanged) {
    return;  // nothing to show, so nothing to hold
  }
  m_lStepOnce = false;  // a step asked for from here on lets the next change through
  if (m_oCells.IsInArray(ix, iy)) {
    repaint(GetCellRect(ix, iy).toAlignedRect());
  }
  QCoreApplication::processEvents();
  WaitSlowStep(oDeadline);
}

// Waits for oDeadline, and while paused until the pause ends or a single step is asked for;
// slow-step mode going off ends either wait. The waits sleep in the event loop until a precise
// wake-up, without polling.
void TPixelGrid::WaitSlowStep(const QDeadlineTimer& oDeadline) {
  while (m_lSlowStepMode && !m_lStepOnce && (m_lPaused || !oDeadline.hasExpired())) {
    m_pWait->Wait(m_lPaused ? QDeadlineTimer(QDeadlineTimer::Forever) : oDeadline);
  }
}

bool TPixelGrid::GetPixelCoord(float X, float Y, int& ix, int& iy) const {
  // Truncation toward zero, as the margins require; the float quotient is finite for any size
  // above the margins and saturates harmlessly otherwise.
  const auto Trunc = [](float fValue) {
    if (!(std::fabs(fValue) < 1e9f)) {
      return fValue < 0 ? -1000000000 : 1000000000;
    }
    return static_cast<int>(fValue);
  };
  ix = Trunc((X - 5.0f) / GetCellWidth()) + 1;
  iy = Trunc((Y - 5.0f) / GetCellHeight()) + 1;
  return ix >= 1 && ix <= GetGridWidth() && iy >= 1 && iy <= GetGridHeight();
}

void TPixelGrid::HandleMouseDown(QObject*, Qt::MouseButton, TShiftState, float X, float Y) {
  int ix = 0;
  int iy = 0;
  if (!GetPixelCoord(X, Y, ix, iy) || !m_lPixelGridDefineMode) {
    return;
  }
  const TAlphaColor oColor = m_oCells.GetPixelColor(ix, iy);
  if (oColor == TAlphaColors::White) {
    m_oCells.SetPixelColor(ix, iy, TAlphaColors::Black);
  } else if (oColor == TAlphaColors::Black) {
    m_oCells.SetPixelColor(ix, iy, TAlphaColors::White);
  }
  NotifyCellAt(ix, iy);
  RequestRepaint();
}

void TPixelGrid::HandleMouseMove(QObject*, TShiftState Shift, float X, float Y) {
  int ix = 0;
  int iy = 0;
  if (!Shift.HasLeftButton() || !m_lPixelGridDefineMode || !GetPixelCoord(X, Y, ix, iy)) {
    return;
  }
  if (m_oCells.GetPixelColor(ix, iy) == TAlphaColors::White) {
    m_oCells.SetPixelColor(ix, iy, TAlphaColors::Black);
    NotifyCellAt(ix, iy);
  }
  RequestRepaint();
}

bool TPixelGrid::SaveToStream(QIODevice& oFileStream) {
  if (!m_lPixelGridDefineMode) {
    return true;
  }
  return WritePixelPattern(m_oCells, oFileStream);
}

bool TPixelGrid::LoadFromStream(QIODevice& oFileStream) {
  if (ReadPixelPattern(oFileStream, m_oCells) != TPatternReadResult::Ok) {
    return false;
  }
  NotifyCellAt(m_oCursor.x(), m_oCursor.y());
  RequestRepaint();
  return true;
}

// The lines' emphasis period is whole: the control's Marks is rounded.
void TPixelGrid::Paint(QPainter& oCanvas) {
  const TGridLineOptions oLines{GetLineFill(), static_cast<int>(std::lround(GetMarks())),
                                GetAbsoluteOpacity(), GetFilledBackground()};
  PaintPixelGrid(oCanvas, QSizeF(GetWidth(), GetHeight()), m_oCells, oLines);
  if (m_pOverlay != nullptr) {
    m_pOverlay->PaintOverlay(oCanvas, QSizeF(GetWidth(), GetHeight()));
  }
  if (!m_oRing.isNull()) {
    PaintRing(oCanvas);
  }
  if (hasFocus()) {
    PaintCursor(oCanvas);
  }
}

// The cursor: rings just inside the cell, two units in the highlight colour and within them one
// in the highlighted text's colour, so it shows on dark and on light cells alike.
void TPixelGrid::PaintCursor(QPainter& oCanvas) const {
  const QRectF oCell = GetCellRect(m_oCursor.x(), m_oCursor.y());
  const auto Ring = [&oCanvas](const QRectF& r, qreal t, const QColor& oColor) {
    oCanvas.fillRect(QRectF(r.left(), r.top(), r.width(), t), oColor);
    oCanvas.fillRect(QRectF(r.left(), r.bottom() - t, r.width(), t), oColor);
    oCanvas.fillRect(QRectF(r.left(), r.top(), t, r.height()), oColor);
    oCanvas.fillRect(QRectF(r.right() - t, r.top(), t, r.height()), oColor);
  };
  Ring(oCell, 2, palette().color(QPalette::Active, QPalette::Highlight));
  Ring(oCell.adjusted(2, 2, -2, -2), 1,
       palette().color(QPalette::Active, QPalette::HighlightedText));
}

void TPixelGrid::SetRingCell(QPoint oCell) {
  if (oCell == m_oRing) {
    return;
  }
  if (!m_oRing.isNull()) {
    update(GetRingRect(m_oRing));
  }
  m_oRing = oCell;
  if (!m_oRing.isNull()) {
    update(GetRingRect(m_oRing));
  }
}

// The ring reaches a little beyond its cell, so that it reads as a mark round the cell, not as
// the cell's colour; the area to repaint for it, with its pen.
QRect TPixelGrid::GetRingRect(QPoint oCell) const {
  const QRectF oRect = GetCellRect(oCell.x(), oCell.y());
  const qreal dOut = 0.25 * std::min(oRect.width(), oRect.height()) + 3;
  return oRect.adjusted(-dOut, -dOut, dOut, dOut).toAlignedRect();
}

// A dark orange circle with a white rim on either side, so it shows on every cell colour.
void TPixelGrid::PaintRing(QPainter& oCanvas) const {
  const QRectF oCell = GetCellRect(m_oRing.x(), m_oRing.y());
  const qreal dOut = 0.2 * std::min(oCell.width(), oCell.height());
  const QRectF oCircle = oCell.adjusted(-dOut, -dOut, dOut, dOut);
  oCanvas.save();
  oCanvas.setRenderHint(QPainter::Antialiasing, true);
  oCanvas.setBrush(Qt::NoBrush);
  oCanvas.setPen(QPen(Qt::white, 4.5));
  oCanvas.drawEllipse(oCircle);
  oCanvas.setPen(QPen(QColor(0xE6, 0x51, 0x00), 2.5));
  oCanvas.drawEllipse(oCircle);
  oCanvas.restore();
}

// Moves the cursor by (dx, dy), kept within the visible cells, and repaints the cells it leaves
// and enters; (0, 0) repaints its cell only. A move to another cell is told to a screen reader.
void TPixelGrid::MoveCursor(int dx, int dy) {
  const QPoint oOld = m_oCursor;
  m_oCursor.setX(std::clamp(m_oCursor.x() + dx, 1, GetGridWidth()));
  m_oCursor.setY(std::clamp(m_oCursor.y() + dy, 1, GetGridHeight()));
  update(GetCellRect(oOld.x(), oOld.y()).toAlignedRect());
  update(GetCellRect(m_oCursor.x(), m_oCursor.y()).toAlignedRect());
  if (m_oCursor != oOld) {
    NotifyCursorCell();
  }
}

void TPixelGrid::NotifyCursorCell() {
  NotifyPixelGridCursor(*this);
  emit CursorCellTextChanged();
}

void TPixelGrid::NotifyCellAt(int ix, int iy) {
  if (ix == m_oCursor.x() && iy == m_oCursor.y()) {
    NotifyCursorCell();
  }
}

QString TPixelGrid::GetCursorCellText() const {
  const TAlphaColor oColor = m_oCells.GetPixelColor(m_oCursor.x(), m_oCursor.y());
  QString sState;
  if (m_fnCellNamer) {
    sState = m_fnCellNamer(oColor);
  } else if (oColor == TAlphaColors::White) {
    sState = QStringLiteral("leer");
  } else if (oColor == TAlphaColors::Black) {
    sState = QStringLiteral("Musterzelle");
  } else {
    sState = QStringLiteral("#%1").arg(oColor & 0xFFFFFFu, 6, 16, QLatin1Char('0')).toUpper();
  }
  return QStringLiteral("Zelle x=%1, y=%2: %3").arg(m_oCursor.x()).arg(m_oCursor.y()).arg(sState);
}

void TPixelGrid::SetCellNamer(TCellNamer fnNamer) {
  m_fnCellNamer = std::move(fnNamer);
  NotifyCursorCell();
}

// The cursor follows the click before the handler runs: a handler may run an algorithm.
void TPixelGrid::mousePressEvent(QMouseEvent* pEvent) {
  int ix = 0;
  int iy = 0;
  const QPointF oPos = pEvent->position();
  if (GetPixelCoord(static_cast<float>(oPos.x()), static_cast<float>(oPos.y()), ix, iy)) {
    MoveCursor(ix - m_oCursor.x(), iy - m_oCursor.y());
  }
  TPlotGridBase::mousePressEvent(pEvent);
}

void TPixelGrid::keyPressEvent(QKeyEvent* pEvent) {
  switch (pEvent->key()) {
    case Qt::Key_Left:
      MoveCursor(-1, 0);
      break;
    case Qt::Key_Right:
      MoveCursor(1, 0);
      break;
    case Qt::Key_Up:
      MoveCursor(0, -1);
      break;
    case Qt::Key_Down:
      MoveCursor(0, 1);
      break;
    case Qt::Key_Space: {
      const float X = 5.0f + (static_cast<float>(m_oCursor.x()) - 0.5f) * GetCellWidth();
      const float Y = 5.0f + (static_cast<float>(m_oCursor.y()) - 0.5f) * GetCellHeight();
      FireMouseDown(Qt::LeftButton, TShiftState{Qt::LeftButton, pEvent->modifiers()}, X, Y);
      break;
    }
    default:
      TPlotGridBase::keyPressEvent(pEvent);
  }
}

void TPixelGrid::focusInEvent(QFocusEvent* pEvent) {
  MoveCursor(0, 0);
  TPlotGridBase::focusInEvent(pEvent);
}

void TPixelGrid::focusOutEvent(QFocusEvent* pEvent) {
  MoveCursor(0, 0);
  TPlotGridBase::focusOutEvent(pEvent);
}

QRectF TPixelGrid::GetCellRect(int ix, int iy) const {
  return GridCellRect(GetWidth(), GetHeight(), ix, iy, devicePixelRatio());
}

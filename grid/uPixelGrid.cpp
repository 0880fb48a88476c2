#include "uPixelGrid.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <utility>

#include "uPixelPattern.h"

TPixelGrid::TPixelGrid(QWidget* AOwner) : TPlotGridBase(AOwner) {
  setFocusPolicy(Qt::StrongFocus);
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
  m_oCells.SetPixelColor(ix, iy, oColor);
  if (m_lSlowStepMode) {
    SlowStepPause(ix, iy);
  }
}

void TPixelGrid::ClearPixelGrid() {
  m_oCells.ClearPixelGrid();
}

void TPixelGrid::ResetPixelGrid() {
  m_oCells.ResetPixelGrid();
}

void TPixelGrid::SetCells(const TPixelCellStore& oCells) {
  m_oCells = oCells;
  RequestRepaint();
}

void TPixelGrid::SetSlowStepMode(bool lDoSlowStepMode, int iSlowStepTime) {
  m_lSlowStepMode = lDoSlowStepMode;
  m_iSlowStepTime = iSlowStepTime;
  if (!lDoSlowStepMode && m_pWaitLoop != nullptr) {
    m_pWaitLoop->quit();
  }
}

// Shows the change at once, handles what the user did meanwhile, then waits the delay while the
// window stays responsive. The algorithm sees all of it as one synchronous SetPixelColor. Only
// the changed cell is painted anew: a step then costs a fraction of a millisecond beyond its
// delay, where the whole grid would cost several.
void TPixelGrid::SlowStepPause(int ix, int iy) {
  if (TPixelCellStore::IsInArray(ix, iy)) {
    repaint(GetCellRect(ix, iy).toAlignedRect());
  }
  QCoreApplication::processEvents();
  WaitSlowStep();
}

// Waits m_iSlowStepTime ms handling events, until slow-step mode goes off. The event loop's
// timers wake up to a millisecond late, so it waits in the event loop for all but the last
// millisecond and spends that one in short sleeps between event checks.
void TPixelGrid::WaitSlowStep() {
  if (m_iSlowStepTime <= 0) {
    return;
  }
  const QDeadlineTimer oDeadline(m_iSlowStepTime, Qt::PreciseTimer);
  constexpr qint64 LastStretchNs = 1'000'000;
  while (m_lSlowStepMode && !oDeadline.hasExpired()) {
    const qint64 iLeftNs = oDeadline.remainingTimeNSecs();
    if (iLeftNs > 2 * LastStretchNs) {
      QEventLoop oWait;
      QEventLoop* pOuterWait = std::exchange(m_pWaitLoop, &oWait);
      QTimer::singleShot(static_cast<int>((iLeftNs - LastStretchNs) / 1'000'000), Qt::PreciseTimer,
                         &oWait, &QEventLoop::quit);
      oWait.exec();
      m_pWaitLoop = pOuterWait;
    } else {
      QCoreApplication::processEvents();
      std::this_thread::sleep_for(std::chrono::nanoseconds(std::min<qint64>(iLeftNs, 100'000)));
    }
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
  }
  RequestRepaint();
}

bool TPixelGrid::SaveToStream(QIODevice& oFileStream) {
  if (!m_lPixelGridDefineMode) {
    return true;
  }
  return WritePixelPattern(m_oCells.GetCells(), oFileStream);
}

bool TPixelGrid::LoadFromStream(QIODevice& oFileStream) {
  TPixelCellStore::ArrayOfArrayOfColor arRead;
  if (ReadPixelPattern(oFileStream, arRead) != TPatternReadResult::Ok) {
    return false;
  }
  m_oCells.SetCells(arRead);
  RequestRepaint();
  return true;
}

// The lines' emphasis period is whole: the control's Marks is rounded.
void TPixelGrid::Paint(QPainter& oCanvas) {
  const TGridLineOptions oLines{GetLineFill(), static_cast<int>(std::lround(GetMarks())),
                                GetAbsoluteOpacity()};
  PaintPixelGrid(oCanvas, QSizeF(GetWidth(), GetHeight()), m_oCells, oLines);
  if (m_pOverlay != nullptr) {
    m_pOverlay->PaintOverlay(oCanvas, QSizeF(GetWidth(), GetHeight()));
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

// Moves the cursor by (dx, dy), kept within the visible cells, and repaints the cells it leaves
// and enters; (0, 0) repaints its cell only.
void TPixelGrid::MoveCursor(int dx, int dy) {
  const QPoint oOld = m_oCursor;
  m_oCursor.setX(std::clamp(m_oCursor.x() + dx, 1, GetGridWidth()));
  m_oCursor.setY(std::clamp(m_oCursor.y() + dy, 1, GetGridHeight()));
  update(GetCellRect(oOld.x(), oOld.y()).toAlignedRect());
  update(GetCellRect(m_oCursor.x(), m_oCursor.y()).toAlignedRect());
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

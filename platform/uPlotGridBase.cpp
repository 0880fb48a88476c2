// SPDX-License-Identifier: MIT
#include "uPlotGridBase.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

TPlotGridBase::TPlotGridBase(QWidget* AOwner) : QWidget(AOwner) {
  // Move events without a button held reach the handler too; it decides what they mean.
  setMouseTracking(true);
  // The control fills its area with its palette's background, the same colour the window shows
  // around it, so that its painting knows what lies under the grid (GetFilledBackground).
  setAutoFillBackground(true);
}

std::optional<QRgb> TPlotGridBase::GetFilledBackground() const {
  const QBrush& oBrush = palette().brush(backgroundRole());
  if (!autoFillBackground() || oBrush.style() != Qt::SolidPattern || !oBrush.isOpaque()) {
    return std::nullopt;
  }
  return oBrush.color().rgba();
}

void TPlotGridBase::SetLineFill(QRgb iColor) {
  m_iLineFill = iColor;
  update();
}

void TPlotGridBase::SetMarks(double dMarks) {
  m_dMarks = dMarks;
  update();
}

void TPlotGridBase::SetOpacity(double dOpacity) {
  m_dOpacity = dOpacity;
  update();
}

// The canvas is clipped to the part that needs painting, so Paint can skip what lies outside.
void TPlotGridBase::paintEvent(QPaintEvent* pEvent) {
  QPainter oCanvas(this);
  oCanvas.setClipRect(pEvent->rect());
  Paint(oCanvas);
}

static TShiftState ShiftOf(const QMouseEvent& oEvent) {
  return TShiftState{oEvent.buttons(), oEvent.modifiers()};
}

// The handlers are called through a copy: a handler may replace itself, which must not destroy
// the function object that is running.
void TPlotGridBase::mousePressEvent(QMouseEvent* pEvent) {
  const QPointF oPos = pEvent->position();
  FireMouseDown(pEvent->button(), ShiftOf(*pEvent), static_cast<float>(oPos.x()),
                static_cast<float>(oPos.y()));
}

void TPlotGridBase::FireMouseDown(Qt::MouseButton Button, TShiftState Shift, float X, float Y) {
  if (TMouseDownEvent oHandler = m_oOnMouseDown) {
    oHandler(this, Button, Shift, X, Y);
  }
}

void TPlotGridBase::mouseMoveEvent(QMouseEvent* pEvent) {
  if (TMouseMoveEvent oHandler = m_oOnMouseMove) {
    const QPointF oPos = pEvent->position();
    oHandler(this, ShiftOf(*pEvent), static_cast<float>(oPos.x()), static_cast<float>(oPos.y()));
  }
}

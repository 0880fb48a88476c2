// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>
#include <functional>
#include <optional>

class QPainter;

// The buttons and modifier keys held during a mouse event.
struct TShiftState {
  Qt::MouseButtons Buttons;
  Qt::KeyboardModifiers Modifiers;

  bool HasLeftButton() const { return Buttons.testFlag(Qt::LeftButton); }
};

// Mouse handlers receive the position in the control's own units, (0, 0) at its top left.
using TMouseDownEvent = std::function<void(QObject* Sender, Qt::MouseButton Button,
                                           TShiftState Shift, float X, float Y)>;
using TMouseMoveEvent = std::function<void(QObject* Sender, TShiftState Shift, float X, float Y)>;

// The base of a control that paints a grid of its own: a paint callback with a canvas, a line
// brush and an emphasis period for that painting, and mouse-down and mouse-move handlers that its
// owner can replace at any time, also from within a handler.
class TPlotGridBase : public QWidget {
  Q_OBJECT

 public:
  explicit TPlotGridBase(QWidget* AOwner = nullptr);

  float GetWidth() const { return static_cast<float>(width()); }
  float GetHeight() const { return static_cast<float>(height()); }

  // The colour of the line brush, as 0xAARRGGBB.
  QRgb GetLineFill() const { return m_iLineFill; }
  void SetLineFill(QRgb iColor);

  // Every how many lines the painting emphasises one.
  double GetMarks() const { return m_dMarks; }
  void SetMarks(double dMarks);

  // The opacity the control paints its grid lines with.
  double GetAbsoluteOpacity() const { return m_dOpacity; }
  void SetOpacity(double dOpacity);

  // The colour the control's area is filled with before each paint: its palette's background
  // colour while that is one opaque colour; nothing when it is a pattern, gradient or see-through.
  std::optional<QRgb> GetFilledBackground() const;

  // Asks for a repaint at the next chance; painting happens when events are processed.
  void RequestRepaint() { update(); }

  void SetOnMouseDown(TMouseDownEvent oHandler) { m_oOnMouseDown = std::move(oHandler); }
  void SetOnMouseMove(TMouseMoveEvent oHandler) { m_oOnMouseMove = std::move(oHandler); }

 protected:
  virtual void Paint(QPainter& oCanvas) = 0;

  void paintEvent(QPaintEvent* pEvent) override;
  void mousePressEvent(QMouseEvent* pEvent) override;
  // Calls the mouse-down handler as a press at (X, Y) does; for a press made without the mouse.
  void FireMouseDown(Qt::MouseButton Button, TShiftState Shift, float X, float Y);
  void mouseMoveEvent(QMouseEvent* pEvent) override;

 private:
  QRgb m_iLineFill = 0xFF505050;
  double m_dMarks = 10.0;
  double m_dOpacity = 1.0;
  TMouseDownEvent m_oOnMouseDown;
  TMouseMoveEvent m_oOnMouseMove;
};

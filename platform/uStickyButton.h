// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractButton>

class QPainter;

// A button that stays pressed (a toggle button, also to a screen reader): each click flips its
// pressed state before the click is reported, so a click handler sees the new state. Each corner
// has its own rounding radius, so two such buttons side by side can look like one control.
class TStickyButton : public QAbstractButton {
  Q_OBJECT

 public:
  explicit TStickyButton(const QString& sText, QWidget* pParent = nullptr);

  bool IsPressed() const { return isChecked(); }
  void SetIsPressed(bool lPressed) { setChecked(lPressed); }

  // Radii in the order top left, top right, bottom right, bottom left.
  void SetCornerRadii(qreal dTopLeft, qreal dTopRight, qreal dBottomRight, qreal dBottomLeft);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* pEvent) override;

 private:
  void PaintFocusFrame(QPainter& oPainter, const QColor& oBackground);

  qreal m_arRadii[4] = {0, 0, 0, 0};
};

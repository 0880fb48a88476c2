// SPDX-License-Identifier: MIT
#include "uColorSwatch.h"

#include <QPainter>

// Fills a fixed-size widget with the colour last set, starting from NoColor.
TColorSwatch::TColorSwatch(QWidget* pParent) : QWidget(pParent) {
  setFixedSize(sizeHint());
  SetColor(NoColor);
}

void TColorSwatch::SetColor(TAlphaColor oColor) {
  if (oColor != m_oColor) {
    m_oColor = oColor;
    update();
  }
}

void TColorSwatch::paintEvent(QPaintEvent*) {
  if (m_oColor == NoColor) {
    return;
  }
  QPainter oPainter(this);
  oPainter.fillRect(rect(), QColor::fromRgba(m_oColor));
  oPainter.setPen(QColor(60, 60, 60));
  // A one-pixel outline covers one more than the rectangle's size, so 14 is passed as 13.
  oPainter.drawRect(rect().adjusted(0, 0, -1, -1));
}

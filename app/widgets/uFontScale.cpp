// SPDX-License-Identifier: MIT
#include "uFontScale.h"

#include <QApplication>
#include <algorithm>
#include <cmath>

// Replaces only the size of the font passed in.
QFont FontOfScale(QFont oFont, qreal dScale) {
  const QFont oBase = QApplication::font();
  if (oBase.pointSizeF() > 0) {
    oFont.setPointSizeF(oBase.pointSizeF() * dScale);
  } else {
    // Qt refuses pixel sizes below 1, so tiny scales stop there.
    oFont.setPixelSize(std::max(1, static_cast<int>(std::lround(oBase.pixelSize() * dScale))));
  }
  return oFont;
}

// SPDX-License-Identifier: MIT
#include "uTitleRoom.h"

#include <QFontMetrics>
#include <QWidget>
#include <algorithm>

#include "uFontScale.h"

namespace {

// The room of a title bar's icon, its buttons and the gaps around the title, in pixels.
constexpr int BarFurniture = 150;

}  // namespace

void KeepTitleWhole(QWidget& oWindow) {
  QString sTitle = oWindow.windowTitle();
  sTitle.remove(QStringLiteral("[*]"));
  QFont oFont = FontOfScale(oWindow.font(), 1.1);
  oFont.setBold(true);
  const int iTitle = QFontMetrics(oFont).horizontalAdvance(sTitle);
  oWindow.setMinimumWidth(std::max(oWindow.minimumWidth(), iTitle + BarFurniture));
}

// SPDX-License-Identifier: MIT
#include "uPanelLayout.h"

#include <QLabel>
#include <QWidget>

#include "uFontScale.h"

// Builds panels from children at fixed places. NewPanel returns a panel without a parent, which
// its caller must hand to an owner; PlaceLabel's labels belong to their parent; FitPanelToControls
// measures the children, so it comes after the last one is placed.
QLabel* PlaceLabel(QWidget* pParent, const QString& sText, int x, int y) {
  auto* pLabel = new QLabel(sText, pParent);
  pLabel->move(x, y);
  return pLabel;
}

QWidget* NewPanel(const QString& sName, int iWidth, int iHeight, const QString& sTitle) {
  auto* pPanel = new QWidget;
  pPanel->setObjectName(sName);
  pPanel->resize(iWidth, iHeight);
  auto* pTitle = new QLabel(sTitle, pPanel);
  // 13 pixels where the window's text has 12, growing with it.
  QFont oFont = FontOfScale(pTitle->font(), 13.0 / 12);
  oFont.setBold(true);
  pTitle->setFont(oFont);
  pTitle->setGeometry(0, 0, pPanel->width(), 17);
  return pPanel;
}

void FitPanelToControls(QWidget* pPanel) {
  constexpr int PanelMargin = 4;
  for (QWidget* pChild : pPanel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!pChild->testAttribute(Qt::WA_Resized)) {
      pChild->adjustSize();
    }
  }
  const QRect oControls = pPanel->childrenRect();
  // right() is the last pixel inside: a control at 8, 100 wide, gives 107 + 1 + 4 = 112.
  pPanel->setMinimumSize(oControls.right() + 1 + PanelMargin, oControls.bottom() + 1 + PanelMargin);
}

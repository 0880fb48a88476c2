// SPDX-License-Identifier: MIT
#include "uButtonDim.h"

#include <QGraphicsOpacityEffect>
#include <QWidget>

// Dims through an opacity effect that stays on the button: the first call creates it, later calls
// reuse it, and GetButtonOpacity reads it back, taking 1.0 where there is none.
void SetButtonEnabled(bool lEnable, QWidget* oButton) {
  oButton->setEnabled(lEnable);
  auto* pEffect = qobject_cast<QGraphicsOpacityEffect*>(oButton->graphicsEffect());
  if (pEffect == nullptr) {
    pEffect = new QGraphicsOpacityEffect(oButton);
    oButton->setGraphicsEffect(pEffect);
  }
  pEffect->setOpacity(lEnable ? 1.0 : 0.4);
}

double GetButtonOpacity(const QWidget* oButton) {
  const auto* pEffect = qobject_cast<const QGraphicsOpacityEffect*>(oButton->graphicsEffect());
  return pEffect == nullptr ? 1.0 : pEffect->opacity();
}

// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

#include "uGifPlan.h"

class QSpinBox;

// "Lauf als Animation speichern": the pause per step and the longest the steps may take.
class TAnimationPaceDialog final : public QDialog {
  Q_OBJECT

 public:
  TAnimationPaceDialog(const TGifPace& oPace, QWidget* pParent = nullptr);
  TGifPace Pace() const;

 private:
  QSpinBox* m_pStepMs = nullptr;
  QSpinBox* m_pSeconds = nullptr;
};

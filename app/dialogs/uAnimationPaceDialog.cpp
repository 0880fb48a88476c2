// SPDX-License-Identifier: MIT
#include "uAnimationPaceDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "uTitleRoom.h"

// Asks for the pause per step and the longest duration of an animated run, with both spin boxes
// starting at the pace passed in. Pace() reads the boxes as they stand, so it can be called once
// the dialog has closed; cancelling does not restore the initial values, and only the dialog's
// result tells whether they were confirmed.
TAnimationPaceDialog::TAnimationPaceDialog(const TGifPace& oPace, QWidget* pParent)
    : QDialog(pParent) {
  setObjectName(QStringLiteral("AnimationPaceDialog"));
  setWindowTitle(QStringLiteral("Lauf als Animation speichern"));
  auto* pLayout = new QFormLayout(this);
  m_pStepMs = new QSpinBox(this);
  m_pStepMs->setObjectName(QStringLiteral("spnAnimationStep"));
  // The range has to be set before the value: a spin box clamps to its current range, and the
  // default upper limit of 99 would turn 250 into 99.
  m_pStepMs->setRange(0, 10000);
  m_pStepMs->setSingleStep(10);
  m_pStepMs->setSuffix(QStringLiteral(" ms"));
  m_pStepMs->setValue(oPace.iStepMs);
  m_pStepMs->setToolTip(
      QStringLiteral("Wie lange jeder Schritt zu sehen ist; unter 20 ms zeigt ein GIF nichts"));
  m_pStepMs->setAccessibleName(QStringLiteral("Pause je Schritt"));
  pLayout->addRow(QStringLiteral("&Pause je Schritt:"), m_pStepMs);
  m_pSeconds = new QSpinBox(this);
  m_pSeconds->setObjectName(QStringLiteral("spnAnimationLength"));
  m_pSeconds->setRange(1, 3600);
  m_pSeconds->setSuffix(QStringLiteral(" s"));
  // Clamped as well: a pace of 0 seconds would show as 1.
  m_pSeconds->setValue(oPace.iMaxSeconds);
  m_pSeconds->setToolTip(QStringLiteral(
      "Längere Läufe werden schneller abgespielt, mehrere Schritte je Bild, bis sie in diese "
      "Zeit passen"));
  m_pSeconds->setAccessibleName(QStringLiteral("Höchstens so lang"));
  pLayout->addRow(QStringLiteral("&Höchstens:"), m_pSeconds);
  auto* pNote = new QLabel(
      QStringLiteral("Das letzte Bild bleibt 2 s stehen, dann beginnt die Animation von vorn."),
      this);
  pNote->setWordWrap(true);
  pLayout->addRow(pNote);
  auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  pButtons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Weiter ..."));
  pButtons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
  connect(pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  pLayout->addRow(pButtons);
  KeepTitleWhole(*this);
}

TGifPace TAnimationPaceDialog::Pace() const {
  // Filled by position, step before seconds; both are ints, so a swapped order would still
  // compile.
  return {m_pStepMs->value(), m_pSeconds->value()};
}

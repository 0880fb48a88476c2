// SPDX-License-Identifier: MIT
#include "uRealSlider.h"

#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QSlider>
#include <algorithm>
#include <cmath>

#include "uRealSliderAccessible.h"

// Keeps a real value beside an integer track that counts hundredths. SetValue stores the number as
// given, within the range, and moves the thumb to match; TrackMoved turns a thumb position back
// into a value. Both act only on a real change and then notify accessibility before they emit
// valueChanged.
TRealSlider::TRealSlider(double dMinimum, double dMaximum, double dValue, QWidget* pParent)
    : QWidget(pParent),
      m_dMinimum(dMinimum),
      m_dMaximum(dMaximum),
      m_dValue(std::clamp(dValue, dMinimum, dMaximum)),
      m_pTrack(new QSlider(Qt::Horizontal, this)) {
  // Before the track's first change: reporting a change makes Qt make and keep the track's
  // accessible interface, and it must be ours.
  InstallRealSliderAccessible();
  auto* pLayout = new QHBoxLayout(this);
  pLayout->setContentsMargins(0, 0, 0, 0);
  pLayout->addWidget(m_pTrack);
  m_pTrack->setRange(PositionOf(dMinimum), PositionOf(dMaximum));
  m_pTrack->setSingleStep(static_cast<int>(StepsPerUnit));
  // A tenth of the range but at least one unit: 0 to 500 pages by 50 units, 0 to 5 by 1.
  m_pTrack->setPageStep(static_cast<int>(StepsPerUnit * std::max(1.0, (dMaximum - dMinimum) / 10)));
  m_pTrack->setValue(PositionOf(m_dValue));
  setFocusProxy(m_pTrack);
  connect(m_pTrack, &QSlider::valueChanged, this, &TRealSlider::TrackMoved);
}

int TRealSlider::PositionOf(double dValue) const {
  return static_cast<int>(std::lround(dValue * StepsPerUnit));
}

void TRealSlider::SetValue(double dValue) {
  dValue = std::clamp(dValue, m_dMinimum, m_dMaximum);
  if (dValue == m_dValue) {
    return;
  }
  m_dValue = dValue;
  {
    // Unblocked, the thumb's rounding would return through TrackMoved: 1.234 puts the thumb at
    // 123, which would replace the value with 1.23.
    const QSignalBlocker oBlock(m_pTrack);
    m_pTrack->setValue(PositionOf(dValue));
  }
  NotifyRealSliderValue(*this);
  emit valueChanged(m_dValue);
}

void TRealSlider::TrackMoved(int iPosition) {
  // Rounding can put the track's end past the range: a maximum of 0.996 has position 100, which is
  // brought back from 1.0 to 0.996.
  const double dValue = std::clamp(iPosition / StepsPerUnit, m_dMinimum, m_dMaximum);
  if (dValue != m_dValue) {
    m_dValue = dValue;
    NotifyRealSliderValue(*this);
    emit valueChanged(m_dValue);
  }
}

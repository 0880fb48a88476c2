// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

class QSlider;

// A horizontal slider with a real value: the value is kept exactly as set (423.6 stays 423.6),
// while the thumb shows it to a hundredth of a unit and dragging sets it to that resolution.
class TRealSlider : public QWidget {
  Q_OBJECT

 public:
  TRealSlider(double dMinimum, double dMaximum, double dValue, QWidget* pParent = nullptr);

  double GetValue() const { return m_dValue; }
  // Clamps to the range; reports valueChanged when the value changes.
  void SetValue(double dValue);

  double GetMinimum() const { return m_dMinimum; }
  double GetMaximum() const { return m_dMaximum; }

  QSlider* GetTrack() const { return m_pTrack; }

 signals:
  void valueChanged(double dValue);

 private:
  void TrackMoved(int iPosition);
  int PositionOf(double dValue) const;

  static constexpr double StepsPerUnit = 100.0;
  double m_dMinimum;
  double m_dMaximum;
  double m_dValue;
  QSlider* m_pTrack;
};

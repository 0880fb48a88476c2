// SPDX-License-Identifier: MIT
#include "uRealSliderAccessible.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QLocale>
#include <QSlider>

#include "uRealSlider.h"

namespace {

// Lets assistive tools read and set a TRealSlider through its inner QSlider, with the real value
// in place of the track's hundredths. Qt asks the factory below for an interface, and it answers
// just for a QSlider that is the track of a TRealSlider; null leaves other objects to other
// factories. A value set here goes through SetValue, so it is clamped and signalled like any
// other.
class TRealSliderAccessible final : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  TRealSliderAccessible(QSlider* pTrack, TRealSlider* pSlider)
      : QAccessibleWidget(pTrack, QAccessible::Slider), m_pSlider(pSlider) {}

  void* interface_cast(QAccessible::InterfaceType enType) override {
    if (enType == QAccessible::ValueInterface) {
      // The cast picks the right one of the two base objects; a plain this would lose that offset
      // in the void pointer.
      return static_cast<QAccessibleValueInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(enType);
  }

  QString text(QAccessible::Text enText) const override {
    if (enText == QAccessible::Value) {
      // Read out as the window writes numbers, with a decimal comma.
      QLocale oGerman(QLocale::German);
      // 1234.5 is given as 1234,5, without a point between the thousands.
      oGerman.setNumberOptions(QLocale::OmitGroupSeparator);
      return oGerman.toString(m_pSlider->GetValue(), 'g', 6);
    }
    QString sText = QAccessibleWidget::text(enText);
    // A name given to the outer slider serves when the track has none.
    if (sText.isEmpty() && enText == QAccessible::Name) {
      sText = m_pSlider->accessibleName();
    }
    return sText;
  }

  QVariant currentValue() const override { return m_pSlider->GetValue(); }
  void setCurrentValue(const QVariant& oValue) override { m_pSlider->SetValue(oValue.toDouble()); }
  QVariant maximumValue() const override { return m_pSlider->GetMaximum(); }
  QVariant minimumValue() const override { return m_pSlider->GetMinimum(); }
  QVariant minimumStepSize() const override { return 1.0; }

 private:
  TRealSlider* m_pSlider;
};

}  // namespace

QAccessibleInterface* RealSliderAccessibleFactory(const QString& sClassName, QObject* pObject) {
  auto* pTrack = qobject_cast<QSlider*>(pObject);
  // Qt tries an object's class names from the most derived upwards, so this answers at the turn of
  // QSlider itself.
  if (pTrack == nullptr || sClassName != QLatin1String("QSlider")) {
    return nullptr;
  }
  auto* pSlider = qobject_cast<TRealSlider*>(pTrack->parent());
  if (pSlider == nullptr || pSlider->GetTrack() != pTrack) {
    return nullptr;
  }
  return new TRealSliderAccessible(pTrack, pSlider);
}

void NotifyRealSliderValue(TRealSlider& oSlider) {
  // No event is built while no assistive tool is listening.
  if (QAccessible::isActive()) {
    QAccessibleValueChangeEvent oEvent(oSlider.GetTrack(), oSlider.GetValue());
    QAccessible::updateAccessibility(&oEvent);
  }
}

void InstallRealSliderAccessible() {
  // Every TRealSlider constructor calls this; the static's initialiser runs once, so the factory
  // is installed once.
  static const bool lInstalled = [] {
    QAccessible::installFactory(&RealSliderAccessibleFactory);
    return true;
  }();
  (void)lInstalled;
}

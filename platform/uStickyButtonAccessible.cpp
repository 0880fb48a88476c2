// SPDX-License-Identifier: MIT
#include "uStickyButtonAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "uStickyButton.h"

namespace {

// Presents a TStickyButton to assistive technology as a checkable button. The factory wraps a
// matching object in this interface, which takes the answers of QAccessibleWidget and adds the
// toggle state, the name and the actions. Press and toggle both end in click(), so an action from
// a screen reader flips the state and reports a click just as the mouse does.
class TStickyButtonAccessible final : public QAccessibleWidget {
 public:
  explicit TStickyButtonAccessible(TStickyButton* pButton)
      : QAccessibleWidget(pButton, QAccessible::Button) {}

  QAccessible::State state() const override {
    QAccessible::State oState = QAccessibleWidget::state();
    oState.checkable = true;
    oState.checked = Button()->isChecked();
    oState.pressed = Button()->isDown();
    return oState;
  }

  QString text(QAccessible::Text enText) const override {
    QString sText = QAccessibleWidget::text(enText);
    // An accessible name set on the widget wins; the button's text only fills in for a missing
    // one.
    if (sText.isEmpty() && enText == QAccessible::Name) {
      sText = Button()->text();
    }
    return sText;
  }

  QStringList actionNames() const override {
    return QStringList{pressAction(), toggleAction()} + QAccessibleWidget::actionNames();
  }

  void doAction(const QString& sAction) override {
    // Also holds back the actions inherited from the base class.
    if (!widget()->isEnabled()) {
      return;
    }
    if (sAction == pressAction() || sAction == toggleAction()) {
      Button()->click();
    } else {
      QAccessibleWidget::doAction(sAction);
    }
  }

 private:
  TStickyButton* Button() const { return static_cast<TStickyButton*>(widget()); }
};

}  // namespace

QAccessibleInterface* StickyButtonAccessibleFactory(const QString& sClassName, QObject* pObject) {
  auto* pButton = qobject_cast<TStickyButton*>(pObject);
  // Qt asks again with the name of each base class, so an object of a derived class is matched
  // when its turn comes to this name.
  if (pButton == nullptr || sClassName != QLatin1String("TStickyButton")) {
    return nullptr;
  }
  return new TStickyButtonAccessible(pButton);
}

void InstallStickyButtonAccessible() {
  // The initialiser of a local static runs on the first call only, so each button's constructor
  // can call this.
  static const bool lInstalled = [] {
    QAccessible::installFactory(&StickyButtonAccessibleFactory);
    return true;
  }();
  (void)lInstalled;
}

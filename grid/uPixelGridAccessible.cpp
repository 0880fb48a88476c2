// SPDX-License-Identifier: MIT
#include "uPixelGridAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "uPixelGrid.h"

namespace {

// Lets a screen reader ask for the grid's cursor text on demand: the installed factory wraps a
// TPixelGrid in this interface, a cursor notification says only that the description changed, and
// the text is then built from the grid's current state, so no copy is kept here.
class TPixelGridAccessible final : public QAccessibleWidget {
 public:
  explicit TPixelGridAccessible(TPixelGrid* pGrid)
      : QAccessibleWidget(pGrid, QAccessible::Canvas) {}

  QString text(QAccessible::Text enText) const override {
    if (enText == QAccessible::Description) {
      return static_cast<const TPixelGrid*>(widget())->GetCursorCellText();
    }
    return QAccessibleWidget::text(enText);
  }
};

}  // namespace

QAccessibleInterface* PixelGridAccessibleFactory(const QString& sClassName, QObject* pObject) {
  auto* pGrid = qobject_cast<TPixelGrid*>(pObject);
  if (pGrid == nullptr || sClassName != QLatin1String("TPixelGrid")) {
    return nullptr;
  }
  return new TPixelGridAccessible(pGrid);
}

void NotifyPixelGridCursor(TPixelGrid& oGrid) {
  QAccessibleEvent oEvent(&oGrid, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&oEvent);
}

void InstallPixelGridAccessible() {
  // The static's initialiser runs on the first call alone, so constructing another grid does not
  // register the factory again.
  static const bool lInstalled = [] {
    QAccessible::installFactory(&PixelGridAccessibleFactory);
    return true;
  }();
  (void)lInstalled;
}

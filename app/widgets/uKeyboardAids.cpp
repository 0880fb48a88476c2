// SPDX-License-Identifier: MIT
#include "uKeyboardAids.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QTextDocument>
#include <QWidget>

namespace {

// The frame: two units in the highlight colour round the control, never taking a click.
class TFocusFrame final : public QWidget {
 public:
  explicit TFocusFrame(QWidget* pParent) : QWidget(pParent) {
    setObjectName(QStringLiteral("FocusFrame"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter oPainter(this);
    QPen oPen(palette().color(QPalette::Active, QPalette::Highlight), Width);
    oPen.setJoinStyle(Qt::MiterJoin);
    oPainter.setPen(oPen);
    oPainter.drawRect(
        QRectF(rect()).adjusted(Width / 2.0, Width / 2.0, -Width / 2.0, -Width / 2.0));
  }

 public:
  static constexpr int Width = 2;
};

// The grid draws its own cursor, and a frame round a view would hide its edges' contents.
bool WantsFrame(const QWidget* pWidget) {
  return pWidget != nullptr && pWidget->objectName() != QLatin1String("PixelGrid");
}

}  // namespace

TKeyboardAids::TKeyboardAids(QWidget& oWindow) : QObject(&oWindow), m_oWindow(oWindow) {
  m_pFrame = new TFocusFrame(&oWindow);
  connect(qApp, &QApplication::focusChanged, this, &TKeyboardAids::FocusChanged);
  oWindow.installEventFilter(this);
}

void TKeyboardAids::FocusChanged(QWidget* pOld, QWidget* pNow) {
  if (pOld != nullptr) {
    pOld->removeEventFilter(this);
  }
  const bool lOurs = pNow != nullptr && pNow->window() == &m_oWindow && WantsFrame(pNow);
  m_pFramed = lOurs ? pNow : nullptr;
  if (m_pFramed != nullptr) {
    m_pFramed->installEventFilter(this);
  }
  PlaceFrame();
}

// Round the control, within the window; hidden with it.
void TKeyboardAids::PlaceFrame() {
  if (m_pFramed == nullptr || !m_pFramed->isVisible()) {
    m_pFrame->hide();
    return;
  }
  const int w = TFocusFrame::Width;
  const QRect oRect(m_pFramed->mapTo(&m_oWindow, QPoint()), m_pFramed->size());
  m_pFrame->setGeometry(oRect.adjusted(-w, -w, w, w).intersected(m_oWindow.rect()));
  m_pFrame->raise();
  m_pFrame->show();
}

bool TKeyboardAids::eventFilter(QObject* pWatched, QEvent* pEvent) {
  switch (pEvent->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::LayoutRequest:
      PlaceFrame();
      break;
    case QEvent::KeyPress: {
      // A button ignores Return and Enter, so they come up to the window.
      const auto* pKey = static_cast<QKeyEvent*>(pEvent);
      auto* pButton = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
      if (pWatched == &m_oWindow && pButton != nullptr && pButton->window() == &m_oWindow &&
          pButton->isEnabled() && pKey->modifiers() == Qt::NoModifier &&
          (pKey->key() == Qt::Key_Return || pKey->key() == Qt::Key_Enter)) {
        pButton->click();
        return true;
      }
      break;
    }
    default:
      break;
  }
  return QObject::eventFilter(pWatched, pEvent);
}

QString WrappedToolTip(const QString& sText) {
  constexpr int WrapFrom = 60;  // characters; shorter ones fit on a line anyway
  if (sText.size() < WrapFrom || Qt::mightBeRichText(sText)) {
    return sText;
  }
  return QStringLiteral("<p>") + sText.toHtmlEscaped() + QStringLiteral("</p>");
}

void WrapToolTips(QWidget& oRoot) {
  for (QWidget* pWidget : oRoot.findChildren<QWidget*>()) {
    if (!pWidget->toolTip().isEmpty()) {
      pWidget->setToolTip(WrappedToolTip(pWidget->toolTip()));
    }
  }
}

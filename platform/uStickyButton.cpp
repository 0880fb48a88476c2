// SPDX-License-Identifier: MIT
#include "uStickyButton.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include "uStickyButtonAccessible.h"

// Draws a toggle button whose pressed state is the checked state of QAbstractButton, so clicks,
// keys and SetIsPressed all change one flag that the painting reads back. The constructor must
// make the button checkable, or that flag could not be set. It also sees to the accessibility
// factory, so a program that creates a button needs no call of its own for it. Painting goes from
// the fill and border through the text to the focus frame, each over the last.
TStickyButton::TStickyButton(const QString& sText, QWidget* pParent) : QAbstractButton(pParent) {
  InstallStickyButtonAccessible();
  setText(sText);
  setCheckable(true);
}

void TStickyButton::SetCornerRadii(qreal dTopLeft, qreal dTopRight, qreal dBottomRight,
                                   qreal dBottomLeft) {
  m_arRadii[0] = dTopLeft;
  m_arRadii[1] = dTopRight;
  m_arRadii[2] = dBottomRight;
  m_arRadii[3] = dBottomLeft;
  update();
}

// A text of 40 by 14 gives 56 by 24: centred, it has 8 pixels free at each side and 5 above and
// below.
QSize TStickyButton::sizeHint() const {
  const QSize oText = fontMetrics().size(Qt::TextSingleLine, text());
  return oText + QSize(16, 10);
}

// A rectangle whose corners are rounded each with its own radius (0 keeps the corner square).
static QPainterPath RoundedRect(const QRectF& oRect, const qreal arRadii[4]) {
  // Runs clockwise from the top edge; each arc starts where the line before it ends. With right
  // 100, top 0 and tr 4, the line stops at (96, 0) and the arc ends at (100, 4). Radii are used as
  // given, so two sharing a side must fit on it together.
  const qreal tl = arRadii[0], tr = arRadii[1], br = arRadii[2], bl = arRadii[3];
  QPainterPath oPath;
  oPath.moveTo(oRect.left() + tl, oRect.top());
  oPath.lineTo(oRect.right() - tr, oRect.top());
  oPath.arcTo(oRect.right() - 2 * tr, oRect.top(), 2 * tr, 2 * tr, 90, -90);
  oPath.lineTo(oRect.right(), oRect.bottom() - br);
  oPath.arcTo(oRect.right() - 2 * br, oRect.bottom() - 2 * br, 2 * br, 2 * br, 0, -90);
  oPath.lineTo(oRect.left() + bl, oRect.bottom());
  oPath.arcTo(oRect.left(), oRect.bottom() - 2 * bl, 2 * bl, 2 * bl, 270, -90);
  oPath.lineTo(oRect.left(), oRect.top() + tl);
  oPath.arcTo(oRect.left(), oRect.top(), 2 * tl, 2 * tl, 180, -90);
  oPath.closeSubpath();
  return oPath;
}

void TStickyButton::paintEvent(QPaintEvent*) {
  QPainter oPainter(this);
  oPainter.setRenderHint(QPainter::Antialiasing);
  const QPalette& oPal = palette();
  // isDown holds while the mouse button is held, so the highlight shows before the release flips
  // the state.
  const bool lDown = IsPressed() || isDown();
  const QColor oFill = lDown ? oPal.color(QPalette::Highlight) : oPal.color(QPalette::Button);
  const QColor oText =
      lDown ? oPal.color(QPalette::HighlightedText) : oPal.color(QPalette::ButtonText);

  oPainter.setPen(QPen(oPal.color(QPalette::Mid), 1.0));
  oPainter.setBrush(oFill);
  // The pen is 1 wide and centred on the path, so half a pixel inward keeps the whole border
  // inside the widget and on full pixels.
  oPainter.drawPath(RoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_arRadii));
  oPainter.setPen(oText);
  oPainter.drawText(rect(), Qt::AlignCenter, text());
  if (hasFocus()) {
    PaintFocusFrame(oPainter, oFill);
  }
}

// The style's own focus mark, inside the border; styles that show it only after keyboard use
// decide that from the option's state.
void TStickyButton::PaintFocusFrame(QPainter& oPainter, const QColor& oBackground) {
  QStyleOptionFocusRect oOption;
  oOption.initFrom(this);
  oOption.rect = rect().adjusted(3, 3, -3, -3);
  oOption.backgroundColor = oBackground;
  oPainter.setRenderHint(QPainter::Antialiasing, false);
  style()->drawPrimitive(QStyle::PE_FrameFocusRect, &oOption, &oPainter, this);
}

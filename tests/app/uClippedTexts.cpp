// SPDX-License-Identifier: MIT
#include "uClippedTexts.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTextDocument>
#include <QToolButton>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "uColorLegend.h"

namespace {

// The room a window's title bar leaves its title beside the window system's buttons, and how
// much wider its bold font writes than the window's.
constexpr int TitleBarButtons = 110;

// The class name comes from the meta object, so a widget known here by a base type still reports
// its own class; a widget without an object name leaves only the class and a blank.
QString Name(const QWidget& oWidget) {
  return QStringLiteral("%1 %2").arg(QLatin1String(oWidget.metaObject()->className()),
                                     oWidget.objectName());
}

// The three values go in with one arg() call, which replaces all places at once: a "%1" inside the
// widget's text stays as it is. With chained calls it would be taken for a place to fill.
QString Report(const QWidget& oWidget, const QString& sText, const QString& sWhat) {
  return QStringLiteral("%1 \"%2\": %3").arg(Name(oWidget), sText, sWhat);
}

// The widest line of sText, mnemonics' ampersands left out.
int TextWidth(const QFontMetrics& oMetrics, QString sText) {
  // An ampersand goes unless another follows it: "&Open" becomes "Open", and "A && B" keeps the
  // first of the two and becomes "A & B", as it is drawn.
  sText.remove(QRegularExpression(QStringLiteral("&(?!&)")));
  int iWidest = 0;
  for (const QString& sLine : sText.split(QLatin1Char('\n'))) {
    iWidest = std::max(iWidest, oMetrics.horizontalAdvance(sLine));
  }
  return iWidest;
}

// Measures the text afresh and compares it with the label's present size, by height when it wraps
// and by width otherwise.
void CheckLabel(const QLabel& oLabel, QStringList& rFound) {
  const QString sText = oLabel.text();
  if (sText.isEmpty() || oLabel.pixmap().isNull() == false) {
    return;
  }
  // What is left for text inside the frame and the label's own margin: without a frame, a label
  // 100 px wide with a margin of 4 leaves 92.
  const QRect oRoom = oLabel.contentsRect().adjusted(oLabel.margin(), oLabel.margin(),
                                                     -oLabel.margin(), -oLabel.margin());
  // Wrapped text adapts to the width, so only the height can run short. heightForWidth() already
  // counts margins and frame, hence the label's full width and height here and not oRoom.
  if (oLabel.wordWrap()) {
    if (oLabel.heightForWidth(oLabel.width()) > oLabel.height()) {
      rFound << Report(oLabel, sText,
                       QStringLiteral("needs %1 px of height, has %2")
                           .arg(oLabel.heightForWidth(oLabel.width()))
                           .arg(oLabel.height()));
    }
    return;
  }
  int iNeeded = 0;
  // Tags must not be measured as characters, so rich text is laid out in a document of its own.
  // Its margin is set to 0 because the default one would add to the width; the fractional width is
  // rounded up, 80.2 needing 81 px.
  if (Qt::mightBeRichText(sText) && oLabel.textFormat() != Qt::PlainText) {
    QTextDocument oDocument;
    oDocument.setDefaultFont(oLabel.font());
    oDocument.setDocumentMargin(0);
    oDocument.setHtml(sText);
    iNeeded = static_cast<int>(std::ceil(oDocument.idealWidth()));
  } else {
    iNeeded = TextWidth(oLabel.fontMetrics(), sText);
  }
  if (iNeeded > oRoom.width()) {
    rFound << Report(oLabel, sText,
                     QStringLiteral("needs %1 px, has %2").arg(iNeeded).arg(oRoom.width()));
  }
}

void CheckButton(const QAbstractButton& oButton, QStringList& rFound) {
  const QString sText = oButton.text();
  if (sText.isEmpty()) {
    return;
  }
  int iNeeded = 0;
  if (qobject_cast<const QCheckBox*>(&oButton) != nullptr ||
      qobject_cast<const QRadioButton*>(&oButton) != nullptr) {
    iNeeded = oButton.sizeHint().width();  // indicator, gap and text, exactly
  } else {
    // What a push button's or tool button's size hint adds to its text, without the least width
    // some styles give every button.
    const QStyle& rStyle = *oButton.style();
    const bool lTool = qobject_cast<const QToolButton*>(&oButton) != nullptr;
    const int iFrame =
        lTool ? 6
              : rStyle.pixelMetric(QStyle::PM_ButtonMargin, nullptr, &oButton) +
                    2 * rStyle.pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &oButton);
    // An icon takes its width and a gap of 4 px: one of 16 px adds 20.
    const int iIcon = oButton.icon().isNull() ? 0 : oButton.iconSize().width() + 4;
    const auto* pPush = qobject_cast<const QPushButton*>(&oButton);
    const int iArrow = pPush != nullptr && pPush->menu() != nullptr
                           ? rStyle.pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, &oButton)
                           : 0;
    // All parts around the text are in the sum, so it is compared with the button's whole width. A
    // push button with a text of 40 px, a margin of 6, a frame of 2 and an icon of 16 needs 40 +
    // 10 + 20 = 70 px.
    iNeeded = TextWidth(oButton.fontMetrics(), sText) + iFrame + iIcon + iArrow;
  }
  if (iNeeded > oButton.width()) {
    rFound << Report(oButton, sText,
                     QStringLiteral("needs %1 px, has %2").arg(iNeeded).arg(oButton.width()));
  }
}

// Checks every item and not just the current one, as any of them may be chosen later. The room is
// the style's edit field, which leaves out the frame and the arrow.
void CheckComboBox(const QComboBox& oCombo, QStringList& rFound) {
  QStyleOptionComboBox oOption;
  oOption.initFrom(&oCombo);
  // initFrom() fills in only what widgets have in common, such as rectangle, state and font; what
  // is special to a combo box has to be set by hand before the style is asked.
  oOption.editable = oCombo.isEditable();
  const QRect oField = oCombo.style()->subControlRect(QStyle::CC_ComboBox, &oOption,
                                                      QStyle::SC_ComboBoxEditField, &oCombo);
  for (int i = 0; i < oCombo.count(); ++i) {
    const int iNeeded = TextWidth(oCombo.fontMetrics(), oCombo.itemText(i));
    if (iNeeded > oField.width()) {
      rFound << Report(oCombo, oCombo.itemText(i),
                       QStringLiteral("needs %1 px, has %2").arg(iNeeded).arg(oField.width()));
    }
  }
}

// A header's sections: each as wide as its text asks, and, where the view cannot be scrolled on
// to it, wholly within the header's sight. A section of a view that scrolls on shows when scrolled
// to, and counts as shown.
void CheckHeader(const QHeaderView& oHeader, QStringList& rFound) {
  if (oHeader.orientation() != Qt::Horizontal || oHeader.model() == nullptr) {
    return;
  }
  const auto* pView = qobject_cast<const QAbstractItemView*>(oHeader.parentWidget());
  const QScrollBar* pScroll = pView != nullptr ? pView->horizontalScrollBar() : nullptr;
  // False at the end of the scroll range too: there nothing more can come into sight on the right,
  // so a section past that edge is really cut. Without a view around the header there is no scroll
  // bar, and the same strict rule holds.
  const bool lScrollsOn = pScroll != nullptr && pScroll->value() < pScroll->maximum();
  for (int i = 0; i < oHeader.count(); ++i) {
    if (oHeader.isSectionHidden(i)) {
      continue;
    }
    const QString sText = oHeader.model()->headerData(i, Qt::Horizontal).toString();
    // Relative to the visible part, so it is negative for a section scrolled out to the left.
    const int iLeft = oHeader.sectionViewportPosition(i);
    const int iRight = iLeft + oHeader.sectionSize(i);
    const int iNeeded = oHeader.sectionSizeHint(i);
    const bool lCutAtTheEdge = iRight > oHeader.viewport()->width() && !lScrollsOn;
    if (oHeader.sectionSize(i) < iNeeded || lCutAtTheEdge) {
      // The part between both edges of the view: a section from 250 to 350 in a view 300 px wide
      // shows 50. One wholly outside gives a negative number, reported as 0.
      const int iShown = std::min(iRight, oHeader.viewport()->width()) - std::max(iLeft, 0);
      rFound << Report(
          oHeader, sText,
          QStringLiteral("needs %1 px, shows %2").arg(iNeeded).arg(std::max(iShown, 0)));
    }
  }
}

// A list's rows: each row's text within the list's sight.
void CheckList(const QListView& oList, QStringList& rFound) {
  if (oList.model() == nullptr) {
    return;
  }
  const int iRight = oList.viewport()->width();
  for (int r = 0; r < oList.model()->rowCount(oList.rootIndex()); ++r) {
    const QModelIndex oIndex = oList.model()->index(r, 0, oList.rootIndex());
    if (oList.isRowHidden(r)) {
      continue;
    }
    const QRect oRect = oList.visualRect(oIndex);
    const QString sText = oIndex.data().toString();
    // The width the row asks for, not that of its rectangle, which need not follow the text. A row
    // at 0 asking for 180 px in a view of 150 is reported as needing 180 and showing 150. Rows
    // scrolled out above or below are checked as well, since only the horizontal position counts.
    const int iNeeded = oList.sizeHintForIndex(oIndex).width();
    if (!sText.isEmpty() && oRect.left() + iNeeded > iRight) {
      rFound << Report(
          oList, sText,
          QStringLiteral("needs %1 px, shows %2").arg(iNeeded).arg(iRight - oRect.left()));
    }
  }
}

void CheckGroupBox(const QGroupBox& oBox, QStringList& rFound) {
  // The 20 px are added even to an empty title, so the condition below has to rule that one out.
  const int iNeeded = TextWidth(oBox.fontMetrics(), oBox.title()) + 20;
  if (!oBox.title().isEmpty() && iNeeded > oBox.width()) {
    rFound << Report(oBox, oBox.title(),
                     QStringLiteral("needs %1 px, has %2").arg(iNeeded).arg(oBox.width()));
  }
}

void CheckLegend(const TColorLegend& oLegend, QStringList& rFound) {
  if (oLegend.GetText().isEmpty()) {
    return;
  }
  const int iEntries = oLegend.GetEntryCount();
  // Missing entries are reported before wrapping, so a legend with both troubles yields one line.
  if (oLegend.GetShownCount() < iEntries) {
    rFound << Report(
        oLegend, oLegend.GetText(),
        QStringLiteral("shows %1 of %2 entries").arg(oLegend.GetShownCount()).arg(iEntries));
  } else if (oLegend.GetLineCount() > 1) {
    rFound << Report(oLegend, oLegend.GetText(),
                     QStringLiteral("wraps onto %1 lines").arg(oLegend.GetLineCount()));
  }
}

void CheckTitle(const QWidget& oWindow, QStringList& rFound) {
  QString sTitle = oWindow.windowTitle();
  // Qt's placeholder for the mark of unsaved changes is not shown literally and must not be
  // measured.
  sTitle.remove(QStringLiteral("[*]"));
  if (sTitle.isEmpty()) {
    return;
  }
  QFont oFont = oWindow.font();
  oFont.setBold(true);
  const int iNeeded = QFontMetrics(oFont).horizontalAdvance(sTitle) + TitleBarButtons;
  if (iNeeded > oWindow.width()) {
    rFound << Report(oWindow, sTitle,
                     QStringLiteral("a title bar needs %1 px, the window has %2")
                         .arg(iNeeded)
                         .arg(oWindow.width()));
  }
}

// The title is checked apart from the chain below, so a window that is itself one of these kinds
// gets both checks. In the chain the first match decides; check boxes, radio buttons, push buttons
// and tool buttons all go through the QAbstractButton branch.
void CheckOne(const QWidget& oWidget, QStringList& rFound) {
  if (oWidget.isWindow()) {
    CheckTitle(oWidget, rFound);
  }
  if (const auto* pLabel = qobject_cast<const QLabel*>(&oWidget)) {
    CheckLabel(*pLabel, rFound);
  } else if (const auto* pButton = qobject_cast<const QAbstractButton*>(&oWidget)) {
    // A view's own buttons (a table's corner) and buttons showing only an icon have no text.
    if (qobject_cast<const QAbstractItemView*>(oWidget.parentWidget()) == nullptr) {
      CheckButton(*pButton, rFound);
    }
  } else if (const auto* pCombo = qobject_cast<const QComboBox*>(&oWidget)) {
    CheckComboBox(*pCombo, rFound);
  } else if (const auto* pHeader = qobject_cast<const QHeaderView*>(&oWidget)) {
    CheckHeader(*pHeader, rFound);
  } else if (const auto* pList = qobject_cast<const QListView*>(&oWidget)) {
    CheckList(*pList, rFound);
  } else if (const auto* pBox = qobject_cast<const QGroupBox*>(&oWidget)) {
    CheckGroupBox(*pBox, rFound);
  } else if (const auto* pLegend = qobject_cast<const TColorLegend*>(&oWidget)) {
    CheckLegend(*pLegend, rFound);
  }
}

}  // namespace

// Reads the geometry as it stands and processes no events, so pending layout requests must have
// run before the call. A hidden root gives an empty list, the same result as when nothing is
// clipped: show the window first.
QStringList ClippedTexts(const QWidget& oRoot) {
  QStringList arFound;
  if (!oRoot.isVisible()) {
    return arFound;
  }
  CheckOne(oRoot, arFound);
  // The search goes down through all levels and also finds child windows such as dialogs, whose
  // titles are then checked too.
  for (const QWidget* pWidget : oRoot.findChildren<QWidget*>()) {
    if (pWidget->isVisible()) {
      CheckOne(*pWidget, arFound);
    }
  }
  return arFound;
}

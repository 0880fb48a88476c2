// SPDX-License-Identifier: MIT
#include "uCategoryListView.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Shows a list and, in its place, the detail view of the item chosen from it: page 0 of m_pPages
// is the list, page 1 a back bar over a second stack with the detail views. Each row carries its
// item index in a data role, -1 for a category header, so the keyboard filter and the click
// handler can work from a row alone; m_arItems leads from that index back to row and detail view.
// Clicks, keys and ChooseItem meet in RowChosen, which moves the highlight and the chosen mark,
// turns the page and emits ItemSelected last. A category has to be added before the first item
// that names it.
constexpr int ItemIndexRole = Qt::UserRole + 1;
constexpr int DescriptionRole = Qt::UserRole + 2;
constexpr int ChosenRole = Qt::UserRole + 3;  // true on the row of the chosen item

// The chosen item's mark: a bar along the row's left edge and a tick at its right, in the
// highlight colour, or in the highlighted text's colour on a highlighted row, so it shows with
// and without the highlight.
void PaintChosenMark(QPainter* pPainter, const QStyleOptionViewItem& oOpt) {
  const bool lSelected = oOpt.state.testFlag(QStyle::State_Selected);
  const QColor oColor =
      oOpt.palette.color(lSelected ? QPalette::HighlightedText : QPalette::Highlight);
  const QRect oRow = oOpt.rect;
  pPainter->save();
  // Two pixels stay free above and below: a row 44 high gets a bar 4 wide and 40 high.
  pPainter->fillRect(QRect(oRow.left(), oRow.top() + 2, 4, oRow.height() - 4), oColor);
  pPainter->setRenderHint(QPainter::Antialiasing);
  pPainter->setPen(QPen(oColor, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  // The tick reaches 6 to either side of this point, so it lies between 22 and 10 pixels left of
  // the row's right edge.
  const QPointF oMid(oRow.right() - 16, oRow.center().y());
  const QPointF arTick[] = {oMid + QPointF(-6, 0), oMid + QPointF(-2, 4), oMid + QPointF(6, -5)};
  pPainter->drawPolyline(arTick, 3);
  pPainter->restore();
}

// Paints an item as its caption over its description; category headers as bold text.
class TItemDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* pPainter, const QStyleOptionViewItem& oOption,
             const QModelIndex& oIndex) const override {
    // Category headers carry no description, so they take the standard painting with the bold font
    // set on their row.
    const QString sDescription = oIndex.data(DescriptionRole).toString();
    if (sDescription.isEmpty()) {
      QStyledItemDelegate::paint(pPainter, oOption, oIndex);
      return;
    }
    QStyleOptionViewItem oOpt(oOption);
    initStyleOption(&oOpt, oIndex);
    // With the text gone the style draws just the row's background and state; both lines of text
    // follow by hand.
    oOpt.text.clear();
    oOpt.widget->style()->drawControl(QStyle::CE_ItemViewItem, &oOpt, pPainter, oOpt.widget);

    // Caption and description share this rectangle, one held at its top and the other at its
    // bottom; the height from sizeHint keeps them apart.
    const QRect oText = oOpt.rect.adjusted(8, 4, -8, -4);
    const bool lSelected = oOpt.state.testFlag(QStyle::State_Selected);
    const QPalette::ColorRole enRole = lSelected ? QPalette::HighlightedText : QPalette::Text;
    const bool lChosen = oIndex.data(ChosenRole).toBool();
    if (lChosen) {
      PaintChosenMark(pPainter, oOpt);
    }
    pPainter->save();
    pPainter->setPen(oOpt.palette.color(enRole));
    QFont oCaption = oOpt.font;
    oCaption.setBold(lChosen);
    pPainter->setFont(oCaption);
    pPainter->drawText(oText, Qt::AlignLeft | Qt::AlignTop,
                       oIndex.data(Qt::DisplayRole).toString());
    QFont oSmall = oOpt.font;
    // A font is sized in pixels or in points, and pixelSize() is -1 for one sized in points. 12
    // pixels become 10, 10 points become 8.5; the lower bound of 1 is there because Qt refuses a
    // pixel size of 0 or less.
    if (oSmall.pixelSize() > 0) {
      oSmall.setPixelSize(std::max(1, oSmall.pixelSize() - 2));
    } else {
      oSmall.setPointSizeF(oSmall.pointSizeF() * 0.85);
    }
    pPainter->setFont(oSmall);
    // The description is dimmer than the caption except on a highlighted row, where both need the
    // colour that contrasts with the highlight.
    pPainter->setPen(lSelected ? oOpt.palette.color(enRole)
                               : oOpt.palette.color(QPalette::PlaceholderText));
    pPainter->drawText(oText, Qt::AlignLeft | Qt::AlignBottom, sDescription);
    pPainter->restore();
  }

  QSize sizeHint(const QStyleOptionViewItem& oOption, const QModelIndex& oIndex) const override {
    QSize oSize = QStyledItemDelegate::sizeHint(oOption, oIndex);
    if (!oIndex.data(DescriptionRole).toString().isEmpty()) {
      // Two lines and 12 pixels: a font 16 high gives 44, of which paint takes 8 as margins and
      // leaves 4 between the lines.
      oSize.setHeight(oOption.fontMetrics.height() * 2 + 12);
    }
    return oSize;
  }
};

QLabel* MakeBarLabel(QWidget* pParent) {
  auto* pLabel = new QLabel(pParent);
  pLabel->setAlignment(Qt::AlignCenter);
  pLabel->setMargin(6);
  return pLabel;
}

}  // namespace

TCategoryListView::TCategoryListView(QWidget* pParent)
    : QWidget(pParent),
      m_pLayout(new QVBoxLayout(this)),
      m_pHeader(MakeBarLabel(this)),
      m_pFooter(MakeBarLabel(this)),
      m_pPages(new QStackedWidget(this)),
      m_pList(new QListWidget(m_pPages)),
      m_pBackButton(new QToolButton),
      m_pDetailTitle(new QLabel),
      m_pDetails(new QStackedWidget) {
  m_pLayout->setContentsMargins(0, 0, 0, 0);
  m_pLayout->setSpacing(0);
  QFont oBold = m_pHeader->font();
  oBold.setBold(true);
  m_pHeader->setFont(oBold);

  m_pList->setItemDelegate(new TItemDelegate(m_pList));
  m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
  // Headers are enabled and so report clicks too; RowChosen drops them.
  connect(m_pList, &QListWidget::itemClicked, this, &TCategoryListView::RowChosen);
  // The filter sees the list's key presses before the list does, which lets eventFilter replace
  // its arrow and Enter handling.
  m_pList->installEventFilter(this);

  auto* pDetailPage = new QWidget(m_pPages);
  auto* pDetailLayout = new QVBoxLayout(pDetailPage);
  pDetailLayout->setContentsMargins(0, 0, 0, 0);
  auto* pBackBar = new QHBoxLayout;
  // The button, the title and the detail stack were made before this page existed, so each gets
  // its parent, and with it its owner, here.
  m_pBackButton->setParent(pDetailPage);
  m_pBackButton->setText(QStringLiteral("< Zurück"));
  m_pBackButton->setAutoRaise(true);
  connect(m_pBackButton, &QToolButton::clicked, this, &TCategoryListView::BackClicked);
  m_pDetailTitle->setParent(pDetailPage);
  m_pDetailTitle->setFont(oBold);
  pBackBar->addWidget(m_pBackButton);
  pBackBar->addWidget(m_pDetailTitle, 1);
  pDetailLayout->addLayout(pBackBar);
  m_pDetails->setParent(pDetailPage);
  pDetailLayout->addWidget(m_pDetails, 1);

  // The order fixes the page numbers, 0 for the list and 1 for the details, that IsDetailShown,
  // RowChosen and BackClicked use.
  m_pPages->addWidget(m_pList);
  m_pPages->addWidget(pDetailPage);

  m_pLayout->addWidget(m_pHeader);
  m_pLayout->addWidget(m_pPages, 1);
  m_pLayout->addWidget(m_pFooter);
}

void TCategoryListView::SetHeaderText(const QString& sText) {
  m_pHeader->setText(sText);
}
void TCategoryListView::SetFooterText(const QString& sText) {
  m_pFooter->setText(sText);
}
QString TCategoryListView::GetHeaderText() const {
  return m_pHeader->text();
}
QString TCategoryListView::GetFooterText() const {
  return m_pFooter->text();
}

void TCategoryListView::AddCategory(int iId, const QString& sName) {
  m_arCategories.emplace_back(iId, sName);
}

int TCategoryListView::AddItem(const TCategoryListItem& oItem, QWidget* pDetailView) {
  // A header is added when the category changes, not once per category: items of categories 1, 0,
  // 1, 2, 1 get headers before the first, fourth and fifth. Category 0 leaves m_iLastCategory
  // alone, and an id that AddCategory has not registered yet gets no header.
  if (oItem.iCategory != 0 && oItem.iCategory != m_iLastCategory) {
    for (const auto& [iId, sName] : m_arCategories) {
      if (iId == oItem.iCategory) {
        auto* pHeaderRow = new QListWidgetItem(sName, m_pList);
        // Enabled but not selectable, so a click does not select the header.
        pHeaderRow->setFlags(Qt::ItemIsEnabled);
        QFont oFont = m_pList->font();
        oFont.setBold(true);
        pHeaderRow->setFont(oFont);
        pHeaderRow->setData(ItemIndexRole, -1);
        pHeaderRow->setToolTip(QStringLiteral("Kategorie %1").arg(sName));
        pHeaderRow->setData(Qt::AccessibleTextRole, QStringLiteral("Kategorie %1").arg(sName));
      }
    }
    m_iLastCategory = oItem.iCategory;
  }

  // Taken before the push_back below, so it equals the entry's place in m_arItems. It is not the
  // row number: under one header, item 0 stands in row 1.
  const int iIndex = GetItemCount();
  auto* pRow = new QListWidgetItem(oItem.sCaption, m_pList);
  pRow->setData(ItemIndexRole, iIndex);
  pRow->setData(DescriptionRole, oItem.sDescription);
  // A screen reader reads the caption together with the smaller line the row shows below it.
  pRow->setToolTip(oItem.sDescription);
  pRow->setData(Qt::AccessibleTextRole, oItem.sCaption + QStringLiteral(": ") + oItem.sDescription);
  if (pDetailView != nullptr) {
    m_pDetails->addWidget(pDetailView);
  }
  m_arItems.push_back(TEntry{oItem, pDetailView, pRow});
  // Needs the new row in the list with its description set, since the row's height depends on it.
  FitListToRows();
  return iIndex;
}

// The list is never shorter than its rows: every item stays in sight at any window size.
void TCategoryListView::FitListToRows() {
  // The frame counts at top and bottom: a frame 1 wide around three rows of 44 gives 134.
  int iHeight = 2 * m_pList->frameWidth();
  for (int iRow = 0; iRow < m_pList->count(); ++iRow) {
    iHeight += m_pList->sizeHintForRow(iRow);
  }
  m_pList->setMinimumHeight(iHeight);
}

void TCategoryListView::MarkItem(int iIndex) {
  // at() throws std::out_of_range for an index without an item.
  m_pList->setCurrentItem(m_arItems.at(iIndex).pRow);
}

int TCategoryListView::GetMarkedItem() const {
  return ItemOfRow(m_pList->currentItem());
}

int TCategoryListView::ItemOfRow(const QListWidgetItem* pRow) {
  // No row and a header both give -1, so callers need just one test for an item.
  return pRow == nullptr ? -1 : pRow->data(ItemIndexRole).toInt();
}

// The keyboard in the list: Up and Down move the highlight from item to item, passing over the
// category headers and stopping at the first and last item; Enter, Return and Space choose the
// highlighted item as a click does. Other keys keep the list's own meaning.
bool TCategoryListView::eventFilter(QObject* pWatched, QEvent* pEvent) {
  if (pWatched != m_pList || pEvent->type() != QEvent::KeyPress) {
    return QWidget::eventFilter(pWatched, pEvent);
  }
  const auto* pKey = static_cast<QKeyEvent*>(pEvent);
  switch (pKey->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
      MoveHighlight(pKey->key() == Qt::Key_Down ? 1 : -1);
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      // Without a highlighted item the key is still consumed, but nothing is chosen.
      if (ItemOfRow(m_pList->currentItem()) >= 0) {
        RowChosen(m_pList->currentItem());
      }
      return true;
    default:
      return QWidget::eventFilter(pWatched, pEvent);
  }
}

// Moves the highlight to the next item in direction iStep (+1 down, -1 up); stays where it is
// when there is none.
void TCategoryListView::MoveHighlight(int iStep) {
  // With headers in rows 0 and 3, Down from row 2 lands on row 4, and Up from row 1 finds no item
  // and stays. Without a current row currentRow() is -1, so Down begins at row 0 and Up ends at
  // once.
  for (int iRow = m_pList->currentRow() + iStep; iRow >= 0 && iRow < m_pList->count();
       iRow += iStep) {
    if (ItemOfRow(m_pList->item(iRow)) >= 0) {
      m_pList->setCurrentRow(iRow);
      return;
    }
  }
}

void TCategoryListView::ChooseItem(int iIndex) {
  RowChosen(m_arItems.at(iIndex).pRow);
}

bool TCategoryListView::IsDetailShown() const {
  return m_pPages->currentIndex() == 1;
}

void TCategoryListView::SetBarButton(QWidget* pButton) {
  pButton->setParent(this);
  m_pLayout->addWidget(pButton);
}

void TCategoryListView::RowChosen(QListWidgetItem* pRow) {
  const int iIndex = pRow->data(ItemIndexRole).toInt();
  if (iIndex < 0) {
    return;  // a category header
  }
  // A call from ChooseItem has had no click to move the highlight.
  m_pList->setCurrentItem(pRow);
  // The old mark goes first, so one row at most carries it; choosing the same item again clears
  // and sets it.
  if (m_iChosenItem >= 0) {
    m_arItems[m_iChosenItem].pRow->setData(ChosenRole, false);
  }
  m_iChosenItem = iIndex;
  pRow->setData(ChosenRole, true);
  const TEntry& oEntry = m_arItems[iIndex];
  // An item without a detail view changes neither the page nor m_iShownItem, so GetShownItem keeps
  // matching what is in sight.
  if (oEntry.pDetailView != nullptr) {
    m_iShownItem = iIndex;
    m_pDetailTitle->setText(oEntry.oItem.sCaption);
    m_pDetails->setCurrentWidget(oEntry.pDetailView);
    m_pPages->setCurrentIndex(1);
  }
  // Last, so that a handler finds the chosen item, the mark and the page already up to date.
  emit ItemSelected(iIndex);
}

void TCategoryListView::BackClicked() {
  // m_iShownItem keeps its value; GetShownItem gives -1 because the page has changed. Highlight
  // and chosen mark stay.
  m_pPages->setCurrentIndex(0);
  emit BackButtonClick();
}

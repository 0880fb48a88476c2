#include "uCategoryListView.h"

#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int ItemIndexRole = Qt::UserRole + 1;
constexpr int DescriptionRole = Qt::UserRole + 2;

// Paints an item as its caption over its description; category headers as bold text.
class TItemDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* pPainter, const QStyleOptionViewItem& oOption,
             const QModelIndex& oIndex) const override {
    const QString sDescription = oIndex.data(DescriptionRole).toString();
    if (sDescription.isEmpty()) {
      QStyledItemDelegate::paint(pPainter, oOption, oIndex);
      return;
    }
    QStyleOptionViewItem oOpt(oOption);
    initStyleOption(&oOpt, oIndex);
    oOpt.text.clear();
    oOpt.widget->style()->drawControl(QStyle::CE_ItemViewItem, &oOpt, pPainter, oOpt.widget);

    const QRect oText = oOpt.rect.adjusted(8, 4, -8, -4);
    const bool lSelected = oOpt.state.testFlag(QStyle::State_Selected);
    const QPalette::ColorRole enRole = lSelected ? QPalette::HighlightedText : QPalette::Text;
    pPainter->save();
    pPainter->setPen(oOpt.palette.color(enRole));
    pPainter->drawText(oText, Qt::AlignLeft | Qt::AlignTop,
                       oIndex.data(Qt::DisplayRole).toString());
    QFont oSmall = oOpt.font;
    if (oSmall.pixelSize() > 0) {
      oSmall.setPixelSize(std::max(1, oSmall.pixelSize() - 2));
    } else {
      oSmall.setPointSizeF(oSmall.pointSizeF() * 0.85);
    }
    pPainter->setFont(oSmall);
    pPainter->setPen(lSelected ? oOpt.palette.color(enRole)
                               : oOpt.palette.color(QPalette::PlaceholderText));
    pPainter->drawText(oText, Qt::AlignLeft | Qt::AlignBottom, sDescription);
    pPainter->restore();
  }

  QSize sizeHint(const QStyleOptionViewItem& oOption, const QModelIndex& oIndex) const override {
    QSize oSize = QStyledItemDelegate::sizeHint(oOption, oIndex);
    if (!oIndex.data(DescriptionRole).toString().isEmpty()) {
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
  connect(m_pList, &QListWidget::itemClicked, this, &TCategoryListView::RowChosen);
  connect(m_pList, &QListWidget::itemActivated, this, &TCategoryListView::RowChosen);

  auto* pDetailPage = new QWidget(m_pPages);
  auto* pDetailLayout = new QVBoxLayout(pDetailPage);
  pDetailLayout->setContentsMargins(0, 0, 0, 0);
  auto* pBackBar = new QHBoxLayout;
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
  if (oItem.iCategory != 0 && oItem.iCategory != m_iLastCategory) {
    for (const auto& [iId, sName] : m_arCategories) {
      if (iId == oItem.iCategory) {
        auto* pHeaderRow = new QListWidgetItem(sName, m_pList);
        pHeaderRow->setFlags(Qt::ItemIsEnabled);
        QFont oFont = m_pList->font();
        oFont.setBold(true);
        pHeaderRow->setFont(oFont);
        pHeaderRow->setData(ItemIndexRole, -1);
      }
    }
    m_iLastCategory = oItem.iCategory;
  }

  const int iIndex = GetItemCount();
  auto* pRow = new QListWidgetItem(oItem.sCaption, m_pList);
  pRow->setData(ItemIndexRole, iIndex);
  pRow->setData(DescriptionRole, oItem.sDescription);
  if (pDetailView != nullptr) {
    m_pDetails->addWidget(pDetailView);
  }
  m_arItems.push_back(TEntry{oItem, pDetailView, pRow});
  FitListToRows();
  return iIndex;
}

// The list is never shorter than its rows: every item stays in sight at any window size.
void TCategoryListView::FitListToRows() {
  int iHeight = 2 * m_pList->frameWidth();
  for (int iRow = 0; iRow < m_pList->count(); ++iRow) {
    iHeight += m_pList->sizeHintForRow(iRow);
  }
  m_pList->setMinimumHeight(iHeight);
}

void TCategoryListView::MarkItem(int iIndex) {
  m_pList->setCurrentItem(m_arItems.at(iIndex).pRow);
}

int TCategoryListView::GetMarkedItem() const {
  const QListWidgetItem* pRow = m_pList->currentItem();
  return pRow == nullptr ? -1 : pRow->data(ItemIndexRole).toInt();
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
  m_pList->setCurrentItem(pRow);
  const TEntry& oEntry = m_arItems[iIndex];
  if (oEntry.pDetailView != nullptr) {
    m_iShownItem = iIndex;
    m_pDetailTitle->setText(oEntry.oItem.sCaption);
    m_pDetails->setCurrentWidget(oEntry.pDetailView);
    m_pPages->setCurrentIndex(1);
  }
  emit ItemSelected(iIndex);
}

void TCategoryListView::BackClicked() {
  m_pPages->setCurrentIndex(0);
  emit BackButtonClick();
}

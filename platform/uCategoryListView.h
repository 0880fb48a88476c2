// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QWidget>
#include <vector>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

struct TCategoryListItem {
  QString sCaption;
  QString sDescription;
  int iCategory = 0;  // 0: no category of its own; it follows the items before it
  double dDataValue = 0.0;
  bool lDataBoolean = false;
};

// A list of items grouped under category headers, each item with a caption and a description.
// Choosing an item (click, or Enter or Space on the item the arrow keys highlighted) shows its
// detail view in place of the list, with a back button that leads back to the list. A bar button
// can be docked at the bottom.
class TCategoryListView : public QWidget {
  Q_OBJECT

 public:
  explicit TCategoryListView(QWidget* pParent = nullptr);

  void SetHeaderText(const QString& sText);
  void SetFooterText(const QString& sText);
  QString GetHeaderText() const;
  QString GetFooterText() const;

  void AddCategory(int iId, const QString& sName);
  // Appends an item and returns its index. The view takes pDetailView (may be null) as its own.
  int AddItem(const TCategoryListItem& oItem, QWidget* pDetailView);
  int GetItemCount() const { return static_cast<int>(m_arItems.size()); }
  const TCategoryListItem& GetItem(int iIndex) const { return m_arItems.at(iIndex).oItem; }

  // Highlights an item in the list without choosing it (no ItemSelected). The highlight is what
  // the arrow keys move.
  void MarkItem(int iIndex);
  // The highlighted item, -1 for none.
  int GetMarkedItem() const;
  // The item chosen last (by a click, Enter, Space or ChooseItem), -1 until one is chosen. The
  // list shows it with a mark of its own, apart from the highlight.
  int GetChosenItem() const { return m_iChosenItem; }
  // Chooses an item as a click does: highlights and marks it as chosen, shows its detail view,
  // raises ItemSelected.
  void ChooseItem(int iIndex);

  bool IsDetailShown() const;
  // The item whose detail view is shown, -1 while the list is shown.
  int GetShownItem() const { return IsDetailShown() ? m_iShownItem : -1; }
  QToolButton* GetBackButton() const { return m_pBackButton; }
  QListWidget* GetList() const { return m_pList; }

  // Docks a button at the bottom of the view, below the footer; the view takes it as its own.
  void SetBarButton(QWidget* pButton);

 signals:
  void ItemSelected(int iIndex);
  void BackButtonClick();

 private:
  struct TEntry {
    TCategoryListItem oItem;
    QWidget* pDetailView;
    QListWidgetItem* pRow;
  };

  bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
  void MoveHighlight(int iStep);
  static int ItemOfRow(const QListWidgetItem* pRow);
  void RowChosen(QListWidgetItem* pRow);
  void FitListToRows();
  void BackClicked();

  std::vector<TEntry> m_arItems;
  std::vector<std::pair<int, QString>> m_arCategories;
  int m_iLastCategory = 0;
  int m_iShownItem = -1;
  int m_iChosenItem = -1;
  QVBoxLayout* m_pLayout;
  QLabel* m_pHeader;
  QLabel* m_pFooter;
  QStackedWidget* m_pPages;
  QListWidget* m_pList;
  QToolButton* m_pBackButton;
  QLabel* m_pDetailTitle;
  QStackedWidget* m_pDetails;
};

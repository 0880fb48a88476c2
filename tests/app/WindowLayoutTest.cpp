// SPDX-License-Identifier: MIT
// The window's size limits: at its initial size and at its smallest every control is whole, and
// the buttons are wide enough for their texts.
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>

#include "uAlgorithmRegistry.h"
#include "uAsciiPattern.h"
#include "uColorLegend.h"
#include "uMainFormFixture.h"
#include "uWindowGeometry.h"

namespace {

// True when pWidget lies wholly inside each of its ancestors up to the window. What a scroll
// area holds may reach below its view, which scrolls, but not beyond its sides; from there on the
// scroll area stands for it.
bool IsWhole(const QWidget* pWidget, QString& sWhy) {
  for (const QWidget* pAncestor = pWidget->parentWidget(); pAncestor != nullptr;
       pAncestor = pAncestor->parentWidget()) {
    const QRect oRect(pWidget->mapTo(pAncestor, QPoint()), pWidget->size());
    QRect oRoom = pAncestor->rect();
    const auto* pScrollArea = qobject_cast<const QScrollArea*>(pAncestor->parentWidget());
    if (pScrollArea != nullptr) {
      oRoom.setBottom(std::max(oRoom.bottom(), oRect.bottom()));
    }
    if (!oRoom.contains(oRect)) {
      sWhy = QString("%1 %2 cut by %3")
                 .arg(pWidget->metaObject()->className(), pWidget->objectName(),
                      pAncestor->objectName());
      return false;
    }
    if (pAncestor->isWindow()) {
      break;
    }
    if (pScrollArea != nullptr) {
      pWidget = pAncestor = pScrollArea;
    }
  }
  return true;
}

}  // namespace

class WindowLayout : public MainFormFixture {
 protected:
  // Every control shown now, and every row of the algorithm list while it is shown.
  void ExpectAllWhole(const char* sWhen) {
    QCoreApplication::processEvents();  // scroll bars come and go in posted layout requests
    for (const QWidget* pWidget : m_oForm->findChildren<QWidget*>()) {
      QString sWhy;
      if (pWidget->isVisible() && !IsWhole(pWidget, sWhy)) {
        ADD_FAILURE() << sWhen << ": " << sWhy.toStdString();
      }
    }
    QListWidget* pRows = Find<TCategoryListView>("TableViewMain")->GetList();
    for (int i = 0; pRows->isVisible() && i < pRows->count(); ++i) {
      EXPECT_TRUE(pRows->viewport()->rect().contains(pRows->visualItemRect(pRows->item(i))))
          << sWhen << ": row " << i;
    }
  }

  // The same with each detail view of the list shown in turn.
  void ExpectAllWholeInEveryView(const char* sWhen) {
    ExpectAllWhole(sWhen);
    for (const char* sItem : {"Linientrace 1", "Linientrace 2", "DFS"}) {
      ChooseItem(sItem);
      ExpectAllWhole((std::string(sWhen) + ", " + sItem).c_str());
      ClickBack();
    }
  }
};

TEST_F(WindowLayout, InitialSizeIsKeptAndShowsEveryControlWhole) {
  EXPECT_EQ(m_oForm->size(), QSize(1146, 637));
  // The grid and the strip of the run's course under it fill the room right of the list.
  EXPECT_EQ(Grid().size(), QSize(809, WindowGridHeight));
  EXPECT_EQ(Grid().height() + Find("RunStrip")->height(), 566);
  ExpectAllWholeInEveryView("initial size");
}

// Wider buttons push the ones after them aside: no two buttons of the tool bar overlap or touch.
TEST_F(WindowLayout, ButtonsAreWideEnoughForTheirTextsAndKeepApart) {
  const QList<QAbstractButton*> arTools =
      Find("ToolBar1")->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly);
  ASSERT_EQ(arTools.size(), 7);  // six commands and the menu button
  for (int i = 0; i < arTools.size(); ++i) {
    for (int j = i + 1; j < arTools.size(); ++j) {
      EXPECT_FALSE(arTools[i]->geometry().adjusted(-1, 0, 1, 0).intersects(arTools[j]->geometry()))
          << arTools[i]->objectName().toStdString() << " / "
          << arTools[j]->objectName().toStdString();
    }
  }
  for (const QPushButton* pButton : m_oForm->findChildren<QPushButton*>()) {
    EXPECT_GE(pButton->width(), pButton->sizeHint().width()) << pButton->text().toStdString();
  }
  for (const char* sName : {"btnAlgoritmenRunMode", "btnPixelpatternDefMode"}) {
    const QWidget* pButton = Find(sName);
    EXPECT_GE(pButton->width(), pButton->sizeHint().width()) << sName;
  }
}

TEST_F(WindowLayout, WindowCannotBeMadeSmallerThanItsControls) {
  const QSize oMinimum = m_oForm->minimumSize();
  EXPECT_GT(oMinimum.width(), 0);
  EXPECT_GT(oMinimum.height(), 0);
  EXPECT_LE(oMinimum.width(), 1146) << "the initial size fits";
  EXPECT_LE(oMinimum.height(), 637);
  m_oForm->resize(700, 400);
  QCoreApplication::processEvents();
  EXPECT_EQ(m_oForm->size(), oMinimum.expandedTo(QSize(700, 400)));
  ExpectAllWholeInEveryView("at 700 x 400");
  m_oForm->resize(oMinimum);
  QCoreApplication::processEvents();
  ExpectAllWholeInEveryView("at the minimum size");
}

// The status line's text stays whole beside the colour legend, whatever algorithm is chosen and
// whichever of its texts is shown (the robot's prompt for its start cell is the longest), at the
// window's initial size and at its smallest, and the window keeps its size; the legend and the
// cell under the mouse keep apart.
TEST_F(WindowLayout, StatusTextStaysWholeBesideTheLegend) {
  for (const TAlgorithmInfo& rAlgorithm : Algorithms().All()) {
    for (const bool lSmallest : {false, true}) {
      RestartForm();
      if (lSmallest) {
        m_oForm->resize(m_oForm->minimumSize());
      }
      const QSize oSize = m_oForm->size();
      const std::string sAt = rAlgorithm.sKey + (lSmallest ? " at the smallest size" : "");
      const auto ExpectWhole = [&](const char* sWhen) {
        QCoreApplication::processEvents();
        const auto* pStatus = Find<QLabel>("lbStatus");
        const int iText = pStatus->fontMetrics().horizontalAdvance(pStatus->text());
        EXPECT_GE(pStatus->contentsRect().width(), iText)
            << sAt << sWhen << ": \"" << pStatus->text().toStdString() << "\"";
        const QWidget* pLegend = Find<TColorLegend>("ColorLegend");
        EXPECT_FALSE(pStatus->geometry().intersects(pLegend->geometry())) << sAt << sWhen;
        EXPECT_FALSE(pLegend->geometry().intersects(Find<QLabel>("lbCell")->geometry()))
            << sAt << sWhen;
        EXPECT_EQ(m_oForm->size(), oSize) << sAt << sWhen << ": no text widens the window";
      };
      SetPattern(PatternFromAscii({"##########", "##########"}, 5, 5));
      ChooseItem(QString::fromStdString(rAlgorithm.sCaption));
      ExpectWhole(", chosen");
      Click("btnTraceStart");
      ExpectWhole(", started");
      if (rAlgorithm.lNeedsStartCell) {
        ClickCell(5, 5);
        ExpectWhole(", done");
      }
    }
  }
}

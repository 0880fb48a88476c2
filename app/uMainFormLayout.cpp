// SPDX-License-Identifier: MIT
// The window's layout: the controls, their places, texts and names. What they do is wired in
// uMainForm.cpp.

#include "uMainForm.h"

#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "uAlgorithmRegistry.h"
#include "uAppPaths.h"
#include "uCategoryListView.h"
#include "uColorLegend.h"
#include "uFontScale.h"
#include "uKeyboardAids.h"
#include "uMainFormHelp.h"
#include "uPanelLayout.h"
#include "uPixelGrid.h"
#include "uRealSlider.h"
#include "uRunOverlays.h"
#include "uRunStrip.h"
#include "uRunTimelineView.h"
#include "uRunView.h"
#include "uStickyButton.h"
#include "uVersion.h"

namespace {

template <class TButton = QPushButton>
TButton* PlaceButton(QWidget* pParent, const char* sName, const QString& sText, QRect oRect) {
  auto* pButton = new TButton(sText, pParent);
  pButton->setObjectName(QLatin1String(sName));
  pButton->setGeometry(oRect);
  return pButton;
}

// Widens each button of a row to its text at its font and moves the buttons after it right just
// as far as needed to keep the gaps they have at their given places; a button that fits keeps its
// given place and size. Returns the right edge of the last button.
int FitRowToTexts(const std::vector<QWidget*>& arRow) {
  int iRight = 0;
  int iGivenRight = 0;  // the previous button's right edge at its given place
  for (std::size_t i = 0; i < arRow.size(); ++i) {
    QWidget* pButton = arRow[i];
    QRect oRect = pButton->geometry();
    const int iGap = oRect.left() - iGivenRight;
    iGivenRight = oRect.right();
    if (i > 0) {
      oRect.moveLeft(std::max(oRect.left(), iRight + iGap));
    }
    oRect.setWidth(std::max(oRect.width(), pButton->sizeHint().width()));
    pButton->setGeometry(oRect);
    iRight = oRect.right();
  }
  return iRight;
}

// A detail page: the described panel on top at the room its controls take, below it the line
// naming the timeline's keys and the views of the algorithm's runs (a line trace's table and
// preview) in a column that scrolls when the window is too short for them. The views fit the list's
// width less a scroll bar; the described panel never scrolls. What must stay in sight during a run
// is in the strip under the grid.
QWidget* WithRunViews(QWidget* pPanel, QVBoxLayout*& pRunViews) {
  auto* pColumn = new QWidget;
  pRunViews = new QVBoxLayout(pColumn);
  pRunViews->setContentsMargins(4, 0, 4, 4);
  pRunViews->setSpacing(6);
  pRunViews->addWidget(TRunTimelineView::NewKeysHint());
  pRunViews->addStretch(1);  // views go in before it, so they stay on top

  auto* pViews = new QScrollArea;
  pViews->setObjectName(pPanel->objectName() + QLatin1String("Views"));
  pViews->setFrameShape(QFrame::NoFrame);
  pViews->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  pViews->setWidgetResizable(true);
  pViews->setWidget(pColumn);
  pViews->setMinimumHeight(1);  // a short window shows the described panel whole, the views not
  pViews->setFocusPolicy(Qt::NoFocus);  // Tab goes to the views themselves, which it scrolls to

  auto* pPage = new QWidget;
  auto* pLayout = new QVBoxLayout(pPage);
  pLayout->setContentsMargins(0, 0, 0, 0);
  pLayout->setSpacing(0);
  pLayout->addWidget(pPanel, 0, Qt::AlignLeft | Qt::AlignTop);
  pLayout->addWidget(pViews, 1);
  return pPage;
}

// The sizes of the window's texts beside its own: 11, 13 and 15 pixels where it has 12.
constexpr qreal SmallTextScale = 11.0 / 12;
constexpr qreal TitleTextScale = 13.0 / 12;
constexpr qreal LargeTextScale = 15.0 / 12;

// Cells smaller than this many units are hard to hit with the mouse.
constexpr int MinCellSize = 10;

// The status line's text: never cut, and no wider than it, so that the colour legend beside it
// has the rest of the line to show every entry on one line.
class TStatusLabel final : public QLabel {
 public:
  using QLabel::QLabel;
  QSize minimumSizeHint() const override { return sizeHint(); }
};

}  // namespace

void TfrmMain::FormCreate() {
  setWindowIcon(QIcon(AppIconResource()));
  resize(1146, 637);
  // The window's text is the application's font, at whatever size the desktop gives it; the few
  // larger and smaller texts are sized relative to it.

  auto* pRoot = new QVBoxLayout(this);
  pRoot->setContentsMargins(0, 0, 0, 0);
  pRoot->setSpacing(0);

  auto* pToolBar = new QWidget(this);
  pToolBar->setObjectName(QStringLiteral("ToolBar1"));
  pToolBar->setFixedHeight(40);
  // A command whose text is wider than its place gets wider.
  pToolBar->setFont(FontOfScale(pToolBar->font(), SmallTextScale));
  CreateToolBar(pToolBar);
  pRoot->addWidget(pToolBar);

  auto* pMiddle = new QHBoxLayout;
  pMiddle->setSpacing(0);
  CreateAlgorithmList();
  pMiddle->addWidget(TableViewMain);
  // The grid with the strip of the run's course under it, in sight at every window size.
  auto* pGridColumn = new QVBoxLayout;
  pGridColumn->setSpacing(0);
  m_oPixelGrid = new TPixelGrid(this);
  m_oPixelGrid->setObjectName(QStringLiteral("PixelGrid"));
  m_oPixelGrid->setMinimumSize(10 + 40 * MinCellSize, 10 + 30 * MinCellSize);
  pGridColumn->addWidget(m_oPixelGrid, 1);
  m_pRunStrip = new TRunStrip(static_cast<int>(Algorithms().Size()), this);
  pGridColumn->addWidget(m_pRunStrip);
  pMiddle->addLayout(pGridColumn, 1);
  pRoot->addLayout(pMiddle, 1);

  QStatusBar* pStatusBar = CreateStatusBar();
  // The legend sits at the status line's right end, under the grid: the grid keeps its size.
  m_pLegend = new TColorLegend(pStatusBar);
  pStatusBar->addPermanentWidget(m_pLegend);
  pRoot->addWidget(pStatusBar);
  for (const TAlgorithmPanel& rPanel : m_arPanels) {
    FitPanelToControls(rPanel.pPanel);
  }
}

// Once every control is there: the help texts, the keyboard's aids and the order of Tab.
void TfrmMain::FinishForm() {
  AddHelpTexts(*this);
  new TKeyboardAids(*this);
  WrapToolTips(*this);
  OrderTabs();
}

namespace {

// The controls below pRoot that Tab reaches, in the order of their children (top to bottom for
// laid-out columns), or as enOrder says by their places: left to right, or row by row.
enum class TTabOrder { Children, LeftToRight, RowByRow };
std::vector<QWidget*> TabStops(QWidget* pRoot, TTabOrder enOrder) {
  std::vector<QWidget*> arStops;
  for (QWidget* pWidget : pRoot->findChildren<QWidget*>()) {
    if ((pWidget->focusPolicy() & Qt::TabFocus) != 0) {
      arStops.push_back(pWidget);
    }
  }
  const auto Place = [pRoot](const QWidget* pWidget) { return pWidget->mapTo(pRoot, QPoint()); };
  if (enOrder == TTabOrder::LeftToRight) {
    std::stable_sort(arStops.begin(), arStops.end(),
                     [&](QWidget* a, QWidget* b) { return Place(a).x() < Place(b).x(); });
  } else if (enOrder == TTabOrder::RowByRow) {
    std::stable_sort(arStops.begin(), arStops.end(), [&](QWidget* a, QWidget* b) {
      const QPoint oA = Place(a);
      const QPoint oB = Place(b);
      return oA.y() != oB.y() ? oA.y() < oB.y() : oA.x() < oB.x();
    });
  }
  return arStops;
}

}  // namespace

// Tab goes through the window as it reads, top to bottom: the tool bar from left to right, the
// list's column (its back button, the list, each page's controls by their places and its run
// views, "Trace Start" at its foot), the grid, then the strip of the run's course under it.
void TfrmMain::OrderTabs() {
  std::vector<QWidget*> arChain =
      TabStops(findChild<QWidget*>(QStringLiteral("ToolBar1")), TTabOrder::LeftToRight);
  arChain.push_back(TableViewMain->GetBackButton());
  arChain.push_back(TableViewMain->GetList());
  for (std::size_t i = 0; i < m_arPanels.size(); ++i) {
    for (QWidget* pStop : TabStops(m_arPanels[i].pPanel, TTabOrder::RowByRow)) {
      arChain.push_back(pStop);
    }
    for (QWidget* pStop :
         TabStops(m_oRunOverlays->GetView(static_cast<int>(i)), TTabOrder::Children)) {
      arChain.push_back(pStop);
    }
  }
  arChain.push_back(btnTraceStart);
  arChain.push_back(m_oPixelGrid);
  for (int i = 0; i < m_pRunStrip->count(); ++i) {
    for (QWidget* pPart :
         {static_cast<QWidget*>(m_pRunStrip->widget(i)->findChild<TRunTimelineView*>()),
          m_oRunOverlays->GetView(i)->GetCommands()}) {
      for (QWidget* pStop : TabStops(pPart, TTabOrder::Children)) {
        arChain.push_back(pStop);
      }
    }
  }
  for (std::size_t i = 0; i + 1 < arChain.size(); ++i) {
    setTabOrder(arChain[i], arChain[i + 1]);
  }
  setTabOrder(arChain.back(), arChain.front());  // and round again
}

void TfrmMain::CreateToolBar(QWidget* pToolBar) {
  // A larger font widens the label; the slider and its value move right by as much.
  auto* pDelayLabel = PlaceLabel(pToolBar, QStringLiteral("Verzögerung"), 9, 12);
  const int iWider = std::max(0, pDelayLabel->sizeHint().width() - 80);
  pDelayLabel->resize(80 + iWider, 15);
  TrackBarStepSleepTime = new TRealSlider(0, 1000, 10, pToolBar);
  TrackBarStepSleepTime->setObjectName(QStringLiteral("TrackBarStepSleepTime"));
  TrackBarStepSleepTime->setGeometry(87 + iWider, 13, 100, 15);
  lbSleepStepTime = PlaceLabel(pToolBar, QStringLiteral("10 ms"), 186 + iWider, 13);
  lbSleepStepTime->setObjectName(QStringLiteral("lbSleepStepTime"));
  lbSleepStepTime->resize(71, 15);

  btnReset = PlaceButton(pToolBar, "btnReset", QStringLiteral("Reset"), {304, 8, 132, 22});

  btnAlgoritmenRunMode = PlaceButton<TStickyButton>(pToolBar, "btnAlgoritmenRunMode",
                                                    QStringLiteral("Algoritmen"), {460, 6, 80, 26});
  btnAlgoritmenRunMode->SetCornerRadii(4, 0, 0, 4);
  btnPixelpatternDefMode = PlaceButton<TStickyButton>(
      pToolBar, "btnPixelpatternDefMode", QStringLiteral("Musterdef."), {541, 6, 80, 26});
  btnPixelpatternDefMode->SetCornerRadii(0, 4, 4, 0);

  btnPixelPatternClear = PlaceButton(pToolBar, "btnPixelPatternClear",
                                     QStringLiteral("Pixelmuster löschen"), {680, 8, 132, 22});
  btnSavePixelPattern = PlaceButton(pToolBar, "btnSavePixelPattern",
                                    QStringLiteral("Pixelmuster speichern ..."), {824, 8, 132, 22});
  btnLoadPixelPattern = PlaceButton(pToolBar, "btnLoadPixelPattern",
                                    QStringLiteral("Pixelmuster laden ..."), {968, 8, 132, 22});

  // The window is at least as wide as the commands, with the margin of the row's left side.
  const int iRight =
      FitRowToTexts({btnReset, btnAlgoritmenRunMode, btnPixelpatternDefMode, btnPixelPatternClear,
                     btnSavePixelPattern, btnLoadPixelPattern});
  pToolBar->setMinimumWidth(iRight + 1 + pDelayLabel->x());
}

// One item per algorithm, grouped by category in the order the categories first appear; the
// first item of a group carries its category. Each item's page is its algorithm's panel with the
// column of its run views below.
void TfrmMain::AddAlgorithmItems() {
  std::vector<std::string> arCategories;
  for (const TAlgorithmInfo& rAlgorithm : Algorithms().All()) {
    if (std::find(arCategories.begin(), arCategories.end(), rAlgorithm.sCategory) ==
        arCategories.end()) {
      arCategories.push_back(rAlgorithm.sCategory);
      TableViewMain->AddCategory(static_cast<int>(arCategories.size()),
                                 QString::fromStdString(rAlgorithm.sCategory));
    }
  }
  m_arPanels.resize(Algorithms().Size());
  m_arRunViews.resize(Algorithms().Size());
  for (std::size_t iCategory = 0; iCategory < arCategories.size(); ++iCategory) {
    int iItemCategory = static_cast<int>(iCategory) + 1;
    for (std::size_t i = 0; i < Algorithms().Size(); ++i) {
      const TAlgorithmInfo& rAlgorithm = Algorithms().At(i);
      if (rAlgorithm.sCategory != arCategories[iCategory]) {
        continue;
      }
      m_arPanels[i] = MakeAlgorithmPanel(rAlgorithm);
      TableViewMain->AddItem({QString::fromStdString(rAlgorithm.sCaption),
                              QString::fromStdString(rAlgorithm.sDescription), iItemCategory,
                              static_cast<double>(rAlgorithm.iId), false},
                             WithRunViews(m_arPanels[i].pPanel, m_arRunViews[i]));
      iItemCategory = 0;
    }
  }
}

void TfrmMain::CreateAlgorithmList() {
  TableViewMain = new TCategoryListView(this);
  TableViewMain->setObjectName(QStringLiteral("TableViewMain"));
  TableViewMain->setFixedWidth(337);
  TableViewMain->SetHeaderText(QStringLiteral("Trace Algoritmen"));
  TableViewMain->SetFooterText(QStringLiteral("-"));
  // No item is highlighted before the user chooses one: the list shows as chosen only what
  // "Trace Start" would run. The keyboard's first arrow key highlights the first item.
  AddAlgorithmItems();

  btnTraceStart = new QPushButton(QStringLiteral("Trace Start"));
  btnTraceStart->setObjectName(QStringLiteral("btnTraceStart"));
  btnTraceStart->setFixedHeight(40);
  QFont oFont = FontOfScale(btnTraceStart->font(), LargeTextScale);
  oFont.setBold(true);
  btnTraceStart->setFont(oFont);
  TableViewMain->SetBarButton(btnTraceStart);

  btnStop = new QPushButton(QStringLiteral("Stopp"));
  btnStop->setObjectName(QStringLiteral("btnStop"));
  btnStop->setFixedHeight(40);
  btnStop->setFont(oFont);
  btnStop->setToolTip(QStringLiteral("Beendet den laufenden Algorithmus (Esc zweimal)"));
  btnStop->hide();
  TableViewMain->SetBarButton(btnStop);
}

QStatusBar* TfrmMain::CreateStatusBar() {
  auto* pStatusBar = new QStatusBar(this);
  pStatusBar->setObjectName(QStringLiteral("StatusBar1"));
  pStatusBar->setFixedHeight(31);
  pStatusBar->setSizeGripEnabled(true);
  lbStatus = new TStatusLabel(QStringLiteral("-"), pStatusBar);
  lbStatus->setObjectName(QStringLiteral("lbStatus"));
  QFont oFont = FontOfScale(lbStatus->font(), TitleTextScale);
  oFont.setBold(true);
  lbStatus->setFont(oFont);
  pStatusBar->addWidget(lbStatus, 1);
  // Shown while a watched run is paused; hidden, it takes no room from the status text.
  lbPaused = new QLabel(QStringLiteral("Angehalten"), pStatusBar);
  lbPaused->setObjectName(QStringLiteral("lbPaused"));
  lbPaused->setFont(oFont);
  lbPaused->setStyleSheet(QStringLiteral("color: #B23C00;"));
  lbPaused->setVisible(false);
  pStatusBar->addPermanentWidget(lbPaused);
  return pStatusBar;
}

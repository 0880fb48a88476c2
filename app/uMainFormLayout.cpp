// SPDX-License-Identifier: MIT
// The window's layout: the controls, their places, texts and names, and their connections to the
// window's commands. The state logic is in uMainForm.cpp.

#include "uMainForm.h"

#include <QButtonGroup>
#include <QDir>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QShortcut>
#include <QStatusBar>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "uAppPaths.h"
#include "uCategoryListView.h"
#include "uColorLegend.h"
#include "uMainFormHelp.h"
#include "uPixelGrid.h"
#include "uRealSlider.h"
#include "uRunOverlays.h"
#include "uRunWatch.h"
#include "uStickyButton.h"
#include "uVersion.h"

namespace {

QLabel* PlaceLabel(QWidget* pParent, const QString& sText, int x, int y) {
  auto* pLabel = new QLabel(sText, pParent);
  pLabel->move(x, y);
  return pLabel;
}

// A panel of the list's detail view: named, sized, with its bold title on top.
QWidget* NewPanel(const char* sName, int iWidth, int iHeight, const QString& sTitle) {
  auto* pPanel = new QWidget;
  pPanel->setObjectName(QLatin1String(sName));
  pPanel->resize(iWidth, iHeight);
  auto* pTitle = new QLabel(sTitle, pPanel);
  QFont oFont = pTitle->font();
  oFont.setPixelSize(13);
  oFont.setBold(true);
  pTitle->setFont(oFont);
  pTitle->setGeometry(0, 0, pPanel->width(), 17);
  return pPanel;
}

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

// A detail panel's controls have their places but no layout: the panel asks for the room they
// take, so that no window size cuts one. Controls only moved get the size of their texts.
void FitPanelToControls(QWidget* pPanel) {
  constexpr int PanelMargin = 4;
  for (QWidget* pChild : pPanel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!pChild->testAttribute(Qt::WA_Resized)) {
      pChild->adjustSize();
    }
  }
  const QRect oControls = pPanel->childrenRect();
  pPanel->setMinimumSize(oControls.right() + 1 + PanelMargin, oControls.bottom() + 1 + PanelMargin);
}

// A detail page: the described panel on top at the room its controls take, below it the views of
// the algorithm's runs in a column that scrolls when the window is too short for them. The views
// fit the list's width less a scroll bar; the described panel never scrolls.
QWidget* WithRunViews(QWidget* pPanel, QVBoxLayout*& pRunViews) {
  auto* pColumn = new QWidget;
  pRunViews = new QVBoxLayout(pColumn);
  pRunViews->setContentsMargins(4, 0, 4, 4);
  pRunViews->setSpacing(6);
  pRunViews->addStretch(1);  // views go in before it, so they stay on top

  auto* pViews = new QScrollArea;
  pViews->setObjectName(pPanel->objectName() + QLatin1String("Views"));
  pViews->setFrameShape(QFrame::NoFrame);
  pViews->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  pViews->setWidgetResizable(true);
  pViews->setWidget(pColumn);
  pViews->setMinimumHeight(1);  // a short window shows the described panel whole, the views not

  auto* pPage = new QWidget;
  auto* pLayout = new QVBoxLayout(pPage);
  pLayout->setContentsMargins(0, 0, 0, 0);
  pLayout->setSpacing(0);
  pLayout->addWidget(pPanel, 0, Qt::AlignLeft | Qt::AlignTop);
  pLayout->addWidget(pViews, 1);
  return pPage;
}

// Cells smaller than this many units are hard to hit with the mouse.
constexpr int MinCellSize = 10;

}  // namespace

void TfrmMain::FormCreate() {
  setWindowTitle(
      QStringLiteral("Pixel Trace Algorithmen Test - Version %1").arg(QLatin1String(AppVersion)));
  setWindowIcon(QIcon(AppIconResource()));
  resize(1146, 637);
  QFont oFont = font();
  oFont.setPixelSize(12);
  setFont(oFont);

  auto* pRoot = new QVBoxLayout(this);
  pRoot->setContentsMargins(0, 0, 0, 0);
  pRoot->setSpacing(0);

  auto* pToolBar = new QWidget(this);
  pToolBar->setObjectName(QStringLiteral("ToolBar1"));
  pToolBar->setFixedHeight(40);
  QFont oToolFont = pToolBar->font();
  oToolFont.setPixelSize(11);  // a command whose text is wider than its place gets wider
  pToolBar->setFont(oToolFont);
  CreateToolBar(pToolBar);
  pRoot->addWidget(pToolBar);

  auto* pMiddle = new QHBoxLayout;
  pMiddle->setSpacing(0);
  CreateAlgorithmList();
  pMiddle->addWidget(TableViewMain);
  m_oPixelGrid = new TPixelGrid(this);
  m_oPixelGrid->setObjectName(QStringLiteral("PixelGrid"));
  m_oPixelGrid->setMinimumSize(10 + 40 * MinCellSize, 10 + 30 * MinCellSize);
  pMiddle->addWidget(m_oPixelGrid, 1);
  pRoot->addLayout(pMiddle, 1);

  QStatusBar* pStatusBar = CreateStatusBar();
  // The legend sits at the status line's right end, under the grid: the grid keeps its size.
  m_pLegend = new TColorLegend(pStatusBar);
  pStatusBar->addPermanentWidget(m_pLegend);
  pRoot->addWidget(pStatusBar);
  CreateEditing();
  m_oRunOverlays = std::make_unique<TRunOverlays>(
      *m_oPixelGrid, *m_oDialogs,
      TRunOverlays::THooks{this, [this] { return ExistingFolderAt(GetPatternFolder()); },
                           [this](float X, float Y) { SelectPolyline(GetLineTracer(), X, Y); }},
      m_pLineTrace1Views, m_pLineTrace2Views, m_pRobotViews);
  for (const char* sPanel : {"PaneLinetrace1", "PaneLinetrace2", "PanelRobotMoveDFS"}) {
    FitPanelToControls(TableViewMain->findChild<QWidget*>(QLatin1String(sPanel)));
  }

  AddHelpTexts(*this);
  m_sActDir = QDir::currentPath();
  GetPatternFolder();  // names a folder other than "Files" at once

  btnAlgoritmenRunMode->SetIsPressed(true);
  btnPixelpatternDefMode->SetIsPressed(false);
  UpdateModeButtons();
  m_iActAlgoritmusId = -1;

  auto* pEscape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  pEscape->setContext(Qt::WindowShortcut);
  connect(pEscape, &QShortcut::activated, this, &TfrmMain::EscapeSlowStep);

  m_pRunWatch =
      new TRunWatch(*this, *m_oPixelGrid, {m_pLineTrace1Views, m_pLineTrace2Views, m_pRobotViews},
                    [this] { return GetStepSleepTime(); });
}

void TfrmMain::CreateToolBar(QWidget* pToolBar) {
  auto* pDelayLabel = PlaceLabel(pToolBar, QStringLiteral("Verzögerung"), 9, 12);
  pDelayLabel->resize(80, 15);
  TrackBarStepSleepTime = new TRealSlider(0, 1000, 10, pToolBar);
  TrackBarStepSleepTime->setObjectName(QStringLiteral("TrackBarStepSleepTime"));
  TrackBarStepSleepTime->setGeometry(87, 13, 100, 15);
  lbSleepStepTime = PlaceLabel(pToolBar, QStringLiteral("10 ms"), 186, 13);
  lbSleepStepTime->setObjectName(QStringLiteral("lbSleepStepTime"));
  lbSleepStepTime->resize(71, 15);
  connect(TrackBarStepSleepTime, &TRealSlider::valueChanged, this,
          &TfrmMain::TrackBarStepSleepTimeChange);

  btnReset = PlaceButton(pToolBar, "btnReset", QStringLiteral("Reset"), {304, 8, 132, 22});
  connect(btnReset, &QPushButton::clicked, this, &TfrmMain::btnResetClick);

  btnAlgoritmenRunMode = PlaceButton<TStickyButton>(pToolBar, "btnAlgoritmenRunMode",
                                                    QStringLiteral("Algoritmen"), {460, 6, 80, 26});
  btnAlgoritmenRunMode->SetCornerRadii(4, 0, 0, 4);
  connect(btnAlgoritmenRunMode, &QAbstractButton::clicked, this,
          &TfrmMain::btnAlgoritmenRunModeClick);
  btnPixelpatternDefMode = PlaceButton<TStickyButton>(
      pToolBar, "btnPixelpatternDefMode", QStringLiteral("Musterdef."), {541, 6, 80, 26});
  btnPixelpatternDefMode->SetCornerRadii(0, 4, 4, 0);
  connect(btnPixelpatternDefMode, &QAbstractButton::clicked, this,
          &TfrmMain::btnPixelpatternDefModeClick);

  btnPixelPatternClear = PlaceButton(pToolBar, "btnPixelPatternClear",
                                     QStringLiteral("Pixelmuster löschen"), {680, 8, 132, 22});
  connect(btnPixelPatternClear, &QPushButton::clicked, this, &TfrmMain::btnPixelPatternClearClick);
  btnSavePixelPattern = PlaceButton(pToolBar, "btnSavePixelPattern",
                                    QStringLiteral("Pixelmuster speichern ..."), {824, 8, 132, 22});
  connect(btnSavePixelPattern, &QPushButton::clicked, this, &TfrmMain::btnSavePixelPatternClick);
  btnLoadPixelPattern = PlaceButton(pToolBar, "btnLoadPixelPattern",
                                    QStringLiteral("Pixelmuster laden ..."), {968, 8, 132, 22});
  connect(btnLoadPixelPattern, &QPushButton::clicked, this, &TfrmMain::btnLoadPixelPatternClick);

  // The window is at least as wide as the commands, with the margin of the row's left side.
  const int iRight =
      FitRowToTexts({btnReset, btnAlgoritmenRunMode, btnPixelpatternDefMode, btnPixelPatternClear,
                     btnSavePixelPattern, btnLoadPixelPattern});
  pToolBar->setMinimumWidth(iRight + 1 + pDelayLabel->x());
}

void TfrmMain::CreateAlgorithmList() {
  TableViewMain = new TCategoryListView(this);
  TableViewMain->setObjectName(QStringLiteral("TableViewMain"));
  TableViewMain->setFixedWidth(337);
  TableViewMain->SetHeaderText(QStringLiteral("Trace Algoritmen"));
  TableViewMain->SetFooterText(QStringLiteral("-"));
  TableViewMain->AddCategory(1, QStringLiteral("Linien Trace"));
  TableViewMain->AddCategory(2, QStringLiteral("Roboter Trace"));
  TableViewMain->AddItem({QStringLiteral("Linientrace 1"), QStringLiteral("Eigener Algoritmus 1"),
                          1, IdLineTrace1, false},
                         WithRunViews(CreateLineTrace1Panel(), m_pLineTrace1Views));
  TableViewMain->AddItem({QStringLiteral("Linientrace 2"), QStringLiteral("Eigener Algoritmus 2"),
                          0, IdLineTrace2, false},
                         WithRunViews(CreateLineTrace2Panel(), m_pLineTrace2Views));
  TableViewMain->AddItem(
      {QStringLiteral("DFS"), QStringLiteral("Roboter-Bewegungsplanung nach DFS"), 2,
       IdRobotMoveDFS, false},
      WithRunViews(CreateRobotPanel(), m_pRobotViews));
  TableViewMain->MarkItem(0);
  connect(TableViewMain, &TCategoryListView::ItemSelected, this,
          &TfrmMain::TableViewMainItemSelected);
  connect(TableViewMain, &TCategoryListView::BackButtonClick, this,
          &TfrmMain::TableViewMainBackButtonClick);

  btnTraceStart = new QPushButton(QStringLiteral("Trace Start"));
  btnTraceStart->setObjectName(QStringLiteral("btnTraceStart"));
  btnTraceStart->setFixedHeight(40);
  QFont oFont = btnTraceStart->font();
  oFont.setPixelSize(15);
  oFont.setBold(true);
  btnTraceStart->setFont(oFont);
  TableViewMain->SetBarButton(btnTraceStart);
  connect(btnTraceStart, &QPushButton::clicked, this, &TfrmMain::btnTraceStartClick);
}

QWidget* TfrmMain::CreateLineTrace1Panel() {
  auto* pPanel = NewPanel("PaneLinetrace1", 282, 382, QStringLiteral("Linientrace 1"));
  PlaceLabel(pPanel, QStringLiteral("Einfaches Linien-Tracing aller Pixel."), 4, 19);
  return pPanel;
}

QWidget* TfrmMain::CreateLineTrace2Panel() {
  auto* pPanel = NewPanel("PaneLinetrace2", 282, 406, QStringLiteral("Linientrace 2"));
  PlaceLabel(pPanel, QStringLiteral("Dieser Algorithmus zum Inline Tracing basiert auf BFS."), 4,
             19);
  PlaceLabel(pPanel, QStringLiteral("Berücksichtigt werden zusätzlich die Liniendicke und "), 4,
             36);
  PlaceLabel(pPanel, QStringLiteral("Farbunterschiede (Graustufen)."), 4, 52);
  PlaceLabel(pPanel, QStringLiteral("Die Graphen werden entsprechend gewichtet."), 4, 68);
  PlaceLabel(pPanel, QStringLiteral("Max. Liniendicke"), 8, 104);
  TrackBarMaxLiniendicke2 = new TRealSlider(1, 20, 10, pPanel);
  TrackBarMaxLiniendicke2->setObjectName(QStringLiteral("TrackBarMaxLiniendicke2"));
  TrackBarMaxLiniendicke2->setGeometry(112, 104, 100, 15);
  connect(TrackBarMaxLiniendicke2, &TRealSlider::valueChanged, this,
          &TfrmMain::TrackBarMaxLiniendicke2Change);
  lbLiniendicke2 = PlaceLabel(pPanel, QStringLiteral("10"), 216, 104);
  lbLiniendicke2->setObjectName(QStringLiteral("lbLiniendicke2"));
  lbLiniendicke2->setMinimumWidth(30);
  PlaceLabel(pPanel, QStringLiteral("Ein realer Wert verbessert das Ergebnis!"), 8, 123);
  return pPanel;
}

QWidget* TfrmMain::CreateRobotPanel() {
  auto* pPanel =
      NewPanel("PanelRobotMoveDFS", 290, 406, QStringLiteral("Roboterbewegungsplanung nach DFS"));
  PlaceLabel(pPanel, QStringLiteral("DFS: Depth First Search"), 9, 21);
  PlaceLabel(pPanel, QStringLiteral("Die Tiefensuche ist eine uninformierte Suche, welche"), 7, 40);
  PlaceLabel(pPanel, QStringLiteral("durch Expansion des jeweils ersten auftretenden"), 7, 55);
  PlaceLabel(pPanel, QStringLiteral("Nachfolgeknotens im Graph nach und nach vom"), 7, 71);
  PlaceLabel(pPanel, QStringLiteral("Startknoten aus weiter in die Tiefe sucht. "), 6, 86);

  auto* pGroup = new QButtonGroup(pPanel);
  pGroup->setObjectName(QStringLiteral("StratOptionsDFS"));
  const auto AddOption = [&](QRadioButton*& rButton, const char* sName, const QString& sText,
                             int y) {
    rButton = new QRadioButton(sText, pPanel);
    rButton->setObjectName(QLatin1String(sName));
    rButton->move(16, y);
    pGroup->addButton(rButton);
  };
  AddOption(rbxLeftHand, "rbxLeftHand", QStringLiteral("Links herum"), 112);
  AddOption(rbxWestBeforeSouth, "rbxWestBeforeSouth", QStringLiteral("West vor Süd"), 137);
  AddOption(rbxSouthBeforeEast, "rbxSouthBeforeEast", QStringLiteral("Süd vor Ost"), 165);
  rbxLeftHand->setChecked(true);
  return pPanel;
}

QStatusBar* TfrmMain::CreateStatusBar() {
  auto* pStatusBar = new QStatusBar(this);
  pStatusBar->setObjectName(QStringLiteral("StatusBar1"));
  pStatusBar->setFixedHeight(31);
  pStatusBar->setSizeGripEnabled(true);
  lbStatus = new QLabel(QStringLiteral("-"), pStatusBar);
  lbStatus->setObjectName(QStringLiteral("lbStatus"));
  QFont oFont = lbStatus->font();
  oFont.setPixelSize(13);
  oFont.setBold(true);
  lbStatus->setFont(oFont);
  lbStatus->setMinimumWidth(665);
  pStatusBar->addWidget(lbStatus, 1);
  return pStatusBar;
}

#include "uMainForm.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "uCategoryListView.h"
#include "uImageLineTrace1.h"
#include "uImageLineTrace2.h"
#include "uPatternFile.h"
#include "uPixelGrid.h"
#include "uRealSlider.h"
#include "uRobotMoveTraceDFS.h"
#include "uStickyButton.h"
#include "uStrUtils.h"

namespace {

const QString PatternFilter = QStringLiteral("Pixel Pattern (*.bin)");

// Algorithm ids: the data values of the list's items.
constexpr int IdLineTrace1 = 1;
constexpr int IdLineTrace2 = 2;
constexpr int IdRobotMoveDFS = 10;

constexpr TAlphaColor RobotStartColor = 0xFF8B0000;
// A cell is a trace pixel when its red component is at most this.
constexpr int TraceGreyscaleLimit = 127;
// A line trace needs more trace pixels than this.
constexpr int MinTracePixels = 10;

QLabel* PlaceLabel(QWidget* pParent, const QString& sText, int x, int y) {
  auto* pLabel = new QLabel(sText, pParent);
  pLabel->move(x, y);
  return pLabel;
}

QLabel* PanelTitle(QWidget* pPanel, const QString& sText) {
  auto* pTitle = new QLabel(sText, pPanel);
  QFont oFont = pTitle->font();
  oFont.setPixelSize(13);
  oFont.setBold(true);
  pTitle->setFont(oFont);
  pTitle->setGeometry(0, 0, pPanel->width(), 17);
  return pTitle;
}

QPushButton* PlaceButton(QWidget* pParent, const char* sName, const QString& sText, QRect oRect) {
  auto* pButton = new QPushButton(sText, pParent);
  pButton->setObjectName(QLatin1String(sName));
  pButton->setGeometry(oRect);
  return pButton;
}

}  // namespace

void SetButtonEnabled(bool lEnable, QWidget* oButton) {
  oButton->setEnabled(lEnable);
  auto* pEffect = qobject_cast<QGraphicsOpacityEffect*>(oButton->graphicsEffect());
  if (pEffect == nullptr) {
    pEffect = new QGraphicsOpacityEffect(oButton);
    oButton->setGraphicsEffect(pEffect);
  }
  pEffect->setOpacity(lEnable ? 1.0 : 0.4);
}

double GetButtonOpacity(const QWidget* oButton) {
  const auto* pEffect = qobject_cast<const QGraphicsOpacityEffect*>(oButton->graphicsEffect());
  return pEffect == nullptr ? 1.0 : pEffect->opacity();
}

TfrmMain::TfrmMain(std::unique_ptr<IUserDialogs> oDialogs, QWidget* pParent)
    : QWidget(pParent),
      m_oDialogs(oDialogs ? std::move(oDialogs) : std::make_unique<TQtUserDialogs>()) {
  FormCreate();
}

TfrmMain::~TfrmMain() {
  ResetAlgorithms();
}

// ---------------------------------------------------------------------------------------------
// Layout

void TfrmMain::FormCreate() {
  setWindowTitle(QStringLiteral("Pixel Trace Algorithmen Test - Version 0.1"));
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
  oToolFont.setPixelSize(11);  // the longest command fits its 132 units
  pToolBar->setFont(oToolFont);
  CreateToolBar(pToolBar);
  pRoot->addWidget(pToolBar);

  auto* pMiddle = new QHBoxLayout;
  pMiddle->setSpacing(0);
  CreateAlgorithmList();
  pMiddle->addWidget(TableViewMain);
  m_oPixelGrid = new TPixelGrid(this);
  m_oPixelGrid->setObjectName(QStringLiteral("PixelGrid"));
  pMiddle->addWidget(m_oPixelGrid, 1);
  pRoot->addLayout(pMiddle, 1);

  pRoot->addWidget(CreateStatusBar());

  m_sActDir = QDir::currentPath();

  btnAlgoritmenRunMode->SetIsPressed(true);
  btnPixelpatternDefMode->SetIsPressed(false);
  UpdateModeButtons();
  m_iActAlgoritmusId = -1;

  auto* pEscape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  pEscape->setContext(Qt::WindowShortcut);
  connect(pEscape, &QShortcut::activated, this, &TfrmMain::EscapeSlowStep);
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

  btnAlgoritmenRunMode = new TStickyButton(QStringLiteral("Algoritmen"), pToolBar);
  btnAlgoritmenRunMode->setObjectName(QStringLiteral("btnAlgoritmenRunMode"));
  btnAlgoritmenRunMode->setGeometry(460, 6, 80, 26);
  btnAlgoritmenRunMode->SetCornerRadii(4, 0, 0, 4);
  connect(btnAlgoritmenRunMode, &QAbstractButton::clicked, this,
          &TfrmMain::btnAlgoritmenRunModeClick);
  btnPixelpatternDefMode = new TStickyButton(QStringLiteral("Musterdef."), pToolBar);
  btnPixelpatternDefMode->setObjectName(QStringLiteral("btnPixelpatternDefMode"));
  btnPixelpatternDefMode->setGeometry(541, 6, 80, 26);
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
                         CreateLineTrace1Panel());
  TableViewMain->AddItem({QStringLiteral("Linientrace 2"), QStringLiteral("Eigener Algoritmus 2"),
                          0, IdLineTrace2, false},
                         CreateLineTrace2Panel());
  TableViewMain->AddItem(
      {QStringLiteral("DFS"), QStringLiteral("Roboter-Bewegungsplanung nach DFS"), 2,
       IdRobotMoveDFS, false},
      CreateRobotPanel());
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
  auto* pPanel = new QWidget;
  pPanel->setObjectName(QStringLiteral("PaneLinetrace1"));
  pPanel->resize(282, 382);
  PanelTitle(pPanel, QStringLiteral("Linientrace 1"));
  PlaceLabel(pPanel, QStringLiteral("Einfaches Linien-Tracing aller Pixel."), 4, 19);
  return pPanel;
}

QWidget* TfrmMain::CreateLineTrace2Panel() {
  auto* pPanel = new QWidget;
  pPanel->setObjectName(QStringLiteral("PaneLinetrace2"));
  pPanel->resize(282, 406);
  PanelTitle(pPanel, QStringLiteral("Linientrace 2"));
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
  auto* pPanel = new QWidget;
  pPanel->setObjectName(QStringLiteral("PanelRobotMoveDFS"));
  pPanel->resize(290, 406);
  PanelTitle(pPanel, QStringLiteral("Roboterbewegungsplanung nach DFS"));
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

// ---------------------------------------------------------------------------------------------
// State

bool TfrmMain::IsPatternDefinitionMode() const {
  return btnPixelpatternDefMode->IsPressed();
}

QString TfrmMain::GetStatusText() const {
  return lbStatus->text();
}

int TfrmMain::GetStepSleepTime() const {
  return static_cast<int>(std::lround(TrackBarStepSleepTime->GetValue()));
}

QString TfrmMain::GetPatternFolder() const {
  return AddPathSeparator(m_sActDir) + QStringLiteral("Files");
}

// Frees every algorithm object, switches slow-step mode off, turns the marks of a run back into
// pattern cells and gives the mouse back to pattern editing. Mode, algorithm id and status line
// stay. Never while a run is in progress: that would free the running algorithm.
void TfrmMain::ResetAlgorithms() {
  if (IsRunInProgress()) {
    return;
  }
  m_oImgLineTrace1.reset();
  m_oImgLineTrace2.reset();
  m_oActRobotMoveTrace.reset();
  m_oPixelGrid->SetSlowStepMode(false, GetStepSleepTime());
  m_oPixelGrid->ResetPixelGrid();
  m_oPixelGrid->RequestRepaint();
  RouteGridMouseDown(TMouseRoute::PatternEditing);
}

// The enabled state of every command follows from the mode and from whether a run is in
// progress; the grid's editing follows "Musterdef.".
void TfrmMain::UpdateModeButtons() {
  const bool lDefine = btnPixelpatternDefMode->IsPressed();
  const bool lIdle = !IsRunInProgress();
  SetButtonEnabled(lDefine && lIdle, btnPixelPatternClear);
  SetButtonEnabled(lDefine && lIdle, btnSavePixelPattern);
  SetButtonEnabled(!lDefine && lIdle, btnReset);
  SetButtonEnabled(lIdle, btnAlgoritmenRunMode);
  SetButtonEnabled(lIdle, btnPixelpatternDefMode);
  SetButtonEnabled(lIdle, btnLoadPixelPattern);
  SetButtonEnabled(lIdle, btnTraceStart);
  SetButtonEnabled(lIdle, TableViewMain->GetBackButton());
  m_oPixelGrid->SetPixelGridDefineMode(lDefine && lIdle);
}

void TfrmMain::RouteGridMouseDown(TMouseRoute enRoute) {
  m_enMouseRoute = enRoute;
  const auto To = [this](TGridMouseDownHandler pHandler) -> TMouseDownEvent {
    return [this, pHandler](QObject* Sender, Qt::MouseButton Button, TShiftState Shift, float X,
                            float Y) { (this->*pHandler)(Sender, Button, Shift, X, Y); };
  };
  switch (enRoute) {
    case TMouseRoute::PatternEditing:
      m_oPixelGrid->SetOnMouseDown(m_oPixelGrid->PatternEditingHandler());
      break;
    case TMouseRoute::PolylineSelection1:
      m_oPixelGrid->SetOnMouseDown(To(&TfrmMain::SelectPolylineTrace1));
      break;
    case TMouseRoute::PolylineSelection2:
      m_oPixelGrid->SetOnMouseDown(To(&TfrmMain::SelectPolylineTrace2));
      break;
    case TMouseRoute::StartCellSelection:
      m_oPixelGrid->SetOnMouseDown(To(&TfrmMain::SelectRobotStartPos));
      break;
  }
}

int TfrmMain::GetAlgorithmObjectCount() const {
  return (m_oImgLineTrace1 ? 1 : 0) + (m_oImgLineTrace2 ? 1 : 0) + (m_oActRobotMoveTrace ? 1 : 0);
}

void TfrmMain::EnterRun() {
  ++m_iRunDepth;
  UpdateModeButtons();
}

void TfrmMain::LeaveRun() {
  --m_iRunDepth;
  UpdateModeButtons();
  if (!IsRunInProgress() && m_lCloseRequested) {
    m_lCloseRequested = false;
    QTimer::singleShot(0, this, &QWidget::close);
  }
}

void TfrmMain::ShowError(const QString& sText, QMessageBox::StandardButtons enButtons) {
  m_oDialogs->ShowError(this, sText, enButtons);
}

// Esc ends the watching: the run in progress completes at once with the result it would have had.
void TfrmMain::EscapeSlowStep() {
  if (IsRunInProgress()) {
    m_oPixelGrid->SetSlowStepMode(false, GetStepSleepTime());
  }
}

void TfrmMain::closeEvent(QCloseEvent* pEvent) {
  if (IsRunInProgress()) {
    // The run is inside one of our handlers: finish it at once and close when it has returned.
    m_lCloseRequested = true;
    m_oPixelGrid->SetSlowStepMode(false, GetStepSleepTime());
    pEvent->ignore();
    return;
  }
  QWidget::closeEvent(pEvent);
}

// ---------------------------------------------------------------------------------------------
// Commands

void TfrmMain::btnResetClick() {
  ResetAlgorithms();
}

void TfrmMain::btnAlgoritmenRunModeClick() {
  btnPixelpatternDefMode->SetIsPressed(!btnAlgoritmenRunMode->IsPressed());
  UpdateModeButtons();
}

void TfrmMain::btnPixelpatternDefModeClick() {
  ResetAlgorithms();
  btnAlgoritmenRunMode->SetIsPressed(!btnPixelpatternDefMode->IsPressed());
  m_oPixelGrid->ResetPixelGrid();
  m_oPixelGrid->RequestRepaint();
  UpdateModeButtons();
}

void TfrmMain::btnPixelPatternClearClick() {
  m_oPixelGrid->ClearPixelGrid();
  m_oPixelGrid->RequestRepaint();
}

void TfrmMain::btnLoadPixelPatternClick() {
  ResetAlgorithms();
  const QString sFolder = GetPatternFolder();
  const QString sInitialDir = QFileInfo(sFolder).isDir() ? sFolder : m_sActDir;
  const QString sFileName = m_oDialogs->GetOpenFileName(this, {sInitialDir, PatternFilter});
  if (sFileName.isEmpty()) {
    return;
  }
  TPixelCellStore oLoaded;
  const TPatternFileResult oResult = LoadPatternFile(sFileName, oLoaded);
  if (!oResult.IsOk()) {
    ShowError(oResult.sMessage);
    return;
  }
  m_oPixelGrid->SetCells(oLoaded);
}

// Saves only in pattern-definition mode, into the folder "Files", which it creates.
void TfrmMain::btnSavePixelPatternClick() {
  const QString sFolder = GetPatternFolder();
  QDir().mkpath(sFolder);
  if (!QFileInfo(sFolder).isDir() || !m_oPixelGrid->IsPixelGridDefineMode()) {
    return;
  }
  const QString sFileName = m_oDialogs->GetSaveFileName(this, {sFolder, PatternFilter});
  if (sFileName.isEmpty()) {
    return;
  }
  const TPatternFileResult oResult = SavePatternFile(sFileName, m_oPixelGrid->GetCells());
  if (!oResult.IsOk()) {
    ShowError(oResult.sMessage);
  }
}

void TfrmMain::btnTraceStartClick() {
  if (!btnAlgoritmenRunMode->IsPressed()) {
    ShowError(QStringLiteral("Programm befindet sich im Modus zur Pixelerfassung!"));
    return;
  }
  ResetAlgorithms();
  if (m_iActAlgoritmusId < 1) {
    ShowError(QStringLiteral("Es wurde kein Algoritmus ausgewählt!"));
    return;
  }
  SetButtonEnabled(false, btnTraceStart);
  switch (m_iActAlgoritmusId) {
    case IdLineTrace1:
      StartLineTrace1();
      break;
    case IdLineTrace2:
      StartLineTrace2();
      break;
    case IdRobotMoveDFS:
      StartRobotMoveDFS();
      break;
    default:
      break;
  }
  SetButtonEnabled(true, btnTraceStart);
}

// ---------------------------------------------------------------------------------------------
// Runs

// Runs an algorithm with the run-in-progress state set. An error it raises ends the run and is
// shown in an error box; the program goes on. False when the run ended by an error.
bool TfrmMain::RunAlgorithm(const std::function<void()>& fnRun) {
  bool lCompleted = true;
  EnterRun();
  try {
    fnRun();
  } catch (const std::exception& oError) {
    lCompleted = false;
    m_oPixelGrid->SetSlowStepMode(false, GetStepSleepTime());
    ShowError(QString::fromUtf8(oError.what()));
  }
  LeaveRun();
  return lCompleted;
}

void TfrmMain::StartLineTrace1() {
  lbStatus->setText(QStringLiteral("Pixel Trace nach Linien; Algoritmus 1"));
  m_oImgLineTrace1 = std::make_unique<TImageLineTrace1>(m_oPixelGrid, TraceGreyscaleLimit);
  RunLineTrace(*m_oImgLineTrace1, 1);
  RouteGridMouseDown(TMouseRoute::PolylineSelection1);
}

// The line width is read once, here: moving the slider during or after the run changes only its
// label.
void TfrmMain::StartLineTrace2() {
  lbStatus->setText(QStringLiteral("Pixel Trace nach Linien; Algoritmus 2"));
  m_oImgLineTrace2 = std::make_unique<TImageLineTrace2>(m_oPixelGrid, TraceGreyscaleLimit);
  m_oImgLineTrace2->SetMaxLineWidth(
      static_cast<int>(std::lround(TrackBarMaxLiniendicke2->GetValue())));
  RunLineTrace(*m_oImgLineTrace2, 2);
  RouteGridMouseDown(TMouseRoute::PolylineSelection2);
}

// The trace itself, the same for both tracers; iNumber names the tracer in the texts. The
// tracer stays for the later selection clicks, whatever the outcome.
void TfrmMain::RunLineTrace(TImageLineTraceBase& oTracer, int iNumber) {
  if (oTracer.GetPixelCount() <= MinTracePixels) {
    ShowError(QStringLiteral("PixelGridist leer oder besitzt zu wenig Pixel's!"),
              QMessageBox::Ok | QMessageBox::Cancel);
    return;
  }
  if (TrackBarStepSleepTime->GetValue() > 1.0) {
    m_oPixelGrid->SetSlowStepMode(true, GetStepSleepTime());
  }
  bool lTraced = false;
  if (!RunAlgorithm([&] { lTraced = oTracer.DoTrace(); })) {
    return;
  }
  if (lTraced) {
    m_oPixelGrid->SetSlowStepMode(false, GetStepSleepTime());
    lbStatus->setText(
        QStringLiteral("LineTrace %1 war erfolgreich - Selection einer Polyline möglich!")
            .arg(iNumber));
  } else {
    // Slow-step mode stays on until the next reset.
    ShowError(QStringLiteral("LineTrace %1 war fehlerhaft!").arg(iNumber));
  }
}

void TfrmMain::SelectPolylineTrace1(QObject*, Qt::MouseButton, TShiftState, float X, float Y) {
  SelectPolyline(m_oImgLineTrace1.get(), X, Y);
}

void TfrmMain::SelectPolylineTrace2(QObject*, Qt::MouseButton, TShiftState, float X, float Y) {
  SelectPolyline(m_oImgLineTrace2.get(), X, Y);
}

// Selects the polyline through the clicked cell and reports it in the status line: the cell, the
// polyline's index and its line width, or that nothing was selected.
void TfrmMain::SelectPolyline(TImageLineTraceBase* oTracer, float X, float Y) {
  if (IsRunInProgress()) {
    return;
  }
  QString sText;
  int iIndex = -1;
  int ix = 0;
  int iy = 0;
  if (m_oPixelGrid->GetPixelCoord(X, Y, ix, iy)) {
    sText = QStringLiteral("x=%1, y=%2").arg(ix).arg(iy);
    const TListOfTraceObjects* pList = oTracer ? oTracer->GetListOfTraceObjects() : nullptr;
    if (oTracer && oTracer->GetPixelCount() > MinTracePixels && pList && !pList->empty()) {
      RunAlgorithm([&] {
        iIndex = oTracer->SelectTracePath(static_cast<float>(ix), static_cast<float>(iy));
      });
    }
    m_oPixelGrid->RequestRepaint();
  }
  if (iIndex < 0) {
    sText = QStringLiteral("Es wurde keine Polyline selektiert!");
  } else {
    const auto* pPath =
        dynamic_cast<const TTracePath*>(oTracer->GetListOfTraceObjects()->at(iIndex).get());
    const int iWidth = pPath ? pPath->m_bLineWidth : 1;
    sText += QStringLiteral(" - Polyline %1: Liniendicke=%2").arg(iIndex).arg(iWidth);
  }
  lbStatus->setText(sText);
}

// Prepares a robot run: the planner waits for its start cell, which the next click on a cell
// gives.
void TfrmMain::StartRobotMoveDFS() {
  lbStatus->setText(
      QStringLiteral("Roboterbewegungsplanung nach dem DFS-Algoritmus (Depth First "
                     "Search) - Bitte Startpunkt selektieren!"));
  auto oRobot = std::make_unique<TRobotMoveTraceDFS>(*m_oPixelGrid);
  oRobot->SetOptions(rbxLeftHand->isChecked(), rbxWestBeforeSouth->isChecked(),
                     rbxSouthBeforeEast->isChecked());
  m_oActRobotMoveTrace = std::move(oRobot);
  if (TrackBarStepSleepTime->GetValue() > 1.0) {
    m_oPixelGrid->SetSlowStepMode(true, GetStepSleepTime());
  }
  RouteGridMouseDown(TMouseRoute::StartCellSelection);
}

// The robot run, started by a click on a cell. A click outside the cells, and any click while
// the run is in progress, is ignored.
void TfrmMain::SelectRobotStartPos(QObject*, Qt::MouseButton, TShiftState, float X, float Y) {
  int ix = 0;
  int iy = 0;
  if (IsRunInProgress() || !m_oActRobotMoveTrace || !m_oPixelGrid->GetPixelCoord(X, Y, ix, iy)) {
    return;
  }
  RunAlgorithm([&] {
    m_oActRobotMoveTrace->SetRobotPos(TGridPos{ix, iy});
    m_oPixelGrid->SetPixelColor(ix, iy, RobotStartColor);
    m_oActRobotMoveTrace->Run();
  });
  m_oActRobotMoveTrace.reset();
  m_oPixelGrid->SetSlowStepMode(false, GetStepSleepTime());
  m_oPixelGrid->RequestRepaint();
  RouteGridMouseDown(TMouseRoute::PatternEditing);
  lbStatus->setText(QStringLiteral("Roboterbewegungsplanung wurde beendet!"));
}

void TfrmMain::TrackBarStepSleepTimeChange() {
  lbSleepStepTime->setText(QString::number(GetStepSleepTime()) + QStringLiteral(" ms"));
}

void TfrmMain::TrackBarMaxLiniendicke2Change() {
  lbLiniendicke2->setText(QString::number(std::lround(TrackBarMaxLiniendicke2->GetValue())));
}

void TfrmMain::TableViewMainItemSelected(int iIndex) {
  m_iActAlgoritmusId = static_cast<int>(std::lround(TableViewMain->GetItem(iIndex).dDataValue));
}

void TfrmMain::TableViewMainBackButtonClick() {
  ResetAlgorithms();
}

// SPDX-License-Identifier: MIT
#include "uMainForm.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <cmath>

#include "uAppPaths.h"
#include "uCategoryListView.h"
#include "uColorLegend.h"
#include "uImageLineTrace1.h"
#include "uImageLineTrace2.h"
#include "uPatternEdits.h"
#include "uPatternFile.h"
#include "uPixelGrid.h"
#include "uRealSlider.h"
#include "uRobotMoveTraceDFS.h"
#include "uRunOverlays.h"
#include "uRunRules.h"
#include "uRunWatch.h"
#include "uStickyButton.h"
#include "uStrUtils.h"

namespace {

const QString PatternFilter = QStringLiteral("Pixel Pattern (*.bin)");
const QString PatternSuffix = QStringLiteral("bin");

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

// A folder other than "Files" below the start folder is named once, so the user finds the
// patterns again.
QString TfrmMain::GetPatternFolder() {
  const TPatternFolder oFolder = ChoosePatternFolder(m_sActDir);
  if (oFolder.lFallback && !m_lPatternFolderNamed) {
    m_lPatternFolderNamed = true;
    lbStatus->setText(PatternFolderNotice(oFolder));
  }
  return oFolder.sPath;
}

// Frees every algorithm object, switches slow-step mode off, gives back the pattern as it was
// before the run (an empty robot start cell empty, every other mark a pattern cell again) and
// gives the mouse back to pattern editing. Mode, algorithm id and status line
// stay. Never while a run is in progress: that would free the running algorithm.
void TfrmMain::ResetAlgorithms() {
  if (IsRunInProgress()) {
    return;
  }
  m_pRunWatch->Clear();
  m_oRunOverlays->Reset(GetLineTracer());
  m_oImgLineTrace1.reset();
  m_oImgLineTrace2.reset();
  m_oActRobotMoveTrace.reset();
  m_oPixelGrid->SetSlowStepMode(false, GetStepSleepTime());
  EmptyRobotStartCell();
  m_oPixelGrid->ResetPixelGrid();
  m_oPixelGrid->RequestRepaint();
  RouteGridMouseDown(TMouseRoute::PatternEditing);
}

// A robot run that started on an empty cell marked it; the reset gives that cell back empty
// unless it has since become a pattern cell or been emptied.
void TfrmMain::EmptyRobotStartCell() {
  if (!m_oEmptyRobotStart) {
    return;
  }
  const QPoint oCell = *m_oEmptyRobotStart;
  m_oEmptyRobotStart.reset();
  const TAlphaColor oColor = m_oPixelGrid->GetPixelColor(oCell.x(), oCell.y());
  if (oColor != TAlphaColors::Black && oColor != TAlphaColors::White) {
    m_oPixelGrid->SetPixelColor(oCell.x(), oCell.y(), TAlphaColors::White);
  }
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
  UpdateEditActions();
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

TImageLineTraceBase* TfrmMain::GetLineTracer() const {
  if (m_oImgLineTrace1) {
    return m_oImgLineTrace1.get();
  }
  return m_oImgLineTrace2.get();
}

int TfrmMain::GetAlgorithmObjectCount() const {
  return (m_oImgLineTrace1 ? 1 : 0) + (m_oImgLineTrace2 ? 1 : 0) + (m_oActRobotMoveTrace ? 1 : 0);
}

void TfrmMain::EnterRun() {
  ++m_iRunDepth;
  UpdateModeButtons();
}

// However the run ended (normally, by Esc, by an error or by closing), the grid shows all its
// cells now: a watched run painted only the cells it changed while it was watched.
void TfrmMain::LeaveRun() {
  --m_iRunDepth;
  m_oPixelGrid->RequestRepaint();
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
  if (!ConfirmClose()) {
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
  m_oHistory->Record(QStringLiteral("Pixelmuster löschen"), [this] {
    m_oPixelGrid->ClearPixelGrid();
    m_oPixelGrid->RequestRepaint();
  });
}

void TfrmMain::btnLoadPixelPatternClick() {
  ResetAlgorithms();
  const QString sFolder = GetPatternFolder();
  TFileDialogRequest oRequest{ExistingFolderAt(sFolder), PatternFilter, QString()};
  const QString sExamples = FindExamplesFolder(QCoreApplication::applicationDirPath());
  if (!sExamples.isEmpty()) {
    oRequest.arSidebarPlaces.push_back({QStringLiteral("Beispiele"), sExamples});
  }
  const QString sFileName = m_oDialogs->GetOpenFileName(this, oRequest);
  if (sFileName.isEmpty()) {
    return;
  }
  OpenPatternFile(sFileName);
}

void TfrmMain::OpenPatternFile(const QString& sFileName) {
  if (IsRunInProgress()) {
    return;
  }
  ResetAlgorithms();
  TPixelCellStore oLoaded;
  const TPatternFileResult oResult = LoadPatternFile(sFileName, oLoaded);
  if (!oResult.IsOk()) {
    ShowError(oResult.sMessage);
    return;
  }
  m_oHistory->Record(QStringLiteral("Pixelmuster laden"), [&] { m_oPixelGrid->SetCells(oLoaded); });
  m_oHistory->MarkSaved();
}

// Saves only in pattern-definition mode.
void TfrmMain::btnSavePixelPatternClick() {
  if (m_oPixelGrid->IsPixelGridDefineMode()) {
    SavePattern();
  }
}

// Saves the grid's cells into the pattern folder, which it creates; a folder that cannot be
// created is reported, as the user would otherwise believe the pattern stored. True when the
// pattern is saved; false when the user cancelled or an error was shown.
bool TfrmMain::SavePattern() {
  const QString sFolder = GetPatternFolder();
  const TPatternFileResult oFolder = CreatePatternFolder(sFolder);
  if (!oFolder.IsOk()) {
    ShowError(oFolder.sMessage);
    return false;
  }
  const QString sChosen =
      m_oDialogs->GetSaveFileName(this, {sFolder, PatternFilter, PatternSuffix});
  if (sChosen.isEmpty()) {
    return false;
  }
  const TPatternFileResult oResult =
      SavePatternFile(WithPatternSuffix(sChosen), m_oPixelGrid->GetCells());
  if (!oResult.IsOk()) {
    ShowError(oResult.sMessage);
    return false;
  }
  m_oHistory->MarkSaved();
  return true;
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
  m_oImgLineTrace1 = std::make_unique<TImageLineTrace1>(&m_pRunWatch->Cells(), TraceGreyscaleLimit);
  RunLineTrace(*m_oImgLineTrace1, 1);
  RouteGridMouseDown(TMouseRoute::PolylineSelection1);
}

// The line width is read once, here: moving the slider during or after the run changes only its
// label.
void TfrmMain::StartLineTrace2() {
  lbStatus->setText(QStringLiteral("Pixel Trace nach Linien; Algoritmus 2"));
  m_oImgLineTrace2 = std::make_unique<TImageLineTrace2>(&m_pRunWatch->Cells(), TraceGreyscaleLimit);
  m_oImgLineTrace2->SetMaxLineWidth(
      static_cast<int>(std::lround(TrackBarMaxLiniendicke2->GetValue())));
  RunLineTrace(*m_oImgLineTrace2, 2);
  RouteGridMouseDown(TMouseRoute::PolylineSelection2);
}

// The trace itself, the same for both tracers; iNumber names the tracer in the texts. The
// tracer stays for the later selection clicks, whatever the outcome.
void TfrmMain::RunLineTrace(TImageLineTraceBase& oTracer, int iNumber) {
  if (oTracer.GetPixelCount() <= MinTracePixels) {
    ShowError(QString::fromStdString(TooFewPixelsText()), QMessageBox::Ok | QMessageBox::Cancel);
    return;
  }
  if (TrackBarStepSleepTime->GetValue() > 1.0) {
    m_oPixelGrid->SetSlowStepMode(true, GetStepSleepTime());
  }
  bool lTraced = false;
  m_pRunWatch->BeginRun(
      iNumber == 1 ? TRunWatch::TAlgorithm::LineTrace1 : TRunWatch::TAlgorithm::LineTrace2,
      &oTracer, nullptr);
  const bool lCompleted = RunAlgorithm([&] { lTraced = oTracer.DoTrace(); });
  m_pRunWatch->EndRun();
  if (!lCompleted) {
    return;
  }
  if (lTraced) {
    m_oPixelGrid->SetSlowStepMode(false, GetStepSleepTime());
    lbStatus->setText(QString::fromStdString(LineTraceDoneText(iNumber)));
    m_oRunOverlays->ShowTrace(iNumber, oTracer);
  } else {
    // Slow-step mode stays on until the next reset.
    ShowError(QString::fromStdString(LineTraceFailedText(iNumber)));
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
  m_oRunOverlays->ShowSelection(iIndex);
}

// Prepares a robot run: the planner waits for its start cell, which the next click on a cell
// gives.
void TfrmMain::StartRobotMoveDFS() {
  lbStatus->setText(
      QStringLiteral("Roboterbewegungsplanung nach dem DFS-Algoritmus (Depth First "
                     "Search) - Bitte Startpunkt selektieren!"));
  auto oRobot = std::make_unique<TRobotMoveTraceDFS>(m_pRunWatch->Cells());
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
  if (m_oPixelGrid->GetPixelColor(ix, iy) == TAlphaColors::White) {
    m_oEmptyRobotStart = QPoint(ix, iy);
  }
  m_pRunWatch->BeginRun(TRunWatch::TAlgorithm::Robot, nullptr, m_oActRobotMoveTrace.get());
  RunAlgorithm([&] {
    m_oActRobotMoveTrace->SetRobotPos(TGridPos{ix, iy});
    m_pRunWatch->Cells().SetPixelColor(ix, iy, RobotStartColor);
    m_oActRobotMoveTrace->Run();
  });
  m_pRunWatch->EndRun();
  m_oRunOverlays->ShowRobotPath(m_oActRobotMoveTrace->GetPath());
  m_oActRobotMoveTrace.reset();
  m_oPixelGrid->SetSlowStepMode(false, GetStepSleepTime());
  m_oPixelGrid->RequestRepaint();
  RouteGridMouseDown(TMouseRoute::PatternEditing);
  lbStatus->setText(QString::fromStdString(RobotDoneText()));
}

void TfrmMain::TrackBarStepSleepTimeChange() {
  lbSleepStepTime->setText(QString::number(GetStepSleepTime()) + QStringLiteral(" ms"));
}

void TfrmMain::TrackBarMaxLiniendicke2Change() {
  lbLiniendicke2->setText(QString::number(std::lround(TrackBarMaxLiniendicke2->GetValue())));
}

void TfrmMain::TableViewMainItemSelected(int iIndex) {
  m_iActAlgoritmusId = static_cast<int>(std::lround(TableViewMain->GetItem(iIndex).dDataValue));
  const bool lLineTrace = m_iActAlgoritmusId == IdLineTrace1 || m_iActAlgoritmusId == IdLineTrace2;
  m_pLegend->ShowKind(lLineTrace                             ? TColorLegend::TKind::LineTrace
                      : m_iActAlgoritmusId == IdRobotMoveDFS ? TColorLegend::TKind::Robot
                                                             : TColorLegend::TKind::None);
}

void TfrmMain::TableViewMainBackButtonClick() {
  ResetAlgorithms();
}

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
#include <algorithm>
#include <cmath>

#include "uAlgorithmRegistry.h"
#include "uAppPaths.h"
#include "uCategoryListView.h"
#include "uColorLegend.h"
#include "uPatternEdits.h"
#include "uPatternFile.h"
#include "uPixelGrid.h"
#include "uRealSlider.h"
#include "uRun.h"
#include "uRunOverlays.h"
#include "uRunStop.h"
#include "uRunStrip.h"
#include "uRunWatch.h"
#include "uStickyButton.h"
#include "uStrUtils.h"
#include "uVersion.h"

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

void TfrmMain::SetPatternName(const QString& sName) {
  m_sPatternName = sName;
  UpdateTitle();
}

// "[*]" is where Qt shows the modified marker.
void TfrmMain::UpdateTitle() {
  const QString sCaption =
      QStringLiteral("Pixel Trace Algorithmen Test - Version %1").arg(QLatin1String(AppVersion));
  setWindowTitle(m_sPatternName.isEmpty()
                     ? sCaption + QStringLiteral("[*]")
                     : sCaption + QStringLiteral(" - ") + m_sPatternName + QStringLiteral("[*]"));
  setWindowModified(m_oHistory != nullptr && m_oHistory->IsModified());
}

QString TfrmMain::DialogFolder(const QString& sDefault) const {
  return m_sLastFolder.isEmpty() ? sDefault : m_sLastFolder;
}

void TfrmMain::RememberFolder(const QString& sFileName) {
  m_sLastFolder = QFileInfo(sFileName).absolutePath();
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
  m_oRunOverlays->Reset(m_oRun && m_oRun->Algorithm().lDrawsPreview);
  m_oRun.reset();
  m_iRunPage = -1;
  m_oRunOutput = TRunOutput();
  m_oPixelGrid->SetSlowStepMode(false, GetStepSleepTime());
  EmptyStartCell();
  m_oPixelGrid->ResetPixelGrid();
  m_oPixelGrid->RequestRepaint();
  RouteGridMouseDown(TMouseRoute::PatternEditing);
}

// A run that started on an empty cell marked it; the reset gives that cell back empty unless it
// has since become a pattern cell or been emptied.
void TfrmMain::EmptyStartCell() {
  if (!m_oEmptyStartCell) {
    return;
  }
  const QPoint oCell = *m_oEmptyStartCell;
  m_oEmptyStartCell.reset();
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
  // "Stopp" takes the place of "Trace Start" while a run that it can stop is in progress: one
  // hidden before the other shows, or the window would grow to hold both for a moment. Runs it
  // cannot stop (a built-in one nobody watches, a click's answer) leave the buttons alone.
  const bool lStop = !lIdle && m_lStoppableRun;
  (lStop ? btnTraceStart : btnStop)->hide();
  (lStop ? btnStop : btnTraceStart)->show();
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
    case TMouseRoute::PolylineSelection:
      m_oPixelGrid->SetOnMouseDown(To(&TfrmMain::ClickPolyline));
      break;
    case TMouseRoute::StartCellSelection:
      m_oPixelGrid->SetOnMouseDown(To(&TfrmMain::SelectStartCell));
      break;
    case TMouseRoute::CellQuery:
      m_oPixelGrid->SetOnMouseDown(To(&TfrmMain::QueryCell));
      break;
  }
}

int TfrmMain::GetAlgorithmObjectCount() const {
  return m_oRun ? 1 : 0;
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
// Pressed again during the same run, it stops the run.
void TfrmMain::EscapeSlowStep() {
  if (!IsRunInProgress()) {
    return;
  }
  if (++m_iEscapes >= 2) {
    StopRun();
    return;
  }
  m_oPixelGrid->SetSlowStepMode(false, GetStepSleepTime());
}

// "Stopp": the run in progress ends at its next cell operation; a wait between watched steps
// (a pause too) ends at once.
void TfrmMain::StopRun() {
  if (IsRunInProgress()) {
    m_oRunStop->Request();
    m_oPixelGrid->SetSlowStepMode(false, GetStepSleepTime());
  }
}

void TfrmMain::closeEvent(QCloseEvent* pEvent) {
  if (IsRunInProgress()) {
    // The run is inside one of our handlers: finish it at once and close when it has returned.
    m_lCloseRequested = true;
    m_oPixelGrid->SetSlowStepMode(false, GetStepSleepTime());
    if (m_oRun && TAlgorithmRegistry::IsAdded(m_oRun->Algorithm())) {
      m_oRunStop->Request();  // a plug-in's run might never end by itself
    }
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

// The switch keeps the run; the grid shows its end again, as for every command that changes or
// saves the pattern, so that no edit starts from a scrubbed-back timeline.
void TfrmMain::btnAlgoritmenRunModeClick() {
  m_pRunWatch->ShowEnd();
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
  m_pRunWatch->ShowEnd();
  SetPatternName(QString());
  m_oHistory->Record(QStringLiteral("Pixelmuster löschen"), [this] {
    m_oPixelGrid->ClearPixelGrid();
    m_oPixelGrid->RequestRepaint();
  });
}

void TfrmMain::btnLoadPixelPatternClick() {
  ResetAlgorithms();
  const QString sFolder = GetPatternFolder();
  TFileDialogRequest oRequest{DialogFolder(ExistingFolderAt(sFolder)), PatternFilter, QString()};
  const QString sExamples = FindExamplesFolder(QCoreApplication::applicationDirPath());
  if (!sExamples.isEmpty()) {
    oRequest.arSidebarPlaces.push_back({QStringLiteral("Beispiele"), sExamples});
  }
  const QString sFileName = m_oDialogs->GetOpenFileName(this, oRequest);
  if (sFileName.isEmpty()) {
    return;
  }
  RememberFolder(sFileName);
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
  SetPatternName(QFileInfo(sFileName).fileName());
  m_sPatternFile = sFileName;
}

// Saves only in pattern-definition mode.
void TfrmMain::btnSavePixelPatternClick() {
  if (m_oPixelGrid->IsPixelGridDefineMode()) {
    SavePattern();
  }
}

// Saves the grid's cells at the run's end (lWithoutRun: the pattern as a reset would leave them)
// into the pattern folder, which it creates; a folder that cannot be created is reported, as the
// user would otherwise believe the pattern stored. True when the pattern is saved; false when the
// user cancelled or an error was shown.
bool TfrmMain::SavePattern(bool lWithoutRun) {
  m_pRunWatch->ShowEnd();
  const QString sFolder = GetPatternFolder();
  const TPatternFileResult oFolder = CreatePatternFolder(sFolder);
  if (!oFolder.IsOk()) {
    ShowError(oFolder.sMessage);
    return false;
  }
  const QString sChosen =
      m_oDialogs->GetSaveFileName(this, {DialogFolder(sFolder), PatternFilter, PatternSuffix});
  if (sChosen.isEmpty()) {
    return false;
  }
  RememberFolder(sChosen);
  const TPatternFileResult oResult = SavePatternFile(
      WithPatternSuffix(sChosen), lWithoutRun ? m_oHistory->Pattern() : m_oPixelGrid->GetCells());
  if (!oResult.IsOk()) {
    ShowError(oResult.sMessage);
    return false;
  }
  m_oHistory->MarkSaved();
  SetPatternName(QFileInfo(WithPatternSuffix(sChosen)).fileName());
  m_sPatternFile = WithPatternSuffix(sChosen);
  return true;
}

void TfrmMain::btnTraceStartClick() {
  if (!btnAlgoritmenRunMode->IsPressed()) {
    ShowError(QStringLiteral("Programm befindet sich im Modus zur Pixelerfassung!"));
    return;
  }
  ResetAlgorithms();
  if (m_pActAlgorithm == nullptr) {
    ShowError(QStringLiteral("Es wurde kein Algoritmus ausgewählt!"));
    return;
  }
  SetButtonEnabled(false, btnTraceStart);
  StartRun(*m_pActAlgorithm);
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
  } catch (...) {
    lCompleted = false;
    m_oPixelGrid->SetSlowStepMode(false, GetStepSleepTime());
    ShowError(QStringLiteral("Der Algorithmus brach mit einer unbekannten Ausnahme ab."));
  }
  LeaveRun();
  return lCompleted;
}

// Makes the run with the options on the algorithm's page. A run with too few pixels is refused
// in the error box; one that waits for its start cell gets it from the next click on a cell; any
// other runs at once. The run's object stays until the next reset where the algorithm's clicks
// select its polylines, whatever the outcome.
void TfrmMain::StartRun(const TAlgorithmInfo& oAlgorithm, bool lWatched) {
  lbStatus->setText(QString::fromStdString(oAlgorithm.sStartText));
  m_iRunPage = Algorithms().IndexOf(oAlgorithm);
  m_oRunStop->Begin();
  const TAlgorithmPanel& rPanel = m_arPanels.at(static_cast<std::size_t>(m_iRunPage));
  // Only a run that may take long goes through the cells that can stop it: a plug-in's, which
  // may never end, and a watched one. Built-in runs nobody watches keep their speed.
  const bool lSlowSteps = lWatched && TrackBarStepSleepTime->GetValue() > 1.0;
  const bool lStoppable = lSlowSteps || TAlgorithmRegistry::IsAdded(oAlgorithm);
  m_lRunIsStoppable = lStoppable;
  m_oRun = std::make_unique<TRun>(
      oAlgorithm, lStoppable ? static_cast<IPixelCells&>(*m_oRunStop) : m_pRunWatch->Cells(),
      rPanel.fnValues());
  if (!m_oRun->MayStart()) {
    ShowError(QString::fromStdString(TooFewPixelsText()), QMessageBox::Ok | QMessageBox::Cancel);
    RouteAfterRun();
    return;
  }
  // The delay is read once, here: moving the slider during the run changes only its label.
  if (lSlowSteps) {
    m_oPixelGrid->SetSlowStepMode(true, GetStepSleepTime());
  }
  if (oAlgorithm.lNeedsStartCell) {
    RouteGridMouseDown(TMouseRoute::StartCellSelection);
    return;
  }
  ExecuteRun(nullptr);
}

// The run itself, watched in slow-step mode. Its outcome goes to the status line or the error
// box; a walk is shown however it ended, polylines only after a successful run. A run that
// reports failure keeps slow-step mode until the next reset.
void TfrmMain::ExecuteRun(const TCell* pStart) {
  TRun& rRun = *m_oRun;
  const TAlgorithmInfo& rAlgorithm = rRun.Algorithm();
  std::string sMessage;
  m_pRunWatch->BeginRun(m_iRunPage, &rRun.Run());
  m_oRunStop->Begin();
  m_iEscapes = 0;
  m_lStoppableRun = m_lRunIsStoppable;
  EnterRun();
  const TRunEnd enEnd = rRun.Execute(pStart, sMessage);
  const bool lStopped = m_oRunStop->IsRequested();
  m_oRunStop->Begin();  // the clicks the run answers afterwards read the cells again
  m_lStoppableRun = false;
  LeaveRun();
  m_pRunWatch->EndRun();
  if (enEnd != TRunEnd::Failed) {
    m_oPixelGrid->SetSlowStepMode(false, GetStepSleepTime());
  }
  if (enEnd == TRunEnd::Done) {
    lbStatus->setText(QString::fromStdString(rAlgorithm.sDoneText));
  } else if (enEnd == TRunEnd::Error && lStopped) {
    lbStatus->setText(QString::fromUtf8(RunStoppedText));  // asked for: no error box
  } else {
    ShowError(QString::fromStdString(sMessage));
  }
  rRun.Run().CollectOutput(m_oRunOutput);
  if (enEnd == TRunEnd::Done || m_oRunOutput.oRobot) {
    const bool lPreview = enEnd == TRunEnd::Done && rAlgorithm.lDrawsPreview;
    m_oRunOverlays->ShowRun(m_iRunPage, m_oRunOutput, lPreview ? &rRun.Run() : nullptr);
  }
  RouteAfterRun();
}

// After a run the clicks of an algorithm that selects polylines or answers clicks go to its run,
// which is kept for them; every other algorithm's run is over and freed.
void TfrmMain::RouteAfterRun() {
  if (m_oRun->Algorithm().lSelectsPolylines) {
    RouteGridMouseDown(TMouseRoute::PolylineSelection);
    return;
  }
  if (m_oRun->Algorithm().lAnswersClicks) {
    RouteGridMouseDown(TMouseRoute::CellQuery);
    return;
  }
  m_oRun.reset();
  m_oPixelGrid->RequestRepaint();
  RouteGridMouseDown(TMouseRoute::PatternEditing);
}

void TfrmMain::ClickPolyline(QObject*, Qt::MouseButton, TShiftState, float X, float Y) {
  SelectPolyline(X, Y);
}

// Selects the polyline through the clicked cell and reports it in the status line: the cell, the
// polyline's index and its line width, or that nothing was selected.
void TfrmMain::SelectPolyline(float X, float Y) {
  if (IsRunInProgress()) {
    return;
  }
  QString sText;
  int iIndex = -1;
  int ix = 0;
  int iy = 0;
  if (m_oPixelGrid->GetPixelCoord(X, Y, ix, iy)) {
    sText = QStringLiteral("x=%1, y=%2").arg(ix).arg(iy);
    if (m_oRun) {
      RunAlgorithm([&] { iIndex = m_oRun->Run().SelectAt(TCell{ix, iy}); });
    }
    m_oPixelGrid->RequestRepaint();
  }
  const auto itLine =
      std::find_if(m_oRunOutput.arPolylines.begin(), m_oRunOutput.arPolylines.end(),
                   [iIndex](const TRunPolyline& rLine) { return rLine.iIndex == iIndex; });
  if (iIndex < 0) {
    sText = QStringLiteral("Es wurde keine Polyline selektiert!");
  } else {
    const int iWidth = itLine != m_oRunOutput.arPolylines.end() ? itLine->iLineWidth : 1;
    sText += QStringLiteral(" - Polyline %1: Liniendicke=%2").arg(iIndex).arg(iWidth);
  }
  lbStatus->setText(sText);
  m_oRunOverlays->ShowSelection(iIndex);
}

void TfrmMain::ReportProblems(const std::vector<std::string>& arProblems) {
  QStringList arLines;
  for (const std::string& sProblem : arProblems) {
    arLines << QString::fromStdString(sProblem);
  }
  if (!arLines.isEmpty()) {
    ShowError(arLines.join(QLatin1Char('\n')));
  }
}

// A click after the run asks the run about the cell: its answer goes to the status line, and an
// output it changed replaces the one shown (the run's end figures stay).
void TfrmMain::QueryCell(QObject*, Qt::MouseButton, TShiftState, float X, float Y) {
  int ix = 0;
  int iy = 0;
  if (IsRunInProgress() || !m_oRun || !m_oPixelGrid->GetPixelCoord(X, Y, ix, iy)) {
    return;
  }
  TClickAnswer oAnswer;
  if (!RunAlgorithm([&] { oAnswer = m_oRun->Run().AnswerClick(TCell{ix, iy}); })) {
    return;
  }
  lbStatus->setText(QString::fromStdString(oAnswer.sStatus));
  if (oAnswer.lOutputChanged) {
    TRunOutput oOutput;
    m_oRun->Run().CollectOutput(oOutput);
    oOutput.arFigures = std::move(m_oRunOutput.arFigures);
    m_oRunOutput = std::move(oOutput);
    m_oRunOverlays->ShowRun(m_iRunPage, m_oRunOutput, nullptr);
  }
  m_oPixelGrid->RequestRepaint();
}

// The run that waited for its start cell, started by a click on a cell. A click outside the
// cells, and any click while the run is in progress, is ignored.
void TfrmMain::SelectStartCell(QObject*, Qt::MouseButton, TShiftState, float X, float Y) {
  int ix = 0;
  int iy = 0;
  if (IsRunInProgress() || !m_oRun || !m_oPixelGrid->GetPixelCoord(X, Y, ix, iy)) {
    return;
  }
  if (m_oPixelGrid->GetPixelColor(ix, iy) == TAlphaColors::White) {
    m_oEmptyStartCell = QPoint(ix, iy);
  }
  const TCell oStart{ix, iy};
  m_oLastStartCell = oStart;
  ExecuteRun(&oStart);
}

void TfrmMain::TrackBarStepSleepTimeChange() {
  lbSleepStepTime->setText(QString::number(GetStepSleepTime()) + QStringLiteral(" ms"));
}

void TfrmMain::TableViewMainItemSelected(int iIndex) {
  m_pActAlgorithm = Algorithms().FindById(
      static_cast<int>(std::lround(TableViewMain->GetItem(iIndex).dDataValue)));
  m_pLegend->ShowEntries(m_pActAlgorithm ? m_pActAlgorithm->arLegend : std::vector<TLegendEntry>());
  if (m_pActAlgorithm != nullptr) {
    m_pRunStrip->setCurrentIndex(Algorithms().IndexOf(*m_pActAlgorithm));
  }
}

void TfrmMain::TableViewMainBackButtonClick() {
  ResetAlgorithms();
}

// SPDX-License-Identifier: MIT
// The window's wiring: the session over the grid and the run's watch, its reports shown in the
// controls, and the commands of the run (mode, reset, start, stop, the list, the delay) passed to
// it. The other files of the window are below this one: layout, editing, import, comparison.

#include "uMainForm.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <cmath>

#include "uAlgorithmRegistry.h"
#include "uAppPaths.h"
#include "uCategoryListView.h"
#include "uColorLegend.h"
#include "uPatternEdits.h"
#include "uPixelGrid.h"
#include "uRealSlider.h"
#include "uRunOverlays.h"
#include "uRunStrip.h"
#include "uRunWatch.h"
#include "uStepDetailView.h"
#include "uStickyButton.h"
#include "uVersion.h"

TfrmMain::TfrmMain(std::unique_ptr<IUserDialogs> oDialogs, QWidget* pParent)
    : QWidget(pParent),
      m_oDialogs(oDialogs ? std::move(oDialogs) : std::make_unique<TQtUserDialogs>()) {
  FormCreate();
  CreateHistory();
  CreateComparison();
  CreateEditing();
  CreateSession();
  ConnectSession();
  ConnectCommands();
  CreateDesktopCommands();
  UpdateTitle();
  m_sActDir = QDir::currentPath();
  GetPatternFolder();  // names a folder other than "Files" at once
  UpdateModeButtons();
  FinishForm();
}

TfrmMain::~TfrmMain() {
  m_oSession->Reset();
}

int TfrmMain::GetAlgorithmId() const {
  const TAlgorithmInfo* pAlgorithm = m_oSession->GetAlgorithm();
  return pAlgorithm ? pAlgorithm->iId : -1;
}

QString TfrmMain::GetStatusText() const {
  return lbStatus->text();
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

// The history keeps the pattern as the session resets it. Its watch on the grid's strokes comes
// before the run watch's, which Qt asks first: a press on the grid shows the run's end before a
// stroke takes the pattern from it.
void TfrmMain::CreateHistory() {
  m_oHistory = new TPatternHistory(
      *m_oPixelGrid, [this] { return m_oSession->PatternAsReset(); },
      [this] { return m_oSession->CanEditPattern(); }, this);
}

// The run's watch records over the grid, and the views of a run show what the session reports.
void TfrmMain::CreateSession() {
  std::vector<TRunWatch::TColumn> arColumns;
  std::vector<TRunOverlays::TPageViews> arPages;
  for (std::size_t i = 0; i < Algorithms().Size(); ++i) {
    const int iPage = static_cast<int>(i);
    arColumns.push_back({m_pRunStrip->GetTimelineSlot(iPage), &Algorithms().At(i)});
    arPages.push_back({&Algorithms().At(i), m_arRunViews[i], m_arPanels[i].sViewSuffix,
                       m_pRunStrip->GetCommandSlot(iPage)});
  }
  m_pRunWatch = new TRunWatch(*this, *m_oPixelGrid, std::move(arColumns),
                              [this] { return m_oSession->GetStepDelayMs(); });
  m_oGridSeam = std::make_unique<TPixelGridSeam>(*m_oPixelGrid);
  m_oSession = std::make_unique<TBenchSession>(*m_oGridSeam, *m_pRunWatch, *m_oHistory);
  m_oSession->SetPageValues([this](const TAlgorithmInfo& rAlgorithm) {
    return m_arPanels.at(static_cast<std::size_t>(Algorithms().IndexOf(rAlgorithm))).fnValues();
  });
  m_oSession->SetStepDelay(TrackBarStepSleepTime->GetValue());
  m_oRunOverlays = std::make_unique<TRunOverlays>(
      *m_oPixelGrid, *m_oDialogs,
      TRunOverlays::THooks{this, [this] { return SaveFolder(); },
                           [this](float X, float Y) { m_oSession->SelectPolyline(CellAt(X, Y)); },
                           [this] {
                             const QString sName = m_oSession->GetPatternName();
                             return sName.isEmpty() ? QStringLiteral("neues Muster") : sName;
                           },
                           [this](const QString& sFile) { RememberSaveFolder(sFile); }},
      arPages);
}

void TfrmMain::ConnectSession() {
  TBenchSession* pSession = m_oSession.get();
  connect(pSession, &TBenchSession::StatusChanged, lbStatus, &QLabel::setText);
  connect(pSession, &TBenchSession::ErrorRaised, this, [this](const QString& sText, bool lCancel) {
    ShowError(sText, lCancel ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok);
  });
  connect(pSession, &TBenchSession::ModeChanged, this, &TfrmMain::UpdateModeButtons);
  connect(pSession, &TBenchSession::PhaseChanged, this, &TfrmMain::UpdateModeButtons);
  connect(pSession, &TBenchSession::RouteChanged, this, &TfrmMain::RouteGridMouseDown);
  connect(pSession, &TBenchSession::AlgorithmChosen, this, &TfrmMain::ShowChosenAlgorithm);
  connect(pSession, &TBenchSession::PatternFileChanged, this, &TfrmMain::UpdateTitle);
  connect(pSession, &TBenchSession::OutputShown, this,
          [this](int iPage, const TRunOutput& oOutput, const IAlgorithmRun* pPreview) {
            m_oRunOverlays->ShowRun(iPage, oOutput, pPreview);
          });
  connect(pSession, &TBenchSession::PolylineSelected, this,
          [this](int iIndex) { m_oRunOverlays->ShowSelection(iIndex); });
  connect(pSession, &TBenchSession::OutputCleared, this,
          [this](bool lBlank) { m_oRunOverlays->Reset(lBlank); });
  connect(pSession, &TBenchSession::CloseDue, this,
          [this] { QTimer::singleShot(0, this, &QWidget::close); });
  connect(m_pRunWatch, &TRunWatch::SaveAnimationRequested, this, &TfrmMain::SaveRunAnimationClick);
  connect(m_pRunWatch, &TRunWatch::PausedChanged, lbPaused, &QWidget::setVisible);
}

void TfrmMain::ConnectCommands() {
  TBenchSession* pSession = m_oSession.get();
  connect(TrackBarStepSleepTime, &TRealSlider::valueChanged, this,
          &TfrmMain::TrackBarStepSleepTimeChange);
  connect(btnReset, &QPushButton::clicked, pSession, &TBenchSession::Reset);
  connect(btnAlgoritmenRunMode, &QAbstractButton::clicked, this,
          &TfrmMain::btnAlgoritmenRunModeClick);
  connect(btnPixelpatternDefMode, &QAbstractButton::clicked, this,
          &TfrmMain::btnPixelpatternDefModeClick);
  connect(btnPixelPatternClear, &QPushButton::clicked, this, &TfrmMain::btnPixelPatternClearClick);
  connect(btnSavePixelPattern, &QPushButton::clicked, this, &TfrmMain::btnSavePixelPatternClick);
  connect(btnLoadPixelPattern, &QPushButton::clicked, this, &TfrmMain::btnLoadPixelPatternClick);
  connect(TableViewMain, &TCategoryListView::ItemSelected, this,
          &TfrmMain::TableViewMainItemSelected);
  connect(TableViewMain, &TCategoryListView::BackButtonClick, pSession, &TBenchSession::Reset);
  connect(btnTraceStart, &QPushButton::clicked, this, &TfrmMain::btnTraceStartClick);
  connect(btnStop, &QPushButton::clicked, pSession, &TBenchSession::Stop);
  auto* pEscape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  pEscape->setContext(Qt::WindowShortcut);
  connect(pEscape, &QShortcut::activated, pSession, &TBenchSession::Escape);
}

// The enabled state of every command follows from the mode and from whether a run is in
// progress; the grid's editing follows "Musterdef.".
void TfrmMain::UpdateModeButtons() {
  const bool lDefine = m_oSession->IsPatternDefinitionMode();
  const bool lIdle = !IsRunInProgress();
  btnAlgoritmenRunMode->SetIsPressed(!lDefine);
  btnPixelpatternDefMode->SetIsPressed(lDefine);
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
  const bool lStop = m_oSession->IsStoppableRunning();
  (lStop ? btnTraceStart : btnStop)->hide();
  (lStop ? btnStop : btnTraceStart)->show();
  SetButtonEnabled(lIdle, TableViewMain->GetBackButton());
  m_oPixelGrid->SetPixelGridDefineMode(lDefine && lIdle);
  UpdateEditActions();
}

// Pattern editing is the grid's own; every other route takes the clicked cell to the session.
void TfrmMain::RouteGridMouseDown(TMouseRoute enRoute) {
  if (enRoute == TMouseRoute::PatternEditing) {
    m_oPixelGrid->SetOnMouseDown(m_oPixelGrid->PatternEditingHandler());
    return;
  }
  m_oPixelGrid->SetOnMouseDown([this](QObject*, Qt::MouseButton, TShiftState, float X, float Y) {
    m_oSession->ClickCell(CellAt(X, Y));
  });
}

std::optional<TCell> TfrmMain::CellAt(float X, float Y) const {
  int ix = 0;
  int iy = 0;
  if (!m_oPixelGrid->GetPixelCoord(X, Y, ix, iy)) {
    return std::nullopt;
  }
  return TCell{ix, iy};
}

// "[*]" is where Qt shows the modified marker.
void TfrmMain::UpdateTitle() {
  const QString sCaption =
      QStringLiteral("Pixel Trace Algorithmen Test - Version %1").arg(QLatin1String(AppVersion));
  const QString sName = m_oSession->GetPatternName();
  setWindowTitle(sName.isEmpty()
                     ? sCaption + QStringLiteral("[*]")
                     : sCaption + QStringLiteral(" - ") + sName + QStringLiteral("[*]"));
  setWindowModified(m_oHistory->IsModified());
}

void TfrmMain::closeEvent(QCloseEvent* pEvent) {
  // A run is inside one of our handlers: it finishes at once, and the window closes when it has
  // returned.
  if (m_oSession->HoldClose() || !ConfirmClose()) {
    pEvent->ignore();
    return;
  }
  SaveSettings();
  QWidget::closeEvent(pEvent);
}

// Each mode button flips itself before its click comes: the other follows the session's mode.
void TfrmMain::btnAlgoritmenRunModeClick() {
  m_oSession->SwitchMode(btnAlgoritmenRunMode->IsPressed()
                             ? TBenchSession::TMode::Algorithms
                             : TBenchSession::TMode::PatternDefinition);
}

void TfrmMain::btnPixelpatternDefModeClick() {
  m_oSession->ResetIntoMode(btnPixelpatternDefMode->IsPressed()
                                ? TBenchSession::TMode::PatternDefinition
                                : TBenchSession::TMode::Algorithms);
}

void TfrmMain::btnTraceStartClick() {
  SetButtonEnabled(false, btnTraceStart);
  m_oSession->TraceStart();
  SetButtonEnabled(!IsRunInProgress(), btnTraceStart);
}

void TfrmMain::TrackBarStepSleepTimeChange() {
  m_oSession->SetStepDelay(TrackBarStepSleepTime->GetValue());
  lbSleepStepTime->setText(QString::number(m_oSession->GetStepDelayMs()) + QStringLiteral(" ms"));
}

void TfrmMain::TableViewMainItemSelected(int iIndex) {
  m_oSession->ChooseAlgorithm(Algorithms().FindById(
      static_cast<int>(std::lround(TableViewMain->GetItem(iIndex).dDataValue))));
}

void TfrmMain::ShowChosenAlgorithm(const TAlgorithmInfo* pAlgorithm) {
  m_pLegend->ShowEntries(pAlgorithm ? pAlgorithm->arLegend : std::vector<TLegendEntry>());
  // The grid names its cursor's cell to a screen reader with the chosen algorithm's colours.
  m_oPixelGrid->SetCellNamer(
      [arLegend = pAlgorithm ? pAlgorithm->arLegend : std::vector<TLegendEntry>()](
          TAlphaColor oColor) { return TStepDetailView::ColorName(arLegend, oColor); });
  if (pAlgorithm != nullptr) {
    m_pRunStrip->setCurrentIndex(Algorithms().IndexOf(*pAlgorithm));
  }
}

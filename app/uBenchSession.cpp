// SPDX-License-Identifier: MIT
#include "uBenchSession.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

#include "uAlgorithmRegistry.h"
#include "uBenchGrid.h"
#include "uPatternEdits.h"
#include "uRunRecorder.h"

TBenchSession::TBenchSession(IBenchGrid& oGrid, IRunRecorder& oRecorder, TPatternHistory& oHistory,
                             QObject* pParent)
    : QObject(pParent),
      m_rGrid(oGrid),
      m_rRecorder(oRecorder),
      m_rHistory(oHistory),
      // An unwatched run shows how far it got whenever it lets the window handle its events.
      m_oRunStop(oRecorder.Cells(), [this] {
        m_rGrid.Repaint();
        QCoreApplication::processEvents();
      }) {
  connect(&m_rHistory, &TPatternHistory::FileChanged, this, &TBenchSession::PatternFileChanged);
}

TBenchSession::~TBenchSession() = default;

void TBenchSession::SetPageValues(std::function<TOptionValues(const TAlgorithmInfo&)> fnValues) {
  m_fnPageValues = std::move(fnValues);
}

int TBenchSession::GetStepDelayMs() const {
  return static_cast<int>(std::lround(m_dStepDelay));
}

bool TBenchSession::IsRunInProgress() const {
  switch (m_oRunState.enPhase) {
    case TRunPhase::Starting:
    case TRunPhase::Running:
    case TRunPhase::Answering:
      return true;
    case TRunPhase::Idle:
    case TRunPhase::WaitingForStart:
    case TRunPhase::Kept:
      break;
  }
  return false;
}

bool TBenchSession::IsStoppableRunning() const {
  return m_oRunState.enPhase == TRunPhase::Running && m_oRunState.lStoppable;
}

// A run that started on an empty cell marked it; that cell is empty again unless it has since
// become a pattern cell or been emptied.
TPixelCellStore TBenchSession::PatternAsReset() const {
  TPixelCellStore oPattern = m_rGrid.Store();
  if (m_oPluginCells) {
    // A cell edited since the run keeps its edit; one the run's colour is still on goes back.
    const TPixelCellStore& rBefore = m_oPluginCells->oBefore;
    const TPixelCellStore& rAfter = m_oPluginCells->oAfter ? *m_oPluginCells->oAfter : oPattern;
    for (int ix = 1; ix <= oPattern.GetGridWidth(); ++ix) {
      for (int iy = 1; iy <= oPattern.GetGridHeight(); ++iy) {
        const TAlphaColor oNow = oPattern.GetPixelColor(ix, iy);
        if (oNow == rAfter.GetPixelColor(ix, iy)) {
          oPattern.SetPixelColor(ix, iy, rBefore.GetPixelColor(ix, iy));
        }
      }
    }
  }
  if (m_oEmptyStartCell) {
    const TCell oCell = *m_oEmptyStartCell;
    const TAlphaColor oColor = oPattern.GetPixelColor(oCell.ix, oCell.iy);
    if (oColor != TAlphaColors::Black && oColor != TAlphaColors::White) {
      oPattern.SetPixelColor(oCell.ix, oCell.iy, TAlphaColors::White);
    }
  }
  oPattern.ResetPixelGrid();
  return oPattern;
}

void TBenchSession::ChooseAlgorithm(const TAlgorithmInfo* pAlgorithm) {
  m_pAlgorithm = pAlgorithm;
  emit AlgorithmChosen(pAlgorithm);
}

// A switch held off is told back too, so that the mode buttons show the mode in force.
void TBenchSession::SwitchMode(TMode enMode) {
  if (!IsRunInProgress()) {
    m_rRecorder.ShowEnd();
    m_enMode = enMode;
  }
  emit ModeChanged(m_enMode);
}

void TBenchSession::ResetIntoMode(TMode enMode) {
  if (!IsRunInProgress()) {
    Reset();
    m_enMode = enMode;
  }
  emit ModeChanged(m_enMode);
}

void TBenchSession::Reset() {
  if (IsRunInProgress()) {
    return;
  }
  m_rRecorder.Clear();
  if (m_oPluginCells) {
    NotePluginRunEnd();
    const TPixelCellStore oPattern = PatternAsReset();
    m_oPluginCells.reset();
    IPixelCells& rCells = m_rGrid.Cells();
    for (int ix = 1; ix <= oPattern.GetGridWidth(); ++ix) {
      for (int iy = 1; iy <= oPattern.GetGridHeight(); ++iy) {
        if (rCells.GetPixelColor(ix, iy) != oPattern.GetPixelColor(ix, iy)) {
          rCells.SetPixelColor(ix, iy, oPattern.GetPixelColor(ix, iy));
        }
      }
    }
  }
  emit OutputCleared(m_oRun && m_oRun->Algorithm().lDrawsPreview);
  m_oRun.reset();
  m_iRunPage = -1;
  m_oRunOutput = TRunOutput();
  m_rGrid.SetWatched(false, GetStepDelayMs());
  EmptyStartCell();
  m_rGrid.ResetRunColours();
  m_rGrid.Repaint();
  SetRoute(TMouseRoute::PatternEditing);
  SetPhase(TRunPhase::Idle);
}

void TBenchSession::NotePluginRunEnd() {
  if (m_oPluginCells && !m_oPluginCells->oAfter) {
    m_oPluginCells->oAfter = m_rGrid.Store();
  }
}

void TBenchSession::ShowRunEnd() {
  if (!IsRunInProgress()) {
    m_rRecorder.ShowEnd();
  }
}

void TBenchSession::EmptyStartCell() {
  if (!m_oEmptyStartCell) {
    return;
  }
  const TCell oCell = *m_oEmptyStartCell;
  m_oEmptyStartCell.reset();
  IPixelCells& rCells = m_rGrid.Cells();
  const TAlphaColor oColor = rCells.GetPixelColor(oCell.ix, oCell.iy);
  if (oColor != TAlphaColors::Black && oColor != TAlphaColors::White) {
    rCells.SetPixelColor(oCell.ix, oCell.iy, TAlphaColors::White);
  }
}

void TBenchSession::TraceStart() {
  if (IsRunInProgress()) {
    return;
  }
  if (m_enMode != TMode::Algorithms) {
    RaiseError(QStringLiteral("Programm befindet sich im Modus zur Pixelerfassung!"));
    return;
  }
  Reset();
  if (m_pAlgorithm == nullptr) {
    RaiseError(QStringLiteral("Es wurde kein Algoritmus ausgewählt!"));
    return;
  }
  StartRun(*m_pAlgorithm, true);
}

// The delay is read once, here: moving the slider during the run changes only its label.
void TBenchSession::StartRun(const TAlgorithmInfo& oAlgorithm, bool lWatched) {
  if (IsRunInProgress()) {
    return;
  }
  Reset();
  if (TAlgorithmRegistry::IsAdded(oAlgorithm)) {
    m_oPluginCells = TPluginCells{m_rGrid.Store(), std::nullopt};
  }
  emit StatusChanged(QString::fromStdString(oAlgorithm.sStartText));
  const bool lSlowSteps = lWatched && m_dStepDelay > 1.0;
  if (!MakeRun(oAlgorithm, lSlowSteps || TAlgorithmRegistry::IsAdded(oAlgorithm))) {
    SetPhase(TRunPhase::Kept);
    RaiseError(QString::fromStdString(TooFewPixelsText()), true);
    RouteAfterRun();
    return;
  }
  if (lSlowSteps) {
    m_rGrid.SetWatched(true, GetStepDelayMs());
  }
  if (oAlgorithm.lNeedsStartCell) {
    SetPhase(TRunPhase::WaitingForStart);
    SetRoute(TMouseRoute::StartCellSelection);
    return;
  }
  Execute(nullptr);
}

// Only a run that may take long goes through the cells that can stop it (lStoppable): a
// plug-in's, which may never end, and a watched one. Built-in runs nobody watches keep their
// speed. The run stop is armed once per run, here: the algorithm may count the cells through it
// as its run is made. False when the run may not start for too few pixels.
bool TBenchSession::MakeRun(const TAlgorithmInfo& oAlgorithm, bool lStoppable) {
  m_iRunPage = Algorithms().IndexOf(oAlgorithm);
  m_oRunState = TRunState{};
  m_oRunState.lStoppable = lStoppable;
  m_oRunStop.Begin();
  SetPhase(TRunPhase::Starting);
  IPixelCells* pCells = lStoppable ? static_cast<IPixelCells*>(&m_oRunStop) : &m_rRecorder.Cells();
  m_oLimitedCells.reset();
  if (TAlgorithmRegistry::IsAdded(oAlgorithm)) {
    m_oLimitedCells.emplace(m_oRunStop,
                            TRunLimits{m_iMaxPluginSteps, 0.0, "Schrittgrenze im Menü ☰"});
    pCells = &*m_oLimitedCells;
  }
  m_oRun = std::make_unique<TRun>(
      oAlgorithm, *pCells,
      m_fnPageValues ? m_fnPageValues(oAlgorithm) : oAlgorithm.DefaultValues());
  return m_oRun->MayStart();
}

void TBenchSession::StartFrom(const TCell& oStart) {
  if (m_oRunState.enPhase != TRunPhase::WaitingForStart) {
    return;
  }
  MarkStartCell(oStart);
  Execute(&oStart);
}

void TBenchSession::MarkStartCell(const TCell& oStart) {
  if (m_rGrid.Cells().GetPixelColor(oStart.ix, oStart.iy) == TAlphaColors::White) {
    m_oEmptyStartCell = oStart;
  }
}

// The run itself, watched when the grid was set so. A stop asked for it ends with it.
void TBenchSession::Execute(const TCell* pStart) {
  TRun& rRun = *m_oRun;
  m_rRecorder.BeginRun(m_iRunPage, &rRun.Run());
  m_oRunState.iEscapes = 0;
  SetPhase(TRunPhase::Running);
  std::string sMessage;
  const TRunEnd enEnd = rRun.Execute(pStart, sMessage);
  HandleInputOfTheRun();
  const bool lStopped = m_oRunStop.End();
  SetPhase(TRunPhase::Kept);
  m_rRecorder.EndRun();
  ReportEnd(enEnd, lStopped, sMessage);
  RouteAfterRun();
}

// The outcome goes to the status line or the error box; a walk is shown however it ended,
// polylines only after a successful run. A run that reports failure stays watched until the next
// reset.
void TBenchSession::ReportEnd(TRunEnd enEnd, bool lStopped, const std::string& sMessage) {
  TRun& rRun = *m_oRun;
  const TAlgorithmInfo& rAlgorithm = rRun.Algorithm();
  if (enEnd != TRunEnd::Failed) {
    m_rGrid.SetWatched(false, GetStepDelayMs());
  }
  if (enEnd == TRunEnd::Done) {
    emit StatusChanged(QString::fromStdString(rAlgorithm.sDoneText));
  } else if (enEnd == TRunEnd::Error && lStopped) {
    emit StatusChanged(QString::fromUtf8(RunStoppedText));  // asked for: no error box
  } else {
    RaiseError(QString::fromStdString(sMessage));
  }
  rRun.Run().CollectOutput(m_oRunOutput);
  if (enEnd == TRunEnd::Done || m_oRunOutput.oRobot) {
    const bool lPreview = enEnd == TRunEnd::Done && rAlgorithm.lDrawsPreview;
    emit OutputShown(m_iRunPage, m_oRunOutput, lPreview ? &rRun.Run() : nullptr);
  }
}

// After a run the clicks of an algorithm that selects polylines or answers clicks go to its run,
// which is kept for them; every other algorithm's run is over and freed.
void TBenchSession::RouteAfterRun() {
  const TAlgorithmInfo& rAlgorithm = m_oRun->Algorithm();
  if (rAlgorithm.lSelectsPolylines || rAlgorithm.lAnswersClicks) {
    SetPhase(TRunPhase::Kept);
    SetRoute(rAlgorithm.lSelectsPolylines ? TMouseRoute::PolylineSelection
                                          : TMouseRoute::CellQuery);
    return;
  }
  NotePluginRunEnd();
  m_oRun.reset();
  m_rGrid.Repaint();
  SetPhase(TRunPhase::Idle);
  SetRoute(TMouseRoute::PatternEditing);
}

// A kept run answers a click in progress. An error it raises is shown in the error box and the
// program goes on; false then.
bool TBenchSession::Answer(const std::function<void()>& fnAnswer) {
  const TRunPhase enBefore = m_oRunState.enPhase;
  bool lAnswered = true;
  SetPhase(TRunPhase::Answering);
  try {
    fnAnswer();
  } catch (const std::exception& oError) {
    lAnswered = false;
    m_rGrid.SetWatched(false, GetStepDelayMs());
    RaiseError(QString::fromUtf8(oError.what()));
  } catch (...) {
    lAnswered = false;
    m_rGrid.SetWatched(false, GetStepDelayMs());
    RaiseError(QStringLiteral("Der Algorithmus brach mit einer unbekannten Ausnahme ab."));
  }
  HandleInputOfTheRun();
  m_oRunStop.End();
  SetPhase(enBefore);
  return lAnswered;
}

// A run that handles no events (one nobody watches), or the stretch of a watched one after its
// last wait, leaves the clicks and keys made meanwhile waiting in the queue. They are handled here,
// while the run is still in progress and every command they aim at is held off: otherwise they
// would act once the run has ended, on its result (a Reset clicked during the run would undo it).
void TBenchSession::HandleInputOfTheRun() {
  QCoreApplication::processEvents();
}

void TBenchSession::ClickCell(std::optional<TCell> oCell) {
  if (IsRunInProgress()) {
    return;
  }
  switch (m_enRoute) {
    case TMouseRoute::PatternEditing:
      break;
    case TMouseRoute::PolylineSelection:
      SelectPolyline(oCell);
      break;
    case TMouseRoute::StartCellSelection:
      if (oCell && m_oRunState.enPhase == TRunPhase::WaitingForStart) {
        m_oLastStartCell = *oCell;
        StartFrom(*oCell);
      }
      break;
    case TMouseRoute::CellQuery:
      if (oCell) {
        QueryCell(*oCell);
      }
      break;
  }
}

// The status line names the cell, the polyline's index and its line width, or that nothing was
// selected.
void TBenchSession::SelectPolyline(std::optional<TCell> oCell) {
  if (IsRunInProgress()) {
    return;
  }
  QString sText;
  int iIndex = -1;
  if (oCell) {
    sText = QStringLiteral("x=%1, y=%2").arg(oCell->ix).arg(oCell->iy);
    if (m_oRun) {
      Answer([&] { iIndex = m_oRun->Run().SelectAt(*oCell); });
    }
    m_rGrid.Repaint();
  }
  const auto& arLines = m_oRunOutput.arPolylines;
  const auto itLine = std::find_if(arLines.begin(), arLines.end(),
                                   [iIndex](const auto& rLine) { return rLine.iIndex == iIndex; });
  if (iIndex < 0) {
    sText = QStringLiteral("Es wurde keine Polyline selektiert!");
  } else {
    const int iWidth = itLine != arLines.end() ? itLine->iLineWidth : 1;
    sText += QStringLiteral(" - Polyline %1: Liniendicke=%2").arg(iIndex).arg(iWidth);
  }
  emit StatusChanged(sText);
  emit PolylineSelected(iIndex);
}

// The answer goes to the status line, and an output it changed replaces the one shown, with the
// figures the run reports now.
void TBenchSession::QueryCell(const TCell& oCell) {
  if (!m_oRun) {
    return;
  }
  TClickAnswer oAnswer;
  if (!Answer([&] { oAnswer = m_oRun->Run().AnswerClick(oCell); })) {
    return;
  }
  emit StatusChanged(QString::fromStdString(oAnswer.sStatus));
  if (oAnswer.lOutputChanged) {
    TRunOutput oOutput;
    m_oRun->Run().CollectOutput(oOutput);
    oOutput.arFigures = m_oRun->Figures();
    m_oRunOutput = std::move(oOutput);
    m_rRecorder.RereadEndFigures(m_oRun->Run());
    emit OutputShown(m_iRunPage, m_oRunOutput, nullptr);
  }
  m_rGrid.Repaint();
}

void TBenchSession::Escape() {
  if (!IsRunInProgress()) {
    return;
  }
  if (++m_oRunState.iEscapes >= 2) {
    Stop();
    return;
  }
  m_rGrid.SetWatched(false, GetStepDelayMs());
}

void TBenchSession::Stop() {
  if (IsRunInProgress()) {
    m_oRunStop.Request();
    m_rGrid.SetWatched(false, GetStepDelayMs());
  }
}

bool TBenchSession::HoldClose() {
  if (!IsRunInProgress()) {
    return false;
  }
  m_oRunState.lCloseWanted = true;
  m_rGrid.SetWatched(false, GetStepDelayMs());
  if (m_oRun && TAlgorithmRegistry::IsAdded(m_oRun->Algorithm())) {
    m_oRunStop.Request();  // a plug-in's run might never end by itself
  }
  return true;
}

// However a run in progress ended (normally, by Esc, by an error or by closing), the grid shows
// all its cells now: a watched run painted only the cells it changed while it was watched.
void TBenchSession::SetPhase(TRunPhase enPhase) {
  const bool lWasInProgress = IsRunInProgress();
  m_oRunState.enPhase = enPhase;
  if (lWasInProgress && !IsRunInProgress()) {
    m_rGrid.Repaint();
  }
  emit PhaseChanged(enPhase);
  if (lWasInProgress && !IsRunInProgress() && m_oRunState.lCloseWanted) {
    m_oRunState.lCloseWanted = false;
    emit CloseDue();
  }
}

void TBenchSession::SetRoute(TMouseRoute enRoute) {
  m_enRoute = enRoute;
  emit RouteChanged(enRoute);
}

void TBenchSession::RaiseError(const QString& sText, bool lCancel) {
  emit ErrorRaised(sText, lCancel);
}

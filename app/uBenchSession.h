// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "uAlgorithm.h"
#include "uPixelCellStore.h"
#include "uRun.h"
#include "uRunLimits.h"
#include "uRunStop.h"

class IBenchGrid;
class IRunRecorder;
class TPatternHistory;

// The test bench's state and its rules, without a widget: the mode, where the grid's clicks go,
// the run with its phase, output and start cells, and the file the pattern came from. The window
// wires its controls to it and shows what its signals report.
//
// A run goes Idle -> Starting -> (WaitingForStart ->) Running -> Kept or Idle. Starting, Running
// and Answering (a kept run answering a click) are "in progress": the algorithm's code is on the
// stack and may let the window handle its events, so every command that could free the run or
// change the pattern under it is held off, and does nothing when it comes anyway. A reset gives
// the pattern back as it was before the run and frees the run, so at most one algorithm object
// exists at a time.
class TBenchSession final : public QObject {
  Q_OBJECT

 public:
  enum class TMode {
    PatternDefinition,  // "Musterdef.": the pattern is edited
    Algorithms,         // "Algoritmen": the algorithms run
  };
  enum class TMouseRoute {
    PatternEditing,      // the grid's own editing
    PolylineSelection,   // after a run of an algorithm whose clicks select polylines
    StartCellSelection,  // while a run waits for its start cell
    CellQuery,           // after a run of an algorithm whose clicks ask about cells
  };
  enum class TRunPhase {
    Idle,             // no run
    Starting,         // being made: its algorithm may count the cells
    WaitingForStart,  // made, waiting for the click on its start cell
    Running,          // the algorithm runs
    Kept,             // ended, kept for the clicks its algorithm answers
    Answering,        // the kept run answers a click
  };
  // The run's phase with what belongs to it alone.
  struct TRunState {
    TRunPhase enPhase = TRunPhase::Idle;
    bool lStoppable = false;    // the run works through the run stop: "Stopp" can end it
    int iEscapes = 0;           // Esc pressed while it runs
    bool lCloseWanted = false;  // closing waits for it to return
  };

  // oGrid, oRecorder and oHistory must outlive the session. The history's pattern is the one
  // PatternAsReset gives.
  TBenchSession(IBenchGrid& oGrid, IRunRecorder& oRecorder, TPatternHistory& oHistory,
                QObject* pParent = nullptr);
  ~TBenchSession() override;

  // The options on an algorithm's page, read at each start; default values without it.
  void SetPageValues(std::function<TOptionValues(const TAlgorithmInfo&)> fnValues);
  // The delay slider's value in ms: a run started with more than 1 is watched.
  void SetStepDelay(double dDelayMs) { m_dStepDelay = dDelayMs; }
  int GetStepDelayMs() const;
  // The most colour changes a plug-in's run may make; it ends as an error at the next one.
  static constexpr std::size_t DefaultMaxPluginSteps = 1000000;
  void SetMaxPluginSteps(std::size_t iSteps) { m_iMaxPluginSteps = iSteps; }
  std::size_t GetMaxPluginSteps() const { return m_iMaxPluginSteps; }

  TMode GetMode() const { return m_enMode; }
  bool IsPatternDefinitionMode() const { return m_enMode == TMode::PatternDefinition; }
  TMouseRoute GetMouseRoute() const { return m_enRoute; }
  const TRunState& GetRunState() const { return m_oRunState; }
  TRunPhase GetPhase() const { return m_oRunState.enPhase; }
  bool IsRunInProgress() const;
  // A run that "Stopp" can end is running: the button shows in place of "Trace Start".
  bool IsStoppableRunning() const;
  // Edits are made in pattern-definition mode while no run is in progress.
  bool CanEditPattern() const { return IsPatternDefinitionMode() && !IsRunInProgress(); }
  // How many algorithm objects exist now: 0 or 1.
  int GetAlgorithmObjectCount() const { return m_oRun ? 1 : 0; }
  const TAlgorithmInfo* GetAlgorithm() const { return m_pAlgorithm; }
  const TRunOutput& GetOutput() const { return m_oRunOutput; }
  // The start cell clicked last, offered to the comparison's robots.
  std::optional<TCell> GetLastStartCell() const { return m_oLastStartCell; }
  // The grid's pattern as a reset would leave it: an empty start cell empty, every other mark of
  // the run a pattern cell; after a plug-in's run, each cell it left as it painted it as it was
  // before the run (a plug-in paints what it likes, pattern colours too).
  TPixelCellStore PatternAsReset() const;

  // The file the pattern was last loaded from, saved to or imported from, with its folder, as the
  // pattern's history has it at its present step; empty for a new or cleared pattern.
  const QString& GetPatternFile() const;
  // Its name without the folder, for the title and the pictures of a run; empty without a file.
  QString GetPatternName() const;
  // The pattern file whose truth the comparison may score: none after a picture's import.
  QString GetTruthFile() const;

  // Commands. Each does nothing while a run is in progress, apart from Escape, Stop and
  // HoldClose, which act on that run.
  void ChooseAlgorithm(const TAlgorithmInfo* pAlgorithm);
  // "Algoritmen": the mode changes, the run stays; the grid shows its end again.
  void SwitchMode(TMode enMode);
  // "Musterdef.": the run goes as by Reset, then the mode changes.
  void ResetIntoMode(TMode enMode);
  // Frees the run, switches watching off, gives back the pattern as it was before the run and
  // gives the mouse back to pattern editing. Mode, algorithm and status line stay.
  void Reset();
  // The grid shows the end of the run again, so that no edit starts from a scrubbed timeline.
  void ShowRunEnd();
  // "Trace Start": in algorithm mode the chosen algorithm's run with its page's options,
  // watched when the delay asks for it.
  void TraceStart();
  // A run of oAlgorithm after a reset. A run with too few pixels is refused in the error box; one
  // that waits for its start cell waits for ClickCell; any other runs at once.
  void StartRun(const TAlgorithmInfo& oAlgorithm, bool lWatched);
  // The waiting run started from oStart, as a click there does, but oStart is not remembered as
  // the last start cell.
  void StartFrom(const TCell& oStart);
  // A click on the grid, at a visible cell or outside them, acted on as the route says.
  void ClickCell(std::optional<TCell> oCell);
  // Selects the kept run's polyline through oCell and reports it in the status line.
  void SelectPolyline(std::optional<TCell> oCell);
  // Esc: the run in progress completes unwatched; pressed again during it, it stops.
  void Escape();
  // "Stopp": the run in progress ends at its next cell operation; a watched wait ends at once.
  void Stop();
  // Closing the window during a run: true when a run is in progress, which now finishes at once
  // (a plug-in's stops); CloseDue follows when it has returned.
  bool HoldClose();

  // The pattern files (uBenchSessionFiles.cpp). Errors go to ErrorRaised.
  // Replaces the pattern by the file's as one undo step; true when loaded.
  bool LoadPattern(const QString& sFileName);
  // Saves the grid's cells at the run's end (lWithoutRun: the pattern as a reset would leave
  // them) to sFileName with the pattern suffix; true when saved.
  bool SavePattern(const QString& sFileName, bool lWithoutRun);
  // The pattern emptied as one undo step; it then comes from no file.
  void ClearPattern();
  // The cells of the picture sFileName, as one undo step, when the pattern can be edited.
  void ApplyImport(const QString& sFileName, const TPixelCellStore& oCells);

 signals:
  void StatusChanged(const QString& sText);
  // An error box; lCancel offers "Abbrechen" beside OK.
  void ErrorRaised(const QString& sText, bool lCancel);
  void ModeChanged(TBenchSession::TMode enMode);
  void RouteChanged(TBenchSession::TMouseRoute enRoute);
  void PhaseChanged(TBenchSession::TRunPhase enPhase);
  void AlgorithmChosen(const TAlgorithmInfo* pAlgorithm);
  void PatternFileChanged(const QString& sFileName);
  // The run's output to show for page iPage; pPreview draws the run's preview, null for none.
  void OutputShown(int iPage, const TRunOutput& oOutput, const IAlgorithmRun* pPreview);
  // The kept run's polyline iIndex was selected; -1 for none.
  void PolylineSelected(int iIndex);
  // The run's output is gone; lBlankPreviews: its algorithm had drawn a preview.
  void OutputCleared(bool lBlankPreviews);
  // A run that the window wanted to close during has returned.
  void CloseDue();

 private:
  bool MakeRun(const TAlgorithmInfo& oAlgorithm, bool lStoppable);
  void Execute(const TCell* pStart);
  void ReportEnd(TRunEnd enEnd, bool lStopped, const std::string& sMessage);
  void RouteAfterRun();
  bool Answer(const std::function<void()>& fnAnswer);
  void HandleInputOfTheRun();
  void QueryCell(const TCell& oCell);
  void MarkStartCell(const TCell& oStart);
  void EmptyStartCell();
  void SetPhase(TRunPhase enPhase);
  void SetRoute(TMouseRoute enRoute);
  void RaiseError(const QString& sText, bool lCancel = false);

  IBenchGrid& m_rGrid;
  IRunRecorder& m_rRecorder;
  TPatternHistory& m_rHistory;
  // "Stopp" and Esc twice: the cells of the runs it can end (a plug-in's, a watched one), over
  // the recorder's.
  TRunStop m_oRunStop;
  // A plug-in's run works through these, over the run stop: its changes are counted.
  std::optional<TLimitedCells> m_oLimitedCells;
  std::size_t m_iMaxPluginSteps = DefaultMaxPluginSteps;
  std::function<TOptionValues(const TAlgorithmInfo&)> m_fnPageValues;
  double m_dStepDelay = 0.0;

  TMode m_enMode = TMode::Algorithms;
  TMouseRoute m_enRoute = TMouseRoute::PatternEditing;
  const TAlgorithmInfo* m_pAlgorithm = nullptr;  // chosen in the list
  TRunState m_oRunState;
  std::unique_ptr<TRun> m_oRun;
  int m_iRunPage = -1;      // the page of its algorithm
  TRunOutput m_oRunOutput;  // what it produced, once it has ended
  // The start cell of the last run when it was empty before the run, until the next reset.
  std::optional<TCell> m_oEmptyStartCell;
  std::optional<TCell> m_oLastStartCell;
  // A plug-in's run: the pattern it started from and the cells as it left them, until the next
  // reset.
  struct TPluginCells {
    TPixelCellStore oBefore;
    std::optional<TPixelCellStore> oAfter;  // once it can paint no more
  };
  std::optional<TPluginCells> m_oPluginCells;
  // The cells as a plug-in's run left them, when it is over or about to be freed.
  void NotePluginRunEnd();
};

// SPDX-License-Identifier: MIT
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "uPlotGridBase.h"
#include "uUserDialogs.h"

#include "uAlgorithm.h"
#include "uAlgorithmPanel.h"
#include "uGifPlan.h"
#include "uImageFileImport.h"

class QAction;
class QLabel;
class QProgressDialog;
class TImageImportJob;
class QPushButton;
class QShortcut;
class QStatusBar;
class QToolButton;
class QVBoxLayout;
class TCategoryListView;
class TColorLegend;
class TComparisonView;
struct TRunSetup;
class TPixelGrid;
class TRealSlider;
class TRun;
class TRunStop;
class TRunWatch;
class TRunOverlays;
class TRunStrip;
class TStickyButton;
class TPatternHistory;

// Enables or disables a button and shows a disabled one dimmed (opacity 0.4).
void SetButtonEnabled(bool lEnable, QWidget* oButton);
// The opacity SetButtonEnabled gave the button: 1.0 or 0.4.
double GetButtonOpacity(const QWidget* oButton);

// The program's only window: the pixel grid, the list of algorithms, the tool bar with the pattern
// commands and the delay slider, and the status line.
//
// Its state, all held here:
// - Mode: pattern-definition mode exactly while "Musterdef." is pressed, algorithm mode exactly
//   while "Algoritmen" is pressed; the two buttons are always in opposite states.
// - Mouse routing: which handler receives mouse-down on the grid (TMouseRoute). Mouse-move always
//   goes to the grid's own drag painting.
// - Run in progress: an algorithm is running inside one of this window's event handlers and, in
//   slow-step mode, events are handled in the middle of it. While it is set, every command that
//   could free or re-enter the running algorithm or change the pattern under it (Reset, both
//   mode buttons, clear, save, load, the list's back button, "Trace Start") is disabled and
//   dimmed, the grid ignores editing and further clicks, and closing the window waits for the
//   run to return.
class TfrmMain : public QWidget {
  Q_OBJECT

 public:
  enum class TMouseRoute {
    PatternEditing,      // the grid's own HandleMouseDown
    PolylineSelection,   // SelectPolyline, after a run of an algorithm whose clicks select
    StartCellSelection,  // SelectStartCell, while a run waits for its start cell
    CellQuery,           // QueryCell, after a run of an algorithm whose clicks ask about cells
  };

  // Without dialogs the window shows real Qt dialogs.
  explicit TfrmMain(std::unique_ptr<IUserDialogs> oDialogs = nullptr, QWidget* pParent = nullptr);
  ~TfrmMain() override;

  TPixelGrid* GetPixelGrid() const { return m_oPixelGrid; }
  bool IsPatternDefinitionMode() const;
  TMouseRoute GetMouseRoute() const { return m_enMouseRoute; }
  bool IsRunInProgress() const { return m_iRunDepth > 0; }
  // How many runs are in progress, one inside another: never more than 1.
  int GetRunDepth() const { return m_iRunDepth; }
  // The id of the algorithm chosen in the list, -1 for none.
  int GetAlgorithmId() const { return m_pActAlgorithm ? m_pActAlgorithm->iId : -1; }
  QString GetStatusText() const;
  QString GetStartDirectory() const { return m_sActDir; }
  // How many algorithm objects exist now: 0 or 1.
  int GetAlgorithmObjectCount() const;

  // Loads the pattern file sFileName as "Pixelmuster laden ..." does once its dialog has chosen
  // it: the runs' colours are reset, a file that cannot be loaded is reported in the error box
  // and leaves the grid as it was. For the file named on the command line. Does nothing while a
  // run is in progress.
  void OpenPatternFile(const QString& sFileName);
  // Imports the picture sFileName as "Bild importieren ..." does once its dialog has chosen it:
  // only in pattern-definition mode and while no run or other import is in progress. The picture
  // is read on a worker thread while a busy box with "Abbrechen" shows and the window goes on
  // painting; then the import's dialog tunes it, and OK applies it as one undo step. A file that
  // is no readable picture is reported in the error box; until OK, and after "Abbrechen" in
  // either box, the grid stays as it was.
  void ImportImageFile(const QString& sFileName);
  // Whether an import is reading its picture now.
  bool IsImportRunning() const;
  // Opens the file named on the command line: a picture switches to pattern-definition mode, as
  // "Musterdef." does, and is imported; any other file goes to OpenPatternFile.
  void OpenStartupFile(const QString& sFileName);

  // Shows what went wrong outside the window (plug-ins that did not load) in one error box, a
  // line each; nothing for none.
  void ReportProblems(const std::vector<std::string>& arProblems);

  // Opens a run of the comparison view in the grid, as the user starts it, not watched: the
  // algorithm chosen, its options on its page, a robot on the setup's start cell. Does nothing
  // while a run is in progress.
  void OpenComparedRun(const TRunSetup& oSetup);

  // The pattern's edits, for undo and redo, and whether they are saved.
  TPatternHistory& GetPatternHistory() const { return *m_oHistory; }

 protected:
  void closeEvent(QCloseEvent* pEvent) override;

 private:
  // Layout, in uMainFormLayout.cpp.
  void FormCreate();
  void CreateToolBar(QWidget* pToolBar);
  void CreateAlgorithmList();
  void AddAlgorithmItems();
  QStatusBar* CreateStatusBar();
  // Undo, redo, image import, dropped files and the cell under the mouse, in uMainFormEditing.cpp.
  void CreateEditing();
  void CreateGridMenuButton();
  void OrderTabs();
  // The comparison view and its command, in uMainFormCompare.cpp.
  void CreateComparison();
  void ComparisonClick();

  // Commands.
  void btnResetClick();
  void btnAlgoritmenRunModeClick();
  void btnPixelpatternDefModeClick();
  void btnPixelPatternClearClick();
  void btnSavePixelPatternClick();
  void btnLoadPixelPatternClick();
  void btnTraceStartClick();
  void TrackBarStepSleepTimeChange();
  void TableViewMainItemSelected(int iIndex);
  void TableViewMainBackButtonClick();
  void EscapeSlowStep();
  void StopRun();
  void UndoClick();
  void RedoClick();
  void ImportImageClick();
  void ImportRead(const QString& sFileName, const QString& sError);
  void CancelImport();
  void HideImportBusy();
  void SaveRunAnimationClick();
  void ShowGridMenu(const QPoint& oPos);
  bool AcceptsDroppedFile(const QString& sFileName) const;
  void OpenDroppedFile(const QString& sFileName);
  bool SavePattern(bool lWithoutRun = false);
  bool ConfirmClose();
  bool CanEditPattern() const;
  void UpdateEditActions();
  // Ctrl+Z, Ctrl+Y or Ctrl+I while its command is off: the status line says why.
  void ExplainEditKey(QAction* pAction);

  // The title: the described caption, then the pattern's file and Qt's modified marker.
  void SetPatternName(const QString& sName);
  void UpdateTitle();
  // The folder a file dialog opens in: the one of the file last chosen in any of them since the
  // program started, else sDefault.
  QString DialogFolder(const QString& sDefault) const;
  void RememberFolder(const QString& sFileName);

  // Runs.
  using TGridMouseDownHandler = void (TfrmMain::*)(QObject* Sender, Qt::MouseButton Button,
                                                   TShiftState Shift, float X, float Y);
  void StartRun(const TAlgorithmInfo& oAlgorithm, bool lWatched = true);
  void ExecuteRun(const TCell* pStart);
  void SelectStartCell(QObject* Sender, Qt::MouseButton Button, TShiftState Shift, float X,
                       float Y);
  void ClickPolyline(QObject* Sender, Qt::MouseButton Button, TShiftState Shift, float X, float Y);
  void SelectPolyline(float X, float Y);
  void QueryCell(QObject* Sender, Qt::MouseButton Button, TShiftState Shift, float X, float Y);
  bool RunAlgorithm(const std::function<void()>& fnRun);
  void RouteAfterRun();

  // State.
  void ResetAlgorithms();
  void EmptyStartCell();
  void UpdateModeButtons();
  void RouteGridMouseDown(TMouseRoute enRoute);
  void EnterRun();
  void LeaveRun();
  int GetStepSleepTime() const;
  QString GetPatternFolder();

  // The one way to the modal dialogs.
  void ShowError(const QString& sText, QMessageBox::StandardButtons enButtons = QMessageBox::Ok);

  std::unique_ptr<IUserDialogs> m_oDialogs;
  TPatternHistory* m_oHistory = nullptr;  // a child of the window

  TPixelGrid* m_oPixelGrid = nullptr;
  QString m_sActDir;
  bool m_lPatternFolderNamed = false;  // the status line has named the user's pattern folder
  // The file the pattern was last loaded from, saved to or imported from, without its folder;
  // empty for a new or cleared one. It names the pattern in the pictures saved of a run.
  QString m_sPatternName;
  QString m_sLastFolder;  // of the file last chosen in a file dialog; empty before the first
  const TAlgorithmInfo* m_pActAlgorithm = nullptr;  // chosen in the list
  // The algorithms' pages, in the order of the registry: their panels' option values and the
  // columns of their run views.
  std::vector<TAlgorithmPanel> m_arPanels;
  std::vector<QVBoxLayout*> m_arRunViews;
  // The run: waiting for its start cell, running, or kept after its end for the clicks of an
  // algorithm that selects polylines or answers clicks. A reset frees it, so at most one algorithm
  // object exists at a time.
  std::unique_ptr<TRun> m_oRun;
  int m_iRunPage = -1;      // the page of its algorithm
  TRunOutput m_oRunOutput;  // what it produced, once it has ended
  // The last run's drawing over the grid, polyline table, preview and SVG export.
  std::unique_ptr<TRunOverlays> m_oRunOverlays;

  // The start cell of the last run when it was empty before the run, until the next reset.
  std::optional<QPoint> m_oEmptyStartCell;
  // The start cell clicked last, offered to the comparison's robots.
  std::optional<TCell> m_oLastStartCell;
  // The file the pattern was last loaded from or saved to, with its folder; its truth is scored.
  QString m_sPatternFile;
  TComparisonView* m_pComparison = nullptr;  // made at its first opening; a child window

  TMouseRoute m_enMouseRoute = TMouseRoute::PatternEditing;
  int m_iRunDepth = 0;  // runs in progress; the hold-off keeps it at 0 or 1
  bool m_lCloseRequested = false;

  // The import reading its picture, with its busy box; none between imports.
  QPointer<TImageImportJob> m_pImportJob;
  QProgressDialog* m_pImportBusy = nullptr;
  // What the import's dialog was last left at, and the animation's pace and length.
  TImportTuning m_oImportTuning;
  TGifPace m_oAnimationPace;

  // Records every run, shows its figures and timeline and takes its keys; a child of the window.
  TRunWatch* m_pRunWatch = nullptr;
  // "Stopp": the cells of the runs it can end (a plug-in's, a watched one), over the watch's.
  std::unique_ptr<TRunStop> m_oRunStop;
  int m_iEscapes = 0;              // Esc pressed during the run in progress
  bool m_lRunIsStoppable = false;  // m_oRun was made over m_oRunStop
  bool m_lStoppableRun = false;    // the run in progress goes through m_oRunStop

  // Controls, owned by the window through Qt's parent ownership.
  TCategoryListView* TableViewMain = nullptr;
  QPushButton* btnTraceStart = nullptr;
  QPushButton* btnStop = nullptr;  // in place of "Trace Start" while a run is in progress
  TRealSlider* TrackBarStepSleepTime = nullptr;
  QLabel* lbSleepStepTime = nullptr;
  QPushButton* btnReset = nullptr;
  TStickyButton* btnAlgoritmenRunMode = nullptr;
  TStickyButton* btnPixelpatternDefMode = nullptr;
  QPushButton* btnPixelPatternClear = nullptr;
  QPushButton* btnSavePixelPattern = nullptr;
  QPushButton* btnLoadPixelPattern = nullptr;
  QLabel* lbStatus = nullptr;
  TColorLegend* m_pLegend = nullptr;
  QLabel* lbCell = nullptr;          // the cell under the mouse, at the right of the status bar
  QLabel* lbPaused = nullptr;        // "Angehalten" while a watched run is paused
  TRunStrip* m_pRunStrip = nullptr;  // the run's course under the grid
  QAction* actUndo = nullptr;
  QAction* actRedo = nullptr;
  QAction* actImportImage = nullptr;
  QAction* actCompare = nullptr;
  QToolButton* btnGridMenu = nullptr;  // opens the grid's menu
  // Per key of undo, redo and import, a shortcut that is on while the command is off.
  std::vector<std::pair<QAction*, QShortcut*>> m_arEditKeyHints;
};

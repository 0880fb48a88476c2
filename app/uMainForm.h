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
#include "uBenchGrid.h"
#include "uBenchSession.h"
#include "uButtonDim.h"
#include "uGifPlan.h"
#include "uImageFileImport.h"
#include "uRecentFiles.h"

class QAction;
class QLabel;
class QMenu;
class QProgressDialog;
class TImageImportJob;
class QPushButton;
class QShortcut;
class QStatusBar;
class QToolButton;
class QVBoxLayout;
class QWidgetAction;
class TCategoryListView;
class TColorLegend;
class TComparisonView;
struct TRunSetup;
class TPixelGrid;
class TRealSlider;
class TRunWatch;
class TRunOverlays;
class TRunStrip;
class TStickyButton;
class TPatternHistory;

// The program's only window: the pixel grid, the list of algorithms, the tool bar with the pattern
// commands and the delay slider, and the status line. Its state and the rules of a run are in its
// session (TBenchSession); its files wire the controls to it and show what it reports.
//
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
  using TMouseRoute = TBenchSession::TMouseRoute;

  // Without dialogs the window shows real Qt dialogs.
  explicit TfrmMain(std::unique_ptr<IUserDialogs> oDialogs = nullptr, QWidget* pParent = nullptr);
  ~TfrmMain() override;

  TPixelGrid* GetPixelGrid() const { return m_oPixelGrid; }
  bool IsPatternDefinitionMode() const { return m_oSession->IsPatternDefinitionMode(); }
  TMouseRoute GetMouseRoute() const { return m_oSession->GetMouseRoute(); }
  bool IsRunInProgress() const { return m_oSession->IsRunInProgress(); }
  // How many runs are in progress, one inside another: never more than 1.
  int GetRunDepth() const { return IsRunInProgress() ? 1 : 0; }
  // The id of the algorithm chosen in the list, -1 for none.
  int GetAlgorithmId() const;
  QString GetStatusText() const;
  QString GetStartDirectory() const { return m_sActDir; }
  // How many algorithm objects exist now: 0 or 1.
  int GetAlgorithmObjectCount() const { return m_oSession->GetAlgorithmObjectCount(); }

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

  // The help the window shows, in German: its keys and the plug-ins' reference, as rich text.
  static QString HelpText();

  // Takes what the window kept when it was last closed (its place and size, the delay, the
  // dialogs' folders, the import's choices, the files opened last, the comparison's setup): the
  // program does so once, before showing it. A window made without it starts as at a first
  // start, and every window that closes keeps its settings for the next.
  void RestoreSettings();

 protected:
  void closeEvent(QCloseEvent* pEvent) override;

 private:
  // Layout, in uMainFormLayout.cpp: the controls, their places, texts and names.
  void FormCreate();
  void CreateToolBar(QWidget* pToolBar);
  void CreateAlgorithmList();
  void AddAlgorithmItems();
  QStatusBar* CreateStatusBar();
  void FinishForm();
  void OrderTabs();

  // The session and the run's watch over the grid, and the commands wired to them, in
  // uMainForm.cpp.
  void CreateHistory();
  void CreateSession();
  void ConnectSession();
  void ConnectCommands();
  void UpdateModeButtons();
  void RouteGridMouseDown(TMouseRoute enRoute);
  std::optional<TCell> CellAt(float X, float Y) const;
  void btnAlgoritmenRunModeClick();
  void btnPixelpatternDefModeClick();
  void btnTraceStartClick();
  void TrackBarStepSleepTimeChange();
  void TableViewMainItemSelected(int iIndex);
  void ShowChosenAlgorithm(const TAlgorithmInfo* pAlgorithm);
  // The title: the described caption, then the pattern's file and Qt's modified marker.
  void UpdateTitle();

  // Editing commands: undo, redo, clear, save, load, the files dropped or named at the start,
  // the question before unsaved edits are lost, the grid's menu and the cell under the mouse,
  // in uMainFormEditing.cpp.
  void CreateEditing();
  void CreateGridMenuButton();
  QWidgetAction* PluginStepsAction(QMenu* pMenu);
  void btnPixelPatternClearClick();
  void btnSavePixelPatternClick();
  void btnLoadPixelPatternClick();
  void UndoClick();
  void RedoClick();
  void ImportImageClick();
  void ShowGridMenu(const QPoint& oPos);
  bool AcceptsDroppedFile(const QString& sFileName) const;
  // Why a file dropped now is refused, for the status line.
  QString DropRefusal(const QString& sFileName) const;
  void OpenDroppedFile(const QString& sFileName);
  bool SavePattern(bool lWithoutRun = false);
  bool ConfirmClose();
  void UpdateEditActions();
  // Ctrl+Z, Ctrl+Y or Ctrl+I while its command is off: the status line says why.
  void ExplainEditKey(QAction* pAction);
  // The folder an open dialog starts in: the one of the file last chosen in any file dialog,
  // else sDefault.
  QString DialogFolder(const QString& sDefault) const;
  // The folder a save dialog starts in: the one last saved to while it can still be written,
  // else the pattern folder. Never one a file was only opened from: that may be the installed
  // examples, which the user cannot write, or, as root, should not.
  QString SaveFolder();
  void RememberFolder(const QString& sFileName);
  void RememberSaveFolder(const QString& sFileName);
  QString GetPatternFolder();

  // The picture import and the run saved as an animation, in uMainFormImport.cpp.
  void ImportRead(const QString& sFileName, const QString& sError);
  void CancelImport();
  void HideImportBusy();
  void SaveRunAnimationClick();

  // The comparison view and its command, in uMainFormCompare.cpp.
  void CreateComparison();
  void ComparisonClick();

  // The desktop's commands: keys, help, about, the files opened last, the comparison's window,
  // in uMainFormDesktop.cpp.
  void CreateDesktopCommands();
  void ShowHelp();
  void ShowAbout();
  void UpdateRecentMenu();
  void OpenRecentFile(const QString& sFile);
  void RememberRecent(const QString& sFile);
  void AddComparisonKeys();
  void PlaceComparison();
  // A key of a command that is off says why in the status line.
  void AddEditKeyHints(QAction* pAction);

  // What the window keeps between starts, in uMainFormSettings.cpp: its place and size, the
  // delay, the dialogs' folders and the import's choices, the files opened last and the
  // comparison's setup.
  void SaveSettings() const;
  void LoadComparisonSettings();

  // The one way to the modal dialogs.
  void ShowError(const QString& sText, QMessageBox::StandardButtons enButtons = QMessageBox::Ok) {
    m_oDialogs->ShowError(this, sText, enButtons);
  }

  std::unique_ptr<IUserDialogs> m_oDialogs;
  TPatternHistory* m_oHistory = nullptr;  // a child of the window

  TPixelGrid* m_oPixelGrid = nullptr;
  std::unique_ptr<TPixelGridSeam> m_oGridSeam;  // the session's way to the grid
  QString m_sActDir;
  bool m_lPatternFolderNamed = false;  // the status line has named the user's pattern folder
  QString m_sLastFolder;      // of the file last chosen in a file dialog; empty before the first
  QString m_sLastSaveFolder;  // of the file last chosen in a save dialog; empty before the first
  // The algorithms' pages, in the order of the registry: their panels' option values and the
  // columns of their run views.
  std::vector<TAlgorithmPanel> m_arPanels;
  std::vector<QVBoxLayout*> m_arRunViews;
  // The last run's drawing over the grid, polyline table, preview and SVG export.
  std::unique_ptr<TRunOverlays> m_oRunOverlays;
  TComparisonView* m_pComparison = nullptr;  // made at its first opening; a child window

  // The import reading its picture, with its busy box; none between imports.
  QPointer<TImageImportJob> m_pImportJob;
  QProgressDialog* m_pImportBusy = nullptr;
  // What the import's dialog was last left at, and the animation's pace and length.
  TImportTuning m_oImportTuning;
  TGifPace m_oAnimationPace;

  // Records every run, shows its figures and timeline and takes its keys; a child of the window.
  TRunWatch* m_pRunWatch = nullptr;
  // The window's state and the rules of its runs; made after the controls it reports to.
  std::unique_ptr<TBenchSession> m_oSession;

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
  QAction* actLoad = nullptr;
  QAction* actSave = nullptr;
  QAction* actQuit = nullptr;
  QAction* actHelp = nullptr;
  QAction* actAbout = nullptr;
  QMenu* m_pRecentMenu = nullptr;  // "Zuletzt geöffnet" in the grid's menu
  TRecentFiles m_oRecent;
  QToolButton* btnGridMenu = nullptr;  // opens the grid's menu
  // Per key of undo, redo and import, a shortcut that is on while the command is off.
  std::vector<std::pair<QAction*, QShortcut*>> m_arEditKeyHints;
};

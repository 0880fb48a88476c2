// SPDX-License-Identifier: MIT
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "uRunRecorder.h"
#include "uRunTimeline.h"
#include "uRunTimelineView.h"
#include "uStepRecord.h"

class QKeyEvent;
class QShortcut;
class QBoxLayout;
class QWidget;
class TPixelGrid;

// Watching a run like a debugger: records every colour change of a run through the cells it gives
// the algorithms, shows the run's figures live, pauses and single-steps a watched run through the
// grid's own hold, and after the run moves the grid along the run's timeline, with its view under
// the grid and the window's keys. It shows what each step did and rings the cell the algorithm
// stands on (a robot's) during and after the run, and says when a watched run is paused.
//
// Keys (window shortcuts): during a watched run Space pauses and resumes and "." shows one more
// change; after a run Home, ",", "P", "." and End move along the timeline, except where the
// focused control uses the key itself (a slider, a list or table, a text field). Outside these
// times the keys belong to the controls as usual (Space to the grid's cell cursor and focused
// buttons).
//
// The grid holds the run's end state whenever anything else may look at it: a click or Space on
// the grid, Clear (the window's reset and every new start) and going to the end put it back.
// While a mouse button pressed on the grid is held (a stroke may be painting), the timeline does
// not leave its end.
class TRunWatch final : public QObject, public IRunRecorder, private IStepListener {
  Q_OBJECT

 public:
  // Where one algorithm's timeline goes (before the layout's trailing stretch), and the
  // algorithm, for its figures, legend and activity.
  struct TColumn {
    QBoxLayout* pLayout = nullptr;
    const TAlgorithmInfo* pAlgorithm = nullptr;
  };

  // arColumns: one per algorithm of the list. fnDelay: the delay slider's value in ms, the pace
  // of playing.
  TRunWatch(QWidget& oWindow, TPixelGrid& oGrid, std::vector<TColumn> arColumns,
            std::function<int()> fnDelay);
  ~TRunWatch() override;

  // The grid's cells through the recorder: what the algorithms get to work on.
  IPixelCells& Cells() override { return m_oCells; }

  // A run of the algorithm of column iColumn begins now on the grid, watched when the grid is in
  // slow-step mode; pRun is told of its changes and read for the figures until EndRun. Drops any
  // earlier timeline.
  void BeginRun(int iColumn, IAlgorithmRun* pRun) override;
  // The run has returned, however it ended; its timeline stands at its end.
  void EndRun() override;
  // Puts the grid back to the run's end state, drops the timeline and empties its view.
  void Clear() override;
  // Puts the grid back to the run's end state; the timeline stays.
  void ShowEnd() override;
  void RereadEndFigures(const IAlgorithmRun& oRun) override;

  const TRunTimeline* GetTimeline() const { return m_oTimeline.get(); }
  // The present run's view, shown under the grid; null without a timeline.
  TRunTimelineView* GetView() const { return m_pView; }
  bool IsPlaying() const { return m_oPlay.isActive(); }
  // A watched run is held by a pause now.
  bool IsPaused() const { return m_lPausedShown; }

  // The commands of the keys and buttons. Nothing happens where they do not apply.
  void TogglePause();
  void StepForward();
  void StepBack();
  void GoToStart();
  void GoToEnd();
  void TogglePlay();

 signals:
  // The view's "Lauf als Animation speichern ..." after a run.
  void SaveAnimationRequested();
  // A watched run was paused (true) or goes on or ended (false).
  void PausedChanged(bool lPaused);

 protected:
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

 private:
  void StepRecorded(std::size_t k, const TCellChange& oChange) override;
  bool IsRunning() const { return m_oTimeline && !m_oTimeline->IsFinished(); }
  bool HasFinishedTimeline() const { return m_oTimeline && m_oTimeline->IsFinished(); }
  TRunTimelineView* ViewFor(int iColumn);
  void GoTo(std::size_t k);
  void PlayTick();
  void ShowFigures();
  void ShowPaused();
  void UpdateKeys();
  // Whether oKey is one of the timeline's keys, now in force.
  bool IsTimelineKey(const QKeyEvent& oKey) const;
  QShortcut* NewKey(QWidget& oWindow, const QKeySequence& oKey, void (TRunWatch::*pCommand)());

  TPixelGrid& m_oGrid;
  std::vector<TColumn> m_arColumns;
  std::function<int()> m_fnDelay;
  TStepRecordingCells m_oCells;
  std::unique_ptr<TRunTimeline> m_oTimeline;
  std::unique_ptr<TRunTimeline> m_oSpare;  // the last dropped timeline, reused by the next run
  std::vector<QPointer<TRunTimelineView>> m_arViews;  // by column
  QPointer<TRunTimelineView> m_pView;                 // the present run's, if any
  TRunTimelineView::TIcons m_arIcons;
  bool m_lWatched = false;
  bool m_lGridHeld = false;  // a mouse button pressed on the grid is down
  bool m_lPausedShown = false;
  QWidget& m_oWindow;
  QElapsedTimer m_oLiveShown;                  // when the view last showed a running run's figures
  std::chrono::nanoseconds m_oLiveShowing{0};  // the time showing them took, all runs together
  QTimer m_oPlay;

  QShortcut* m_pKeySpace = nullptr;
  QShortcut* m_pKeyDot = nullptr;
  QShortcut* m_pKeyHome = nullptr;
  QShortcut* m_pKeyComma = nullptr;
  QShortcut* m_pKeyPlay = nullptr;
  QShortcut* m_pKeyEnd = nullptr;
};

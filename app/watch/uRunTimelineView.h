// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>
#include <QWidget>
#include <array>
#include <vector>

#include "uAlgorithm.h"
#include "uRunFigures.h"

class QLabel;
class QSlider;
class QToolButton;
class TStepDetailView;

// The view of one run's course in the strip under the grid: the step counter "Schritt k von N"
// with the slider, the buttons to the start, one step back, play/pause, one step forward and to
// the end, and the run's times under it; beside it what the step did, then the run's figures. It
// only shows and asks; the run watch moves the grid. The line naming its keys goes where there is
// room for it (NewKeysHint).
//
// While the run goes on the slider and the buttons to the start, back and to the end are off;
// play/pause then pauses the run and the step forward shows one more change.
class TRunTimelineView final : public QWidget {
  Q_OBJECT

 public:
  // The buttons' pictures: start, back, play, pause, forward, end. Made once for the window and
  // shared by its views, as each new icon would fill the pixmap cache anew.
  using TIcons = std::array<QIcon, 6>;
  static TIcons MakeIcons(const QStyle& oStyle);

  // oAlgorithm: the algorithm whose runs it shows, for its figures, legend and activity.
  TRunTimelineView(const TAlgorithmInfo& oAlgorithm, const TIcons& arIcons,
                   QWidget* pParent = nullptr);

  // Shows figures; lRunning: the run still goes on, lPlaying: it plays (or runs unpaused).
  void ShowFigures(const TRunFigures& oFigures, bool lRunning, bool lPlaying);
  // Shows that no run is kept (after a reset): everything off, no figures.
  void ShowNoRun();

  // The line naming the timeline's keys.
  static QLabel* NewKeysHint(QWidget* pParent = nullptr);

  QString GetStepText() const;
  // The figures, one a line, then the times.
  QString GetFiguresText() const;
  // What the step shown did, as one line.
  QString GetStepDetailText() const;

 signals:
  void GoToRequested(int iStep);
  void StartRequested();
  void BackRequested();
  void PlayRequested();
  void ForwardRequested();
  void EndRequested();
  // "Lauf als Animation speichern ...", for a finished run.
  void SaveAnimationRequested();

 private:
  QToolButton* NewButton(const char* sName, const QIcon& oIcon, const QString& sAccessibleName,
                         const QString& sToolTip);

  std::vector<TFigureSpec> m_arFigures;
  TIcons m_arIcons;
  QLabel* m_pStep = nullptr;
  QSlider* m_pSlider = nullptr;
  QToolButton* m_pStart = nullptr;
  QToolButton* m_pBack = nullptr;
  QToolButton* m_pPlay = nullptr;
  QToolButton* m_pForward = nullptr;
  QToolButton* m_pEnd = nullptr;
  QToolButton* m_pSaveAnimation = nullptr;
  QLabel* m_pFigures = nullptr;
  QString m_sFigures;  // the figures shown, one a line
  QLabel* m_pTimes = nullptr;
  TStepDetailView* m_pDetail = nullptr;
};

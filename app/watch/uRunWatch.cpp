// SPDX-License-Identifier: MIT
#include "uRunWatch.h"

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>

#include "uPixelGrid.h"

TRunWatch::TRunWatch(QWidget& oWindow, TPixelGrid& oGrid, std::vector<TColumn> arColumns,
                     std::function<int()> fnDelay)
    : QObject(&oWindow),
      m_oGrid(oGrid),
      m_arColumns(std::move(arColumns)),
      m_fnDelay(std::move(fnDelay)),
      m_oCells(oGrid, nullptr, &oGrid.GetCells()),
      m_arIcons(TRunTimelineView::MakeIcons(*oWindow.style())),
      m_oWindow(oWindow) {
  m_arViews.resize(m_arColumns.size());
  m_oPlay.setTimerType(Qt::PreciseTimer);
  connect(&m_oPlay, &QTimer::timeout, this, &TRunWatch::PlayTick);
  m_pKeySpace = NewKey(oWindow, QKeySequence(Qt::Key_Space), &TRunWatch::TogglePause);
  m_pKeyDot = NewKey(oWindow, QKeySequence(Qt::Key_Period), &TRunWatch::StepForward);
  m_pKeyHome = NewKey(oWindow, QKeySequence(Qt::Key_Home), &TRunWatch::GoToStart);
  m_pKeyComma = NewKey(oWindow, QKeySequence(Qt::Key_Comma), &TRunWatch::StepBack);
  m_pKeyPlay = NewKey(oWindow, QKeySequence(Qt::Key_P), &TRunWatch::TogglePlay);
  m_pKeyEnd = NewKey(oWindow, QKeySequence(Qt::Key_End), &TRunWatch::GoToEnd);
  m_oGrid.installEventFilter(this);
  // A key's shortcut override reaches the window when no control before it took the key.
  m_oWindow.installEventFilter(this);
  for (std::size_t i = 0; i < m_arColumns.size(); ++i) {
    ViewFor(static_cast<int>(i))->ShowNoRun();
  }
  UpdateKeys();
}

namespace {

// Whether pFocus uses oKey itself: Home and End move sliders, lists, tables and text fields; a
// character goes to a list's or table's search by first letters and into a text field.
bool UsesKey(const QWidget* pFocus, const QKeyEvent& oKey) {
  const bool lText = qobject_cast<const QLineEdit*>(pFocus) != nullptr ||
                     qobject_cast<const QAbstractSpinBox*>(pFocus) != nullptr ||
                     qobject_cast<const QComboBox*>(pFocus) != nullptr ||
                     qobject_cast<const QTextEdit*>(pFocus) != nullptr ||
                     qobject_cast<const QPlainTextEdit*>(pFocus) != nullptr;
  const bool lList = qobject_cast<const QAbstractItemView*>(pFocus) != nullptr;
  if (oKey.key() == Qt::Key_Home || oKey.key() == Qt::Key_End) {
    return lText || lList || qobject_cast<const QAbstractSlider*>(pFocus) != nullptr;
  }
  return (lText || lList) && !oKey.text().isEmpty();
}

}  // namespace

TRunWatch::~TRunWatch() {
  m_oCells.SetRecord(nullptr);
}

QShortcut* TRunWatch::NewKey(QWidget& oWindow, const QKeySequence& oKey,
                             void (TRunWatch::*pCommand)()) {
  auto* pKey = new QShortcut(oKey, &oWindow);
  pKey->setContext(Qt::WindowShortcut);
  connect(pKey, &QShortcut::activated, this, pCommand);
  return pKey;
}

// Space is the run's only while it is watched; the timeline's keys only once it has ended.
void TRunWatch::UpdateKeys() {
  const bool lWatching = IsRunning() && m_lWatched;
  const bool lTimeline = HasFinishedTimeline();
  m_pKeySpace->setEnabled(lWatching);
  m_pKeyDot->setEnabled(lWatching || lTimeline);
  for (QShortcut* pKey : {m_pKeyHome, m_pKeyComma, m_pKeyPlay, m_pKeyEnd}) {
    pKey->setEnabled(lTimeline);
  }
}

bool TRunWatch::IsTimelineKey(const QKeyEvent& oKey) const {
  const QKeySequence oSequence(oKey.keyCombination());
  for (const QShortcut* pKey : {m_pKeyHome, m_pKeyComma, m_pKeyPlay, m_pKeyDot, m_pKeyEnd}) {
    if (pKey->isEnabled() && pKey->key() == oSequence) {
      return true;
    }
  }
  return false;
}

void TRunWatch::BeginRun(int iColumn, IAlgorithmRun* pRun) {
  Clear();
  m_lWatched = m_oGrid.IsSlowStepMode();
  m_oLiveShown.invalidate();
  const std::size_t iFigures =
      m_arColumns.at(static_cast<std::size_t>(iColumn)).pAlgorithm->arFigures.size();
  // The grid's holds (showing, delays, pauses) and the live figures are the watcher's time, not
  // the algorithm's.
  THeldClock fnHeld = [this] { return m_oGrid.GetSlowStepHeldTime() + m_oLiveShowing; };
  if (m_oSpare) {
    m_oTimeline = std::move(m_oSpare);
    m_oTimeline->Begin(pRun, iFigures, m_lWatched, std::move(fnHeld));
  } else {
    m_oTimeline = std::make_unique<TRunTimeline>(pRun, iFigures, m_lWatched, std::move(fnHeld));
  }
  m_oCells.SetRecord(&m_oTimeline->Record(), this);
  m_pView = ViewFor(iColumn);
  ShowFigures();
  UpdateKeys();
}

// Each column gets its view once, at the start, and keeps it: a new view for every run would cost
// milliseconds of layout each time, and hiding and showing it at every reset leaves layout work
// queued that a quick series of runs piles up. The strip under the grid shows the chosen
// algorithm's view, with no run yet until its first.
TRunTimelineView* TRunWatch::ViewFor(int iColumn) {
  const auto i = static_cast<std::size_t>(iColumn);
  if (m_arViews.at(i) != nullptr) {
    return m_arViews[i];
  }
  auto* pView = new TRunTimelineView(*m_arColumns[i].pAlgorithm, m_arIcons);
  QBoxLayout* pLayout = m_arColumns[i].pLayout;
  pLayout->insertWidget(pLayout->count() - 1, pView, 1);
  connect(pView, &TRunTimelineView::GoToRequested, this,
          [this](int iStep) { GoTo(static_cast<std::size_t>(std::max(iStep, 0))); });
  connect(pView, &TRunTimelineView::StartRequested, this, &TRunWatch::GoToStart);
  connect(pView, &TRunTimelineView::BackRequested, this, &TRunWatch::StepBack);
  connect(pView, &TRunTimelineView::PlayRequested, this,
          [this] { IsRunning() ? TogglePause() : TogglePlay(); });
  connect(pView, &TRunTimelineView::ForwardRequested, this, &TRunWatch::StepForward);
  connect(pView, &TRunTimelineView::EndRequested, this, &TRunWatch::GoToEnd);
  connect(pView, &TRunTimelineView::SaveAnimationRequested, this, [this] {
    if (HasFinishedTimeline()) {
      emit SaveAnimationRequested();
    }
  });
  m_arViews[i] = pView;
  return pView;
}

void TRunWatch::EndRun() {
  if (!IsRunning()) {
    return;
  }
  m_oCells.SetRecord(nullptr);
  m_oTimeline->Finish(m_oGrid.GetCells());
  ShowFigures();
  UpdateKeys();
}

void TRunWatch::RereadEndFigures(const IAlgorithmRun& oRun) {
  if (HasFinishedTimeline()) {
    m_oTimeline->RereadEndFigures(oRun);
    ShowFigures();
  }
}

void TRunWatch::Clear() {
  ShowEnd();
  if (IsRunning()) {
    return;  // never drop the record of a run still going on
  }
  if (m_oTimeline) {
    m_oSpare = std::move(m_oTimeline);
  }
  if (m_pView) {
    m_pView->ShowNoRun();
  }
  m_pView = nullptr;
  m_oGrid.SetRingCell(QPoint());
  UpdateKeys();
}

void TRunWatch::ShowEnd() {
  m_oPlay.stop();
  if (HasFinishedTimeline() && !m_oTimeline->IsAtEnd()) {
    GoTo(m_oTimeline->GetStepCount());
  }
  ShowFigures();
}

// The view learns of the change before the grid shows it, so both appear together. Nobody reads
// numbers changing faster than about twenty times a second, and relaying the view (step detail
// and figures) out takes a millisecond or two: an unpaused run updates it every 50 ms, so that
// a quick watched run spends a small part of each step on it, a paused one at every change.
void TRunWatch::StepRecorded(std::size_t k, const TCellChange& oChange) {
  static_cast<IStepListener&>(m_oTimeline->Figures()).StepRecorded(k, oChange);
  constexpr qint64 LiveShowMs = 50;
  if (m_lWatched && (m_oGrid.IsSlowStepPaused() || !m_oLiveShown.isValid() ||
                     m_oLiveShown.elapsed() >= LiveShowMs)) {
    m_oLiveShown.start();
    const auto tShow = std::chrono::steady_clock::now();
    ShowFigures();
    m_oLiveShowing += std::chrono::steady_clock::now() - tShow;
  }
}

void TRunWatch::TogglePause() {
  if (IsRunning() && m_lWatched) {
    m_oGrid.SetSlowStepPaused(!m_oGrid.IsSlowStepPaused());
    ShowFigures();
  }
}

void TRunWatch::StepForward() {
  if (IsRunning()) {
    if (m_lWatched) {
      m_oGrid.SlowStepOnce();
      ShowPaused();
    }
  } else if (HasFinishedTimeline()) {
    m_oPlay.stop();
    GoTo(m_oTimeline->GetPosition() + 1);
  }
}

void TRunWatch::StepBack() {
  if (HasFinishedTimeline() && m_oTimeline->GetPosition() > 0) {
    m_oPlay.stop();
    GoTo(m_oTimeline->GetPosition() - 1);
  }
}

void TRunWatch::GoToStart() {
  if (HasFinishedTimeline()) {
    m_oPlay.stop();
    GoTo(0);
  }
}

void TRunWatch::GoToEnd() {
  ShowEnd();
}

// Playing from the end starts again at the beginning, as a video player does.
void TRunWatch::TogglePlay() {
  if (!HasFinishedTimeline() || m_lGridHeld) {
    return;
  }
  if (m_oPlay.isActive()) {
    m_oPlay.stop();
  } else {
    if (m_oTimeline->IsAtEnd()) {
      GoTo(0);
    }
    m_oPlay.start(std::max(m_fnDelay(), 0));
  }
  ShowFigures();
}

void TRunWatch::PlayTick() {
  if (!HasFinishedTimeline() || m_oTimeline->IsAtEnd()) {
    m_oPlay.stop();
    ShowFigures();
    return;
  }
  GoTo(m_oTimeline->GetPosition() + 1);
  if (m_oTimeline->IsAtEnd()) {
    m_oPlay.stop();
    ShowFigures();
  }
}

// Only to the end while a stroke may be painting on the grid. A step beyond the end stays there
// and leaves the grid alone: the timeline would give the cells it had when it last stood there,
// without the edits made since.
void TRunWatch::GoTo(std::size_t k) {
  if (!HasFinishedTimeline() || (m_lGridHeld && k < m_oTimeline->GetStepCount())) {
    return;
  }
  k = std::min(k, m_oTimeline->GetStepCount());
  if (k != m_oTimeline->GetPosition()) {
    m_oGrid.SetCells(m_oTimeline->GoTo(k, m_oGrid.GetCells()));
  }
  ShowFigures();
}

void TRunWatch::ShowFigures() {
  if (m_oTimeline && m_pView) {
    const bool lRunning = IsRunning();
    const bool lPlaying = lRunning ? !m_oGrid.IsSlowStepPaused() : m_oPlay.isActive();
    const TRunFigures oFigures = m_oTimeline->GetFigures();
    m_pView->ShowFigures(oFigures, lRunning, lPlaying);
    const TCell oRobot = UnpackCell(oFigures.oActivity.iCell);
    m_oGrid.SetRingCell(QPoint(oRobot.ix, oRobot.iy));
  }
  ShowPaused();
}

void TRunWatch::ShowPaused() {
  const bool lPaused = IsRunning() && m_lWatched && m_oGrid.IsSlowStepPaused();
  if (lPaused != m_lPausedShown) {
    m_lPausedShown = lPaused;
    emit PausedChanged(lPaused);
  }
}

// Whatever a click or Space on the grid does (a selection, the next start cell, a stroke), it
// sees the grid as the run left it. A release that never came (a dialog took it) is forgotten at
// the next move over the grid without a button.
bool TRunWatch::eventFilter(QObject* pWatched, QEvent* pEvent) {
  if (pWatched == &m_oWindow && pEvent->type() == QEvent::ShortcutOverride) {
    auto* pKey = static_cast<QKeyEvent*>(pEvent);
    if (IsTimelineKey(*pKey) && UsesKey(QApplication::focusWidget(), *pKey)) {
      pKey->accept();  // the key goes to the control as a key press, not to the shortcut
      return true;
    }
  }
  if (pWatched != &m_oGrid) {
    return QObject::eventFilter(pWatched, pEvent);
  }
  switch (pEvent->type()) {
    case QEvent::MouseButtonPress:
      if (HasFinishedTimeline()) {
        ShowEnd();
      }
      m_lGridHeld = true;
      break;
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
      m_lGridHeld = static_cast<QMouseEvent*>(pEvent)->buttons() != Qt::NoButton;
      break;
    case QEvent::KeyPress:
      if (HasFinishedTimeline() && static_cast<QKeyEvent*>(pEvent)->key() == Qt::Key_Space) {
        ShowEnd();
      }
      break;
    default:
      break;
  }
  return QObject::eventFilter(pWatched, pEvent);
}

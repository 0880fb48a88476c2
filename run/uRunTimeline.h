// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <memory>

#include "uPixelCellStore.h"
#include "uRunFigures.h"
#include "uStepRecord.h"

// The course of one run, to be watched again: its colour changes as a record, its figures at
// each change, and a position k of N on it with the cells as they were after k changes.
//
// While the run goes on, the recorder logs into Record() and tells Figures() of each change. After
// Finish the timeline stands at its end, N, where the cells are those the window had when the run
// ended, and anything done to them there (a selection's colours) is kept: leaving the end keeps
// the cells as they are then, and going back to it gives exactly them again.
class TRunTimeline {
 public:
  // pRun: the algorithm's run about to start, with iFigures figures, told of each change and read
  // for its figures; not owned, used until Finish. lTimed: time each change (a watched run).
  // fnHeld: the time the host holds the run to show it, kept apart from the algorithm's own.
  TRunTimeline(IAlgorithmRun* pRun, std::size_t iFigures, bool lTimed, THeldClock fnHeld = nullptr);

  // Starts anew for another run, as if just made; the room the last run took stays, so that a
  // series of runs records without new memory.
  void Begin(IAlgorithmRun* pRun, std::size_t iFigures, bool lTimed, THeldClock fnHeld = nullptr);

  TStepRecord& Record() { return m_oRecord; }
  const TStepRecord& Record() const { return m_oRecord; }
  IStepListener& Figures() { return m_oFigures; }

  // The run has ended with oEnd on the grid; the position becomes N.
  void Finish(const TPixelCellStore& oEnd);
  bool IsFinished() const { return m_lFinished; }
  // After Finish: the run, kept, reports other figures now; they become the end's.
  void RereadEndFigures(const IAlgorithmRun& oRun) { m_oFigures.RereadEnd(oRun); }

  std::size_t GetPosition() const { return m_iPosition; }
  std::size_t GetStepCount() const { return m_oRecord.Size(); }
  bool IsAtEnd() const { return m_iPosition == m_oRecord.Size(); }

  // Moves to step k, clamped to 0..N; only after Finish (before it, nothing happens). oShownNow:
  // the cells the window shows now, kept when the move leaves the end. Returns the cells to show
  // at the new position.
  const TPixelCellStore& GoTo(std::size_t k, const TPixelCellStore& oShownNow);
  // The cells of the present position.
  const TPixelCellStore& GetCells() const;

  // The figures at the present position; while the run goes on, those of its last change.
  TRunFigures GetFigures() const;

 private:
  TStepRecord m_oRecord;
  TRunFigureTrack m_oFigures;
  bool m_lFinished = false;
  std::size_t m_iPosition = 0;
  TPixelCellStore m_oAtEnd;       // what the window showed when the timeline last left its end
  TPixelCellStore m_oRunEnd;      // the cells the run left, the start of every walk back
  TPixelCellStore m_oAtPosition;  // the cells after m_iPosition changes, away from the end
};

// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "uAlgorithm.h"
#include "uStepRecord.h"

// What the timeline shows of a run after k of its N colour changes.
struct TRunFigures {
  std::size_t iStep = 0;   // k
  std::size_t iSteps = 0;  // N
  double dElapsedMs = 0;   // since the run began, at change k; the whole run for an unwatched one
  // The algorithm's own part of dElapsedMs: without the time the host held the run to show its
  // changes (the delays and pauses of a watched run).
  double dOwnMs = 0;
  bool lWatched = false;      // timed change by change, as the host showed it
  std::vector<int> arValues;  // one per figure of the algorithm; all 0 before the first change
  // What the algorithm was doing at change k (at the end: as the run left it); empty before the
  // first change.
  TStepActivity oActivity;
  // Change k itself, the one that led to this step: lHasChange is false at step 0.
  bool lHasChange = false;
  TCellChange oChange;
};

// The time a host has held runs so far (shown their changes, waited, paused), counted from any
// fixed point; it grows only while the host holds.
using THeldClock = std::function<std::chrono::nanoseconds()>;

// Keeps the figures of a run at each of its colour changes, fed by the recorder as the run goes
// on: it tells the running algorithm of each change and reads its figures and what it was doing
// back. Compact: four bytes per figure and change, eight for the times and twelve for the
// activity. An unwatched run is too quick to time
// each change; it is timed as a whole.
class TRunFigureTrack final : public IStepListener {
 public:
  // pRun: the run now going on, with iFigures figures; not owned, it must outlive the run (until
  // Finish). Without one no figures are kept. fnHeld: the host's held time, taken out of the
  // algorithm's own time; without one nothing is taken out.
  TRunFigureTrack(IAlgorithmRun* pRun, std::size_t iFigures, bool lTimed,
                  THeldClock fnHeld = nullptr);

  // Starts anew for another run, as if just made, keeping the room already taken.
  void Begin(IAlgorithmRun* pRun, std::size_t iFigures, bool lTimed, THeldClock fnHeld = nullptr);
  // Room for iChanges changes without growing.
  void Reserve(std::size_t iChanges) { m_arSamples.reserve(iChanges * Stride()); }

  void StepRecorded(std::size_t k, const TCellChange& oChange) override;
  // Takes the algorithm's figures as the run left them (the last moves of a robot may change no
  // colour) and the run's time; the run is not used after it.
  void Finish();
  // A finished run's figures changed after it (a kept run answered a click): its end figures
  // are read from oRun again; times and activity stay.
  void RereadEnd(const IAlgorithmRun& oRun);

  std::size_t Size() const { return m_iSize; }
  // The figures after k changes, 0 <= k <= Size() (clamped): all 0 before the first change, the
  // run's end figures at the end of a finished run. Step counts are left to the caller.
  TRunFigures At(std::size_t k) const;

 private:
  std::size_t Stride() const { return m_iFigures + 2 + ActivityInts; }
  static constexpr std::size_t ActivityInts = 3;
  // Appends the run's figures and the times now to rSamples.
  void Probe(std::vector<std::int32_t>& rSamples);
  // The time the host has held this run so far.
  std::chrono::nanoseconds HeldSinceStart() const;

  IAlgorithmRun* m_pRun = nullptr;
  std::size_t m_iFigures = 0;
  bool m_lTimed = false;
  THeldClock m_fnHeld;
  std::chrono::steady_clock::time_point m_tStart;
  std::chrono::nanoseconds m_oHeldAtStart{0};
  double m_dRunMs = 0;
  double m_dRunHeldMs = 0;

  // After change k, at k * Stride(): the figures, then the microseconds since the run began and
  // those of them the host held the run (both 0 when not timed), then the activity.
  std::vector<std::int32_t> m_arSamples;
  std::size_t m_iSize = 0;
  std::vector<std::int32_t> m_arFinal;  // the same for the run's end
  bool m_lFinished = false;
};

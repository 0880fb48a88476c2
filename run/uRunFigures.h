// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "uAlgorithm.h"
#include "uStepRecord.h"

// What the timeline shows of a run after k of its N colour changes.
struct TRunFigures {
  std::size_t iStep = 0;   // k
  std::size_t iSteps = 0;  // N
  double dElapsedMs = 0;   // since the run began, at change k; the whole run for an unwatched one
  std::vector<int> arValues;  // one per figure of the algorithm; all 0 before the first change
};

// Keeps the figures of a run at each of its colour changes, fed by the recorder as the run goes
// on: it tells the running algorithm of each change and reads its figures back. Compact: four
// bytes per figure and change, and four for the time. An unwatched run is too quick to time each
// change; it is timed as a whole.
class TRunFigureTrack final : public IStepListener {
 public:
  // pRun: the run now going on, with iFigures figures; not owned, it must outlive the run (until
  // Finish). Without one no figures are kept.
  TRunFigureTrack(IAlgorithmRun* pRun, std::size_t iFigures, bool lTimed);

  // Starts anew for another run, as if just made, keeping the room already taken.
  void Begin(IAlgorithmRun* pRun, std::size_t iFigures, bool lTimed);
  // Room for iChanges changes without growing.
  void Reserve(std::size_t iChanges) { m_arSamples.reserve(iChanges * Stride()); }

  void StepRecorded(std::size_t k, const TCellChange& oChange) override;
  // Takes the algorithm's figures as the run left them (the last moves of a robot may change no
  // colour) and the run's time; the run is not used after it.
  void Finish();

  std::size_t Size() const { return m_iSize; }
  // The figures after k changes, 0 <= k <= Size() (clamped): all 0 before the first change, the
  // run's end figures at the end of a finished run. Step counts are left to the caller.
  TRunFigures At(std::size_t k) const;

 private:
  std::size_t Stride() const { return m_iFigures + 1; }
  // Appends the run's figures and the time now to rSamples.
  void Probe(std::vector<std::int32_t>& rSamples);

  IAlgorithmRun* m_pRun = nullptr;
  std::size_t m_iFigures = 0;
  bool m_lTimed = false;
  std::chrono::steady_clock::time_point m_tStart;
  double m_dRunMs = 0;

  // After change k, at k * Stride(): the figures, then the microseconds since the run began (0
  // when not timed).
  std::vector<std::int32_t> m_arSamples;
  std::size_t m_iSize = 0;
  std::vector<std::int32_t> m_arFinal;  // the same for the run's end
  bool m_lFinished = false;
};

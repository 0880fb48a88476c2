// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <bitset>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "uPixelCellStore.h"
#include "uStepRecord.h"

class TImageLineTraceBase;
class TRobotMoveTraceBase;

// What the panel of an algorithm shows of a run after k of its N colour changes.
struct TRunFigures {
  std::size_t iStep = 0;   // k
  std::size_t iSteps = 0;  // N
  double dElapsedMs = 0;   // since the run began, at change k; the whole run for an unwatched one
  int iCells = 0;          // cells changed so far: taken by a line trace, entered by the robot
  // Line traces.
  int iPolylines = 0;       // polylines finished
  int iPolylinePoints = 0;  // points of the polyline being built (or the last one built)
  int iYellowCells = 0;     // cells now yellow (line trace 2's unknown cells)
  // Robot.
  int iMoves = 0;
  int iStackDepth = 0;
  int iStackMax = 0;
  int iRobotX = 0;  // the robot's cell: the cell of change k; 0, 0 before the first
  int iRobotY = 0;
};

// Keeps the figures of a run at each of its colour changes, fed by the recorder as the run goes
// on: the counts of cells from the changes themselves, the counts of polylines, moves and stack
// from the running algorithm's public state (the probe), read at each change. Compact: twelve
// bytes a change. An unwatched run is too quick to time each change; it is timed as a whole.
class TRunFigureTrack final : public IStepListener {
 public:
  // The probe: the line tracer or the robot now running, not owned; it must outlive the run
  // (until Finish). With neither only the counts of cells are kept.
  TRunFigureTrack(const TImageLineTraceBase* pTracer, const TRobotMoveTraceBase* pRobot,
                  bool lTimed);

  // Starts anew for another run, as if just made, keeping the room already taken.
  void Begin(const TImageLineTraceBase* pTracer, const TRobotMoveTraceBase* pRobot, bool lTimed);
  // Room for iChanges changes without growing.
  void Reserve(std::size_t iChanges) { m_arSamples.reserve(iChanges); }

  void StepRecorded(std::size_t k, const TCellChange& oChange) override;
  // Takes the algorithm's figures as the run left them (the last moves of a robot may change no
  // colour) and the run's time; the probe is not used after it.
  void Finish();

  std::size_t Size() const { return m_arSamples.size(); }
  // The figures after k changes, 0 <= k <= Size() (clamped). Step counts are left to the caller.
  TRunFigures At(std::size_t k, const TStepRecord& oRecord) const;

 private:
  struct TSample {
    std::uint16_t iCells;
    std::uint16_t iFirst;   // polylines finished, or moves
    std::uint16_t iSecond;  // points of the present polyline, or stack depth
    std::uint16_t iThird;   // yellow cells, or the highest stack depth so far
    std::uint32_t iMicros;  // since the run began; 0 when not timed
  };
  static_assert(sizeof(TSample) == 12);

  TSample Probe();

  const TImageLineTraceBase* m_pTracer = nullptr;
  const TRobotMoveTraceBase* m_pRobot = nullptr;
  bool m_lRobotRun = false;
  bool m_lTimed = false;
  std::chrono::steady_clock::time_point m_tStart;
  double m_dRunMs = 0;

  // The running counts.
  std::bitset<(TPixelCellStore::GridWidth + 1) * (TPixelCellStore::GridHeight + 1)> m_arChanged;
  int m_iCells = 0;
  int m_iPolylinesSeen = 0;  // the tracer's list size at the last change
  int m_iPoints = 0;
  int m_iYellow = 0;
  int m_iStackMax = 0;

  std::vector<TSample> m_arSamples;  // after change k, at k
  TSample m_oFinal{};
  int m_iFinalX = 0;  // where the robot stood at the end
  int m_iFinalY = 0;
  bool m_lFinished = false;
};

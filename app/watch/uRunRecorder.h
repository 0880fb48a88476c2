// SPDX-License-Identifier: MIT
#pragma once

#include "uPixelCells.h"

class IAlgorithmRun;

// The recording of a run as the bench drives it: the cells the runs work on, told of each
// change, and the grid put back to the run's end. The window's run watch records for it; a test
// may record with less.
class IRunRecorder {
 public:
  virtual ~IRunRecorder() = default;

  // The grid's cells through the recorder: what the algorithms get to work on.
  virtual IPixelCells& Cells() = 0;
  // A run of the algorithm of column iColumn begins now; pRun is told of its changes until EndRun.
  virtual void BeginRun(int iColumn, IAlgorithmRun* pRun) = 0;
  // The run has returned, however it ended.
  virtual void EndRun() = 0;
  // Puts the grid back to the run's end state and forgets the run.
  virtual void Clear() = 0;
  // Puts the grid back to the run's end state; the run's record stays.
  virtual void ShowEnd() = 0;
  // The ended run, kept, answered a click that changed what it reports: its end figures are read
  // from oRun again and shown.
  virtual void RereadEndFigures(const IAlgorithmRun& oRun) = 0;
};

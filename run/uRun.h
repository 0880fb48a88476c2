// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>

#include "uAlgorithm.h"
#include "uStepRecord.h"

// The text of a run refused for too few pixels, UTF-8: the window's error box and the runner's
// message say it alike.
std::string TooFewPixelsText();

// How a run ended.
enum class TRunEnd {
  Refused,  // not started: too few pixels for the algorithm (TooFewPixelsText)
  Done,     // the algorithm ran to its end
  Failed,   // the algorithm reported failure (its description's failure text)
  Error,    // the algorithm raised an error (its text)
};

// One run of an algorithm, as the window and the runner both make it: the algorithm's run made
// over the cells, the rule that refuses a start with too few pixels, the run itself with its
// errors caught, and the text the user is shown for its end. The hosts add only what is theirs:
// the window its pacing, recording, views and mouse routing; the runner its files.
//
// The algorithm's run keeps its figures when it is told of the cells' colour changes: the host
// makes it the listener of its recording cells, or passes the changes on itself.
class TRun final {
 public:
  // Makes the algorithm's run over oCells, the cells as the reset left them, which it must not
  // outlive. arValues: one value per option, each accepted by its option. A factory that throws
  // or makes nothing (a plug-in's) leaves a run that does nothing and ends in Error with that.
  TRun(const TAlgorithmInfo& oAlgorithm, IPixelCells& oCells, const TOptionValues& arValues);

  const TAlgorithmInfo& Algorithm() const { return m_rAlgorithm; }
  IAlgorithmRun& Run() { return *m_oRun; }
  const IAlgorithmRun& Run() const { return *m_oRun; }

  // False when the algorithm needs more pixels than the cells hold: the run must not start.
  bool MayStart() const;

  // Runs the algorithm, from pStart for one that waits for a start cell, and returns how it
  // ended with the text to show in rMessage (empty after Done). Never throws what the
  // algorithm throws.
  TRunEnd Execute(const TCell* pStart, std::string& rMessage);

  // The figures now, one value per figure of the algorithm.
  std::vector<int> Figures() const;

 private:
  const TAlgorithmInfo& m_rAlgorithm;
  std::unique_ptr<IAlgorithmRun> m_oRun;
  mutable std::string m_sBroken;  // why the algorithm cannot run; empty while it can
};

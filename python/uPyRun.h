// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <utility>

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include "uPatternRun.h"

// One run made from Python: the setup as the runner would make it from the same words, the
// outcome, and the cells it started from (for the scores).
class TPyRun {
 public:
  TPyRun(TRunSetup oSetup, TRunResult oResult, TPixelCellStore oStartCells, double dRunMs)
      : m_oSetup(std::move(oSetup)),
        m_oResult(std::move(oResult)),
        m_oStartCells(std::move(oStartCells)),
        m_dRunMs(dRunMs) {}

  const TRunSetup& Setup() const { return m_oSetup; }
  const TRunResult& Result() const { return m_oResult; }
  const TPixelCellStore& StartCells() const { return m_oStartCells; }
  double RunMs() const { return m_dRunMs; }

  // Each polyline's points as a float64 array of N x 2 (x, y), in list order.
  pybind11::list Polylines() const;
  // The robot's path as an int32 array of N x 2, or None for a run without one.
  pybind11::object Path() const;
  // Each figure by its JSON name: a count as int, a cell as (x, y) or None when not yet set.
  pybind11::dict Figures() const;
  // The colour changes as a structured array with fields x, y, from, to.
  pybind11::array Steps() const;
  // The options by their JSON names: a number, or a choice's key.
  pybind11::dict Options() const;
  // The start cell (x, y), or None for an algorithm that takes none.
  pybind11::object Start() const;
  std::string Repr() const;

 private:
  TRunSetup m_oSetup;
  TRunResult m_oResult;
  TPixelCellStore m_oStartCells;
  double m_dRunMs;
};

// Runs the algorithm sKey on oCells (an array or a pattern file's name), with oStart (None or
// (x, y)) and the options by their JSON or command-line names. The interpreter is released
// while the algorithm runs. ValueError for an unknown algorithm or option, a bad value or start.
TPyRun RunFromPython(const std::string& sKey, const pybind11::handle& oCells,
                     const pybind11::object& oStart, int iThreshold,
                     const pybind11::kwargs& arOptions);

// The algorithm of that key; ValueError naming the keys there are when there is none.
const TAlgorithmInfo& AlgorithmOfKey(const std::string& sKey);

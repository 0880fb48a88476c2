// SPDX-License-Identifier: MIT
#include "uPyRun.h"

#include <chrono>
#include <cstdint>
#include <stdexcept>

#include "uAlgorithmRegistry.h"
#include "uPyCells.h"
#include "uPyOptions.h"

namespace py = pybind11;

namespace {

// One colour change as a record of the steps' structured array.
struct TPyStep {
  // The registration in Steps() turns these member names into the array's field names, so renaming
  // one changes what Python code has to ask for.
  std::int32_t x;
  std::int32_t y;
  std::uint32_t from;
  std::uint32_t to;
};

// Cells count from 1, both ends included: in a pattern of 10 x 5, (1, 1) and (10, 5) pass, (0, 1)
// and (11, 5) do not.
bool IsVisibleCell(const TPixelCellStore& oCells, int ix, int iy) {
  return ix >= 1 && iy >= 1 && ix <= oCells.GetGridWidth() && iy <= oCells.GetGridHeight();
}

// The start cell oStart gives, checked against the algorithm and the pattern.
TCell StartOf(const TAlgorithmInfo& rAlgorithm, const py::object& oStart,
              const TPixelCellStore& oCells) {
  if (oStart.is_none()) {
    if (rAlgorithm.lNeedsStartCell) {
      throw std::invalid_argument(rAlgorithm.sKey + " braucht eine Startzelle: start=(x, y)");
    }
    // Fills the setup for an algorithm that takes no start; TPyRun::Start() reports None for it
    // instead of this cell.
    return {1, 1};
  }
  // A start that would have no effect is refused, not silently dropped.
  if (!rAlgorithm.lNeedsStartCell) {
    throw std::invalid_argument("start gilt nicht für " + rAlgorithm.sKey +
                                ", es beginnt ohne Startzelle");
  }
  int ix = 0;
  int iy = 0;
  try {
    // A string has a length too, so it is turned away by its type. An object without a length
    // makes py::len throw, which ends in the same catch as the wrong count.
    if (py::isinstance<py::str>(oStart) || py::len(oStart) != 2) {
      throw py::cast_error();
    }
    // Item access takes tuples, lists and arrays alike; an element that does not convert to int,
    // such as 1.5, throws.
    ix = oStart[py::int_(0)].cast<int>();
    iy = oStart[py::int_(1)].cast<int>();
  } catch (const std::exception&) {
    // Both pybind11's cast errors and errors raised by Python derive from std::exception, so each
    // way to fail above gives this one message.
    throw std::invalid_argument("start braucht zwei ganze Zahlen (x, y)");
  }
  if (!IsVisibleCell(oCells, ix, iy)) {
    throw std::invalid_argument("die Startzelle " + std::to_string(ix) + "," + std::to_string(iy) +
                                " liegt außerhalb des Musters (" +
                                std::to_string(oCells.GetGridWidth()) + " × " +
                                std::to_string(oCells.GetGridHeight()) + ")");
  }
  return {ix, iy};
}

}  // namespace

// Returns a reference to the registry's entry, found by the key as given; the null check is what
// lets callers use it without one of their own.
const TAlgorithmInfo& AlgorithmOfKey(const std::string& sKey) {
  const TAlgorithmInfo* pAlgorithm = Algorithms().FindByKey(sKey);
  if (pAlgorithm == nullptr) {
    throw std::invalid_argument("unbekannter Algorithmus '" + sKey +
                                "': " + Algorithms().KeyList(", ", " oder "));
  }
  return *pAlgorithm;
}

// The order matters: the algorithm comes first because options and start are checked against it,
// the cells before the start because StartOf needs the grid's size. All work on Python objects is
// done before the interpreter is released.
TPyRun RunFromPython(const std::string& sKey, const py::handle& oCells, const py::object& oStart,
                     int iThreshold, const py::kwargs& arOptions) {
  const TAlgorithmInfo& rAlgorithm = AlgorithmOfKey(sKey);
  TRunSetup oSetup = TRunSetup::Of(rAlgorithm);
  // Overwrites only the options named by keywords; the others keep what TRunSetup::Of gave them.
  TakeOptions(rAlgorithm, arOptions, oSetup.arOptions);
  TPixelCellStore oLoaded = CellsOf(oCells, iThreshold);
  oSetup.oStart = StartOf(rAlgorithm, oStart, oLoaded);

  // Declared outside the block so that they outlive it: the interpreter is held again by the time
  // the result is returned.
  TRunResult oResult;
  TPixelCellStore oStartCells;
  double dRunMs = 0.0;
  {
    // The run touches no Python object: other threads go on meanwhile.
    py::gil_scoped_release oReleased;
    // The clock spans RunPattern alone; taking the start cells afterwards is not counted. A steady
    // clock does not jump when the system time is set.
    const auto tStart = std::chrono::steady_clock::now();
    oResult = RunPattern(oLoaded, oSetup, true);
    dRunMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - tStart)
                 .count();
    // Kept because ScoreRun later measures the result against these cells.
    oStartCells = RunStartCells(oLoaded);
  }
  return TPyRun(std::move(oSetup), std::move(oResult), std::move(oStartCells), dRunMs);
}

// The polylines share one list of points, each being a stretch of it: iFirstPoint 4 with
// iPointCount 3 takes points 4, 5 and 6 and gives an array of 3 x 2. Each array is a copy, so
// changing it in Python leaves the run as it was.
py::list TPyRun::Polylines() const {
  py::list arLines;
  for (const TRunPolyline& rLine : m_oResult.arPolylines) {
    const auto iCount = static_cast<py::ssize_t>(rLine.iPointCount);
    py::array_t<double> arPoints({iCount, static_cast<py::ssize_t>(2)});
    // A new array_t lies row by row in memory, so writing x, y, x, y in turn fills the rows.
    double* pOut = arPoints.mutable_data();
    for (std::size_t i = 0; i < rLine.iPointCount; ++i) {
      const Point& p = m_oResult.arPoints[rLine.iFirstPoint + i];
      *pOut++ = p.x;
      *pOut++ = p.y;
    }
    arLines.append(arPoints);
  }
  return arLines;
}

py::object TPyRun::Path() const {
  // Only a run with a robot has a path; None tells that apart from a path of no cells, which would
  // be an array of 0 x 2.
  if (!m_oResult.oRobot) {
    return py::none();
  }
  const auto& arPath = m_oResult.oRobot->arPath;
  py::array_t<std::int32_t> arOut(
      {static_cast<py::ssize_t>(arPath.size()), static_cast<py::ssize_t>(2)});
  std::int32_t* pOut = arOut.mutable_data();
  for (const auto& [x, y] : arPath) {
    *pOut++ = x;
    *pOut++ = y;
  }
  return std::move(arOut);
}

py::dict TPyRun::Figures() const {
  py::dict oFigures;
  const std::vector<TFigureSpec>& arSpecs = m_oSetup.pAlgorithm->arFigures;
  // Names and values are paired by position and the loop ends with the shorter list, so a result
  // with fewer figures leaves the later names out of the dict.
  for (std::size_t i = 0; i < arSpecs.size() && i < m_oResult.arFigures.size(); ++i) {
    const int iValue = m_oResult.arFigures[i];
    if (arSpecs[i].enKind == TFigureSpec::TKind::Cell) {
      // A cell travels as one packed int in the list of figures and is split into its coordinates
      // here.
      const TCell oCell = UnpackCell(iValue);
      oFigures[py::str(arSpecs[i].sKey)] = py::make_tuple(oCell.ix, oCell.iy);
    } else {
      oFigures[py::str(arSpecs[i].sKey)] = iValue;
    }
  }
  return oFigures;
}

py::array TPyRun::Steps() const {
  // NumPy learns the record's layout once, at the first steps asked for.
  static const bool lRegistered = [] {
    // Has to run before the first array_t<TPyStep> is made, which looks up this layout. The
    // static's initialiser sees to both the order and the single run.
    PYBIND11_NUMPY_DTYPE(TPyStep, x, y, from, to);
    return true;
  }();
  (void)lRegistered;
  const TStepRecord& rRecord = m_oResult.oRecord;
  py::array_t<TPyStep> arSteps(static_cast<py::ssize_t>(rRecord.Size()));
  TPyStep* pOut = arSteps.mutable_data();
  for (std::size_t k = 0; k < rRecord.Size(); ++k) {
    // One record per change, in the order of the run's record; position k in the array is step k.
    const TCellChange oChange = rRecord.At(k);
    pOut[k] = {oChange.ix, oChange.iy, oChange.oFrom, oChange.oTo};
  }
  return std::move(arSteps);
}

py::dict TPyRun::Options() const {
  py::dict oOptions;
  const std::vector<TOptionSpec>& arSpecs = m_oSetup.pAlgorithm->arOptions;
  for (std::size_t i = 0; i < arSpecs.size(); ++i) {
    // Takes each value by its description's index, the same pairing TakeOptions writes with, so
    // options left at their defaults appear too.
    oOptions[py::str(arSpecs[i].JsonKey())] = OptionValueObject(arSpecs[i], m_oSetup.arOptions[i]);
  }
  return oOptions;
}

py::object TPyRun::Start() const {
  if (!m_oSetup.pAlgorithm->lNeedsStartCell) {
    return py::none();
  }
  return py::make_tuple(m_oSetup.oStart.ix, m_oSetup.oStart.iy);
}

// Gives for example "<pixeltrace.Run KEY 20x10 ok, 35 cells walked>". A run with a robot counts
// the cells of its path, any other its polylines.
std::string TPyRun::Repr() const {
  std::string sText = "<pixeltrace.Run " + m_oSetup.pAlgorithm->sKey + " " +
                      std::to_string(m_oResult.oCells.GetGridWidth()) + "x" +
                      std::to_string(m_oResult.oCells.GetGridHeight());
  sText += m_oResult.lOk ? " ok" : " failed";
  if (m_oResult.oRobot) {
    sText += ", " + std::to_string(m_oResult.oRobot->arPath.size()) + " cells walked";
  } else {
    sText += ", " + std::to_string(m_oResult.arPolylines.size()) + " polylines";
  }
  return sText + ">";
}

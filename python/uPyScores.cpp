// SPDX-License-Identifier: MIT
#include "uPyScores.h"

#include <cerrno>
#include <cmath>
#include <fstream>
#include <stdexcept>

#include <pybind11/numpy.h>

#include "uFileErrorText.h"
#include "uMetricColumns.h"
#include "uPyCells.h"
#include "uPyErrors.h"
#include "uRunMetrics.h"

namespace py = pybind11;

namespace {

TTruth TruthOfFile(const std::string& sPath, int iWidth, int iHeight) {
  // Opened first, so that a missing or unreadable file is an OSError like any other file's.
  if (!std::ifstream(sPath)) {
    // Copied at once, because building the message below may call functions that change errno.
    const int iErrno = errno;
    throw TPyOsError(
        "Die Datei \"" + sPath + "\" konnte nicht geöffnet werden: " + FileErrorText(iErrno),
        iErrno, sPath);
  }
  TTruth oTruth;
  std::string sError;
  // Here the file did open, so a failure lies in its content and becomes a ValueError with the
  // path in front.
  if (!ReadTruthFile(sPath, oTruth, sError, iWidth, iHeight)) {
    throw std::invalid_argument(sPath + ": " + sError);
  }
  return oTruth;
}

TPolylineD PolylineOfArray(const py::handle& oPoints) {
  // Lists and arrays of other number types are converted to doubles lying row by row, which the
  // pointer walk below relies on. A failed conversion gives an empty handle instead of throwing.
  const auto arPoints =
      py::array_t<double, py::array::c_style | py::array::forcecast>::ensure(oPoints);
  // The number of dimensions is tested before shape(1), which throws where there is no second one.
  // An empty list has one dimension and is refused; an array of 0 x 2 passes and gives an empty
  // polyline.
  if (!arPoints || arPoints.ndim() != 2 || arPoints.shape(1) != 2) {
    throw std::invalid_argument("eine Polylinie der Wahrheit braucht ein Feld von N × 2 Punkten");
  }
  TPolylineD arLine;
  const double* p = arPoints.data();
  for (py::ssize_t i = 0; i < arPoints.shape(0); ++i, p += 2) {
    // Refuses NaN and both infinities, in either coordinate.
    if (!std::isfinite(p[0]) || !std::isfinite(p[1])) {
      throw std::invalid_argument("ein Punkt der Wahrheit ist keine endliche Zahl");
    }
    arLine.push_back({p[0], p[1]});
  }
  return arLine;
}

}  // namespace

TTruth TruthOf(const py::handle& oTruth, int iWidth, int iHeight) {
  // Asked first because a Python string is a sequence as well and would otherwise go on to be read
  // as a list of polylines.
  if (IsFileName(oTruth)) {
    return TruthOfFile(FileNameOf(oTruth), iWidth, iHeight);
  }
  // An array also counts as a sequence, hence its own test: a single polyline has to be wrapped in
  // a list.
  if (py::isinstance<py::array>(oTruth) || !py::isinstance<py::sequence>(oTruth)) {
    throw std::invalid_argument(
        "die Wahrheit ist weder ein Dateiname noch eine Liste von Polylinien (N × 2)");
  }
  TTruth oOut;
  for (const py::handle oLine : oTruth) {
    TPolylineD arLine = PolylineOfArray(oLine);
    // As in a truth file: polylines without points are left out.
    if (!arLine.empty()) {
      oOut.arPolylines.push_back(std::move(arLine));
    }
  }
  return oOut;
}

// The counterpart of TruthOf for a list; the arrays are copies, so changing them leaves oTruth
// alone.
py::list PolylinesOfTruth(const TTruth& oTruth) {
  py::list arLines;
  for (const TPolylineD& rLine : oTruth.arPolylines) {
    py::array_t<double> arPoints({static_cast<py::ssize_t>(rLine.size()), py::ssize_t{2}});
    double* pOut = arPoints.mutable_data();
    for (const TPointD& p : rLine) {
      *pOut++ = p.x;
      *pOut++ = p.y;
    }
    arLines.append(arPoints);
  }
  return arLines;
}

py::dict ScoreRun(const TPyRun& oRun, const TTruth& oTruth, double dTolerance) {
  // The first test also catches NaN, for which "< 0.0" is false. A tolerance of 0 is allowed.
  if (!std::isfinite(dTolerance) || dTolerance < 0.0) {
    throw std::invalid_argument("tolerance: " + std::to_string(dTolerance) +
                                " ist keine Zahl ab 0");
  }
  TRunMetrics oMetrics;
  {
    // Preparing and measuring work on C++ data only, so other Python threads can run; the dict is
    // built after the block, with the interpreter held again.
    py::gil_scoped_release oReleased;
    const TPreparedTruth oPrepared(oTruth, dTolerance);
    oMetrics = MeasureRun(oRun.StartCells(), oRun.Result(), oRun.RunMs(), &oPrepared);
  }
  py::dict oScores;
  for (const TMetricColumn& rColumn : MetricColumns()) {
    const std::optional<double> oValue = ColumnValue(rColumn, oMetrics);
    // A column without a value still gets its key, so the dict has the same keys whatever the run.
    oScores[py::str(rColumn.sKey)] = oValue ? py::object(py::float_(*oValue)) : py::none();
  }
  return oScores;
}

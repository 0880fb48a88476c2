// SPDX-License-Identifier: MIT
// The module "pixeltrace": the bench's algorithms on NumPy arrays and pattern files, for
// notebooks and scripts. Docstrings are English like the README; the messages of errors are the
// program's German texts.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include "uAlgorithmRegistry.h"
#include "uPyCells.h"
#include "uPyErrors.h"
#include "uPyRun.h"
#include "uPyScores.h"
#include "uRunSvg.h"

namespace py = pybind11;

namespace {

// The names are part of the module's interface: scripts compare against them and the docstring of
// algorithms() lists them.
const char* ProductName(TRunProduct enProduct) {
  switch (enProduct) {
    case TRunProduct::Polylines:
      return "polylines";
    case TRunProduct::PolylinesWithSides:
      return "polylines-with-sides";
    case TRunProduct::RobotPath:
      return "robot-path";
  }
  // Reached only by a value outside the enumerators above; the switch has no default, so a
  // compiler can warn when a new product lacks its case.
  return "polylines";
}

// Describes an option in one of two shapes, told apart by "kind": an integer has min and max and
// returns early, a choice has a list of choices instead. A reader must look at "kind" before using
// the other keys.
py::dict OptionInfo(const TOptionSpec& rOption) {
  py::dict oInfo;
  oInfo["name"] = rOption.JsonKey();
  oInfo["key"] = rOption.sKey;
  oInfo["label"] = rOption.sLabel;
  oInfo["tooltip"] = rOption.sToolTip;
  if (rOption.enKind == TOptionSpec::TKind::Integer) {
    oInfo["kind"] = "integer";
    oInfo["min"] = rOption.iMin;
    oInfo["max"] = rOption.iMax;
    oInfo["default"] = rOption.iDefault;
    return oInfo;
  }
  oInfo["kind"] = "choice";
  py::list arChoices;
  for (const TOptionChoice& rChoice : rOption.arChoices) {
    // A new dict for each choice, because append stores a reference: one dict reused would make
    // each entry of the list show the last choice.
    py::dict oChoice;
    oChoice["key"] = rChoice.sKey;
    oChoice["label"] = rChoice.sLabel;
    oChoice["tooltip"] = rChoice.sToolTip;
    arChoices.append(oChoice);
  }
  oInfo["choices"] = arChoices;
  // iDefault is a number for both kinds. ValueText turns it into the text of the choice, so that
  // the default can be handed back to run() as it stands.
  oInfo["default"] = rOption.ValueText(rOption.iDefault);
  return oInfo;
}

// Copies one registry entry into plain Python objects, with OptionInfo for each option. A caller
// may change the result freely, since nothing in it points back to the registry.
py::dict AlgorithmInfo(const TAlgorithmInfo& rAlgorithm) {
  py::dict oInfo;
  oInfo["key"] = rAlgorithm.sKey;
  oInfo["caption"] = rAlgorithm.sCaption;
  oInfo["description"] = rAlgorithm.sDescription;
  oInfo["category"] = rAlgorithm.sCategory;
  oInfo["needs_start"] = rAlgorithm.lNeedsStartCell;
  oInfo["product"] = ProductName(rAlgorithm.enProduct);
  py::list arOptions;
  for (const TOptionSpec& rOption : rAlgorithm.arOptions) {
    arOptions.append(OptionInfo(rOption));
  }
  oInfo["options"] = arOptions;
  py::list arFigures;
  for (const TFigureSpec& rFigure : rAlgorithm.arFigures) {
    py::dict oFigure;
    oFigure["key"] = rFigure.sKey;
    // Each kind other than Cell reads as "count", so a further kind of figure needs its own name
    // here.
    oFigure["kind"] = rFigure.enKind == TFigureSpec::TKind::Cell ? "cell" : "count";
    oFigure["text"] = rFigure.sText;
    arFigures.append(oFigure);
  }
  oInfo["figures"] = arFigures;
  return oInfo;
}

// Every algorithm's description by its key, in the order of the runner's help.
py::dict AlgorithmsInfo() {
  // A Python dict keeps the order of insertion, so the order of All() is what the caller sees. It
  // is built anew at each call.
  py::dict oAll;
  for (const TAlgorithmInfo& rAlgorithm : Algorithms().All()) {
    oAll[py::str(rAlgorithm.sKey)] = AlgorithmInfo(rAlgorithm);
  }
  return oAll;
}

// The truth is read for the size of the run's own cells, so the caller never states it. The
// argument must be a Run: pybind11 raises TypeError for anything else before this is entered.
py::dict Score(const TPyRun& oRun, const py::handle& oTruth, double dTolerance) {
  const TPixelCellStore& rCells = oRun.Result().oCells;
  return ScoreRun(oRun, TruthOf(oTruth, rCells.GetGridWidth(), rCells.GetGridHeight()), dTolerance);
}

py::list ReadTruth(const py::handle& oPath) {
  // Tested first because TruthOf also takes the list of arrays that score() accepts; here such a
  // list is refused with ValueError.
  if (!IsFileName(oPath)) {
    throw std::invalid_argument("read_truth braucht einen Dateinamen");
  }
  // Read for the largest pattern: which pattern the truth belongs to is not known here.
  return PolylinesOfTruth(TruthOf(oPath, TPixelCellStore::MaxSide, TPixelCellStore::MaxSide));
}

// Binds the run's results as getters without setters. "cells" copies the whole grid at each access
// through ArrayOfCells, so a loop should keep the array in a variable, and writing into that array
// leaves the run unchanged.
void DefineRun(py::module_& m) {
  // No constructor is bound, so calling Run() from Python raises TypeError and a Run comes only
  // from run().
  py::class_<TPyRun>(m, "Run", R"(One finished run of an algorithm on a pattern.

Made by run(); every attribute is read-only. Coordinates are cell coordinates as the runner's
JSON has them: visible cells are 1..W and 1..H, the border is 0.)")
      .def_property_readonly(
          "algorithm", [](const TPyRun& r) { return r.Setup().pAlgorithm->sKey; },
          "The algorithm's key.")
      .def_property_readonly("options", &TPyRun::Options,
                             "The options the run used, by JSON name: int, or a choice's key.")
      .def_property_readonly("start", &TPyRun::Start,
                             "The start cell (x, y), or None for an algorithm without one.")
      .def_property_readonly(
          "ok", [](const TPyRun& r) { return r.Result().lOk; }, "Whether the run went to its end.")
      .def_property_readonly(
          "message",
          [](const TPyRun& r) -> py::object {
            const std::string& sMessage = r.Result().sMessage;
            // Both arms are made py::object because the conditional needs one common type; None
            // thus means an empty message.
            return sMessage.empty() ? py::object(py::none()) : py::object(py::str(sMessage));
          },
          "What the window would show in its error box (German), or None.")
      .def_property_readonly(
          "pixel_count", [](const TPyRun& r) { return r.Result().iPixelCount; },
          "The number of cells the algorithm worked on.")
      .def_property_readonly("polylines", &TPyRun::Polylines,
                             "The polylines in list order, each a float64 array of N x 2 (x, y).")
      .def_property_readonly("path", &TPyRun::Path,
                             "A robot's walk as an int32 array of N x 2 (x, y), start first; "
                             "None for an algorithm that makes polylines.")
      .def_property_readonly("figures", &TPyRun::Figures,
                             "The figures at the end by JSON name: int counts, (x, y) cells.")
      .def_property_readonly(
          "cells", [](const TPyRun& r) { return ArrayOfCells(r.Result().oCells); },
          "The cells after the run, a uint32 array of H x W colours 0xAARRGGBB, border left "
          "out: cells[y - 1, x - 1] is cell (x, y).")
      .def_property_readonly("steps", &TPyRun::Steps,
                             "Every colour change in order, a structured array with fields x, y "
                             "(cell), from and to (uint32 colours 0xAARRGGBB).")
      .def_property_readonly("run_ms", &TPyRun::RunMs, "The run's time in milliseconds.")
      .def(
          "_repr_svg_", [](const TPyRun& r) { return RunSvg(r.Result()); },
          "The run as the runner's SVG: the cells and the polylines or the robot's path over them.")
      .def("__repr__", &TPyRun::Repr);
}

}  // namespace

// The name given here must match the name under which the library is imported, since Python looks
// for an init function derived from it. The body runs at import, and an exception in it makes the
// import fail.
PYBIND11_MODULE(pixeltrace, m) {
  m.doc() = R"(PixelTrace's pixel-tracing algorithms for NumPy arrays and pattern files.

    import pixeltrace as pt, numpy as np
    run = pt.run("zhang-suen", np.ones((300, 400), bool))
    run.figures, run.polylines[:3]

The same algorithms, options and results as pixeltrace-cli: algorithms() lists them, run() runs
one, score() measures a run against a truth. Errors are ValueError (bad arguments, damaged
files) and OSError (files that cannot be opened or written), with the program's German texts.)";
  // Each docstring opens with its call as a user writes it: pybind11's own signature line, with
  // "object" and "handle" for the file names and arrays taken, would stand above it.
  py::options oOptions;
  // The setting acts on functions defined while oOptions lives and is undone by its destructor. So
  // it must be a named local that lasts to the end of the body and must stand before DefineRun.
  oOptions.disable_function_signatures();
  // TPyOsError derives from std::runtime_error, which pybind11 by itself turns into RuntimeError.
  // Translators registered later are asked first, so this one catches it before that happens.
  RegisterErrors();
  // run() returns a TPyRun and score() takes one; without this registration pybind11 could convert
  // neither.
  DefineRun(m);

  m.def("algorithms", &AlgorithmsInfo, R"(algorithms() -> dict

Every algorithm by its key, in the order of the runner's help. Each is a dict with key,
caption, description, category, needs_start (whether run() needs start=), product
("polylines", "polylines-with-sides" or "robot-path"), options and figures. An option has name
(its keyword for run()), key (its command-line name), label, tooltip, kind ("integer" with min,
max and default, or "choice" with choices [{key, label, tooltip}] and the default's key). A
figure has key, kind ("count" or "cell") and text.)");

  m.def(
      "run",
      [](const std::string& sKey, const py::object& oCells, const py::object& oStart,
         int iThreshold, const py::kwargs& arOptions) {
        // Keywords that match no named parameter are gathered in arOptions, so start and threshold
        // never show up among the options. An algorithm's option must therefore not be called key,
        // cells, start or threshold.
        return RunFromPython(sKey, oCells, oStart, iThreshold, arOptions);
      },
      py::arg("key"), py::arg("cells"), py::kw_only(), py::arg("start") = py::none(),
      py::arg("threshold") = DefaultThreshold,
      R"(run(key, cells, *, start=None, threshold=127, **options) -> Run

Runs the algorithm `key` (see algorithms()) as pixeltrace-cli would, and returns the Run.

cells: a 2-D NumPy array of H rows by W columns (each 1..8192), or a pattern file's name
    (str, bytes or os.PathLike), read at the size it declares. A bool array is dark where True;
    a uint8 array is dark where value <= threshold; a uint32 array holds the colours
    (0xAARRGGBB: 0xFF000000 a pattern cell, 0xFFFFFFFF an empty one). Contiguous arrays are read
    in place; any other layout is copied first.
start: the start cell (x, y), 1-based, for an algorithm that needs one (needs_start); it must
    be None for any other.
options: the algorithm's options by JSON name (maxLineWidth=5) or command-line name with
    underscores (max_line_width=5); an integer in its range, or a choice's key as str.

The interpreter lock is released while the algorithm runs. Raises ValueError for an unknown
algorithm or option, a bad value, start or array, a damaged pattern file; OSError for a file
that cannot be opened.)");

  m.def("score", &Score, py::arg("run"), py::arg("truth"), py::arg("tolerance") = 1.0,
        R"(score(run, truth, tolerance=1.0) -> dict

The runner's metrics of the run (the columns of its --metrics CSV) against a truth: a truth
file's name (.truth.json or .truth.svg) read for the run's pattern size, or a list of float
arrays of N x 2 points in cell coordinates. `tolerance` is how near counts, in cells. A figure
that does not apply to the run (a robot's polyline figures) or has nothing to measure is None.
Raises ValueError for a truth that cannot be read, OSError for a file that cannot be opened.)");

  m.def(
      "read_pattern",
      [](const py::object& oPath) {
        // Without this test an array would reach os.fsencode and raise TypeError instead of the
        // ValueError used for bad arguments.
        if (!IsFileName(oPath)) {
          throw std::invalid_argument("read_pattern braucht einen Dateinamen");
        }
        // The store is a temporary; the array returned owns a copy of its cells and outlives it.
        return ArrayOfCells(ReadPatternCellsFile(FileNameOf(oPath)));
      },
      py::arg("path"), R"(read_pattern(path) -> numpy.ndarray

The pattern file's visible cells at the size it declares, a uint32 array of H x W colours
0xAARRGGBB. Raises OSError when it cannot be opened, ValueError when it is damaged, a picture
or larger than 8192 x 8192.)");

  m.def(
      "write_pattern",
      [](const py::object& oPath, const py::object& oCells, int iThreshold) {
        if (!IsFileName(oPath)) {
          throw std::invalid_argument("write_pattern braucht einen Dateinamen");
        }
        // Both arguments are complete before the writing starts, so a bad array or threshold
        // leaves an existing file alone. CellsOf also takes a file name, so a pattern can be read
        // and saved again, even under the same name.
        WritePatternCellsFile(FileNameOf(oPath), CellsOf(oCells, iThreshold));
      },
      py::arg("path"), py::arg("cells"), py::kw_only(), py::arg("threshold") = DefaultThreshold,
      R"(write_pattern(path, cells, *, threshold=127) -> None

Saves the cells (an array as run() takes it) as a pattern file, with an empty border. The file
takes its name only once it is complete, so a failed write leaves an earlier file as it was.
Raises OSError when it cannot be written, ValueError for a bad array.)");

  // The result has the form score() takes as its truth, so it can be changed in Python and passed
  // on.
  m.def("read_truth", &ReadTruth, py::arg("path"), R"(read_truth(path) -> list

The polylines of a truth file (.truth.json, or .truth.svg), each a float64 array of N x 2 points
in cell coordinates. Raises OSError when it cannot be opened, ValueError when it cannot be read.)");
}

// SPDX-License-Identifier: MIT
#include "uPythonCells.h"

#include <pybind11/embed.h>

#include <stdexcept>

namespace py = pybind11;

// Passes a script's cell calls on to the host and carries errors back across the language border.
// A host exception is stored in m_pHostError and replaced by TRunStoppedError, which the
// translator registered with the module turns into the Python class. Poll is called from a C
// callback, so it sets the Python error directly instead of throwing. The module must be imported
// before a run, since that creates pRunStoppedType.
constexpr const char* RunStoppedName = "RunStopped";

namespace {

// Thrown through pybind11 to raise RunStopped in the script.
struct TRunStoppedError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The Python class RunStopped; made with the module, never freed: the interpreter lives as long
// as the program.
PyObject* pRunStoppedType = nullptr;

std::string CellText(int ix, int iy) {
  return "(" + std::to_string(ix) + ", " + std::to_string(iy) + ")";
}

}  // namespace

// The grid size is copied, but the keys and figures are held by reference and must outlive the
// script's calls.
TScriptCells::TScriptCells(IPixelCells& oCells, const std::vector<std::string>& arFigureKeys,
                           std::vector<int>& rFigures)
    : m_pCells(&oCells),
      m_iWidth(oCells.GetGridWidth()),
      m_iHeight(oCells.GetGridHeight()),
      m_arFigureKeys(arFigureKeys),
      m_rFigures(rFigures) {}

void TScriptCells::ThrowIfStopped() const {
  if (m_pCells == nullptr || m_pHostError) {
    throw TRunStoppedError("Der Lauf ist beendet.");
  }
}

void TScriptCells::Stop(std::exception_ptr pError) {
  m_pHostError = std::move(pError);
  throw TRunStoppedError("Der Lauf wurde vom Programm beendet.");
}

// Coordinates are not checked here, unlike in Set; they go to the host as given.
TAlphaColor TScriptCells::Get(int ix, int iy) {
  ThrowIfStopped();
  try {
    return m_pCells->GetPixelColor(ix, iy);
  } catch (...) {
    Stop(std::current_exception());
  }
}

bool TScriptCells::IsEmpty(int ix, int iy) {
  return Get(ix, iy) == TAlphaColors::White;
}

void TScriptCells::Set(int ix, int iy, long long iColor) {
  // Comes before the argument checks, so a stopped script gets RunStopped even for a bad cell or
  // colour.
  ThrowIfStopped();
  if (ix < 1 || iy < 1 || ix > m_iWidth || iy > m_iHeight) {
    throw py::index_error("set: die Zelle " + CellText(ix, iy) +
                          " liegt außerhalb des Gitters (1.." + std::to_string(m_iWidth) + ", 1.." +
                          std::to_string(m_iHeight) + ").");
  }
  // 0xFF336699 shifted right by 24 leaves 0xFF and passes; 0x336699 leaves 0 and is refused.
  if (iColor < 0 || iColor > 0xFFFFFFFFLL || (iColor >> 24) != 0xFF) {
    char sColor[32];
    // Negative values are printed in decimal, because %llX would show -1 as sixteen F digits.
    std::snprintf(sColor, sizeof sColor, iColor < 0 ? "%lld" : "0x%llX", iColor);
    throw py::value_error(std::string("set: ") + sColor +
                          " ist keine deckende Farbe 0xFFRRGGBB (Zelle " + CellText(ix, iy) + ").");
  }
  try {
    m_pCells->SetPixelColor(ix, iy, static_cast<TAlphaColor>(iColor));
  } catch (...) {
    Stop(std::current_exception());
  }
}

void TScriptCells::Figure(const std::string& sKey, int iValue) {
  for (std::size_t i = 0; i < m_arFigureKeys.size(); ++i) {
    if (m_arFigureKeys[i] == sKey) {
      // A key's position in the list is also its slot in the figures; with a duplicate key the
      // first one takes the value.
      m_rFigures[i] = iValue;
      return;
    }
  }
  throw py::key_error("figure: die Kennzahl \"" + sKey + "\" steht nicht in figures.");
}

bool TScriptCells::Poll() {
  // Once an error is kept the host is not asked again, and a script that caught RunStopped gets it
  // anew at the next poll.
  if (m_pCells != nullptr && !m_pHostError) {
    try {
      for (int i = 0; i < 64; ++i) {
        m_pCells->GetPixelColor(0, 0);
      }
      return true;
    } catch (...) {
      m_pHostError = std::current_exception();
    }
  }
  PyErr_SetString(pRunStoppedType, "Der Lauf wurde vom Programm beendet.");
  return false;
}

void TScriptCells::Detach() {
  // The kept host error stays, so HostError can still be read afterwards.
  m_pCells = nullptr;
}

PYBIND11_EMBEDDED_MODULE(pixeltrace, m) {
  pRunStoppedType = PyErr_NewExceptionWithDoc(
      "pixeltrace.RunStopped",
      "Raised in a script whose run the program ends (Stopp, a limit of the runner).",
      PyExc_BaseException, nullptr);
  m.attr(RunStoppedName) = py::handle(pRunStoppedType);
  py::register_exception_translator([](std::exception_ptr pError) {
    try {
      if (pError) {
        // Exceptions of other types leave this lambda again, and pybind11 offers them to its other
        // translators.
        std::rethrow_exception(pError);
      }
    } catch (const TRunStoppedError& oStopped) {
      PyErr_SetString(pRunStoppedType, oStopped.what());
    }
  });
  py::class_<TScriptCells>(m, "Cells")
      .def_property_readonly("width", &TScriptCells::Width)
      .def_property_readonly("height", &TScriptCells::Height)
      .def("get", &TScriptCells::Get, py::arg("x"), py::arg("y"))
      .def("is_empty", &TScriptCells::IsEmpty, py::arg("x"), py::arg("y"))
      .def("set", &TScriptCells::Set, py::arg("x"), py::arg("y"), py::arg("colour"))
      .def("figure", &TScriptCells::Figure, py::arg("key"), py::arg("value"));
}

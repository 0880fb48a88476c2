// SPDX-License-Identifier: MIT
#include "uPythonRun.h"

#include <pybind11/stl.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

#include "uPythonCells.h"
#include "uPythonErrors.h"

namespace py = pybind11;

namespace {

// The cells of the script running now, for the poll; only ever touched with the GIL held.
TScriptCells* pPolledCells = nullptr;
std::atomic<bool> lPollQueued{false};

// Runs between two bytecodes of the script, on the interpreter's main thread, with the GIL.
int PollPending(void*) {
  lPollQueued = false;
  if (pPolledCells == nullptr) {
    return 0;
  }
  return pPolledCells->Poll() ? 0 : -1;
}

// While it lives, asks the interpreter every PollPeriod to run PollPending over oCells. Made and
// ended with the GIL held.
class TPollWatchdog {
 public:
  explicit TPollWatchdog(TScriptCells& oCells) {
    pPolledCells = &oCells;
    m_oThread = std::thread([this] { Watch(); });
  }
  ~TPollWatchdog() {
    {
      const std::lock_guard<std::mutex> oLock(m_oMutex);
      m_lDone = true;
    }
    m_oWake.notify_one();
    {
      const py::gil_scoped_release oRelease;  // the watchdog may be waiting for the GIL
      m_oThread.join();
    }
    pPolledCells = nullptr;
  }

 private:
  static constexpr std::chrono::milliseconds PollPeriod{20};

  void Watch() {
    std::unique_lock<std::mutex> oLock(m_oMutex);
    while (!m_oWake.wait_for(oLock, PollPeriod, [this] { return m_lDone; })) {
      oLock.unlock();  // never wait for the GIL holding the lock the script's thread may want
      AddPoll();
      oLock.lock();
    }
  }

  // With the GIL: Python 3.11 notices a call added from another thread only when the script's
  // thread takes the GIL back.
  static void AddPoll() {
    if (lPollQueued.exchange(true)) {
      return;
    }
    const PyGILState_STATE oState = PyGILState_Ensure();
    if (Py_AddPendingCall(&PollPending, nullptr) != 0) {
      lPollQueued = false;  // the queue is full: next time
    }
    PyGILState_Release(oState);
  }

  std::mutex m_oMutex;
  std::condition_variable m_oWake;
  bool m_lDone = false;
  std::thread m_oThread;
};

class TScriptRun final : public IAlgorithmRun {
 public:
  TScriptRun(const TScript& oScript, IPixelCells& oCells, const TOptionValues& arValues)
      : m_rScript(oScript),
        m_rCells(oCells),
        m_arValues(arValues),
        m_arFigures(oScript.arFigureKeys.size(), 0) {}

  int GetPixelCount() const override {
    int iCount = 0;
    for (int iy = 1; iy <= m_rCells.GetGridHeight(); ++iy) {
      for (int ix = 1; ix <= m_rCells.GetGridWidth(); ++ix) {
        iCount += m_rCells.IsEmptyPixelColor(ix, iy) ? 0 : 1;
      }
    }
    return iCount;
  }

  bool Run(const TCell* pStart) override {
    NoteEmptyCells();
    m_oStart = pStart != nullptr ? std::optional<TCell>(*pStart) : std::nullopt;
    py::gil_scoped_acquire oGil;
    TScriptCells oCells(m_rCells, m_rScript.arFigureKeys, m_arFigures);
    const py::object oCellsObject = py::cast(&oCells, py::return_value_policy::reference);
    py::object oResult;
    try {
      const TPollWatchdog oWatchdog(oCells);
      oResult = m_rScript.oTrace(
          oCellsObject, Options(),
          pStart != nullptr ? py::make_tuple(pStart->ix, pStart->iy) : py::object(py::none()));
    } catch (py::error_already_set& rError) {
      oCells.Detach();
      if (oCells.HostError()) {
        std::rethrow_exception(oCells.HostError());
      }
      throw std::runtime_error(m_rScript.sFile + ": " + ScriptErrorText(rError, m_rScript.sFile));
    }
    oCells.Detach();
    if (oCells.HostError()) {
      std::rethrow_exception(oCells.HostError());  // the script caught RunStopped
    }
    ReadResult(oResult);
    return true;
  }

  void StepRecorded(std::size_t, const TCellChange&) override {}

  void ReadFigures(int* arValues) const override {
    std::copy(m_arFigures.begin(), m_arFigures.end(), arValues);
  }

  void CollectOutput(TRunOutput& rOutput) const override {
    const std::size_t iBase = rOutput.arPoints.size();
    rOutput.arPoints.insert(rOutput.arPoints.end(), m_oOutput.arPoints.begin(),
                            m_oOutput.arPoints.end());
    rOutput.arDirs.insert(rOutput.arDirs.end(), m_oOutput.arDirs.begin(), m_oOutput.arDirs.end());
    for (TRunPolyline oLine : m_oOutput.arPolylines) {
      oLine.iFirstPoint += iBase;
      rOutput.arPolylines.push_back(oLine);
    }
    if (m_oOutput.oRobot) {
      rOutput.oRobot = m_oOutput.oRobot;
    }
  }

 private:
  py::dict Options() const {
    py::dict oOptions;
    for (std::size_t i = 0; i < m_rScript.arOptionKeys.size() && i < m_arValues.size(); ++i) {
      oOptions[py::str(m_rScript.arOptionKeys[i])] = m_arValues[i];
    }
    return oOptions;
  }

  [[noreturn]] void Wrong(const std::string& sWhat) const {
    throw std::runtime_error(m_rScript.sFile + ": trace gibt " + sWhat + " zurück.");
  }

  // The returned dict into the output; a wrong shape ends the run with a German text.
  void ReadResult(const py::object& oResult) {
    if (oResult.is_none()) {
      return;
    }
    if (!py::isinstance<py::dict>(oResult)) {
      Wrong("kein dict und nicht None");
    }
    const py::dict oDict = oResult;
    const bool lRobot = m_rScript.enProduct == TRunProduct::RobotPath;
    if (oDict.contains(lRobot ? "polylines" : "robot")) {
      Wrong(lRobot ? "Polylinien, obwohl product = \"robot\" ist,"
                   : "einen Roboterweg, obwohl product nicht \"robot\" ist,");
    }
    try {
      if (oDict.contains("figures")) {
        for (const auto& [sKey, iValue] : oDict["figures"].cast<std::map<std::string, int>>()) {
          SetFigure(sKey, iValue);
        }
      }
      if (oDict.contains("polylines")) {
        ReadPolylines(oDict["polylines"].cast<std::vector<std::vector<std::pair<float, float>>>>());
      }
      if (oDict.contains("robot")) {
        ReadRobot(oDict["robot"].cast<std::vector<std::pair<int, int>>>());
      }
    } catch (const py::cast_error&) {
      Wrong("\"polylines\", \"robot\" oder \"figures\" in falscher Form");
    }
  }

  void SetFigure(const std::string& sKey, int iValue) {
    for (std::size_t i = 0; i < m_rScript.arFigureKeys.size(); ++i) {
      if (m_rScript.arFigureKeys[i] == sKey) {
        m_arFigures[i] = iValue;
        return;
      }
    }
    Wrong("die Kennzahl \"" + sKey + "\", die nicht in figures steht,");
  }

  // Each point's direction is that of the step to the next point, as for the built-in polylines.
  void ReadPolylines(const std::vector<std::vector<std::pair<float, float>>>& arLines) {
    for (std::size_t k = 0; k < arLines.size(); ++k) {
      std::vector<TCell> arCells;
      for (const auto& [x, y] : arLines[k]) {
        arCells.push_back({static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))});
      }
      const std::size_t iFirst = m_oOutput.arPoints.size();
      AppendCellPolyline(m_oOutput, static_cast<int>(k), m_rScript.oLineColor, arCells);
      for (std::size_t i = 0; i < arLines[k].size(); ++i) {
        m_oOutput.arPoints[iFirst + i] = {arLines[k][i].first, arLines[k][i].second};
      }
    }
  }

  // The cells empty as the run starts: a robot walks only on pattern cells.
  void NoteEmptyCells() {
    const int iWidth = m_rCells.GetGridWidth();
    const int iHeight = m_rCells.GetGridHeight();
    m_arEmpty.assign(static_cast<std::size_t>((iWidth + 1) * (iHeight + 1)), false);
    for (int ix = 1; ix <= iWidth; ++ix) {
      for (int iy = 1; iy <= iHeight; ++iy) {
        m_arEmpty[static_cast<std::size_t>(ix * (iHeight + 1) + iy)] =
            m_rCells.IsEmptyPixelColor(ix, iy);
      }
    }
  }

  bool WasEmpty(int ix, int iy) const {
    const int iHeight = m_rCells.GetGridHeight();
    if (ix < 1 || iy < 1 || ix > m_rCells.GetGridWidth() || iy > iHeight) {
      return false;  // the guard names a cell off the grid
    }
    return m_arEmpty[static_cast<std::size_t>(ix * (iHeight + 1) + iy)];
  }

  // Throws unless each cell of the walk was a pattern cell (or is the start cell, which the user
  // may click on an empty one). A walk may leap from one cell to the next, as the snake robot
  // does from row to row.
  void CheckWalk(const std::vector<std::pair<int, int>>& arPath) const {
    for (const auto& [ix, iy] : arPath) {
      const bool lStart = m_oStart && m_oStart->ix == ix && m_oStart->iy == iy;
      if (!lStart && WasEmpty(ix, iy)) {
        Wrong("einen Roboterweg über die leere Zelle (" + std::to_string(ix) + ", " +
              std::to_string(iy) + ")");
      }
    }
  }

  void ReadRobot(const std::vector<std::pair<int, int>>& arPath) {
    CheckWalk(arPath);
    TRunRobot oRobot;
    oRobot.arPath = arPath;
    oRobot.iMoves = arPath.empty() ? 0 : static_cast<int>(arPath.size()) - 1;
    if (!arPath.empty()) {
      oRobot.iEndX = arPath.back().first;
      oRobot.iEndY = arPath.back().second;
    }
    m_oOutput.oRobot = std::move(oRobot);
  }

  const TScript& m_rScript;
  IPixelCells& m_rCells;
  TOptionValues m_arValues;
  std::vector<int> m_arFigures;
  TRunOutput m_oOutput;
  std::vector<bool> m_arEmpty;  // by cell array position, as the run started
  std::optional<TCell> m_oStart;
};

}  // namespace

std::unique_ptr<IAlgorithmRun> MakeScriptRun(const TScript& oScript, IPixelCells& oCells,
                                             const TOptionValues& arValues) {
  return std::make_unique<TScriptRun>(oScript, oCells, arValues);
}

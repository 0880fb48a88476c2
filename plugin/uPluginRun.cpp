// SPDX-License-Identifier: MIT
#include "uPluginRun.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <limits>
#include <stdexcept>
#include <utility>

namespace {

std::string CellText(int ix, int iy) {
  return "(" + std::to_string(ix) + ", " + std::to_string(iy) + ")";
}

// Throws when a colour change of the plug-in's run lies off the visible cells or is not opaque.
// The host's cells tell the run of each change as it is made, so the check costs the run nothing
// beyond its changes, where a wrapper round the cells would cost every read; a write outside the
// cells' array stores nothing, as the cell interface promises, and is no change.
void CheckChange(const TCellChange& oChange, int iWidth, int iHeight) {
  const int ix = oChange.ix;
  const int iy = oChange.iy;
  if (ix < 1 || iy < 1 || ix > iWidth || iy > iHeight) {
    throw std::out_of_range("Das Plug-in setzt die Zelle " + CellText(ix, iy) +
                            " außerhalb des Gitters.");
  }
  if ((oChange.oTo >> 24) != 0xFFu) {
    char sColor[16];
    std::snprintf(sColor, sizeof sColor, "%08X", static_cast<unsigned>(oChange.oTo));
    throw std::invalid_argument("Das Plug-in setzt die Zelle " + CellText(ix, iy) +
                                " auf die nicht deckende Farbe " + sColor + ".");
  }
}

// Throws when oOutput names a place off the grid of iWidth x iHeight cells.
void CheckOutput(const TRunOutput& oOutput, int iWidth, int iHeight) {
  for (const TRunPolyline& rLine : oOutput.arPolylines) {
    if (rLine.iFirstPoint + rLine.iPointCount > oOutput.arPoints.size()) {
      throw std::out_of_range("Das Plug-in nennt Punkte der Polylinie " +
                              std::to_string(rLine.iIndex) + ", die es nicht gibt.");
    }
  }
  for (const Point& rPoint : oOutput.arPoints) {
    const bool lOn = std::isfinite(rPoint.x) && std::isfinite(rPoint.y) && rPoint.x >= 0.5f &&
                     rPoint.y >= 0.5f && rPoint.x <= iWidth + 0.5f && rPoint.y <= iHeight + 0.5f;
    if (!lOn) {
      throw std::out_of_range("Das Plug-in gibt einen Polylinienpunkt außerhalb des Gitters an (" +
                              std::to_string(rPoint.x) + ", " + std::to_string(rPoint.y) + ").");
    }
  }
  if (oOutput.oRobot) {
    for (const auto& [ix, iy] : oOutput.oRobot->arPath) {
      if (ix < 1 || iy < 1 || ix > iWidth || iy > iHeight) {
        throw std::out_of_range("Das Plug-in gibt eine Roboterzelle " + CellText(ix, iy) +
                                " außerhalb des Gitters an.");
      }
    }
  }
}

class TPluginRun final : public IAlgorithmRun {
 public:
  TPluginRun(const IPixelCells& oCells, std::unique_ptr<IAlgorithmRun> oRun)
      : m_iWidth(oCells.GetGridWidth()),
        m_iHeight(oCells.GetGridHeight()),
        m_oRun(std::move(oRun)) {}

  int GetPixelCount() const override {
    try {
      return m_oRun->GetPixelCount();
    } catch (...) {
      Keep(std::current_exception());
      return std::numeric_limits<int>::max();  // started, so that the run reports the error
    }
  }

  bool Run(const TCell* pStart) override {
    ThrowKept();
    const bool lOk = m_oRun->Run(pStart);
    ThrowKept();
    Collect();
    return lOk;
  }

  void StepRecorded(std::size_t k, const TCellChange& oChange) override {
    CheckChange(oChange, m_iWidth, m_iHeight);
    m_oRun->StepRecorded(k, oChange);
  }

  void ReadFigures(int* arValues) const override {
    try {
      m_oRun->ReadFigures(arValues);
    } catch (...) {
      Keep(std::current_exception());
    }
  }

  // The output checked at the end of the run; after a run that ended early, what the plug-in
  // hands over when that passes the check, else nothing.
  void CollectOutput(TRunOutput& rOutput) const override {
    if (!m_lCollected) {
      try {
        TRunOutput oOutput;
        m_oRun->CollectOutput(oOutput);
        CheckOutput(oOutput, m_iWidth, m_iHeight);
        m_oOutput = std::move(oOutput);
      } catch (...) {
        Keep(std::current_exception());
      }
      m_lCollected = true;
    }
    AppendRunOutput(rOutput, m_oOutput);
  }

  int SelectAt(const TCell& oCell) override {
    ThrowKept();
    return m_oRun->SelectAt(oCell);
  }

  TClickAnswer AnswerClick(const TCell& oCell) override {
    ThrowKept();
    TClickAnswer oAnswer = m_oRun->AnswerClick(oCell);
    if (oAnswer.lOutputChanged) {
      Collect();
    }
    return oAnswer;
  }

  void DrawPreview(IPaintBox2D& oBox) const override {
    try {
      m_oRun->DrawPreview(oBox);
    } catch (...) {
      Keep(std::current_exception());  // the preview stays as far as it was drawn
    }
  }

 private:
  // The output now, checked; throws what the plug-in or the check throws.
  void Collect() {
    TRunOutput oOutput;
    m_oRun->CollectOutput(oOutput);
    CheckOutput(oOutput, m_iWidth, m_iHeight);
    m_oOutput = std::move(oOutput);
    m_lCollected = true;
  }
  void Keep(std::exception_ptr pError) const {
    if (!m_pKept) {
      m_pKept = std::move(pError);
    }
  }
  void ThrowKept() {
    if (m_pKept) {
      std::rethrow_exception(std::exchange(m_pKept, nullptr));
    }
  }

  int m_iWidth;
  int m_iHeight;
  std::unique_ptr<IAlgorithmRun> m_oRun;
  mutable std::exception_ptr m_pKept;  // the first error thrown outside Run, until reported
  mutable TRunOutput m_oOutput;
  mutable bool m_lCollected = false;
};

}  // namespace

TRunFactory GuardedFactory(TRunFactory fnMakeRun) {
  return [fnMakeRun = std::move(fnMakeRun)](
             IPixelCells& oCells, const TOptionValues& arValues) -> std::unique_ptr<IAlgorithmRun> {
    std::unique_ptr<IAlgorithmRun> oRun = fnMakeRun(oCells, arValues);
    if (!oRun) {
      return nullptr;
    }
    return std::make_unique<TPluginRun>(oCells, std::move(oRun));
  };
}

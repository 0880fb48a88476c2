// SPDX-License-Identifier: MIT
#include "uPatternRun.h"

#include <exception>
#include <optional>

#include "uAlgorithmRegistry.h"
#include "uRun.h"

namespace {

// The click on oGoal after the run: its answer is the output (the status line is the window's);
// an error it raises ends the run as an error in Run would.
void AnswerGoal(IAlgorithmRun& rRun, const TCell& oGoal, TRunResult& rResult) {
  try {
    rRun.AnswerClick(oGoal);
  } catch (const std::exception& oError) {
    rResult.lOk = false;
    rResult.sMessage = oError.what();
  }
}

}  // namespace

// The setup keeps only a pointer to oAlgorithm, so the algorithm must outlive every setup made
// from it.
TRunSetup TRunSetup::Of(const TAlgorithmInfo& oAlgorithm) {
  TRunSetup oSetup;
  oSetup.pAlgorithm = &oAlgorithm;
  oSetup.arOptions = oAlgorithm.DefaultValues();
  return oSetup;
}

TPixelCellStore RunStartCells(const TPixelCellStore& oLoaded) {
  TPixelCellStore oCells = oLoaded;
  // Done on the copy, so the caller's oLoaded keeps its marks and can start further runs.
  oCells.ResetPixelGrid();
  return oCells;
}

std::vector<std::pair<int, int>> PatternCellsOf(const TPixelCellStore& oCells) {
  std::vector<std::pair<int, int>> arCells;
  for (int iy = 1; iy <= oCells.GetGridHeight(); ++iy) {
    for (int ix = 1; ix <= oCells.GetGridWidth(); ++ix) {
      if (!oCells.IsEmptyPixelColor(ix, iy)) {
        arCells.emplace_back(ix, iy);
      }
    }
  }
  return arCells;
}

TRunResult RunPattern(const TPixelCellStore& oStart, const TRunSetup& oSetup, bool lRecordSteps) {
  TRunResult oResult;
  oResult.oCells = RunStartCells(oStart);
  TStepRecordingCells oCells(oResult.oCells, lRecordSteps ? &oResult.oRecord : nullptr,
                             &oResult.oCells);
  // The program's own algorithms end by themselves within a few thousand changes, so only the
  // added ones (plug-ins) run under the limits, and the others without their cost per cell.
  const bool lLimited = (oSetup.oLimits.iMaxChanges > 0 || oSetup.oLimits.dSeconds > 0.0) &&
                        TAlgorithmRegistry::IsAdded(*oSetup.pAlgorithm);
  std::optional<TLimitedCells> oLimited;
  if (lLimited) {
    oLimited.emplace(oCells, oSetup.oLimits);
  }
  TRun oRun(*oSetup.pAlgorithm, lLimited ? static_cast<IPixelCells&>(*oLimited) : oCells,
            oSetup.arOptions);
  oCells.SetListener(&oRun.Run());
  oResult.iPixelCount = oRun.Run().GetPixelCount();
  const TCell* pStart = oSetup.pAlgorithm->lNeedsStartCell ? &oSetup.oStart : nullptr;
  const TRunEnd enEnd = oRun.Execute(pStart, oResult.sMessage);
  oResult.lOk = enEnd == TRunEnd::Done;
  if (oResult.lOk && oSetup.oGoal && oSetup.pAlgorithm->lAnswersClicks) {
    AnswerGoal(oRun.Run(), *oSetup.oGoal, oResult);
  }
  oRun.Run().CollectOutput(oResult);
  oResult.arFigures = oRun.Figures();
  oResult.iSteps = oCells.GetChangeCount();
  return oResult;
}

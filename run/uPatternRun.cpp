// SPDX-License-Identifier: MIT
#include "uPatternRun.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "uImageLineTrace1.h"
#include "uImageLineTrace2.h"
#include "uRobotMoveTraceDFS.h"
#include "uRunRules.h"

namespace {

// Copies the polylines of a tracer's list into rResult, in list order; objects that are no
// polyline are left out.
void CollectPolylines(const TImageLineTraceBase& oTracer, bool lWithDir90, TRunResult& rResult) {
  const TListOfTraceObjects* pList = oTracer.GetListOfTraceObjects();
  if (pList == nullptr) {
    return;
  }
  std::vector<const TTracePath*> arPaths;
  arPaths.reserve(pList->size());
  std::size_t iTotal = 0;
  for (const auto& pObject : *pList) {
    const auto* pPath = dynamic_cast<const TTracePath*>(pObject.get());
    arPaths.push_back(pPath);
    iTotal += pPath == nullptr ? 0 : static_cast<std::size_t>(pPath->m_iLastIdx + 1);
  }
  rResult.arPolylines.reserve(arPaths.size());
  rResult.arPoints.reserve(iTotal);
  rResult.arDirs.reserve(iTotal);
  rResult.arDirs90.reserve(lWithDir90 ? iTotal : 0);
  for (std::size_t i = 0; i < arPaths.size(); ++i) {
    const TTracePath* pPath = arPaths[i];
    if (pPath == nullptr) {
      continue;
    }
    const auto iCount = static_cast<std::size_t>(pPath->m_iLastIdx + 1);
    rResult.arPolylines.push_back({static_cast<int>(i), pPath->m_bLineWidth, pPath->m_oRealColor,
                                   rResult.arPoints.size(), iCount});
    rResult.arPoints.insert(rResult.arPoints.end(), pPath->m_arPt.begin(),
                            pPath->m_arPt.begin() + iCount);
    rResult.arDirs.insert(rResult.arDirs.end(), pPath->m_arDirs.begin(),
                          pPath->m_arDirs.begin() + iCount);
    if (lWithDir90) {
      rResult.arDirs90.insert(rResult.arDirs90.end(), pPath->m_arDirs90.begin(),
                              pPath->m_arDirs90.begin() + iCount);
    }
  }
}

void RunLineTrace(TImageLineTraceBase& oTracer, int iNumber, TRunResult& rResult) {
  rResult.iPixelCount = oTracer.GetPixelCount();
  if (rResult.iPixelCount <= MinTracePixels) {
    rResult.sMessage = TooFewPixelsText();
    return;
  }
  try {
    rResult.lOk = oTracer.DoTrace();
    if (!rResult.lOk) {
      rResult.sMessage = LineTraceFailedText(iNumber);
    }
  } catch (const std::exception& oError) {
    rResult.lOk = false;
    rResult.sMessage = oError.what();
  }
  CollectPolylines(oTracer, iNumber == 2, rResult);
}

void RunRobot(IPixelCells& oCells, const TRunSetup& oSetup, TRunResult& rResult) {
  rResult.iPixelCount = static_cast<int>(PatternCellsOf(rResult.oCells).size());
  TRobotMoveTraceDFS oRobot(oCells);
  oRobot.SetOptions(oSetup.enOrder == TRobotOrder::LeftHand,
                    oSetup.enOrder == TRobotOrder::WestBeforeSouth,
                    oSetup.enOrder == TRobotOrder::SouthBeforeEast);
  TRunRobot oWalk;
  try {
    oRobot.SetRobotPos(TGridPos{oSetup.iStartX, oSetup.iStartY});
    oCells.SetPixelColor(oSetup.iStartX, oSetup.iStartY, RobotStartColor);
    // Run() step by step, to see how deep the return stack gets.
    oWalk.iMaxStackDepth = oRobot.GetStackIndex() + 1;
    while (oRobot.Step()) {
      oWalk.iMaxStackDepth = std::max(oWalk.iMaxStackDepth, oRobot.GetStackIndex() + 1);
    }
    rResult.lOk = true;
  } catch (const std::exception& oError) {
    rResult.sMessage = oError.what();
  }
  for (const TGridPos& rPos : oRobot.GetPath()) {
    oWalk.arPath.emplace_back(rPos.ix, rPos.iy);
  }
  oWalk.iMoves = std::max(0, static_cast<int>(oWalk.arPath.size()) - 1);
  oWalk.iEndX = oRobot.RobotPos().ix;
  oWalk.iEndY = oRobot.RobotPos().iy;
  rResult.oRobot = std::move(oWalk);
}

}  // namespace

const char* AlgorithmName(TAlgorithm enAlgorithm) {
  switch (enAlgorithm) {
    case TAlgorithm::LineTrace1:
      return "line1";
    case TAlgorithm::LineTrace2:
      return "line2";
    case TAlgorithm::RobotDFS:
      return "dfs";
  }
  return "";
}

const char* RobotOrderName(TRobotOrder enOrder) {
  switch (enOrder) {
    case TRobotOrder::LeftHand:
      return "left-hand";
    case TRobotOrder::WestBeforeSouth:
      return "west-before-south";
    case TRobotOrder::SouthBeforeEast:
      return "south-before-east";
  }
  return "";
}

TPixelCellStore RunStartCells(const TPixelCellStore& oLoaded) {
  TPixelCellStore oCells = oLoaded;
  oCells.ResetPixelGrid();
  return oCells;
}

std::vector<std::pair<int, int>> PatternCellsOf(const TPixelCellStore& oCells) {
  std::vector<std::pair<int, int>> arCells;
  for (int iy = 1; iy <= TPixelCellStore::GridHeight; ++iy) {
    for (int ix = 1; ix <= TPixelCellStore::GridWidth; ++ix) {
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
  switch (oSetup.enAlgorithm) {
    case TAlgorithm::LineTrace1: {
      TImageLineTrace1 oTracer(&oCells, TraceGreyscaleLimit);
      RunLineTrace(oTracer, 1, oResult);
      break;
    }
    case TAlgorithm::LineTrace2: {
      TImageLineTrace2 oTracer(&oCells, TraceGreyscaleLimit);
      oTracer.SetMaxLineWidth(oSetup.iMaxLineWidth);
      RunLineTrace(oTracer, 2, oResult);
      break;
    }
    case TAlgorithm::RobotDFS:
      RunRobot(oCells, oSetup, oResult);
      break;
  }
  oResult.iSteps = oCells.GetChangeCount();
  return oResult;
}

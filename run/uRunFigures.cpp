// SPDX-License-Identifier: MIT
#include "uRunFigures.h"

#include <algorithm>

#include "uImageLineTraceBase.h"
#include "uRobotMoveTraceBase.h"

namespace {

constexpr TAlphaColor PolylineCellColor = PixelStateColor[Ord(PixelState::LINEPART)];
constexpr TAlphaColor YellowCellColor = PixelStateColor[Ord(PixelState::UNKNOWN)];

std::uint16_t Narrow(int iValue) {
  return static_cast<std::uint16_t>(std::clamp(iValue, 0, 0xFFFF));
}

}  // namespace

TRunFigureTrack::TRunFigureTrack(const TImageLineTraceBase* pTracer,
                                 const TRobotMoveTraceBase* pRobot, bool lTimed) {
  Begin(pTracer, pRobot, lTimed);
}

void TRunFigureTrack::Begin(const TImageLineTraceBase* pTracer, const TRobotMoveTraceBase* pRobot,
                            bool lTimed) {
  m_pTracer = pTracer;
  m_pRobot = pRobot;
  m_lRobotRun = pRobot != nullptr;
  m_lTimed = lTimed;
  m_dRunMs = 0;
  m_arChanged.reset();
  m_iCells = 0;
  m_iPolylinesSeen = 0;
  m_iPoints = 0;
  m_iYellow = 0;
  m_iStackMax = 0;
  m_arSamples.clear();
  m_oFinal = TSample{};
  m_iFinalX = 0;
  m_iFinalY = 0;
  m_lFinished = false;
  m_tStart = std::chrono::steady_clock::now();
}

// A polyline's cells turn light blue as it grows; line trace 2 turns the one cell of an attempt
// it drops yellow again, so the points are the light-blue cells since the list last grew.
void TRunFigureTrack::StepRecorded(std::size_t, const TCellChange& oChange) {
  const std::size_t iCell =
      static_cast<std::size_t>(oChange.ix) * (TPixelCellStore::GridHeight + 1) +
      static_cast<std::size_t>(oChange.iy);
  if (!m_arChanged.test(iCell)) {
    m_arChanged.set(iCell);
    ++m_iCells;
  }
  if (m_pTracer != nullptr) {
    const TListOfTraceObjects* pList = m_pTracer->GetListOfTraceObjects();
    const int iPolylines = pList == nullptr ? 0 : static_cast<int>(pList->size());
    if (iPolylines != m_iPolylinesSeen) {
      m_iPolylinesSeen = iPolylines;
      m_iPoints = 0;
    }
    m_iPoints += (oChange.oTo == PolylineCellColor) - (oChange.oFrom == PolylineCellColor);
    m_iYellow += (oChange.oTo == YellowCellColor) - (oChange.oFrom == YellowCellColor);
  }
  m_arSamples.push_back(Probe());
}

TRunFigureTrack::TSample TRunFigureTrack::Probe() {
  TSample oSample{Narrow(m_iCells), 0, 0, 0, 0};
  if (m_pTracer != nullptr) {
    oSample.iFirst = Narrow(m_iPolylinesSeen);
    oSample.iSecond = Narrow(m_iPoints);
    oSample.iThird = Narrow(m_iYellow);
  } else if (m_pRobot != nullptr) {
    const int iDepth = m_pRobot->GetStackIndex() + 1;
    m_iStackMax = std::max(m_iStackMax, iDepth);
    oSample.iFirst = Narrow(m_pRobot->GetPolyIndex());
    oSample.iSecond = Narrow(iDepth);
    oSample.iThird = Narrow(m_iStackMax);
  }
  if (m_lTimed) {
    const auto tSince = std::chrono::steady_clock::now() - m_tStart;
    oSample.iMicros = static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(tSince).count());
  }
  return oSample;
}

void TRunFigureTrack::Finish() {
  m_dRunMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_tStart)
                 .count();
  if (m_pTracer != nullptr) {
    const TListOfTraceObjects* pList = m_pTracer->GetListOfTraceObjects();
    m_iPolylinesSeen = pList == nullptr ? 0 : static_cast<int>(pList->size());
  }
  m_oFinal = Probe();
  if (m_pTracer != nullptr && !m_arSamples.empty()) {
    m_oFinal.iSecond = m_arSamples.back().iSecond;  // the last polyline's points stay in view
  }
  m_oFinal.iMicros = static_cast<std::uint32_t>(m_dRunMs * 1000.0);
  if (m_pRobot != nullptr) {
    m_iFinalX = m_pRobot->RobotPos().ix;
    m_iFinalY = m_pRobot->RobotPos().iy;
  }
  m_pTracer = nullptr;
  m_pRobot = nullptr;
  m_lFinished = true;
}

TRunFigures TRunFigureTrack::At(std::size_t k, const TStepRecord& oRecord) const {
  k = std::min(k, m_arSamples.size());
  TRunFigures oFigures;
  if (k == 0) {
    return oFigures;
  }
  const bool lEnd = m_lFinished && k == m_arSamples.size();
  const TSample& rSample = lEnd ? m_oFinal : m_arSamples[k - 1];
  oFigures.iCells = rSample.iCells;
  if (m_lRobotRun) {
    oFigures.iMoves = rSample.iFirst;
    oFigures.iStackDepth = rSample.iSecond;
    oFigures.iStackMax = rSample.iThird;
  } else {
    oFigures.iPolylines = rSample.iFirst;
    oFigures.iPolylinePoints = rSample.iSecond;
    oFigures.iYellowCells = rSample.iThird;
  }
  if (lEnd && m_lRobotRun) {
    oFigures.iRobotX = m_iFinalX;
    oFigures.iRobotY = m_iFinalY;
  } else if (k <= oRecord.Size()) {
    const TCellChange oChange = oRecord.At(k - 1);
    oFigures.iRobotX = oChange.ix;
    oFigures.iRobotY = oChange.iy;
  }
  oFigures.dElapsedMs = m_lTimed || !m_lFinished ? rSample.iMicros / 1000.0 : m_dRunMs;
  return oFigures;
}

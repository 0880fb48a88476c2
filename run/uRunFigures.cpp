// SPDX-License-Identifier: MIT
#include "uRunFigures.h"

#include <algorithm>

TRunFigureTrack::TRunFigureTrack(IAlgorithmRun* pRun, std::size_t iFigures, bool lTimed) {
  Begin(pRun, iFigures, lTimed);
}

void TRunFigureTrack::Begin(IAlgorithmRun* pRun, std::size_t iFigures, bool lTimed) {
  m_pRun = pRun;
  m_iFigures = pRun == nullptr ? 0 : iFigures;
  m_lTimed = lTimed;
  m_dRunMs = 0;
  m_arSamples.clear();
  m_iSize = 0;
  m_arFinal.clear();
  m_lFinished = false;
  m_tStart = std::chrono::steady_clock::now();
}

void TRunFigureTrack::StepRecorded(std::size_t k, const TCellChange& oChange) {
  if (m_pRun != nullptr) {
    m_pRun->StepRecorded(k, oChange);
  }
  Probe(m_arSamples);
  ++m_iSize;
}

void TRunFigureTrack::Probe(std::vector<std::int32_t>& rSamples) {
  const std::size_t iAt = rSamples.size();
  rSamples.resize(iAt + Stride());
  if (m_pRun != nullptr && m_iFigures > 0) {
    m_pRun->ReadFigures(rSamples.data() + iAt);
  }
  if (m_lTimed) {
    const auto tSince = std::chrono::steady_clock::now() - m_tStart;
    rSamples[iAt + m_iFigures] = static_cast<std::int32_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(tSince).count());
  }
}

void TRunFigureTrack::Finish() {
  m_dRunMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_tStart)
                 .count();
  m_arFinal.clear();
  Probe(m_arFinal);
  m_arFinal[m_iFigures] = static_cast<std::int32_t>(m_dRunMs * 1000.0);
  m_pRun = nullptr;
  m_lFinished = true;
}

TRunFigures TRunFigureTrack::At(std::size_t k) const {
  k = std::min(k, m_iSize);
  TRunFigures oFigures;
  oFigures.arValues.assign(m_iFigures, 0);
  // A run that changed no cell still has its end figures.
  const bool lEnd = m_lFinished && k == m_iSize;
  if (k == 0 && !lEnd) {
    return oFigures;
  }
  const std::int32_t* pSample = lEnd ? m_arFinal.data() : m_arSamples.data() + (k - 1) * Stride();
  std::copy(pSample, pSample + m_iFigures, oFigures.arValues.begin());
  const auto iMicros = static_cast<std::uint32_t>(pSample[m_iFigures]);
  oFigures.dElapsedMs = m_lTimed || !m_lFinished ? iMicros / 1000.0 : m_dRunMs;
  return oFigures;
}

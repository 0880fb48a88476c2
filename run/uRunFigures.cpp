// SPDX-License-Identifier: MIT
#include "uRunFigures.h"

#include <algorithm>

// Keeps one row of 32-bit values per colour change in a flat array: the figures, elapsed and held
// microseconds, then three activity values. Begin clears everything and starts the clocks,
// StepRecorded appends a row, Finish writes a separate end row and lets go of the run, and At
// turns a row back into figures.
TRunFigureTrack::TRunFigureTrack(IAlgorithmRun* pRun, std::size_t iFigures, bool lTimed,
                                 THeldClock fnHeld) {
  Begin(pRun, iFigures, lTimed, std::move(fnHeld));
}

void TRunFigureTrack::Begin(IAlgorithmRun* pRun, std::size_t iFigures, bool lTimed,
                            THeldClock fnHeld) {
  m_pRun = pRun;
  m_iFigures = pRun == nullptr ? 0 : iFigures;
  m_lTimed = lTimed;
  m_fnHeld = std::move(fnHeld);
  m_dRunMs = 0;
  m_dRunHeldMs = 0;
  m_arSamples.clear();
  m_iSize = 0;
  m_arFinal.clear();
  m_lFinished = false;
  m_oHeldAtStart = m_fnHeld ? m_fnHeld() : std::chrono::nanoseconds(0);
  m_tStart = std::chrono::steady_clock::now();
}

std::chrono::nanoseconds TRunFigureTrack::HeldSinceStart() const {
  return m_fnHeld ? m_fnHeld() - m_oHeldAtStart : std::chrono::nanoseconds(0);
}

void TRunFigureTrack::StepRecorded(std::size_t k, const TCellChange& oChange) {
  if (m_pRun != nullptr) {
    // The run hears of the change before Probe reads it, so row k already counts that change.
    m_pRun->StepRecorded(k, oChange);
  }
  Probe(m_arSamples);
  ++m_iSize;
}

void TRunFigureTrack::Probe(std::vector<std::int32_t>& rSamples) {
  // An offset, not a pointer, since resize may move the data; the new entries are zero, which is
  // what an untimed row keeps as its times.
  const std::size_t iAt = rSamples.size();
  rSamples.resize(iAt + Stride());
  if (m_pRun != nullptr && m_iFigures > 0) {
    m_pRun->ReadFigures(rSamples.data() + iAt);
  }
  if (m_lTimed) {
    using std::chrono::duration_cast;
    using std::chrono::microseconds;
    const auto tSince = std::chrono::steady_clock::now() - m_tStart;
    rSamples[iAt + m_iFigures] =
        static_cast<std::int32_t>(duration_cast<microseconds>(tSince).count());
    rSamples[iAt + m_iFigures + 1] =
        static_cast<std::int32_t>(duration_cast<microseconds>(HeldSinceStart()).count());
  }
  if (m_pRun != nullptr) {
    const TStepActivity oActivity = m_pRun->ReadActivity();
    std::int32_t* pActivity = rSamples.data() + iAt + m_iFigures + 2;
    pActivity[0] = oActivity.iFirst;
    pActivity[1] = oActivity.iSecond;
    pActivity[2] = oActivity.iCell;
  }
}

void TRunFigureTrack::Finish() {
  using TMs = std::chrono::duration<double, std::milli>;
  // Taken before Probe, so that reading the last figures does not count as run time; the end row's
  // times are then overwritten with these, timed or not.
  m_dRunMs = TMs(std::chrono::steady_clock::now() - m_tStart).count();
  m_dRunHeldMs = TMs(HeldSinceStart()).count();
  m_arFinal.clear();
  Probe(m_arFinal);
  m_arFinal[m_iFigures] = static_cast<std::int32_t>(m_dRunMs * 1000.0);
  m_arFinal[m_iFigures + 1] = static_cast<std::int32_t>(m_dRunHeldMs * 1000.0);
  m_pRun = nullptr;
  m_lFinished = true;
}

// Needs the run passed in, as Finish has cleared m_pRun; only the figures are replaced, while
// times and activity stay as Finish left them.
void TRunFigureTrack::RereadEnd(const IAlgorithmRun& oRun) {
  if (m_lFinished && m_arFinal.size() >= m_iFigures && m_iFigures > 0) {
    oRun.ReadFigures(m_arFinal.data());
  }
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
  // Row k starts at (k - 1) * Stride(): with a stride of 8, change 3 starts at 16. After Finish
  // the last k reads the end row instead.
  const std::int32_t* pSample = lEnd ? m_arFinal.data() : m_arSamples.data() + (k - 1) * Stride();
  std::copy(pSample, pSample + m_iFigures, oFigures.arValues.begin());
  // Probe stores a step time of 3,000,000,000 microseconds (50 minutes) as -1,294,967,296; read as
  // unsigned it is right again, up to about 71 minutes.
  const auto iMicros = static_cast<std::uint32_t>(pSample[m_iFigures]);
  const auto iHeldMicros = static_cast<std::uint32_t>(pSample[m_iFigures + 1]);
  const std::int32_t* pActivity = pSample + m_iFigures + 2;
  oFigures.oActivity = {pActivity[0], pActivity[1], pActivity[2]};
  oFigures.lWatched = m_lTimed;
  if (m_lTimed || !m_lFinished) {
    oFigures.dElapsedMs = iMicros / 1000.0;
    // 5000 microseconds elapsed with 1200 held give 3.8 ms of its own; doubles keep a larger held
    // time from wrapping, and max makes it 0.
    oFigures.dOwnMs = std::max(0.0, (static_cast<double>(iMicros) - iHeldMicros) / 1000.0);
  } else {
    // An untimed run knows only its total, so after Finish each change it made shows the whole
    // run's time.
    oFigures.dElapsedMs = m_dRunMs;
    oFigures.dOwnMs = std::max(0.0, m_dRunMs - m_dRunHeldMs);
  }
  return oFigures;
}

// SPDX-License-Identifier: MIT
#include "uSharedCells.h"

#include <chrono>
#include <stdexcept>
#include <string>

#include "uSharedSignal.h"

TSharedCells::TSharedCells(const TSharedMemory& oMemory, bool lFigures, std::size_t iFigures)
    : m_rControl(oMemory.Control()),
      m_iWidth(oMemory.Control().iWidth),
      m_iHeight(oMemory.Control().iHeight),
      m_pCells(oMemory.Cells()),
      m_pRing(oMemory.Ring(m_iWidth, m_iHeight)),
      m_iStride(oMemory.Control().iStride),
      m_lFigures(lFigures),
      m_iFigures(iFigures),
      m_iWritten(m_rControl.iStaged.load()),
      m_iReadSeen(m_rControl.iRead.load()) {}

std::int32_t* TSharedCells::NextEntry() {
  while (m_iWritten - m_iReadSeen >= RingSlots) {
    Publish();
    m_iReadSeen = m_rControl.iRead.load(std::memory_order_acquire);
    if (m_iWritten - m_iReadSeen < RingSlots) {
      break;
    }
    ThrowIfStopped();
    WaitSignal(
        m_rControl.iToWorker, m_rControl.iWorkerSleeping, std::chrono::milliseconds(50), [this] {
          return m_rControl.iRead.load() + RingSlots > m_iWritten || m_rControl.iStop.load() != 0;
        });
  }
  return m_pRing + (m_iWritten % RingSlots) * m_iStride;
}

void TSharedCells::SetPixelColor(int ix, int iy, TAlphaColor oColor) {
  ThrowIfStopped();
  // Off the visible cells even where the array would store it (row and column 0): such a write
  // is the plug-in's fault, however far off, and ends the run before anything of it is kept.
  if (ix < 1 || iy < 1 || ix > m_iWidth || iy > m_iHeight) {
    throw std::out_of_range("Das Plug-in setzt die Zelle (" + std::to_string(ix) + ", " +
                            std::to_string(iy) + ") außerhalb des Gitters.");
  }
  std::uint32_t& rCell = m_pCells[Index(ix, iy)];
  if (rCell == oColor) {
    return;
  }
  // Told first, as the host's cells tell a run in the program: the guard may refuse the change.
  if (m_pRun != nullptr) {
    m_pRun->StepRecorded(m_iChanges, TCellChange{ix, iy, rCell, oColor});
  }
  ++m_iChanges;
  std::int32_t* pEntry = NextEntry();
  pEntry[0] = ix;
  pEntry[1] = iy;
  pEntry[2] = static_cast<std::int32_t>(oColor);
  if (m_lFigures && m_pRun != nullptr) {
    const TStepActivity oActivity = m_pRun->ReadActivity();
    pEntry[3] = oActivity.iFirst;
    pEntry[4] = oActivity.iSecond;
    pEntry[5] = oActivity.iCell;
    if (m_iFigures > 0) {
      m_pRun->ReadFigures(pEntry + RingHeadWords + RingActivityWords);
    }
  }
  rCell = oColor;
  m_rControl.iStaged.store(++m_iWritten, std::memory_order_release);
  // Told in batches while the host is awake: each telling moves the counter's cache line over to
  // the other core. A host that sleeps is told of every change, so a slow run shows each at once.
  if ((m_iWritten & (PublishEvery - 1)) == 0 || m_rControl.iHostSleeping.load() != 0) {
    Publish();
  }
}

void TSharedCells::Publish() {
  PublishStaged(m_rControl);
}

void PublishStaged(TSharedControl& rControl) {
  const std::uint64_t iStaged = rControl.iStaged.load(std::memory_order_acquire);
  std::uint64_t iWritten = rControl.iWritten.load(std::memory_order_relaxed);
  bool lRaised = false;
  while (iWritten < iStaged &&
         !(lRaised = rControl.iWritten.compare_exchange_weak(iWritten, iStaged))) {
  }
  if (lRaised) {
    NotifySignal(rControl.iToHost, rControl.iHostSleeping);
  }
}

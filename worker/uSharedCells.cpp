// SPDX-License-Identifier: MIT
#include "uSharedCells.h"

#include <chrono>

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
      m_iWritten(m_rControl.iWritten.load()),
      m_iReadSeen(m_rControl.iRead.load()) {}

std::int32_t* TSharedCells::NextEntry() {
  while (m_iWritten - m_iReadSeen >= RingSlots) {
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
  if (!IsInArray(ix, iy)) {
    return;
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
  m_rControl.iWritten.store(++m_iWritten);
  NotifySignal(m_rControl.iToHost, m_rControl.iHostSleeping);
}

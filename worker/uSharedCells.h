// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <stdexcept>

#include "uAlgorithm.h"
#include "uWorkerChannel.h"

// The cells as a plug-in sees them in the worker: the shared memory's copy of the host's cells,
// read without a round trip. A write off the visible cells throws std::out_of_range naming the
// cell. Each colour change is told to the run (its guard checks it, its
// figures count it), then written to the ring for the host, then stored. Every operation ends the
// call with TStoppedByHost once the host has raised its stop.
class TStoppedByHost : public std::runtime_error {
 public:
  TStoppedByHost() : std::runtime_error("Der Lauf wurde vom Programm beendet.") {}
};

// Tells the host of the entries written so far (from any thread of the worker).
void PublishStaged(TSharedControl& rControl);

class TSharedCells final : public IPixelCells {
 public:
  // The grid and ring as the control block names them; lFigures: each entry carries the run's
  // figures (iFigures of them) and activity.
  TSharedCells(const TSharedMemory& oMemory, bool lFigures, std::size_t iFigures);

  // The run told of each change; null: none yet.
  void SetRun(IAlgorithmRun* pRun) { m_pRun = pRun; }

  int GetGridWidth() const override { return m_iWidth; }
  int GetGridHeight() const override { return m_iHeight; }
  TAlphaColor GetPixelColor(int ix, int iy) const override {
    ThrowIfStopped();
    return IsInArray(ix, iy) ? m_pCells[Index(ix, iy)] : TAlphaColors::White;
  }
  void SetPixelColor(int ix, int iy, TAlphaColor oColor) override;
  // Tells the host of every change made so far; before each message to it.
  void Publish();

 private:
  static constexpr std::uint64_t PublishEvery = 64;

  bool IsInArray(int ix, int iy) const {
    return static_cast<unsigned>(ix) <= static_cast<unsigned>(m_iWidth) &&
           static_cast<unsigned>(iy) <= static_cast<unsigned>(m_iHeight);
  }
  std::size_t Index(int ix, int iy) const {
    return static_cast<std::size_t>(ix) * static_cast<std::size_t>(m_iHeight + 1) +
           static_cast<std::size_t>(iy);
  }
  void ThrowIfStopped() const {
    if (m_rControl.iStop.load(std::memory_order_relaxed) != 0) {
      throw TStoppedByHost();
    }
  }
  // The next ring entry, once the host has taken enough of the earlier ones.
  std::int32_t* NextEntry();

  TSharedControl& m_rControl;
  int m_iWidth;
  int m_iHeight;
  std::uint32_t* m_pCells;
  std::int32_t* m_pRing;
  std::uint32_t m_iStride;
  bool m_lFigures;
  std::size_t m_iFigures;
  IAlgorithmRun* m_pRun = nullptr;
  std::uint64_t m_iWritten;
  std::uint64_t m_iReadSeen;
  std::size_t m_iChanges = 0;
};

// SPDX-License-Identifier: MIT
#pragma once

#include "uPixelCellStore.h"
#include "uPixelCells.h"

class TPixelGrid;

// What the bench's session reaches of the grid beyond the run's recording cells: the cells as
// the user sees them, the pattern replaced or cleared, the run's colours turned back, the pace of
// a watched run and a repaint. The window's grid widget stands behind it (TPixelGridSeam).
class IBenchGrid {
 public:
  virtual ~IBenchGrid() = default;

  // The grid's own cells, unrecorded.
  virtual IPixelCells& Cells() = 0;
  virtual const TPixelCellStore& Store() const = 0;
  // Replaces every cell, border included.
  virtual void SetCells(const TPixelCellStore& oCells) = 0;
  // Every cell empty.
  virtual void ClearCells() = 0;
  // Every mark of a run a pattern cell again.
  virtual void ResetRunColours() = 0;
  // lWatched: each colour change is shown and then waits iDelayMs; off, a wait ends at once.
  virtual void SetWatched(bool lWatched, int iDelayMs) = 0;
  virtual void Repaint() = 0;
};

// The grid widget behind IBenchGrid; it must outlive the seam.
class TPixelGridSeam final : public IBenchGrid {
 public:
  explicit TPixelGridSeam(TPixelGrid& oGrid) : m_rGrid(oGrid) {}

  IPixelCells& Cells() override;
  const TPixelCellStore& Store() const override;
  void SetCells(const TPixelCellStore& oCells) override;
  void ClearCells() override;
  void ResetRunColours() override;
  void SetWatched(bool lWatched, int iDelayMs) override;
  void Repaint() override;

 private:
  TPixelGrid& m_rGrid;
};

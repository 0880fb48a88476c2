// SPDX-License-Identifier: MIT
#include "uBenchGrid.h"

#include "uPixelGrid.h"

// Passes each call on to the one grid widget and keeps no cells itself: Cells() is the widget seen
// as IPixelCells, Store() the cell store it holds.
IPixelCells& TPixelGridSeam::Cells() {
  return m_rGrid;
}

const TPixelCellStore& TPixelGridSeam::Store() const {
  return m_rGrid.GetCells();
}

void TPixelGridSeam::SetCells(const TPixelCellStore& oCells) {
  m_rGrid.SetCells(oCells);
}

void TPixelGridSeam::ClearCells() {
  m_rGrid.ClearPixelGrid();
}

void TPixelGridSeam::ResetRunColours() {
  m_rGrid.ResetPixelGrid();
}

void TPixelGridSeam::SetWatched(bool lWatched, int iDelayMs) {
  m_rGrid.SetSlowStepMode(lWatched, iDelayMs);
}

void TPixelGridSeam::Repaint() {
  m_rGrid.RequestRepaint();
}

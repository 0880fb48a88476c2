// SPDX-License-Identifier: MIT
#pragma once

#include <QPointF>

#include "uPixelGrid.h"

// Where to click the grid control: the centre of visible cell (ix, iy), the cells starting five
// units in from the control's top-left corner. Header only, for the widget tests.
inline QPointF GridCellCentre(const TPixelGrid& oGrid, int ix, int iy) {
  return {5 + (ix - 0.5) * oGrid.GetCellWidth(), 5 + (iy - 0.5) * oGrid.GetCellHeight()};
}

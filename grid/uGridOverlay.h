// SPDX-License-Identifier: MIT
#pragma once

#include <QSizeF>

class QPainter;

// Something drawn over the grid's cells after them: the vector drawing of what an algorithm
// built. An overlay only paints; it never changes a cell colour, so the cells mean the same with
// and without it.
class IGridOverlay {
 public:
  virtual ~IGridOverlay() = default;

  // Paints over a grid oGridSize units large whose top left is at the painter's origin, with the
  // grid's geometry (uGridPainter.h). Leaves the painter's state as it found it.
  virtual void PaintOverlay(QPainter& oCanvas, QSizeF oGridSize) const = 0;
};

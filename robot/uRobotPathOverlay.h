// SPDX-License-Identifier: MIT
#pragma once

#include "uCachedOverlay.h"
#include "uOverlayLines.h"
#include "uRobotMoveTraceBase.h"

// A robot's path drawn over the grid: one line through the centres of the cells it entered, in
// order, with an arrow per entry for the step it took next (the last entry keeps the step that
// reached it), and every 10th step numbered, lines and numbers on light halos. It holds a copy of
// the path.
class TRobotPathOverlay final : public TCachedOverlay {
 public:
  explicit TRobotPathOverlay(const ArrayOfGridPos& arPath);

  int GetStepCount() const;

  // Dark violet: it stands out from the three greens of the visited cells and the start cell.
  static constexpr QRgb LineColor = 0xFF6A1B9A;
  static constexpr int NumberEvery = 10;

 protected:
  void PaintVectors(QPainter& oCanvas, QSizeF oGridSize) const override;

 private:
  std::vector<TOverlayLine> m_arLines;  // one line, or none for an empty path
};

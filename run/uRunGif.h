// SPDX-License-Identifier: MIT
#pragma once

#include <QPoint>
#include <QSizeF>
#include <string>
#include <vector>

#include "uGifPlan.h"
#include "uPixelCellStore.h"
#include "uStepRecord.h"

class IGridOverlay;
class QPainter;

// The drawing over an animation's frames, which may grow with the run: after k of the run's
// colour changes it shows what the run had built by then.
class IStepOverlay {
 public:
  virtual ~IStepOverlay() = default;

  // Paints the drawing as it stood after k changes, with the contract of
  // IGridOverlay::PaintOverlay.
  virtual void PaintAt(QPainter& oCanvas, QSizeF oGridSize, std::size_t k) const = 0;
  // Appends the cells (ix, iy) outside which the drawing after k1 changes looks as after k0
  // (k0 < k1): nothing for a drawing that does not grow.
  virtual void AddChangedCells(std::size_t k0, std::size_t k1, std::vector<QPoint>& rCells) const {
    (void)k0;
    (void)k1;
    (void)rCells;
  }
};

// A drawing that is the same at every step; oOverlay must outlive it.
class TSteadyOverlay final : public IStepOverlay {
 public:
  explicit TSteadyOverlay(const IGridOverlay& oOverlay) : m_rOverlay(oOverlay) {}
  void PaintAt(QPainter& oCanvas, QSizeF oGridSize, std::size_t k) const override;

 private:
  const IGridOverlay& m_rOverlay;
};

// A run as an animated GIF that loops: the cells from the start of the run to its end, timed as
// PlanGifFrames says (at most 50 frames a second of the chosen length, whatever the number of
// steps), each frame the grid painted as the window paints it (PaintRunImage, the same size),
// with pOverlay drawn over the cells of every frame when it is given. A pattern larger than
// 40 x 30 shows one pixel per cell instead, and blocks of cells per pixel where a side would
// pass 1024 pixels; no overlay then.
//
// oStart: the cells before the first step; oRecord's changes lead from them to the end. Each
// frame after the first stores only the rectangle that changed. The colours are those of the
// first and the last frame and of the run's palette, at most 256; should a frame hold a colour
// beyond them (the overlay's smoothed edges over a passing colour), the nearest one stands in.
// False with a German reason when the GIF cannot be made.
bool EncodeRunGif(const TPixelCellStore& oStart, const TStepRecord& oRecord, const TGifPace& oPace,
                  const IGridOverlay* pOverlay, std::string& sGif, std::string& sReason);
// The same with a drawing that may grow with the run: each frame shows it as it stood after the
// frame's step.
bool EncodeGrowingRunGif(const TPixelCellStore& oStart, const TStepRecord& oRecord,
                         const TGifPace& oPace, const IStepOverlay* pOverlay, std::string& sGif,
                         std::string& sReason);

// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "uGifPlan.h"
#include "uPixelCellStore.h"
#include "uStepRecord.h"

class IGridOverlay;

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

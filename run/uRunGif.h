// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "uGifPlan.h"
#include "uPixelCellStore.h"
#include "uStepRecord.h"

class IGridOverlay;

// A run as an animated GIF that loops: the cells from the start of the run to its end, timed as
// PlanGifFrames says, each frame the grid painted as the window paints it (PaintRunImage, the
// same size), with pOverlay drawn over the cells of every frame when it is given.
//
// oStart: the cells before the first step; oRecord's changes lead from them to the end. Each
// frame after the first stores only the rectangle that changed. The colours are those of the
// first and the last frame and of the run's palette, at most 256; should a frame hold a colour
// beyond them (the overlay's smoothed edges over a passing colour), the nearest one stands in.
// False with a German reason when the GIF cannot be made.
bool EncodeRunGif(const TPixelCellStore& oStart, const TStepRecord& oRecord, const TGifPace& oPace,
                  const IGridOverlay* pOverlay, std::string& sGif, std::string& sReason);

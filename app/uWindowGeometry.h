// SPDX-License-Identifier: MIT
#pragma once

#include "uRunPicture.h"
#include "uRunStrip.h"

// The size of the window's grid when the window opens: the grid and the run strip under it fill
// the 809 x 566 right of the algorithm list. Pictures of a run have the grid's size.
constexpr int WindowGridWidth = 809;
constexpr int WindowGridHeight = 566 - RunStripHeight;
static_assert(WindowGridWidth == RunPictureWidth && WindowGridHeight == RunPictureHeight,
              "a run's pictures show the grid at the size the window opens with");

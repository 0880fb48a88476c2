// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <vector>

// The timing of a run as an animation: which step each frame shows and how long it stays.
//
// A GIF counts its delays in hundredths of a second, and viewers show anything below 2 of them
// at a tenth of a second, so no frame is shorter than 2. A run whose steps at the chosen pace
// fit the chosen length gets one frame per step; a longer one is sped up: its steps are spread
// evenly over at most as many frames as fit the length at the shortest delay, each frame then
// showing one or more steps, and the frames' delays add up to the length exactly. Before them a
// frame shows the cells at the start for one frame's time; the last frame stays a while longer
// (EndHoldCs) before a viewer starts over.

struct TGifPace {
  int iStepMs = 100;     // the pause per step, as the delay slider gives it
  int iMaxSeconds = 10;  // the longest the steps may take together
};

struct TGifFrame {
  std::size_t iStep = 0;  // the cells after this many steps
  int iDelayCs = 0;       // how long it stays, in hundredths of a second
};

constexpr int MinGifDelayCs = 2;
constexpr int EndHoldCs = 200;

// The frames of a run of iSteps steps: the first shows step 0, the last step iSteps, the steps
// strictly increase in between. A run without steps gives one frame.
std::vector<TGifFrame> PlanGifFrames(std::size_t iSteps, const TGifPace& oPace);

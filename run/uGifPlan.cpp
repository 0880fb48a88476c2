// SPDX-License-Identifier: MIT
#include "uGifPlan.h"

#include <algorithm>

// Gives each step its own frame at the rounded pace if the total fits, otherwise shortens the
// delays and, if need be, skips steps.
std::vector<TGifFrame> PlanGifFrames(std::size_t iSteps, const TGifPace& oPace) {
  // Rounds to the nearest hundredth: 125 ms gives 13, while 14 ms gives 1 and is raised to 2.
  const int iStepCs = std::max(MinGifDelayCs, (std::max(0, oPace.iStepMs) + 5) / 10);
  const std::size_t iLength = static_cast<std::size_t>(std::max(1, oPace.iMaxSeconds)) * 100;
  std::vector<TGifFrame> arFrames;
  if (iSteps == 0) {
    arFrames.push_back({0, EndHoldCs});
    return arFrames;
  }
  if (iSteps * static_cast<std::size_t>(iStepCs) <= iLength) {
    arFrames.reserve(iSteps + 1);
    for (std::size_t k = 0; k <= iSteps; ++k) {
      arFrames.push_back({k, iStepCs});
    }
  } else {
    // F frames after the start; frame i shows step ceil(i N / F) and ends at i L / F.
    const std::size_t F = std::max<std::size_t>(1, std::min(iSteps, iLength / MinGifDelayCs));
    arFrames.reserve(F + 1);
    arFrames.push_back({0, static_cast<int>(iLength / F)});
    for (std::size_t i = 1; i <= F; ++i) {
      const std::size_t iStep = (i * iSteps + F - 1) / F;
      // Differences of rounded-down end times lose no remainder: 30 frames in 100 hundredths get
      // 3, 3, 4, repeating.
      const auto iDelay = static_cast<int>(i * iLength / F - (i - 1) * iLength / F);
      arFrames.push_back({iStep, iDelay});
    }
  }
  arFrames.back().iDelayCs += EndHoldCs;
  return arFrames;
}

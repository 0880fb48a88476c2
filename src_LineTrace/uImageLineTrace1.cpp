// SPDX-License-Identifier: MIT
#include "uImageLineTrace1.h"

TImageLineTrace1::TImageLineTrace1(IPixelCells* oPixelGrid, int GreyscaleLimit)
    : TImageLineTraceBase(oPixelGrid, GreyscaleLimit, cSourceName) {}

std::unique_ptr<TTracePath> TImageLineTrace1::TraceNewPath(int iPixelIdx, int iTraceIdx) {
  if (GetPixelInfo(iPixelIdx, "TraceNewPath").State != PixelState::NONE) {
    return nullptr;
  }
  // Line trace 1 determines no side direction; every point carries the cursor's default.
  std::unique_ptr<TTracePath> oPath = NewTracePath();
  FollowNewPath(iPixelIdx, iTraceIdx, *oPath);
  oPath->m_bLineWidth = 1;
  return oPath;
}

// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "uPixelCellStore.h"

// The size of the cells an input becomes: fitted into W x H (40 x 30 unless the user chose
// another), or at its own size (a picture one cell per pixel, a text board its lines and
// columns, a pattern file the size it declares).
struct TInputSize {
  bool lNative = false;
  int iWidth = TPixelCellStore::DefaultWidth;  // the size to fit into, when not native
  int iHeight = TPixelCellStore::DefaultHeight;

  // Empty cells of the size to fit into.
  TPixelCellStore FitCells() const { return TPixelCellStore(iWidth, iHeight); }
};

// "native" or "WxH" (each side 1..8192, "x" or "X"); false with a German reason.
bool ParseInputSize(const std::string& sText, TInputSize& rSize, std::string& sReason);

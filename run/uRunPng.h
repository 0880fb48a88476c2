// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <string>

#include "uPixelCellStore.h"

// The cells painted as the window paints its grid (the same painting code, grid lines included)
// on white, WindowGridWidth x WindowGridHeight large.
QImage PaintRunImage(const TPixelCellStore& oCells);

// PaintRunImage saved as a PNG file; false when it could not be written.
bool WriteRunPng(const std::string& sFileName, const TPixelCellStore& oCells);

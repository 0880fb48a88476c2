// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <string>

#include "uPixelCellStore.h"

// The cells painted as the window paints its grid (the same painting code, grid lines included)
// on white, RunPictureWidth x RunPictureHeight large.
QImage PaintRunImage(const TPixelCellStore& oCells);

// PaintRunImage encoded as a PNG into sPng; false with a German reason when it could not be
// encoded. Writing it to a file is the caller's, so that a failed write is seen and leaves no part
// of a file behind.
bool EncodeRunPng(const TPixelCellStore& oCells, std::string& sPng, std::string& sReason);

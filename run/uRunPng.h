// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <string>

#include "uPixelCellStore.h"

// The cells painted as the window paints its grid (the same painting code, grid lines included)
// on white, RunPictureWidth x RunPictureHeight large.
QImage PaintRunImage(const TPixelCellStore& oCells);

// The visible cells one pixel each, W x H pixels, each of its cell's colour (opaque).
QImage CellsImage(const TPixelCellStore& oCells);

// PaintRunImage encoded as a PNG into sPng, or CellsImage for a pattern larger than the window's
// 40 x 30, which the window's picture could not show cell by cell; false with a German reason
// when it could not be encoded. Writing it to a file is the caller's, so that a failed write is
// seen and leaves no part of a file behind.
bool EncodeRunPng(const TPixelCellStore& oCells, std::string& sPng, std::string& sReason);
// CellsImage encoded as a PNG, at any size; as EncodeRunPng otherwise.
bool EncodeCellsPng(const TPixelCellStore& oCells, std::string& sPng, std::string& sReason);

// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "uPixelCellStore.h"

// Patterns from pictures: a picture of any size becomes the 40 x 30 visible cells. It is scaled
// to fit the cells keeping its aspect ratio and centred on white; each cell takes the
// area-weighted mean luminance of what covers it, and a cell whose mean is at most 127 becomes a
// pattern cell (black), every other cell stays empty. The border stays empty.

// The luminance 0..255 of an opaque colour: (299 red + 587 green + 114 blue) / 1000, so that a
// grey g has luminance g exactly.
double ColorLuminance(TAlphaColor oColor);

// A picture as luminance 0..255 per pixel (transparency already laid over white), row by row.
struct TLumaImage {
  int iWidth = 0;
  int iHeight = 0;
  std::vector<float> arLuma;  // iWidth * iHeight values
};

// The cells of a picture; an empty picture gives empty cells.
TPixelCellStore CellsFromLuma(const TLumaImage& oImage);

// Reads a PBM bitmap, P1 (text) or P4 (binary), with comments. False with a reason for any other
// content, a size of 0 or above 16384 in either direction, or missing pixel data.
bool ReadPbm(const std::string& sData, TLumaImage& oImage, std::string& sReason);

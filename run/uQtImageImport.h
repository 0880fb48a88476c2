// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "uImageImport.h"

class QImage;

// Pictures through Qt's image readers: PNG, BMP and JPEG.

// The luminance of each pixel of oImage, laid over white.
TLumaImage LumaOfImage(const QImage& oImage);
// The cells of oImage, as CellsFromLuma makes them.
TPixelCellStore CellsFromImage(const QImage& oImage);

// True when the suffix of sFileName (case ignored) is .png, .bmp, .jpg or .jpeg.
bool IsQtImageName(const std::string& sFileName);

// Reads a PNG, BMP or JPEG file, the format chosen by the name's suffix: a file whose content is
// another format is refused. False with a reason when the file cannot be read or decoded; oCells
// is then unchanged.
bool ReadImagePattern(const std::string& sFileName, TPixelCellStore& oCells, std::string& sReason);

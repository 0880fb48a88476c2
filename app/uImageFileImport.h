// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include "uPixelCellStore.h"

// The file filter of the image import's dialog.
QString ImageFileFilter();

// Reads the picture file sFileName (PNG, JPEG, BMP or GIF, told by its content, not its name)
// into the 40 x 30 cells as the pattern import makes them: fitted keeping the aspect ratio,
// centred on white, area-averaged, a cell with a mean luminance of at most 127 a pattern cell.
// A picture above the size limit of uQtImageImport.h is refused with its size named. The file
// is opened as the pattern loader opens files: never blocking, a regular file only.
// Returns an empty string on success; otherwise the German text for the error box, and oCells
// is unchanged.
QString ImportImageFile(const QString& sFileName, TPixelCellStore& oCells);

// Whether the first bytes of sFileName look like a PNG, JPEG, GIF or BMP picture; false for a
// file that cannot be opened without blocking or is no regular file.
bool LooksLikeImageFile(const QString& sFileName);

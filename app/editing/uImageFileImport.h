// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <functional>

#include "uImageImport.h"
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

// A picture fitted both ways, so that the import's dialog can show either at once.
struct TImportGreys {
  TCellGreys oKept;       // keeping its aspect ratio, centred on white
  TCellGreys oStretched;  // stretched to all 40 x 30 cells
};

// What the user chose in the import's dialog.
struct TImportTuning {
  TImportTone oTone;
  bool lKeepAspect = true;
};

// The cells the tuning makes of the greys.
TPixelCellStore CellsOfImport(const TImportGreys& oGreys, const TImportTuning& oTuning);

// Reads the picture as ImportImageFile does and fits it both ways into oGreys, with the same
// errors. fnGoOn, when given, is asked now and then while the picture is fitted (from the calling
// thread); once it says no the work stops, oGreys is unchanged and the result is empty. Safe to
// call on any thread.
QString ImportImageGreys(const QString& sFileName, TImportGreys& oGreys,
                         const std::function<bool()>& fnGoOn = nullptr);

// Whether the first bytes of sFileName look like a PNG, JPEG, GIF or BMP picture; false for a
// file that cannot be opened without blocking or is no regular file.
bool LooksLikeImageFile(const QString& sFileName);

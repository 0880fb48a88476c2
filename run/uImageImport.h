#pragma once

#include <QString>

#include "uPixelCellStore.h"

class QImage;

// Patterns from pictures: an image of any size becomes the 40 x 30 visible cells. The image is
// scaled to fit the cells keeping its aspect ratio and centred on white; each cell takes the
// area-weighted mean luminance of what covers it, and a cell whose mean is at most 127 becomes a
// pattern cell (black), every other cell stays empty. The border stays empty.

// The luminance 0..255 of an opaque colour: (299 red + 587 green + 114 blue) / 1000, so that a
// grey g has luminance g exactly.
double ColorLuminance(TAlphaColor oColor);

// The cells of oImage; an empty image gives empty cells.
TPixelCellStore CellsFromImage(const QImage& oImage);

// Reads a PBM (P1 or P4), PNG, BMP or JPEG file, chosen by the name's suffix (case ignored), and
// turns it into cells. The suffix names the one format tried: a file whose content is another
// format is refused. False with a reason (English) when the suffix names none of these formats
// or the file cannot be read or decoded; oCells is then unchanged.
bool ReadImagePattern(const QString& sFileName, TPixelCellStore& oCells, QString& sReason);

// True when the suffix of sFileName (case ignored) names an image format ReadImagePattern reads.
bool IsImagePatternName(const QString& sFileName);

// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QtGlobal>
#include <string>
#include <vector>

#include "uGridOverlay.h"
#include "uPixelCellStore.h"

// The frames of a GIF painted one over the other, as a viewer shows them; rScreen gets the
// GIF's screen size. A file giflib cannot read fails the test.
std::vector<QImage> DecodeFrames(const std::string& sGif, QSize& rScreen);
// The cells as the window paints them, with the overlay it shows (if any) over them: what a
// frame of the run's GIF must show.
QImage Painted(const TPixelCellStore& oCells, const IGridOverlay* pOverlay);
// The number of pixels in which two pictures of the same size differ.
qsizetype DifferingPixels(const QImage& oA, const QImage& oB);

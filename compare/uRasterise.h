// SPDX-License-Identifier: MIT
#pragma once

#include "uPixelCells.h"
#include "uPolylineGeometry.h"

// Draws a polyline into cells as a stroke iWidth cells thick: along each segment, one column
// (for a segment more wide than high) or one row (otherwise) of iWidth cells at each whole
// coordinate between its ends, centred on the segment. Width 1 gives the familiar one-cell line
// with no gaps and no doubled cells on a straight segment. Cells off the visible grid are
// passed over.
void RasterisePolyline(IPixelCells& oCells, const TPolylineD& arLine, int iWidth,
                       TAlphaColor oColor = TAlphaColors::Black);

// SPDX-License-Identifier: MIT
#include "uRasterise.h"

#include <cmath>
#include <utility>

namespace {

int Round(double d) {
  return static_cast<int>(std::floor(d + 0.5));
}

void SetVisible(IPixelCells& oCells, int ix, int iy, TAlphaColor oColor) {
  if (ix >= 1 && ix <= oCells.GetGridWidth() && iy >= 1 && iy <= oCells.GetGridHeight()) {
    oCells.SetPixelColor(ix, iy, oColor);
  }
}

// One segment. The major axis is the one along which the segment runs further; at each whole
// position on it the minor coordinate is that of the segment, and the stroke covers iWidth cells
// round it.
void RasteriseSegment(IPixelCells& oCells, TPointD a, TPointD b, int iWidth, TAlphaColor oColor) {
  const bool lSteep = std::abs(b.y - a.y) > std::abs(b.x - a.x);
  if (lSteep) {
    std::swap(a.x, a.y);
    std::swap(b.x, b.y);
  }
  if (a.x > b.x) {
    std::swap(a, b);
  }
  const double dSlope = b.x > a.x ? (b.y - a.y) / (b.x - a.x) : 0.0;
  for (int iMajor = Round(a.x); iMajor <= Round(b.x); ++iMajor) {
    const double dMinor = a.y + (iMajor - a.x) * dSlope;
    const int iFirst = Round(dMinor - (iWidth - 1) / 2.0);
    for (int iMinor = iFirst; iMinor < iFirst + iWidth; ++iMinor) {
      if (lSteep) {
        SetVisible(oCells, iMinor, iMajor, oColor);
      } else {
        SetVisible(oCells, iMajor, iMinor, oColor);
      }
    }
  }
}

}  // namespace

void RasterisePolyline(IPixelCells& oCells, const TPolylineD& arLine, int iWidth,
                       TAlphaColor oColor) {
  if (arLine.size() == 1) {
    RasteriseSegment(oCells, arLine[0], arLine[0], iWidth, oColor);
  }
  for (std::size_t i = 1; i < arLine.size(); ++i) {
    RasteriseSegment(oCells, arLine[i - 1], arLine[i], iWidth, oColor);
  }
}

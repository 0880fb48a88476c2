// SPDX-License-Identifier: MIT
#pragma once

#include "uPixelCells.h"

// Four strokes an eighth of the side thick, drawn black on square cells: a bar across, one down,
// a diagonal and a ring, some of them crossing and two of them cut by the grid's edges. The
// benchmarks' "thick strokes" at any size.
inline void DrawThickStrokes(IPixelCells& oCells) {
  const int n = oCells.GetGridWidth();
  const int t = n / 8;
  for (int iy = 1; iy <= n; ++iy) {
    for (int ix = 1; ix <= n; ++ix) {
      const int dx = ix - n / 2;
      const int dy = iy - n / 2;
      const int r2 = dx * dx + dy * dy;
      const bool lBar = iy > n / 5 && iy <= n / 5 + t;
      const bool lPost = ix > n - t;
      const bool lDiagonal = ix - iy >= 0 && ix - iy < t + t / 2;
      const bool lRing = r2 >= (n / 4) * (n / 4) && r2 < (n / 4 + t) * (n / 4 + t);
      if (lBar || lPost || lDiagonal || lRing) {
        oCells.SetPixelColor(ix, iy, TAlphaColors::Black);
      }
    }
  }
}

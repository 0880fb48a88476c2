// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

#include "uExpectedColors.h"
#include "uPixelCellStore.h"

// A picture of the visible cells, each cell iScale x iScale pixels: black where the cell is a
// pattern cell, white elsewhere. Pictures the runner and the image import must read back as the
// same cells.
inline QImage ImageOf(const TPixelCellStore& oCells, int iScale) {
  QImage oImage(40 * iScale, 30 * iScale, QImage::Format_RGB32);
  oImage.fill(Qt::white);
  for (int iy = 1; iy <= 30; ++iy) {
    for (int ix = 1; ix <= 40; ++ix) {
      if (oCells.GetPixelColor(ix, iy) == cBlack) {
        for (int k = 0; k < iScale * iScale; ++k) {
          oImage.setPixel((ix - 1) * iScale + k % iScale, (iy - 1) * iScale + k / iScale, cBlack);
        }
      }
    }
  }
  return oImage;
}

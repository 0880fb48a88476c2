// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QImage>

// Pictures in a form Qt does not write, for the tests of the readers that must recognise them.

// A BMP with the 12-byte core header of OS/2 1.x: 16-bit sides, 24 bits a pixel, rows bottom up.
inline QByteArray CoreHeaderBmp(const QImage& oImage) {
  const int w = oImage.width();
  const int h = oImage.height();
  const int iStride = (w * 3 + 3) / 4 * 4;
  QByteArray arBmp(26 + iStride * h, '\0');
  auto* p = reinterpret_cast<unsigned char*>(arBmp.data());
  const auto Put = [&](int iAt, unsigned iValue, int iBytes) {
    for (int i = 0; i < iBytes; ++i) {
      p[iAt + i] = static_cast<unsigned char>(iValue >> (8 * i));
    }
  };
  p[0] = 'B';
  p[1] = 'M';
  Put(2, static_cast<unsigned>(arBmp.size()), 4);
  Put(10, 26, 4);  // where the pixels start
  Put(14, 12, 4);  // the core header's size
  Put(18, static_cast<unsigned>(w), 2);
  Put(20, static_cast<unsigned>(h), 2);
  Put(22, 1, 2);   // planes
  Put(24, 24, 2);  // bits a pixel
  for (int y = 0; y < h; ++y) {
    unsigned char* pRow = p + 26 + (h - 1 - y) * iStride;
    for (int x = 0; x < w; ++x) {
      const QRgb c = oImage.pixel(x, y);
      pRow[3 * x] = static_cast<unsigned char>(qBlue(c));
      pRow[3 * x + 1] = static_cast<unsigned char>(qGreen(c));
      pRow[3 * x + 2] = static_cast<unsigned char>(qRed(c));
    }
  }
  return arBmp;
}

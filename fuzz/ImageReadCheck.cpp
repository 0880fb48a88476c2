// SPDX-License-Identifier: MIT
#include "ImageReadCheck.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <cstdlib>

#include "uQtImageImport.h"

namespace {

constexpr qint64 MaxCheckedPixels = qint64{1} << 16;

}  // namespace

std::string CheckImageRead(const QByteArray& arBytes) {
  if (arBytes.isEmpty()) {
    return {};
  }
  static const char* const Formats[] = {"png", "bmp", "jpeg"};
  QByteArray arPicture = arBytes.mid(1);
  QBuffer oBuffer(&arPicture);
  oBuffer.open(QIODevice::ReadOnly);
  QImageReader oReader(&oBuffer, Formats[static_cast<unsigned char>(arBytes[0]) % 3]);
  oReader.setAutoDetectImageFormat(false);
  // A header of a few bytes may declare millions of pixels, which the fitting then spends up to a
  // second on: correct, but it would starve the fuzzer. The fitting takes the same paths at 256 x
  // 256 pixels as at any larger size, so larger pictures are left to the decoders' own limit.
  // A BMP may declare its height negative (rows top down): the size counts without the sign.
  const QSize oSize = oReader.size();
  if (std::llabs(oSize.width()) * std::llabs(oSize.height()) > MaxCheckedPixels) {
    return {};
  }
  const QImage oImage = oReader.read();
  if (oImage.isNull()) {
    return {};
  }
  const TPixelCellStore oCells = CellsFromImage(oImage);
  for (int ix = 0; ix <= TPixelCellStore::DefaultWidth; ++ix) {
    for (int iy = 0; iy <= TPixelCellStore::DefaultHeight; ++iy) {
      const TAlphaColor oColor = oCells.GetPixelColor(ix, iy);
      const bool lBorder = ix == 0 || iy == 0;
      if (oColor != TAlphaColors::White && (lBorder || oColor != TAlphaColors::Black)) {
        return "cell " + std::to_string(ix) + "," + std::to_string(iy) +
               " is neither a pattern cell nor empty";
      }
    }
  }
  return {};
}

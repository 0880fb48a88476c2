// SPDX-License-Identifier: MIT
#include "uRunPng.h"

#include <QBuffer>
#include <QColor>
#include <QImageWriter>
#include <QPainter>

#include "uGridPainter.h"
#include "uRunPicture.h"

// Turns a run's cells into an image, either painted as a grid at a fixed size or copied one pixel
// per cell, and encodes it as PNG in memory. Both public encoders choose an image and hand it to
// EncodePng, which fills sPng on success and only sReason on failure.
QImage PaintRunImage(const TPixelCellStore& oCells) {
  QImage oImage(RunPictureWidth, RunPictureHeight, QImage::Format_RGB32);
  oImage.fill(Qt::white);
  QPainter oCanvas(&oImage);
  TGridLineOptions oLines;
  oLines.oBackground = QColor(Qt::white).rgba();
  PaintPixelGrid(oCanvas, QSizeF(RunPictureWidth, RunPictureHeight), oCells, oLines);
  // Painting must have ended before the image is handed out.
  oCanvas.end();
  return oImage;
}

QImage CellsImage(const TPixelCellStore& oCells) {
  const int iWidth = oCells.GetGridWidth();
  const int iHeight = oCells.GetGridHeight();
  QImage oImage(iWidth, iHeight, QImage::Format_RGB32);
  for (int iy = 1; iy <= iHeight; ++iy) {
    // Column 0 is the border, so the visible cells start one further on.
    const TAlphaColor* pRow = oCells.Row(iy) + 1;
    auto* pLine = reinterpret_cast<QRgb*>(oImage.scanLine(iy - 1));
    for (int x = 0; x < iWidth; ++x) {
      // Format_RGB32 expects the alpha byte to be 0xFF.
      pLine[x] = pRow[x] | 0xFF000000u;
    }
  }
  return oImage;
}

namespace {

bool EncodePng(const QImage& oImage, std::string& sPng, std::string& sReason) {
  QByteArray arPng;
  QBuffer oBuffer(&arPng);
  oBuffer.open(QIODevice::WriteOnly);
  QImageWriter oWriter(&oBuffer, "png");
  if (oImage.isNull() || !oWriter.write(oImage)) {
    sReason = "das PNG kann nicht erzeugt werden";
    return false;
  }
  sPng.assign(arPng.constData(), static_cast<std::size_t>(arPng.size()));
  return true;
}

}  // namespace

bool EncodeRunPng(const TPixelCellStore& oCells, std::string& sPng, std::string& sReason) {
  // Both sides must fit: 41 x 30 already goes to CellsImage.
  const bool lWindowSize = oCells.GetGridWidth() <= TPixelCellStore::DefaultWidth &&
                           oCells.GetGridHeight() <= TPixelCellStore::DefaultHeight;
  return EncodePng(lWindowSize ? PaintRunImage(oCells) : CellsImage(oCells), sPng, sReason);
}

bool EncodeCellsPng(const TPixelCellStore& oCells, std::string& sPng, std::string& sReason) {
  return EncodePng(CellsImage(oCells), sPng, sReason);
}

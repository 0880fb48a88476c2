// SPDX-License-Identifier: MIT
#include "uRunPng.h"

#include <QBuffer>
#include <QColor>
#include <QImageWriter>
#include <QPainter>

#include "uGridPainter.h"
#include "uRunPicture.h"

QImage PaintRunImage(const TPixelCellStore& oCells) {
  QImage oImage(RunPictureWidth, RunPictureHeight, QImage::Format_RGB32);
  oImage.fill(Qt::white);
  QPainter oCanvas(&oImage);
  TGridLineOptions oLines;
  oLines.oBackground = QColor(Qt::white).rgba();
  PaintPixelGrid(oCanvas, QSizeF(RunPictureWidth, RunPictureHeight), oCells, oLines);
  oCanvas.end();
  return oImage;
}

bool EncodeRunPng(const TPixelCellStore& oCells, std::string& sPng, std::string& sReason) {
  QByteArray arPng;
  QBuffer oBuffer(&arPng);
  oBuffer.open(QIODevice::WriteOnly);
  QImageWriter oWriter(&oBuffer, "png");
  if (!oWriter.write(PaintRunImage(oCells))) {
    sReason = "das PNG kann nicht erzeugt werden";
    return false;
  }
  sPng.assign(arPng.constData(), static_cast<std::size_t>(arPng.size()));
  return true;
}

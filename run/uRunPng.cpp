// SPDX-License-Identifier: MIT
#include "uRunPng.h"

#include <QColor>
#include <QFile>
#include <QPainter>

#include "uGridPainter.h"
#include "uRunRules.h"

QImage PaintRunImage(const TPixelCellStore& oCells) {
  QImage oImage(WindowGridWidth, WindowGridHeight, QImage::Format_RGB32);
  oImage.fill(Qt::white);
  QPainter oCanvas(&oImage);
  TGridLineOptions oLines;
  oLines.oBackground = QColor(Qt::white).rgba();
  PaintPixelGrid(oCanvas, QSizeF(WindowGridWidth, WindowGridHeight), oCells, oLines);
  oCanvas.end();
  return oImage;
}

bool WriteRunPng(const std::string& sFileName, const TPixelCellStore& oCells) {
  return PaintRunImage(oCells).save(QFile::decodeName(sFileName.c_str()), "PNG");
}

// SPDX-License-Identifier: MIT
#include "uGridSvg.h"

#include <QBuffer>
#include <QDir>
#include <QPainter>
#include <QSvgGenerator>

#include "uFileIO.h"
#include "uGridOverlay.h"
#include "uGridPainter.h"

QByteArray GridSvg(const TPixelCellStore& oCells, QSize oSize, const IGridOverlay* pOverlay,
                   const QString& sTitle, const QString& sDescription) {
  if (oSize.isEmpty()) {
    return {};
  }
  QByteArray arSvg;
  QBuffer oBuffer(&arSvg);
  oBuffer.open(QIODevice::WriteOnly);
  QSvgGenerator oGenerator;
  oGenerator.setOutputDevice(&oBuffer);
  oGenerator.setSize(oSize);
  oGenerator.setViewBox(QRect(QPoint(0, 0), oSize));
  // The size is written in millimetres; at the screen's usual 96 dpi it is oSize pixels again.
  oGenerator.setResolution(96);
  oGenerator.setTitle(sTitle);
  oGenerator.setDescription(sDescription);  // else Qt writes "Generated with Qt"
  {
    QPainter oCanvas(&oGenerator);
    oCanvas.fillRect(QRect(QPoint(0, 0), oSize), Qt::white);
    PaintPixelGrid(oCanvas, QSizeF(oSize), oCells, TGridLineOptions{});
    if (pOverlay != nullptr) {
      pOverlay->PaintOverlay(oCanvas, QSizeF(oSize));
    }
  }  // the picture is complete once the painter has ended
  return arSvg;
}

QString SaveGridSvg(const QString& sFileName, const TPixelCellStore& oCells, QSize oSize,
                    const IGridOverlay* pOverlay, const QString& sTitle,
                    const QString& sDescription) {
  const TFileIOResult oWrite =
      WriteFileReplacing(sFileName, GridSvg(oCells, oSize, pOverlay, sTitle, sDescription));
  if (oWrite.IsOk()) {
    return {};
  }
  return QStringLiteral("Die Datei \"%1\" konnte nicht gespeichert werden: %2")
      .arg(QDir::toNativeSeparators(sFileName), oWrite.sReason);
}

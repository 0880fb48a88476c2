// SPDX-License-Identifier: MIT
#include "uQtImageImport.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

namespace {

// The format name QImageReader knows for a picture suffix; empty for any other suffix.
QByteArray ImageFormatOf(const QString& sFileName) {
  const QString sSuffix = QFileInfo(sFileName).suffix().toLower();
  if (sSuffix == QLatin1String("png") || sSuffix == QLatin1String("bmp")) {
    return sSuffix.toLatin1();
  }
  if (sSuffix == QLatin1String("jpg") || sSuffix == QLatin1String("jpeg")) {
    return "jpeg";
  }
  return {};
}

}  // namespace

TLumaImage LumaOfImage(const QImage& oSource) {
  TLumaImage oLuma;
  if (oSource.isNull()) {
    return oLuma;
  }
  const QImage oImage = oSource.convertToFormat(QImage::Format_ARGB32);
  oLuma.iWidth = oImage.width();
  oLuma.iHeight = oImage.height();
  oLuma.arLuma.resize(static_cast<std::size_t>(oLuma.iWidth) * oLuma.iHeight);
  for (int y = 0; y < oLuma.iHeight; ++y) {
    const auto* pLine = reinterpret_cast<const QRgb*>(oImage.constScanLine(y));
    for (int x = 0; x < oLuma.iWidth; ++x) {
      const double dAlpha = qAlpha(pLine[x]) / 255.0;
      oLuma.arLuma[static_cast<std::size_t>(y) * oLuma.iWidth + x] =
          static_cast<float>(ColorLuminance(pLine[x]) * dAlpha + 255.0 * (1.0 - dAlpha));
    }
  }
  return oLuma;
}

TPixelCellStore CellsFromImage(const QImage& oImage) {
  return CellsFromLuma(LumaOfImage(oImage));
}

bool IsQtImageName(const std::string& sFileName) {
  return !ImageFormatOf(QString::fromStdString(sFileName)).isEmpty();
}

bool ReadImagePattern(const std::string& sFileName, TPixelCellStore& oCells, std::string& sReason) {
  const QString sName = QFile::decodeName(sFileName.c_str());
  const QByteArray sFormat = ImageFormatOf(sName);
  if (sFormat.isEmpty()) {
    sReason = "kein Dateiname eines PNG-, BMP- oder JPEG-Bildes";
    return false;
  }
  // Opened without waiting for a writer and checked on the descriptor, so that a pipe put in the
  // file's place never blocks.
  const int iFile = open(sFileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  struct stat oStat {};
  if (iFile < 0 || fstat(iFile, &oStat) != 0 || !S_ISREG(oStat.st_mode)) {
    if (iFile >= 0) {
      close(iFile);
    }
    sReason = iFile < 0 ? "Datei kann nicht geöffnet werden" : "keine reguläre Datei";
    return false;
  }
  QFile oFile;
  oFile.open(iFile, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
  QImageReader oReader(&oFile, sFormat);
  oReader.setAutoDetectImageFormat(false);
  const QImage oImage = oReader.read();
  if (oImage.isNull()) {
    sReason = "Bild kann nicht gelesen werden: " + oReader.errorString().toStdString();
    return false;
  }
  oCells = CellsFromImage(oImage);
  return true;
}

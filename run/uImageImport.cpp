#include "uImageImport.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int CellsX = TPixelCellStore::GridWidth;
constexpr int CellsY = TPixelCellStore::GridHeight;
constexpr double DarkLimit = 127.0;

// The source pixels that cover one cell along one axis, with the length of each overlap in cell
// units.
struct TCover {
  int iFirst = 0;
  std::vector<double> arWeights;
  double dTotal = 0.0;  // how much of the cell.s extent that the image covers
};

// The covers of the iCells cells along an axis of iPixels source pixels, each dScale cells long,
// the image starting dOffset cells in.
std::vector<TCover> AxisCovers(int iCells, int iPixels, double dScale, double dOffset) {
  std::vector<TCover> arCovers(static_cast<std::size_t>(iCells));
  for (int c = 0; c < iCells; ++c) {
    TCover& rCover = arCovers[static_cast<std::size_t>(c)];
    const int iFirst = std::max(0, static_cast<int>(std::floor((c - dOffset) / dScale)));
    const int iLast =
        std::min(iPixels - 1, static_cast<int>(std::ceil((c + 1 - dOffset) / dScale)));
    rCover.iFirst = iFirst;
    for (int p = iFirst; p <= iLast; ++p) {
      const double dLow = std::max<double>(c, dOffset + p * dScale);
      const double dHigh = std::min<double>(c + 1, dOffset + (p + 1) * dScale);
      const double dWeight = std::max(0.0, dHigh - dLow);
      rCover.arWeights.push_back(dWeight);
      rCover.dTotal += dWeight;
    }
  }
  return arCovers;
}

// The luminance of a pixel laid over white.
double PixelLuminance(QRgb iPixel) {
  const double dAlpha = qAlpha(iPixel) / 255.0;
  return ColorLuminance(iPixel) * dAlpha + 255.0 * (1.0 - dAlpha);
}

// The format name QImageReader knows for a pattern image suffix; empty for any other suffix.
QByteArray ImageFormatOf(const QString& sFileName) {
  const QString sSuffix = QFileInfo(sFileName).suffix().toLower();
  if (sSuffix == QLatin1String("pbm") || sSuffix == QLatin1String("png") ||
      sSuffix == QLatin1String("bmp")) {
    return sSuffix.toLatin1();
  }
  if (sSuffix == QLatin1String("jpg") || sSuffix == QLatin1String("jpeg")) {
    return "jpeg";
  }
  return {};
}

// Only the bitmap kinds of the portable formats: Qt's reader would take greys and colours too.
bool IsBitmapPbm(const QString& sFileName) {
  QFile oFile(sFileName);
  if (!oFile.open(QIODevice::ReadOnly)) {
    return true;  // the reader names the real problem
  }
  const QByteArray arMagic = oFile.read(2);
  return arMagic == "P1" || arMagic == "P4";
}

}  // namespace

double ColorLuminance(TAlphaColor oColor) {
  const int r = static_cast<int>((oColor >> 16) & 0xFFu);
  const int g = static_cast<int>((oColor >> 8) & 0xFFu);
  const int b = static_cast<int>(oColor & 0xFFu);
  return (299 * r + 587 * g + 114 * b) / 1000.0;
}

TPixelCellStore CellsFromImage(const QImage& oSource) {
  TPixelCellStore oCells;
  if (oSource.isNull() || oSource.width() <= 0 || oSource.height() <= 0) {
    return oCells;
  }
  const QImage oImage = oSource.convertToFormat(QImage::Format_ARGB32);
  const int w = oImage.width();
  const int h = oImage.height();
  const double dScale = std::min(static_cast<double>(CellsX) / w, static_cast<double>(CellsY) / h);
  const std::vector<TCover> arColumns = AxisCovers(CellsX, w, dScale, (CellsX - w * dScale) / 2);
  const std::vector<TCover> arRows = AxisCovers(CellsY, h, dScale, (CellsY - h * dScale) / 2);

  for (int cy = 0; cy < CellsY; ++cy) {
    const TCover& rRow = arRows[static_cast<std::size_t>(cy)];
    for (int cx = 0; cx < CellsX; ++cx) {
      const TCover& rColumn = arColumns[static_cast<std::size_t>(cx)];
      double dSum = 0.0;
      for (std::size_t j = 0; j < rRow.arWeights.size(); ++j) {
        const auto* pLine =
            reinterpret_cast<const QRgb*>(oImage.constScanLine(rRow.iFirst + static_cast<int>(j)));
        double dRowSum = 0.0;
        for (std::size_t i = 0; i < rColumn.arWeights.size(); ++i) {
          dRowSum +=
              rColumn.arWeights[i] * PixelLuminance(pLine[rColumn.iFirst + static_cast<int>(i)]);
        }
        dSum += rRow.arWeights[j] * dRowSum;
      }
      // What the image leaves uncovered is white.
      dSum += 255.0 * (1.0 - rRow.dTotal * rColumn.dTotal);
      if (dSum <= DarkLimit) {
        oCells.SetPixelColor(cx + 1, cy + 1, TAlphaColors::Black);
      }
    }
  }
  return oCells;
}

bool IsImagePatternName(const QString& sFileName) {
  return !ImageFormatOf(sFileName).isEmpty();
}

bool ReadImagePattern(const QString& sFileName, TPixelCellStore& oCells, QString& sReason) {
  const QByteArray sFormat = ImageFormatOf(sFileName);
  if (sFormat.isEmpty()) {
    sReason = QStringLiteral("not a PBM, PNG, BMP or JPEG file name");
    return false;
  }
  if (!QFileInfo(sFileName).isFile()) {
    sReason = QStringLiteral("not a readable file");
    return false;
  }
  if (sFormat == "pbm" && !IsBitmapPbm(sFileName)) {
    sReason = QStringLiteral("not a PBM bitmap (P1 or P4)");
    return false;
  }
  QImageReader oReader(sFileName, sFormat);
  oReader.setAutoDetectImageFormat(false);
  const QImage oImage = oReader.read();
  if (oImage.isNull()) {
    sReason = QStringLiteral("cannot read the image: %1").arg(oReader.errorString());
    return false;
  }
  oCells = CellsFromImage(oImage);
  return true;
}

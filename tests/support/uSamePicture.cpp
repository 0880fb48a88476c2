// SPDX-License-Identifier: MIT
#include "uSamePicture.h"

#include <QDir>
#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// A picture written smaller than this on its longer side is enlarged to about this size.
constexpr int WrittenSize = 400;

// How far apart two colours are: the differences of their four channels, summed.
int Distance(QRgb cA, QRgb cB) {
  return std::abs(qRed(cA) - qRed(cB)) + std::abs(qGreen(cA) - qGreen(cB)) +
         std::abs(qBlue(cA) - qBlue(cB)) + std::abs(qAlpha(cA) - qAlpha(cB));
}

// A colour as #aarrggbb.
std::string Colour(QRgb c) {
  return QStringLiteral("#%1").arg(c, 8, 16, QLatin1Char('0')).toStdString();
}

// The pixels that differ, row by row: true where one differs.
struct TDifferences {
  std::vector<bool> arDiffers;
  int iCount = 0;
  QRect oBounds{};
  QPoint oFirst{-1, -1};
};

// The pixels outside oSkip further than iTolerance from the expected ones; both of one size.
TDifferences FindDifferences(const QImage& oActual, const QImage& oExpected, const QRect& oSkip,
                             int iTolerance) {
  TDifferences oFound;
  oFound.arDiffers.assign(static_cast<std::size_t>(oExpected.width()) * oExpected.height(), false);
  for (int y = 0; y < oExpected.height(); ++y) {
    for (int x = 0; x < oExpected.width(); ++x) {
      if (oSkip.contains(x, y) ||
          Distance(oActual.pixel(x, y), oExpected.pixel(x, y)) <= iTolerance) {
        continue;
      }
      oFound.arDiffers[static_cast<std::size_t>(y) * oExpected.width() + x] = true;
      oFound.oBounds |= QRect(x, y, 1, 1);
      if (oFound.iCount++ == 0) {
        oFound.oFirst = QPoint(x, y);
      }
    }
  }
  return oFound;
}

// The expected picture faded towards white, the differing pixels red, the skipped part blue.
QImage DifferencePicture(const QImage& oExpected, const TDifferences& oFound, const QRect& oSkip) {
  const auto Faded = [](int iChannel) { return 191 + iChannel / 4; };
  QImage oPicture(oExpected.size(), QImage::Format_RGB32);
  for (int y = 0; y < oExpected.height(); ++y) {
    for (int x = 0; x < oExpected.width(); ++x) {
      const QRgb c = oExpected.pixel(x, y);
      QRgb cShown = qRgb(Faded(qRed(c)), Faded(qGreen(c)), Faded(qBlue(c)));
      if (oFound.arDiffers[static_cast<std::size_t>(y) * oExpected.width() + x]) {
        cShown = qRgb(255, 0, 0);
      } else if (oSkip.contains(x, y)) {
        cShown = qRgb(160, 190, 255);
      }
      oPicture.setPixel(x, y, cShown);
    }
  }
  return oPicture;
}

// Saves oPicture as sName-sKind.png in the temporary folder, small ones enlarged; its path.
QString Written(const QImage& oPicture, const QString& sName, const char* sKind) {
  const int iLonger = std::max(oPicture.width(), oPicture.height());
  const int iScale = iLonger > 0 && iLonger < WrittenSize ? WrittenSize / iLonger : 1;
  const QString sPath = QDir::temp().filePath(sName + "-" + sKind + ".png");
  const bool lSaved = oPicture.scaled(oPicture.size() * iScale).save(sPath);
  return lSaved ? sPath : sPath + " (could not be written)";
}

}  // namespace

testing::AssertionResult SamePicture(const QImage& oActualIn, const QImage& oExpectedIn,
                                     const QString& sName, const QRect& oSkip, int iTolerance) {
  const QImage oActual = oActualIn.convertToFormat(QImage::Format_ARGB32);
  const QImage oExpected = oExpectedIn.convertToFormat(QImage::Format_ARGB32);
  if (oActual.size() != oExpected.size()) {
    return testing::AssertionFailure()
           << sName.toStdString() << ": " << oActual.width() << " x " << oActual.height()
           << " pixels, expected " << oExpected.width() << " x " << oExpected.height()
           << "; the picture is in " << Written(oActual, sName, "actual").toStdString();
  }
  const TDifferences oFound = FindDifferences(oActual, oExpected, oSkip, iTolerance);
  if (oFound.iCount == 0) {
    return testing::AssertionSuccess();
  }
  const QRect& b = oFound.oBounds;
  const QPoint& p = oFound.oFirst;
  return testing::AssertionFailure()
         << sName.toStdString() << ": " << oFound.iCount << " of "
         << oExpected.width() * oExpected.height() << " pixels differ, within x " << b.left()
         << ".." << b.right() << ", y " << b.top() << ".." << b.bottom() << "; the first, at "
         << p.x() << ", " << p.y() << ", is " << Colour(oActual.pixel(p)) << ", expected "
         << Colour(oExpected.pixel(p)) << ".\nThe picture is in "
         << Written(oActual, sName, "actual").toStdString() << ", the difference in "
         << Written(DifferencePicture(oExpected, oFound, oSkip), sName, "difference").toStdString();
}

// SPDX-License-Identifier: MIT
#include "uQtImageImport.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "uQtMessageCapture.h"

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

// Whether the JPEG on pDevice is progressive, told by its first frame header; the device's
// position is kept. False when there is no such header before the picture data, or the device
// cannot seek back.
bool IsProgressiveJpeg(QIODevice* pDevice) {
  if (pDevice == nullptr || pDevice->isSequential()) {
    return false;
  }
  const qint64 iKept = pDevice->pos();
  bool lProgressive = false;
  char c = 0;
  if (pDevice->seek(0) && pDevice->read(2) == QByteArray("\xFF\xD8", 2)) {
    // Segments: 0xFF (fill bytes may repeat it), the marker, a big-endian length that counts
    // itself; SOF0..SOF15 but DHT, JPG and DAC are frame headers, SOF2, 6, 10 and 14 the
    // progressive ones. The scan data start with SOS.
    while (pDevice->getChar(&c) && static_cast<unsigned char>(c) == 0xFF) {
      while (pDevice->getChar(&c) && static_cast<unsigned char>(c) == 0xFF) {
      }
      const auto iMarker = static_cast<unsigned char>(c);
      if (iMarker == 0xDA || iMarker == 0xD9) {
        break;
      }
      if ((iMarker >= 0xD0 && iMarker <= 0xD7) || iMarker == 0x01) {
        continue;  // no length
      }
      const QByteArray arLength = pDevice->read(2);
      if (arLength.size() < 2) {
        break;
      }
      if (iMarker >= 0xC0 && iMarker <= 0xCF && iMarker != 0xC4 && iMarker != 0xC8 &&
          iMarker != 0xCC) {
        lProgressive = iMarker == 0xC2 || iMarker == 0xC6 || iMarker == 0xCA || iMarker == 0xCE;
        break;
      }
      const int iLength =
          (static_cast<unsigned char>(arLength[0]) << 8) | static_cast<unsigned char>(arLength[1]);
      if (iLength < 2 || !pDevice->seek(pDevice->pos() + iLength - 2)) {
        break;
      }
    }
  }
  pDevice->seek(iKept);
  return lProgressive;
}

// Whether the BMP on pDevice ends before the pixels its headers declare: Qt's reader leaves the
// missing rows as they were allocated instead of failing. The device's position is kept. False
// where the headers do not tell (compressed data of unknown size, a device without a size).
bool IsShortBmp(QIODevice* pDevice) {
  if (pDevice == nullptr || pDevice->isSequential()) {
    return false;
  }
  // From the file's start, wherever asking the size left the device.
  const qint64 iKept = pDevice->pos();
  if (!pDevice->seek(0)) {
    return false;
  }
  const QByteArray arHead = pDevice->read(34 + 4);
  pDevice->seek(iKept);
  if (arHead.size() < 26 || !arHead.startsWith("BM")) {
    return false;
  }
  const auto U = [&](int iAt, int iBytes) -> qint64 {
    qint64 iValue = 0;
    for (int i = iBytes - 1; i >= 0; --i) {
      iValue = (iValue << 8) | static_cast<unsigned char>(arHead[iAt + i]);
    }
    return iValue;
  };
  const qint64 iPixelsAt = U(10, 4);
  const qint64 iHeaderSize = U(14, 4);
  qint64 iWidth = 0;
  qint64 iHeight = 0;
  qint64 iBits = 0;
  qint64 iCompression = 0;
  qint64 iDataSize = 0;
  if (iHeaderSize == 12) {  // the core header: 16-bit sides, no compression
    iWidth = U(18, 2);
    iHeight = U(20, 2);
    iBits = U(24, 2);
  } else if (iHeaderSize >= 40 && arHead.size() >= 38) {
    iWidth = static_cast<qint32>(U(18, 4));
    iHeight = std::abs(static_cast<qint64>(static_cast<qint32>(U(22, 4))));
    iBits = U(28, 2);
    iCompression = U(30, 4);
    iDataSize = U(34, 4);
  } else {
    return false;
  }
  qint64 iNeeded = 0;
  if (iCompression == 0 || iCompression == 3 || iCompression == 6) {  // rows as they are
    iNeeded = (iWidth * iBits + 31) / 32 * 4 * iHeight;
  } else {
    iNeeded = iDataSize;  // run-length data: as long as the header says, where it says
  }
  return iWidth > 0 && iPixelsAt + iNeeded > pDevice->size();
}

// Whether the PNG on pDevice ends before its last chunk (IEND) does. libpng reports a PNG cut
// short on standard error by itself, past any message handler, so such a file is never handed to
// it. The device's position is kept; false when the device cannot seek.
bool IsShortPng(QIODevice* pDevice) {
  if (pDevice == nullptr || pDevice->isSequential()) {
    return false;
  }
  const qint64 iKept = pDevice->pos();
  const qint64 iSize = pDevice->size();
  bool lShort = true;
  qint64 iAt = 8;  // after the signature
  while (pDevice->seek(iAt)) {
    const QByteArray arChunk = pDevice->read(8);  // length (big-endian) and type
    if (arChunk.size() < 8) {
      break;
    }
    qint64 iLength = 0;
    for (int i = 0; i < 4; ++i) {
      iLength = (iLength << 8) | static_cast<unsigned char>(arChunk[i]);
    }
    iAt += 8 + iLength + 4;  // the data and the CRC
    if (iAt > iSize) {
      break;
    }
    if (arChunk.mid(4, 4) == "IEND") {
      lShort = false;
      break;
    }
  }
  pDevice->seek(iKept);
  return lShort;
}

std::string DamagedText() {
  return "Bild beschädigt oder unvollständig";
}

// The German reason for a picture the reader could not decode.
std::string UnreadableText(const QImageReader& rReader) {
  switch (rReader.error()) {
    case QImageReader::DeviceError:
      return "Bild kann nicht gelesen werden: Lesefehler";
    case QImageReader::UnsupportedFormatError:
      return "Bild kann nicht gelesen werden: kein Bild dieses Formats";
    default:
      return "Bild kann nicht gelesen werden: beschädigt, unvollständig oder kein Bild dieses "
             "Formats";
  }
}

}  // namespace

TPixelCellStore CellsFromImage(const QImage& oSource) {
  TCellFit oFit;
  FeedImageRows(oSource, oFit);
  return oFit.Cells();
}

bool FeedImageRows(const QImage& oSource, ILumaRows& rRows, const std::function<bool()>& fnGoOn) {
  if (oSource.isNull()) {
    return true;
  }
  const int w = oSource.width();
  const int h = oSource.height();
  rRows.Begin(w, h);
  std::vector<float> arRow(static_cast<std::size_t>(w));
  // Converted a strip of rows at a time, so that a picture in a compact format (one bit or one
  // byte a pixel) never exists a second time at four bytes a pixel.
  const bool lConvert = oSource.format() != QImage::Format_ARGB32;
  const int iStripRows = std::max(1, 65536 / w);
  QImage oStrip;
  for (int y = 0; y < h; ++y) {
    const int iInStrip = y % iStripRows;
    if (iInStrip == 0 && fnGoOn && !fnGoOn()) {
      return false;
    }
    if (lConvert && iInStrip == 0) {
      oStrip =
          oSource.copy(0, y, w, std::min(iStripRows, h - y)).convertToFormat(QImage::Format_ARGB32);
    }
    const auto* pLine = reinterpret_cast<const QRgb*>(lConvert ? oStrip.constScanLine(iInStrip)
                                                               : oSource.constScanLine(y));
    for (int x = 0; x < w; ++x) {
      const double dAlpha = qAlpha(pLine[x]) / 255.0;
      arRow[static_cast<std::size_t>(x)] =
          static_cast<float>(ColorLuminance(pLine[x]) * dAlpha + 255.0 * (1.0 - dAlpha));
    }
    rRows.Row(arRow.data());
  }
  return true;
}

std::string PictureSizeRefusal(const QSize& oSize, QImage::Format enFormat, bool lProgressiveJpeg,
                               bool lNative) {
  if (!oSize.isValid()) {
    return {};
  }
  if (lNative) {
    return oSize.width() > TPixelCellStore::MaxSide || oSize.height() > TPixelCellStore::MaxSide
               ? "Bild " + NativeTooLargeText(oSize.width(), oSize.height())
               : std::string();
  }
  const qint64 iPixels = qint64{oSize.width()} * oSize.height();
  qint64 iLimit = MaxPicturePixels;
  if (QImage::toPixelFormat(enFormat).bitsPerPixel() > 32) {
    iLimit = MaxDeepPicturePixels;
  }
  if (lProgressiveJpeg) {
    iLimit = MaxProgressiveJpegPixels;
  }
  if (iPixels <= iLimit) {
    return {};
  }
  const auto Millions = [](qint64 iCount) { return std::to_string(iCount / 1000000); };
  return "Bild zu groß: " + std::to_string(oSize.width()) + " × " + std::to_string(oSize.height()) +
         " Pixel, höchstens " + Millions(MaxPicturePixels) +
         " Millionen Pixel (mit 16 Bit je Farbe " + Millions(MaxDeepPicturePixels) +
         " Millionen, als progressives JPEG " + Millions(MaxProgressiveJpegPixels) + " Millionen)";
}

TPictureRead ReadPictureWithinLimit(QImageReader& rReader, QImage& oImage, std::string& sReason,
                                    bool lNative) {
  oImage = QImage();
  // Whatever the decoder says, from its first look at the header on, is for this function.
  const TQtMessageCapture oMessages;
  // Content that is no picture of the format is left to read() to refuse: asking its size would
  // have the decoder complain on standard error first.
  const bool lPicture = rReader.canRead();
  const bool lProgressive =
      lPicture && rReader.format() == "jpeg" && IsProgressiveJpeg(rReader.device());
  sReason = lPicture
                ? PictureSizeRefusal(rReader.size(), rReader.imageFormat(), lProgressive, lNative)
                : std::string();
  if (!sReason.empty()) {
    return TPictureRead::TooLarge;
  }
  if (lPicture && ((rReader.format() == "bmp" && IsShortBmp(rReader.device())) ||
                   (rReader.format() == "png" && IsShortPng(rReader.device())))) {
    sReason = DamagedText();
    return TPictureRead::Damaged;
  }
  oImage = rReader.read();
  if (oMessages.HasWarning() &&
      oMessages.FirstWarning().find("allocation limit") != std::string::npos) {
    oImage = QImage();
    sReason = "Bild zu groß zum Lesen";
    return TPictureRead::TooLarge;
  }
  if (oImage.isNull() && !lPicture) {
    sReason = UnreadableText(rReader);
    return TPictureRead::Unreadable;
  }
  if (oImage.isNull() || oMessages.HasWarning()) {
    // The decoder gave up on the data, or repaired them as it went.
    oImage = QImage();
    sReason = DamagedText();
    return TPictureRead::Damaged;
  }
  // A reader that could not tell the size beforehand is held to the same limit afterwards.
  sReason = PictureSizeRefusal(oImage.size(), oImage.format(), lProgressive, lNative);
  if (!sReason.empty()) {
    oImage = QImage();
    return TPictureRead::TooLarge;
  }
  return TPictureRead::Ok;
}

bool IsQtImageName(const std::string& sFileName) {
  return !ImageFormatOf(QString::fromStdString(sFileName)).isEmpty();
}

bool ReadImagePattern(const std::string& sFileName, TPixelCellStore& oCells, std::string& sReason,
                      const TImportTone& oTone, const TInputSize& oSize) {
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
  if (oSize.lNative) {
    // The largest picture decodes to 8192 x 8192 at 8 bytes a pixel.
    oReader.setAllocationLimit(600);
  }
  QImage oImage;
  if (ReadPictureWithinLimit(oReader, oImage, sReason, oSize.lNative) != TPictureRead::Ok) {
    return false;
  }
  if (oSize.lNative) {
    TNativeCells oNative(oTone);
    FeedImageRows(oImage, oNative);
    oImage = QImage();  // the cells stand in for it
    oCells = oNative.Take();
    return true;
  }
  TCellFit oFit(true, oSize.iWidth, oSize.iHeight);
  FeedImageRows(oImage, oFit);
  oCells = CellsFromGreys(oFit.Greys(), oTone);
  return true;
}

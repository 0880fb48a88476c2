// SPDX-License-Identifier: MIT
// Writes the seed corpora of the import fuzzers (run by hand:
//   make_import_seeds fuzz/import-corpus fuzz/image-corpus):
// text boards and PBMs for import_read_fuzz, and PNG, BMP and JPEG pictures, each after the
// byte that picks its format, for image_read_fuzz.

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <string>

#include "uTextBoard.h"

namespace {

// False when the file cannot be opened or takes fewer bytes than given. An existing file of that
// name is replaced.
bool WriteFile(const QString& sFolder, const QString& sName, const QByteArray& arBytes) {
  QFile oFile(QDir(sFolder).filePath(sName));
  return oFile.open(QIODevice::WriteOnly) && oFile.write(arBytes) == arBytes.size();
}

// A frame, a diagonal and a few greys.
TPixelCellStore Drawing() {
  TPixelCellStore oCells;
  for (int ix = 3; ix <= 20; ++ix) {
    oCells.SetPixelColor(ix, 3, TAlphaColors::Black);
    oCells.SetPixelColor(ix, 12, TAlphaColors::Black);
  }
  // Runs from (14, 5) to (38, 29), so it stays inside the 40 x 30 grid.
  for (int i = 0; i < 25; ++i) {
    oCells.SetPixelColor(14 + i, 5 + i, TAlphaColors::Black);
  }
  // One cell for each digit, (2, 25) to (11, 25), so the written board covers all ten digit
  // colours.
  for (int iDigit = 0; iDigit <= 9; ++iDigit) {
    oCells.SetPixelColor(2 + iDigit, 25, BoardDigitColor(iDigit));
  }
  return oCells;
}

// Black where x equals y and in the middle column. The comment line in the header makes the
// reader's comment skipping part of the corpus.
QByteArray Pbm(int w, int h, bool lBinary) {
  QByteArray arPbm = lBinary ? "P4\n# seed\n" : "P1\n# seed\n";
  arPbm += QByteArray::number(w) + ' ' + QByteArray::number(h) + '\n';
  for (int y = 0; y < h; ++y) {
    unsigned char iByte = 0;
    for (int x = 0; x < w; ++x) {
      const bool lBlack = x == y || x == w / 2;
      if (!lBinary) {
        arPbm += lBlack ? "1 " : "0 ";
        continue;
      }
      // The leftmost pixel is the highest bit and 1 is black: row 0 at width 13 has x = 0 and x =
      // 6 black, giving 0x80 | 0x02 = 0x82.
      iByte = static_cast<unsigned char>(iByte | (lBlack ? 0x80u >> (x % 8) : 0u));
      // The second condition writes out a row's last, partly filled byte; its unused low bits stay
      // 0, and the next row starts on a new byte.
      if (x % 8 == 7 || x == w - 1) {
        arPbm += static_cast<char>(iByte);
        iByte = 0;
      }
    }
    if (!lBinary) {
      arPbm += '\n';
    }
  }
  return arPbm;
}

QImage Picture(int w, int h) {
  QImage oImage(w, h, QImage::Format_ARGB32);
  oImage.fill(Qt::white);
  QPainter oPainter(&oImage);
  // The pen grows with the picture: 2 pixels at width 40, 3 at 64, and at least 1 at width 5,
  // where the division gives 0.
  oPainter.setPen(QPen(Qt::black, std::max(1, w / 20)));
  oPainter.drawLine(0, 0, w - 1, h - 1);
  oPainter.drawEllipse(w / 4, h / 4, w / 2, h / 2);
  // Half-transparent black over white gives grey, so the fitting also meets values between black
  // and white.
  oPainter.fillRect(0, h / 2, w / 3, h / 6, QColor(0, 0, 0, 128));
  return oImage;
}

// The picture in one format, after the byte that makes the fuzzer pick that format.
QByteArray PictureSeed(const QImage& oImage, int iFormat) {
  // The order must match the format table in CheckImageRead, which takes the first byte modulo 3
  // as its index.
  static const char* const Formats[] = {"PNG", "BMP", "JPEG"};
  QByteArray arBytes(1, static_cast<char>(iFormat));
  QBuffer oBuffer(&arBytes);
  // Append starts writing at the end, which keeps the format byte in front of the picture.
  oBuffer.open(QIODevice::Append);
  oImage.save(&oBuffer, Formats[iFormat]);
  return arBytes;
}

}  // namespace

// Returns 2 for a wrong argument count, 1 when a file could not be written and 0 otherwise.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_import_seeds IMPORT_FOLDER IMAGE_FOLDER\n");
    return 2;
  }
  const QString sImport = QString::fromLocal8Bit(argv[1]);
  const QString sImage = QString::fromLocal8Bit(argv[2]);
  QDir().mkpath(sImport);
  QDir().mkpath(sImage);
  // Collected with &=, which still evaluates the call on its right, so one failed write does not
  // keep the later seeds from being written.
  bool lOk = true;
  const std::string sBoard = WriteTextBoard(Drawing());
  lOk &= WriteFile(sImport, "board.txt", QByteArray::fromStdString(sBoard));
  QByteArray arCrLf = QByteArray::fromStdString(sBoard);
  arCrLf.replace("\n", "\r\n");
  lOk &= WriteFile(sImport, "board_crlf.txt", arCrLf);
  // At most the first 300 characters, for a board that breaks off early.
  lOk &= WriteFile(sImport, "board_short.txt", QByteArray::fromStdString(sBoard.substr(0, 300)));
  // The grid's own size, a width that leaves three padding bits in each P4 row, and the smallest
  // bitmap.
  for (const auto& [w, h] : {std::pair{40, 30}, std::pair{13, 7}, std::pair{1, 1}}) {
    const QString sSize = QStringLiteral("%1x%2").arg(w).arg(h);
    lOk &= WriteFile(sImport, QStringLiteral("p1_%1.pbm").arg(sSize), Pbm(w, h, false));
    lOk &= WriteFile(sImport, QStringLiteral("p4_%1.pbm").arg(sSize), Pbm(w, h, true));
  }
  // Declares the largest size CheckPbm accepts, which would need 33554432 bytes of pixels, and
  // brings none.
  lOk &= WriteFile(sImport, "p4_huge_header.pbm", "P4 16384 16384\n");
  // At most 1200 pixels each, well below the 65536 above which CheckImageRead returns before
  // decoding.
  for (const auto& [w, h] : {std::pair{40, 30}, std::pair{64, 16}, std::pair{5, 9}}) {
    for (int iFormat = 0; iFormat < 3; ++iFormat) {
      static const char* const Suffixes[] = {"png", "bmp", "jpg"};
      lOk &= WriteFile(sImage, QStringLiteral("%1x%2.%3").arg(w).arg(h).arg(Suffixes[iFormat]),
                       PictureSeed(Picture(w, h), iFormat));
    }
  }
  return lOk ? 0 : 1;
}

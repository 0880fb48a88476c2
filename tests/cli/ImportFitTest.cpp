// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <unistd.h>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "uAsciiPattern.h"
#include "uImageImport.h"
#include "uPatternInput.h"
#include "uQtImageImport.h"

// The fitting takes a picture row by row now; its cells must be those the whole-picture fitting
// gave, bit for bit, for every picture it takes. The whole-picture fitting is kept here as it
// was, as the reference: a cell whose mean lands on the limit 127 tells any change in the order
// of the sums.

namespace {

namespace reference {

struct TCover {
  int iFirst = 0;
  std::vector<double> arWeights;
  double dTotal = 0.0;
};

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

TPixelCellStore CellsFromLuma(const TLumaImage& oImage) {
  constexpr int CellsX = TPixelCellStore::DefaultWidth;
  constexpr int CellsY = TPixelCellStore::DefaultHeight;
  TPixelCellStore oCells;
  const int w = oImage.iWidth;
  const int h = oImage.iHeight;
  const double dScale = std::min(static_cast<double>(CellsX) / w, static_cast<double>(CellsY) / h);
  const std::vector<TCover> arColumns = AxisCovers(CellsX, w, dScale, (CellsX - w * dScale) / 2);
  const std::vector<TCover> arRows = AxisCovers(CellsY, h, dScale, (CellsY - h * dScale) / 2);
  for (int cy = 0; cy < CellsY; ++cy) {
    const TCover& rRow = arRows[static_cast<std::size_t>(cy)];
    for (int cx = 0; cx < CellsX; ++cx) {
      const TCover& rColumn = arColumns[static_cast<std::size_t>(cx)];
      double dSum = 0.0;
      for (std::size_t j = 0; j < rRow.arWeights.size(); ++j) {
        const float* pLine =
            oImage.arLuma.data() + static_cast<std::size_t>(rRow.iFirst) * w + j * w;
        double dRowSum = 0.0;
        for (std::size_t i = 0; i < rColumn.arWeights.size(); ++i) {
          dRowSum += rColumn.arWeights[i] * pLine[static_cast<std::size_t>(rColumn.iFirst) + i];
        }
        dSum += rRow.arWeights[j] * dRowSum;
      }
      dSum += 255.0 * (1.0 - rRow.dTotal * rColumn.dTotal);
      if (dSum <= 127.0) {
        oCells.SetPixelColor(cx + 1, cy + 1, TAlphaColors::Black);
      }
    }
  }
  return oCells;
}

TLumaImage LumaOfImage(const QImage& oSource) {
  TLumaImage oLuma;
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

}  // namespace reference

// Sizes across the fitting's cases: smaller and larger than the cells, either side binding,
// one pixel wide or high, wider than a conversion strip is high.
const QSize Sizes[] = {{1, 1},     {1, 30},   {40, 1},   {2, 3},      {7, 5},   {39, 29},
                       {40, 30},   {41, 30},  {80, 60},  {120, 30},   {10, 30}, {97, 89},
                       {333, 251}, {1000, 7}, {3, 1000}, {1024, 768}, {4001, 3}};

// Greys that put cell means on and around the limit, and noise.
std::vector<float> Greys(std::size_t iCount, int iKind, std::mt19937& rRandom) {
  std::vector<float> arGreys(iCount);
  std::uniform_int_distribution<int> oByte(0, 255);
  for (float& f : arGreys) {
    switch (iKind) {
      case 0:
        f = 127.0f;
        break;
      case 1:
        f = oByte(rRandom) < 128 ? 0.0f : 255.0f;
        break;
      case 2:
        f = static_cast<float>(126 + oByte(rRandom) % 3);
        break;
      default:
        f = static_cast<float>(oByte(rRandom));
    }
  }
  return arGreys;
}

}  // namespace

TEST(ImportFit, RowByRowGivesTheCellsOfTheWholePicture) {
  std::mt19937 oRandom(26);
  for (const QSize& oSize : Sizes) {
    for (int iKind = 0; iKind < 4; ++iKind) {
      TLumaImage oImage;
      oImage.iWidth = oSize.width();
      oImage.iHeight = oSize.height();
      oImage.arLuma =
          Greys(static_cast<std::size_t>(oSize.width()) * oSize.height(), iKind, oRandom);
      EXPECT_EQ(AsciiFromCells(CellsFromLuma(oImage)),
                AsciiFromCells(reference::CellsFromLuma(oImage)))
          << oSize.width() << " x " << oSize.height() << ", kind " << iKind;
    }
  }
}

// Each format Qt decodes to, converted a strip at a time, against the whole picture converted.
TEST(ImportFit, PicturesInEveryDecodedFormatGiveTheCellsOfTheWholeConversion) {
  std::mt19937 oRandom(26);
  std::uniform_int_distribution<unsigned> oWord;
  const QImage::Format arFormats[] = {
      QImage::Format_ARGB32,     QImage::Format_RGB32,  QImage::Format_ARGB32_Premultiplied,
      QImage::Format_Grayscale8, QImage::Format_Mono,   QImage::Format_Indexed8,
      QImage::Format_RGB888,     QImage::Format_RGBA64, QImage::Format_Grayscale16};
  for (const QSize& oSize : Sizes) {
    // A grey of 127 all over puts every covered cell's mean on the limit; the noise, half of it
    // opaque greys around the limit, the rest any colour and alpha, tells the formats apart.
    for (bool lNoise : {false, true}) {
      QImage oSource(oSize, QImage::Format_ARGB32);
      for (int y = 0; y < oSize.height(); ++y) {
        auto* pLine = reinterpret_cast<QRgb*>(oSource.scanLine(y));
        for (int x = 0; x < oSize.width(); ++x) {
          const unsigned iWord = oWord(oRandom);
          const int g = lNoise ? 126 + static_cast<int>(iWord % 3) : 127;
          pLine[x] = !lNoise || iWord % 2 == 0 ? qRgb(g, g, g) : iWord;
        }
      }
      for (QImage::Format enFormat : arFormats) {
        const QImage oImage = oSource.convertToFormat(enFormat);
        EXPECT_EQ(AsciiFromCells(CellsFromImage(oImage)),
                  AsciiFromCells(reference::CellsFromLuma(reference::LumaOfImage(oImage))))
            << oSize.width() << " x " << oSize.height() << ", format " << enFormat;
      }
    }
  }
}

// A PBM file as the runner reads it, a block at a time, against its whole picture.
TEST(ImportFit, PbmFilesGiveTheCellsOfTheirWholePicture) {
  std::mt19937 oRandom(26);
  std::uniform_int_distribution<int> oBit(0, 1);
  const std::string sPath =
      std::filesystem::temp_directory_path() / ("import-fit-" + std::to_string(getpid()) + ".pbm");
  for (const QSize& oSize : Sizes) {
    const int w = oSize.width();
    const int h = oSize.height();
    TLumaImage oImage;
    oImage.iWidth = w;
    oImage.iHeight = h;
    std::string sFile = "P4\n" + std::to_string(w) + " " + std::to_string(h) + "\n";
    for (int y = 0; y < h; ++y) {
      std::string sRow((w + 7) / 8, '\0');
      for (int x = 0; x < w; ++x) {
        const bool lBlack = oBit(oRandom) == 1;
        oImage.arLuma.push_back(lBlack ? 0.0f : 255.0f);
        sRow[static_cast<std::size_t>(x / 8)] |= static_cast<char>(lBlack ? 0x80 >> x % 8 : 0);
      }
      sFile += sRow;
    }
    std::ofstream(sPath, std::ios::binary) << sFile;
    TPixelCellStore oCells;
    std::string sReason;
    ASSERT_TRUE(LoadPatternInput(sPath, TPatternLoaders(), oCells, sReason)) << sReason;
    EXPECT_EQ(AsciiFromCells(oCells), AsciiFromCells(reference::CellsFromLuma(oImage)))
        << w << " x " << h;
  }
  std::filesystem::remove(sPath);
}

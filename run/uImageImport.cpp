// SPDX-License-Identifier: MIT
#include "uImageImport.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace {

constexpr int CellsX = TPixelCellStore::GridWidth;
constexpr int CellsY = TPixelCellStore::GridHeight;
constexpr double DarkLimit = 127.0;
constexpr int MaxPbmSide = 16384;

// The source pixels that cover one cell along one axis, with the length of each overlap in cell
// units.
struct TCover {
  int iFirst = 0;
  std::vector<double> arWeights;
  double dTotal = 0.0;  // how much of the cell's extent the picture covers
};

// The covers of the iCells cells along an axis of iPixels source pixels, each dScale cells long,
// the picture starting dOffset cells in.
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

// A reader over a PBM's header: numbers separated by whitespace and "#" comments.
class TPbmHeader {
 public:
  explicit TPbmHeader(const std::string& sData) : m_sData(sData) {}

  void SkipSpace() {
    while (m_iPos < m_sData.size()) {
      const char c = m_sData[m_iPos];
      if (c == '#') {
        while (m_iPos < m_sData.size() && m_sData[m_iPos] != '\n') {
          ++m_iPos;
        }
      } else if (std::isspace(static_cast<unsigned char>(c)) != 0) {
        ++m_iPos;
      } else {
        return;
      }
    }
  }

  // A decimal number up to MaxPbmSide; -1 when there is none or it is larger.
  int Number() {
    SkipSpace();
    int iValue = -1;
    while (m_iPos < m_sData.size() && std::isdigit(static_cast<unsigned char>(m_sData[m_iPos]))) {
      iValue = std::max(iValue, 0) * 10 + (m_sData[m_iPos++] - '0');
      if (iValue > MaxPbmSide) {
        return -1;
      }
    }
    return iValue;
  }

  std::size_t m_iPos = 2;  // after the magic number

 private:
  const std::string& m_sData;
};

}  // namespace

double ColorLuminance(TAlphaColor oColor) {
  const int r = static_cast<int>((oColor >> 16) & 0xFFu);
  const int g = static_cast<int>((oColor >> 8) & 0xFFu);
  const int b = static_cast<int>(oColor & 0xFFu);
  return (299 * r + 587 * g + 114 * b) / 1000.0;
}

TPixelCellStore CellsFromLuma(const TLumaImage& oImage) {
  TPixelCellStore oCells;
  const int w = oImage.iWidth;
  const int h = oImage.iHeight;
  if (w <= 0 || h <= 0 || oImage.arLuma.size() < static_cast<std::size_t>(w) * h) {
    return oCells;
  }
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
      // What the picture leaves uncovered is white.
      dSum += 255.0 * (1.0 - rRow.dTotal * rColumn.dTotal);
      if (dSum <= DarkLimit) {
        oCells.SetPixelColor(cx + 1, cy + 1, TAlphaColors::Black);
      }
    }
  }
  return oCells;
}

bool ReadPbm(const std::string& sData, TLumaImage& oImage, std::string& sReason) {
  const bool lText = sData.compare(0, 2, "P1") == 0;
  if (!lText && sData.compare(0, 2, "P4") != 0) {
    sReason = "keine PBM-Bitmap (P1 oder P4)";
    return false;
  }
  TPbmHeader oHeader(sData);
  const int w = oHeader.Number();
  const int h = oHeader.Number();
  if (w <= 0 || h <= 0) {
    sReason = "beschädigte PBM: keine Größe von 1 bis " + std::to_string(MaxPbmSide);
    return false;
  }
  // The data must be there before the pixels take memory: a header alone may declare a gigabyte.
  const std::size_t iPixels = static_cast<std::size_t>(w) * h;
  std::size_t iPos = oHeader.m_iPos;
  const std::size_t iRowBytes = (static_cast<std::size_t>(w) + 7) / 8;
  const std::size_t iLeft = sData.size() - std::min(iPos, sData.size());
  if (lText && iLeft < iPixels) {
    sReason = "beschädigte PBM: weniger als " + std::to_string(iPixels) + " Pixel";
    return false;
  }
  if (!lText && iLeft < 1 + iRowBytes * h) {
    sReason = "beschädigte PBM: die Pixeldaten enden zu früh";
    return false;
  }
  TLumaImage oRead;
  oRead.iWidth = w;
  oRead.iHeight = h;
  oRead.arLuma.assign(iPixels, 255.0f);
  if (lText) {
    for (float& fLuma : oRead.arLuma) {
      oHeader.m_iPos = iPos;
      oHeader.SkipSpace();
      iPos = oHeader.m_iPos;
      if (iPos >= sData.size() || (sData[iPos] != '0' && sData[iPos] != '1')) {
        sReason = "beschädigte PBM: weniger als " + std::to_string(oRead.arLuma.size()) + " Pixel";
        return false;
      }
      fLuma = sData[iPos++] == '1' ? 0.0f : 255.0f;
    }
  } else {
    ++iPos;  // the single whitespace after the height
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const auto iByte = static_cast<unsigned char>(sData[iPos + y * iRowBytes + x / 8]);
        const bool lBlack = ((iByte >> (7 - x % 8)) & 1u) != 0;
        oRead.arLuma[static_cast<std::size_t>(y) * w + x] = lBlack ? 0.0f : 255.0f;
      }
    }
  }
  oImage = std::move(oRead);
  return true;
}

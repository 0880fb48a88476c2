// SPDX-License-Identifier: MIT
#include "uImageImport.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr float Black = 0.0f;
constexpr float White = 255.0f;

// A PBM's bytes as netpbm's readers take them, read from the source a block at a time.
class TPbmBytes {
 public:
  explicit TPbmBytes(const TByteSource& fnSource) : m_fnSource(fnSource), m_arBlock(65536) {}

  // The next byte, -1 at the end.
  int Get() {
    if (m_iPos == m_iEnd && !Refill()) {
      return -1;
    }
    return static_cast<unsigned char>(m_arBlock[m_iPos++]);
  }

  // The next byte, a comment taken as the line end that closes it (netpbm's pm_getc); -1 at the
  // end, also inside a comment.
  int GetOutsideComment() {
    int c = Get();
    if (c == '#') {
      do {
        c = Get();
      } while (c != -1 && c != '\n' && c != '\r');
    }
    return c;
  }

  // The next iSize bytes into pTarget; false when the data end first.
  bool GetBlock(unsigned char* pTarget, std::size_t iSize) {
    while (iSize > 0) {
      if (m_iPos == m_iEnd && !Refill()) {
        return false;
      }
      const std::size_t n = std::min(iSize, m_iEnd - m_iPos);
      std::memcpy(pTarget, m_arBlock.data() + m_iPos, n);
      m_iPos += n;
      pTarget += n;
      iSize -= n;
    }
    return true;
  }

 private:
  bool Refill() {
    m_iPos = 0;
    m_iEnd = m_fnSource(m_arBlock.data(), m_arBlock.size());
    return m_iEnd > 0;
  }

  const TByteSource& m_fnSource;
  std::vector<char> m_arBlock;
  std::size_t m_iPos = 0;
  std::size_t m_iEnd = 0;
};

// The largest side ReadSide tells apart from larger ones.
constexpr int HeldSide = 99999999;

// netpbm's blanks: form feed and vertical tab are none.
bool IsBlank(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// A size in the header, as netpbm's pm_getuint reads it: blanks and comments, digits, and one
// byte after them, whatever it is. -1 when there are no digits; a number is read to its end and
// held at HeldSide, so that a size too large can be named; lEnded when the data end before that
// last byte.
int ReadSide(TPbmBytes& rBytes, bool& lEnded) {
  int c = 0;
  do {
    c = rBytes.GetOutsideComment();
  } while (IsBlank(c));
  lEnded = c < 0;
  if (c < '0' || c > '9') {
    return -1;
  }
  int iValue = 0;
  do {
    iValue = std::min(iValue * 10 + (c - '0'), HeldSide);
    c = rBytes.GetOutsideComment();
  } while (c >= '0' && c <= '9');
  lEnded = c < 0;
  return iValue;
}

// Keeps every row: the whole picture, for ReadPbm on bytes in memory.
class TLumaCollect : public ILumaRows {
 public:
  explicit TLumaCollect(TLumaImage& rImage) : m_rImage(rImage) {}
  void Begin(int iWidth, int iHeight) override {
    m_rImage.iWidth = iWidth;
    m_rImage.iHeight = iHeight;
  }
  // Grows with the rows read, not with the size the header declares.
  void Row(const float* pLuma) override {
    m_rImage.arLuma.insert(m_rImage.arLuma.end(), pLuma, pLuma + m_rImage.iWidth);
  }

 private:
  TLumaImage& m_rImage;
};

}  // namespace

double ColorLuminance(TAlphaColor oColor) {
  const int r = static_cast<int>((oColor >> 16) & 0xFFu);
  const int g = static_cast<int>((oColor >> 8) & 0xFFu);
  const int b = static_cast<int>(oColor & 0xFFu);
  return (299 * r + 587 * g + 114 * b) / 1000.0;
}

// The covers of the iCells cells along an axis of iPixels source pixels, each dScale cells long,
// the picture starting dOffset cells in.
std::vector<TCellFit::TCover> TCellFit::AxisCovers(int iCells, int iPixels, double dScale,
                                                   double dOffset) {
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

void TCellFit::Begin(int iWidth, int iHeight) {
  m_iWidth = iWidth;
  m_iHeight = iHeight;
  m_iRowsIn = 0;
  const int CellsX = m_iCellsX;
  const int CellsY = m_iCellsY;
  m_arSums.assign(static_cast<std::size_t>(CellsX) * CellsY, 0.0);
  m_arRowSums.assign(static_cast<std::size_t>(CellsX), 0.0);
  m_arColumns.clear();
  m_arRows.clear();
  if (iWidth <= 0 || iHeight <= 0) {
    return;
  }
  const double w = iWidth;
  const double h = iHeight;
  if (!m_lKeepAspect) {
    m_arColumns = AxisCovers(CellsX, iWidth, CellsX / w, 0.0);
    m_arRows = AxisCovers(CellsY, iHeight, CellsY / h, 0.0);
    return;
  }
  const double dScale = std::min(CellsX / w, CellsY / h);
  m_arColumns = AxisCovers(CellsX, iWidth, dScale, (CellsX - w * dScale) / 2);
  m_arRows = AxisCovers(CellsY, iHeight, dScale, (CellsY - h * dScale) / 2);
}

// Each cell's sum takes its rows in order, each row weighed as a whole, so the sums come out
// bit for bit as they would from the whole picture at once.
void TCellFit::Row(const float* pLuma) {
  if (m_iWidth <= 0 || m_iRowsIn >= m_iHeight) {
    return;
  }
  const int y = m_iRowsIn++;
  const int CellsX = m_iCellsX;
  for (int cx = 0; cx < CellsX; ++cx) {
    const TCover& rColumn = m_arColumns[static_cast<std::size_t>(cx)];
    const float* pFirst = pLuma + rColumn.iFirst;
    double dRowSum = 0.0;
    for (std::size_t i = 0; i < rColumn.arWeights.size(); ++i) {
      dRowSum += rColumn.arWeights[i] * pFirst[i];
    }
    m_arRowSums[static_cast<std::size_t>(cx)] = dRowSum;
  }
  for (int cy = 0; cy < m_iCellsY; ++cy) {
    const TCover& rRow = m_arRows[static_cast<std::size_t>(cy)];
    const int j = y - rRow.iFirst;
    if (j < 0 || j >= static_cast<int>(rRow.arWeights.size())) {
      continue;
    }
    const double dWeight = rRow.arWeights[static_cast<std::size_t>(j)];
    double* pSums = m_arSums.data() + static_cast<std::size_t>(cy) * CellsX;
    for (int cx = 0; cx < CellsX; ++cx) {
      pSums[cx] += dWeight * m_arRowSums[static_cast<std::size_t>(cx)];
    }
  }
}

TCellGreys TCellFit::Greys() const {
  TCellGreys oGreys;
  oGreys.iWidth = m_iCellsX;
  oGreys.iHeight = m_iCellsY;
  if (m_iWidth <= 0 || m_iHeight <= 0 || m_iRowsIn < m_iHeight) {
    return oGreys;
  }
  oGreys.lEmpty = false;
  oGreys.arSum.resize(m_arSums.size());
  oGreys.arCover.resize(m_arSums.size());
  for (int cy = 0; cy < m_iCellsY; ++cy) {
    const TCover& rRow = m_arRows[static_cast<std::size_t>(cy)];
    for (int cx = 0; cx < m_iCellsX; ++cx) {
      const std::size_t i = static_cast<std::size_t>(cy) * m_iCellsX + cx;
      oGreys.arSum[i] = m_arSums[i];
      oGreys.arCover[i] = rRow.dTotal * m_arColumns[static_cast<std::size_t>(cx)].dTotal;
    }
  }
  return oGreys;
}

TPixelCellStore TCellFit::Cells() const {
  // The default tone at the fitted size.
  return CellsFromGreys(Greys(), TImportTone());
}

double TCellGreys::Luminance(int ix, int iy) const {
  const std::size_t i = static_cast<std::size_t>(iy - 1) * iWidth + (ix - 1);
  return arSum[i] + 255.0 * (1.0 - arCover[i]);  // the uncovered part is white
}

// Inverted, the cells are the complement of those at the same threshold without: every cell
// that stays empty without becomes a pattern cell, the uncovered ones included.
TPixelCellStore CellsFromGreys(const TCellGreys& oGreys, const TImportTone& oTone) {
  TPixelCellStore oCells(oGreys.iWidth, oGreys.iHeight);
  if (oGreys.lEmpty) {
    return oCells;
  }
  for (int iy = 1; iy <= oGreys.iHeight; ++iy) {
    for (int ix = 1; ix <= oGreys.iWidth; ++ix) {
      const bool lDark = oGreys.Luminance(ix, iy) <= oTone.iThreshold;
      if (lDark != oTone.lInvert) {
        oCells.SetPixelColor(ix, iy, TAlphaColors::Black);
      }
    }
  }
  return oCells;
}

TPixelCellStore CellsFromLuma(const TLumaImage& oImage) {
  const int w = oImage.iWidth;
  const int h = oImage.iHeight;
  if (w <= 0 || h <= 0 || oImage.arLuma.size() < static_cast<std::size_t>(w) * h) {
    return TPixelCellStore();
  }
  TCellFit oFit;
  oFit.Begin(w, h);
  for (int y = 0; y < h; ++y) {
    oFit.Row(oImage.arLuma.data() + static_cast<std::size_t>(y) * w);
  }
  return oFit.Cells();
}

void TNativeCells::Begin(int iWidth, int iHeight) {
  m_iRowsIn = 0;
  m_lTooLarge = iWidth > TPixelCellStore::MaxSide || iHeight > TPixelCellStore::MaxSide;
  m_oCells = iWidth > 0 && iHeight > 0 && !m_lTooLarge ? TPixelCellStore(iWidth, iHeight)
                                                       : TPixelCellStore();
  if (iWidth <= 0 || iHeight <= 0) {
    m_iRowsIn = m_oCells.GetGridHeight();  // no rows to take
  }
}

void TNativeCells::Row(const float* pLuma) {
  if (m_lTooLarge || m_iRowsIn >= m_oCells.GetGridHeight()) {
    return;
  }
  TAlphaColor* pRow = m_oCells.Row(++m_iRowsIn);
  const int iWidth = m_oCells.GetGridWidth();
  const auto fThreshold = static_cast<float>(m_oTone.iThreshold);
  for (int x = 0; x < iWidth; ++x) {
    const float fLuma = m_oTone.lInvert ? 255.0f - pLuma[x] : pLuma[x];
    pRow[x + 1] = fLuma <= fThreshold ? TAlphaColors::Black : TAlphaColors::White;
  }
}

std::string NativeTooLargeText(long long iWidth, long long iHeight) {
  const std::string sSide = std::to_string(TPixelCellStore::MaxSide);
  return "zu groß: " + std::to_string(iWidth) + " × " + std::to_string(iHeight) +
         " Pixel, in eigener Größe höchstens " + sSide + " × " + sSide + " Zellen";
}

bool ReadPbm(const TByteSource& fnSource, ILumaRows& rRows, std::string& sReason, int iMaxSide) {
  TPbmBytes oBytes(fnSource);
  const int cP = oBytes.Get();
  const int cKind = oBytes.Get();
  if (cP != 'P' || (cKind != '1' && cKind != '4')) {
    sReason = "keine PBM-Bitmap (P1 oder P4)";
    return false;
  }
  const bool lText = cKind == '1';
  bool lEnded = false;
  const int w = ReadSide(oBytes, lEnded);
  const int h = lEnded ? -1 : ReadSide(oBytes, lEnded);
  if (w > 0 && h > 0 && (w > iMaxSide || h > iMaxSide) && iMaxSide < MaxPbmSide) {
    sReason = NativeTooLargeText(w, h);
    return false;
  }
  if (w <= 0 || h <= 0 || w > MaxPbmSide || h > MaxPbmSide) {
    sReason = "beschädigte PBM: keine Größe von 1 bis " + std::to_string(MaxPbmSide);
    return false;
  }
  const std::string sTooShort = lText
                                    ? "beschädigte PBM: weniger als " +
                                          std::to_string(static_cast<long long>(w) * h) + " Pixel"
                                    : std::string("beschädigte PBM: die Pixeldaten enden zu früh");
  if (lEnded) {
    sReason = sTooShort;
    return false;
  }
  rRows.Begin(w, h);
  std::vector<float> arRow(static_cast<std::size_t>(w));
  std::vector<unsigned char> arBits(lText ? 0 : (static_cast<std::size_t>(w) + 7) / 8);
  for (int y = 0; y < h; ++y) {
    if (lText) {
      for (float& fLuma : arRow) {
        int c = 0;
        do {
          c = oBytes.GetOutsideComment();
        } while (IsBlank(c));
        if (c != '0' && c != '1') {
          sReason = sTooShort;
          return false;
        }
        fLuma = c == '1' ? Black : White;
      }
    } else {
      if (!oBytes.GetBlock(arBits.data(), arBits.size())) {
        sReason = sTooShort;
        return false;
      }
      for (int x = 0; x < w; ++x) {
        const bool lBlack = ((arBits[static_cast<std::size_t>(x / 8)] >> (7 - x % 8)) & 1u) != 0;
        arRow[static_cast<std::size_t>(x)] = lBlack ? Black : White;
      }
    }
    rRows.Row(arRow.data());
  }
  return true;
}

TByteSource StringByteSource(const std::string& sData) {
  return [&sData, iRead = std::size_t{0}](char* pBuffer, std::size_t iSize) mutable {
    const std::size_t n = std::min(iSize, sData.size() - iRead);
    std::memcpy(pBuffer, sData.data() + iRead, n);
    iRead += n;
    return n;
  };
}

bool ReadPbm(const std::string& sData, TLumaImage& oImage, std::string& sReason) {
  const TByteSource fnSource = StringByteSource(sData);
  TLumaImage oRead;
  TLumaCollect oCollect(oRead);
  if (!ReadPbm(fnSource, oCollect, sReason)) {
    return false;
  }
  oImage = std::move(oRead);
  return true;
}

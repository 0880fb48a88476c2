// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "uPixelCellStore.h"

// Patterns from pictures: a picture of any size becomes the W x H visible cells (40 x 30 unless
// asked otherwise). It is scaled to fit the cells keeping its aspect ratio and centred on white;
// each cell takes the area-weighted mean luminance of what covers it, and a cell whose mean is at
// most 127 becomes a pattern cell (black), every other cell stays empty. The border stays empty. At
// its own size a picture gives one cell per pixel by the same rule (TNativeCells).
//
// Pictures arrive row by row and are never held whole: a fitting keeps the cells' sums, a row
// and a weight per column and per row, so its memory grows with width and height, never with
// their product.

// The luminance 0..255 of an opaque colour: (299 red + 587 green + 114 blue) / 1000, so that a
// grey g has luminance g exactly.
double ColorLuminance(TAlphaColor oColor);

// Takes a picture's rows in order, top to bottom.
class ILumaRows {
 public:
  virtual ~ILumaRows() = default;
  // Once, before the first row.
  virtual void Begin(int iWidth, int iHeight) = 0;
  // One row: iWidth luminances 0..255 (transparency already laid over white).
  virtual void Row(const float* pLuma) = 0;
};

// How a fitted picture becomes cells.
struct TImportTone {
  // A cell whose mean luminance is at most this becomes a pattern cell.
  int iThreshold = 127;
  // The complement: the cells that would stay empty at the threshold become pattern cells and
  // the others stay empty, so the light parts and what the picture leaves uncovered are taken.
  bool lInvert = false;
};

// A fitted picture: for each visible cell, row by row, how much of it the picture covers (0..1)
// and the picture's luminance summed over that part, weighed by area (so 0..255 * cover). A cell
// then has the mean luminance sum + 255 (1 - cover): the uncovered part is white.
struct TCellGreys {
  int iWidth = TPixelCellStore::DefaultWidth;  // the cells fitted into
  int iHeight = TPixelCellStore::DefaultHeight;
  std::vector<double> arSum;  // iWidth * iHeight each, when not empty
  std::vector<double> arCover;
  bool lEmpty = true;  // no picture: every cell stays empty

  // The mean luminance of visible cell (ix, iy), 1-based.
  double Luminance(int ix, int iy) const;
};

// The cells of fitted greys: a pattern cell where the mean luminance is at most the threshold,
// or, inverted, where it is above it.
TPixelCellStore CellsFromGreys(const TCellGreys& oGreys, const TImportTone& oTone);

// Fits a picture to iCellsX x iCellsY cells as its rows come in: keeping its aspect ratio and
// centred (the import's way), or stretched to fill all cells.
class TCellFit : public ILumaRows {
 public:
  explicit TCellFit(bool lKeepAspect = true, int iCellsX = TPixelCellStore::DefaultWidth,
                    int iCellsY = TPixelCellStore::DefaultHeight)
      : m_lKeepAspect(lKeepAspect), m_iCellsX(iCellsX), m_iCellsY(iCellsY) {}
  void Begin(int iWidth, int iHeight) override;
  void Row(const float* pLuma) override;
  // The fitted picture; empty greys for an empty picture or before its last row.
  TCellGreys Greys() const;
  // The cells of the picture at the default tone; empty cells for an empty picture or before its
  // last row.
  TPixelCellStore Cells() const;

 private:
  // The source pixels that cover one cell along one axis.
  struct TCover {
    int iFirst = 0;                 // the first of them
    std::vector<double> arWeights;  // the overlap of each, from iFirst on, in cell units
    double dTotal = 0.0;            // how much of the cell's extent the picture covers
  };
  static std::vector<TCover> AxisCovers(int iCells, int iPixels, double dScale, double dOffset);

  bool m_lKeepAspect;
  int m_iCellsX;
  int m_iCellsY;
  int m_iWidth = 0;
  int m_iHeight = 0;
  int m_iRowsIn = 0;
  std::vector<TCover> m_arColumns;
  std::vector<TCover> m_arRows;
  std::vector<double> m_arSums;     // per cell, row by row: the weighted luminance so far
  std::vector<double> m_arRowSums;  // per cell column: the current row's weighted luminance
};

// A picture at its own size: one cell per pixel, a pattern cell where the pixel's luminance (as
// oTone turns it) is at most the threshold, as a fitted cell's mean would be. The cells are made
// at Begin, unless the picture is empty or larger than MaxSide either way (then TooLarge()).
class TNativeCells : public ILumaRows {
 public:
  explicit TNativeCells(const TImportTone& oTone) : m_oTone(oTone) {}
  void Begin(int iWidth, int iHeight) override;
  void Row(const float* pLuma) override;
  bool TooLarge() const { return m_lTooLarge; }
  // The cells once every row came; the default empty cells for an empty picture.
  TPixelCellStore Take() { return std::move(m_oCells); }

 private:
  TImportTone m_oTone;
  TPixelCellStore m_oCells{1, 1};
  bool m_lTooLarge = false;
  int m_iRowsIn = 0;
};

// The German reason for a picture of iWidth x iHeight pixels too large to read at its own size.
std::string NativeTooLargeText(long long iWidth, long long iHeight);

// A whole picture as luminance per pixel, row by row: for small pictures and the tests.
struct TLumaImage {
  int iWidth = 0;
  int iHeight = 0;
  std::vector<float> arLuma;  // iWidth * iHeight values
};

// The cells of a picture; an empty picture gives empty cells.
TPixelCellStore CellsFromLuma(const TLumaImage& oImage);

// The largest width and height of a PBM.
constexpr int MaxPbmSide = 16384;

// Where a PBM's bytes come from: fills up to iSize bytes of pBuffer and returns how many; 0 at
// the end of the data.
using TByteSource = std::function<std::size_t(char* pBuffer, std::size_t iSize)>;

// Reads a PBM bitmap, P1 (text) or P4 (binary), as netpbm reads one: a header of numbers after
// blanks (space, tab, CR, LF) and comments ("#" to the end of its line, LF or CR), each number
// ended by one byte of any kind (a comment there counts as one); then the pixels, in P1 as '0'
// and '1' between blanks and comments, in P4 as rows of whole bytes. What follows the pixels
// is not read. Each row goes to rRows as soon as it is read. False with a reason for any other
// content, a size of 0 or above MaxPbmSide in either direction, above iMaxSide (a picture read at
// its own size: refused by its header alone), or missing pixel data; rRows may then have had
// some rows.
bool ReadPbm(const TByteSource& fnSource, ILumaRows& rRows, std::string& sReason,
             int iMaxSide = MaxPbmSide);

// The bytes of sData, in order, as a source; sData must outlive it.
TByteSource StringByteSource(const std::string& sData);

// Hands each row to every one of a set of fittings: one reading, several fits.
class TLumaTee : public ILumaRows {
 public:
  explicit TLumaTee(std::vector<ILumaRows*> arTargets) : m_arTargets(std::move(arTargets)) {}
  void Begin(int iWidth, int iHeight) override {
    for (ILumaRows* pTarget : m_arTargets) {
      pTarget->Begin(iWidth, iHeight);
    }
  }
  void Row(const float* pLuma) override {
    for (ILumaRows* pTarget : m_arTargets) {
      pTarget->Row(pLuma);
    }
  }

 private:
  std::vector<ILumaRows*> m_arTargets;
};

// ReadPbm on bytes in memory, the whole picture kept. oImage is unchanged when it fails.
bool ReadPbm(const std::string& sData, TLumaImage& oImage, std::string& sReason);

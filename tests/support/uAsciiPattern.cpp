// SPDX-License-Identifier: MIT
#include "uAsciiPattern.h"

#include <cstddef>
#include <random>

#include "uExpectedColors.h"

// Turns rows of characters into cell colours and cell colours back into characters, and fills
// default-sized boards from a seeded generator. Drawing writes only at '#' and digits, so a fresh
// store keeps its initial colour elsewhere. Reading back goes cell by cell through one
// colour-to-letter lookup, which knows greys only at the default step.
TPixelCellStore PatternFromAscii(const std::vector<std::string>& arRows, int iLeft, int iTop,
                                 int iGreyStep) {
  TPixelCellStore oStore;
  DrawAscii(oStore, arRows, iLeft, iTop, iGreyStep);
  return oStore;
}

void DrawAscii(IPixelCells& oCells, const std::vector<std::string>& arRows, int iLeft, int iTop,
               int iGreyStep) {
  for (std::size_t iRow = 0; iRow < arRows.size(); ++iRow) {
    const std::string& sRow = arRows[iRow];
    for (std::size_t iCol = 0; iCol < sRow.size(); ++iCol) {
      const char c = sRow[iCol];
      const int ix = iLeft + static_cast<int>(iCol);
      const int iy = iTop + static_cast<int>(iRow);
      if (c == '#') {
        oCells.SetPixelColor(ix, iy, cBlack);
      } else if (c >= '0' && c <= '9') {
        oCells.SetPixelColor(ix, iy, GreyOf((c - '0') * iGreyStep));
      }
    }
  }
}

TPixelCellStore FullPattern() {
  // A remainder of a division by 100 is always below 100, so every visible cell turns black
  // whatever the seed.
  return RandomPattern(0, 100);
}

TPixelCellStore RandomPattern(unsigned iSeed, unsigned iPercent, int iFirst,
                              const std::vector<TAlphaColor>& arPalette) {
  std::mt19937 oRandom(iSeed);
  TPixelCellStore oCells;
  for (int ix = iFirst; ix <= TPixelCellStore::DefaultWidth; ++ix) {
    for (int iy = iFirst; iy <= TPixelCellStore::DefaultHeight; ++iy) {
      // The draws run column by column, and a dark cell takes a second one only when the palette
      // holds several colours; changing either changes the pattern a seed gives.
      if (oRandom() % 100 < iPercent) {
        oCells.SetPixelColor(
            ix, iy, arPalette.size() == 1 ? arPalette[0] : arPalette[oRandom() % arPalette.size()]);
      }
    }
  }
  return oCells;
}

namespace {

char AsciiOf(TAlphaColor oColor) {
  struct TLetter {
    TAlphaColor oColor;
    char c;
  };
  static constexpr TLetter arLetters[] = {
      {cBlack, '#'},     {cWhite, '.'},   {cLightBlue, 'B'},  {cYellow, 'Y'}, {cLightPink, 'P'},
      {cLightCyan, 'C'}, {cDarkRed, 'R'}, {cLightGreen, 'L'}, {cGreen, 'G'},  {cDarkGreen, 'D'},
  };
  for (const TLetter& rLetter : arLetters) {
    if (rLetter.oColor == oColor) {
      return rLetter.c;
    }
  }
  // Starts at 1 because '0' is plain black, already returned as '#'. A grey of 84 gives '3', as 3
  // * 28 = 84.
  for (int d = 1; d <= 9; ++d) {
    if (oColor == GreyOf(d * cAsciiGreyStep)) {
      return static_cast<char>('0' + d);
    }
  }
  return '?';
}

}  // namespace

std::vector<std::string> AsciiRows(const IPixelCells& oCells, int iLeft, int iTop, int iWidth,
                                   int iHeight) {
  std::vector<std::string> arRows;
  for (int iy = iTop; iy < iTop + iHeight; ++iy) {
    std::string sRow;
    for (int ix = iLeft; ix < iLeft + iWidth; ++ix) {
      sRow += AsciiOf(oCells.GetPixelColor(ix, iy));
    }
    // For an all-white row the search gives npos, and npos + 1 wraps to 0, so the whole row is
    // erased.
    sRow.erase(sRow.find_last_not_of('.') + 1);
    arRows.push_back(sRow);
  }
  return arRows;
}

std::string AsciiFromCells(const IPixelCells& oCells) {
  std::string sOut;
  for (const std::string& sRow :
       AsciiRows(oCells, 1, 1, oCells.GetGridWidth(), oCells.GetGridHeight())) {
    sOut += sRow + '\n';
  }
  return sOut;
}

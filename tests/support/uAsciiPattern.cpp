#include "uAsciiPattern.h"

#include <cstddef>
#include <random>

TPixelCellStore PatternFromAscii(const std::vector<std::string>& arRows, int iLeft, int iTop) {
  TPixelCellStore oStore;
  DrawAscii(oStore, arRows, iLeft, iTop);
  return oStore;
}

void DrawAscii(IPixelCells& oCells, const std::vector<std::string>& arRows, int iLeft, int iTop) {
  for (std::size_t iRow = 0; iRow < arRows.size(); ++iRow) {
    const std::string& sRow = arRows[iRow];
    for (std::size_t iCol = 0; iCol < sRow.size(); ++iCol) {
      if (sRow[iCol] == '#') {
        oCells.SetPixelColor(iLeft + static_cast<int>(iCol), iTop + static_cast<int>(iRow),
                             TAlphaColors::Black);
      }
    }
  }
}

std::string AsciiFromCells(const IPixelCells& oCells) {
  std::string sOut;
  for (int iy = 1; iy <= oCells.GetGridHeight(); ++iy) {
    for (int ix = 1; ix <= oCells.GetGridWidth(); ++ix) {
      const TAlphaColor oColor = oCells.GetPixelColor(ix, iy);
      sOut += oColor == TAlphaColors::Black ? '#' : oColor == TAlphaColors::White ? '.' : '*';
    }
    sOut += '\n';
  }
  return sOut;
}

TPixelCellStore FullPattern() {
  return RandomPattern(0, 100);
}

TPixelCellStore RandomPattern(unsigned iSeed, unsigned iPercent) {
  std::mt19937 oRandom(iSeed);
  TPixelCellStore oCells;
  for (int ix = 1; ix <= TPixelCellStore::GridWidth; ++ix) {
    for (int iy = 1; iy <= TPixelCellStore::GridHeight; ++iy) {
      if (oRandom() % 100 < iPercent) {
        oCells.SetPixelColor(ix, iy, TAlphaColors::Black);
      }
    }
  }
  return oCells;
}

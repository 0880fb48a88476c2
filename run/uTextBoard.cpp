// SPDX-License-Identifier: MIT
#include "uTextBoard.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "uImageImport.h"

namespace {

constexpr int DigitStep = 28;

// The board's first iKept lines without their ends, and how many lines there are in all; a
// final line end does not start another line. Lines beyond the board are only counted, so that a
// large file of short lines costs no string apiece.
std::vector<std::string> BoardLines(const std::string& sText, std::size_t iKept,
                                    std::size_t& iLineCount) {
  std::vector<std::string> arLines;
  iLineCount = 0;
  std::size_t iStart = 0;
  while (iStart < sText.size()) {
    std::size_t iEnd = sText.find('\n', iStart);
    if (iEnd == std::string::npos) {
      iEnd = sText.size();
    }
    if (arLines.size() < iKept) {
      std::string sLine = sText.substr(iStart, iEnd - iStart);
      if (!sLine.empty() && sLine.back() == '\r') {
        sLine.pop_back();
      }
      arLines.push_back(std::move(sLine));
    }
    ++iLineCount;
    iStart = iEnd + 1;
  }
  return arLines;
}

}  // namespace

TAlphaColor BoardDigitColor(int iDigit) {
  // Digit 5 gives 140, hence 0xFF8C8C8C. Digits above 9 must not come in: 10 gives 280, which
  // spills into the next channel.
  const auto c = static_cast<TAlphaColor>(DigitStep * iDigit);
  return 0xFF000000u | (c << 16) | (c << 8) | c;
}

bool ReadTextBoard(const std::string& sText, TPixelCellStore& oCells, std::string& sReason,
                   const TInputSize& oSize) {
  std::size_t iLineCount = 0;
  const std::size_t iKept = oSize.lNative ? TPixelCellStore::MaxSide + 1 : oSize.iHeight;
  const std::vector<std::string> arLines = BoardLines(sText, iKept, iLineCount);
  const std::string sMax = std::to_string(TPixelCellStore::MaxSide);
  if (oSize.lNative && (iLineCount == 0 || iLineCount > TPixelCellStore::MaxSide)) {
    sReason = "ein Textbrett hat 1 bis " + sMax + " Zeilen, dieses " + std::to_string(iLineCount);
    return false;
  }
  if (oSize.lNative && (arLines[0].empty() || arLines[0].size() > TPixelCellStore::MaxSide)) {
    sReason = "Zeile 1 hat " + std::to_string(arLines[0].size()) + " Zeichen statt 1 bis " + sMax;
    return false;
  }
  const int BoardWidth = oSize.lNative ? static_cast<int>(arLines[0].size()) : oSize.iWidth;
  const int BoardHeight = oSize.lNative ? static_cast<int>(iLineCount) : oSize.iHeight;
  if (iLineCount != static_cast<std::size_t>(BoardHeight)) {
    sReason = "ein Textbrett hat " + std::to_string(BoardHeight) + " Zeilen, dieses " +
              std::to_string(iLineCount);
    return false;
  }
  TPixelCellStore oRead(BoardWidth, BoardHeight);
  for (int iy = 1; iy <= BoardHeight; ++iy) {
    const std::string& sLine = arLines[static_cast<std::size_t>(iy - 1)];
    if (sLine.size() != static_cast<std::size_t>(BoardWidth)) {
      sReason = "Zeile " + std::to_string(iy) + " hat " + std::to_string(sLine.size()) +
                " Zeichen statt " + std::to_string(BoardWidth);
      return false;
    }
    for (int ix = 1; ix <= BoardWidth; ++ix) {
      const char c = sLine[static_cast<std::size_t>(ix - 1)];
      if (c == '#') {
        oRead.SetPixelColor(ix, iy, TAlphaColors::Black);
      } else if (c >= '0' && c <= '9') {
        oRead.SetPixelColor(ix, iy, BoardDigitColor(c - '0'));
      } else if (c != '.') {
        sReason = "Zeile " + std::to_string(iy) + ", Spalte " + std::to_string(ix) + ": '" +
                  std::string(1, c) + "' ist keines der Zeichen '.', '#' und 0-9";
        return false;
      }
    }
  }
  oCells = std::move(oRead);
  return true;
}

std::string WriteTextBoard(const IPixelCells& oCells) {
  const int BoardWidth = oCells.GetGridWidth();
  const int BoardHeight = oCells.GetGridHeight();
  std::string sText;
  sText.reserve((static_cast<std::size_t>(BoardWidth) + 1) * BoardHeight);
  for (int iy = 1; iy <= BoardHeight; ++iy) {
    for (int ix = 1; ix <= BoardWidth; ++ix) {
      const TAlphaColor oColor = oCells.GetPixelColor(ix, iy);
      if (oColor == TAlphaColors::White) {
        sText += '.';
      } else if (oColor == TAlphaColors::Black) {
        sText += '#';
      } else {
        const double dDigit = std::round(ColorLuminance(oColor) / DigitStep);
        sText += static_cast<char>('0' + std::clamp(static_cast<int>(dDigit), 0, 9));
      }
    }
    sText += '\n';
  }
  return sText;
}

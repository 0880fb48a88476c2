// SPDX-License-Identifier: MIT
#include "uTextBoard.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "uImageImport.h"

namespace {

// Converts between cells and a text of one character per visible cell. Reading splits the text
// into lines, checks their number, then checks and colours cell by cell in a local store that is
// handed over only on success. Writing walks the same cells row by row and picks a character by
// colour. Cell positions start at 1, string positions at 0, hence the shifts by one.
constexpr int BoardWidth = TPixelCellStore::GridWidth;
constexpr int BoardHeight = TPixelCellStore::GridHeight;
constexpr int DigitStep = 28;

// The board's first BoardHeight lines without their ends, and how many lines there are in all; a
// final line end does not start another line. Lines beyond the board are only counted, so that a
// large file of short lines costs no string apiece.
std::vector<std::string> BoardLines(const std::string& sText, std::size_t& iLineCount) {
  std::vector<std::string> arLines;
  iLineCount = 0;
  std::size_t iStart = 0;
  while (iStart < sText.size()) {
    std::size_t iEnd = sText.find('\n', iStart);
    if (iEnd == std::string::npos) {
      iEnd = sText.size();
    }
    if (arLines.size() < BoardHeight) {
      std::string sLine = sText.substr(iStart, iEnd - iStart);
      // Only one '\r' is dropped; a further one counts towards the width.
      if (!sLine.empty() && sLine.back() == '\r') {
        sLine.pop_back();
      }
      arLines.push_back(std::move(sLine));
    }
    ++iLineCount;
    // With the text's end as iEnd this passes the size and ends the loop; "a\n\n" gives two lines,
    // the second empty.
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

bool ReadTextBoard(const std::string& sText, TPixelCellStore& oCells, std::string& sReason) {
  std::size_t iLineCount = 0;
  const std::vector<std::string> arLines = BoardLines(sText, iLineCount);
  // Must come before the rows are read: only a count of exactly BoardHeight guarantees that
  // arLines has an entry for each iy.
  if (iLineCount != BoardHeight) {
    sReason = "ein Textbrett hat " + std::to_string(BoardHeight) + " Zeilen, dieses " +
              std::to_string(iLineCount);
    return false;
  }
  TPixelCellStore oRead;
  for (int iy = 1; iy <= BoardHeight; ++iy) {
    const std::string& sLine = arLines[static_cast<std::size_t>(iy - 1)];
    // The size counts bytes, so a character encoded in several bytes makes its line too long.
    if (sLine.size() != BoardWidth) {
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
  oCells = oRead;
  return true;
}

std::string WriteTextBoard(const IPixelCells& oCells) {
  std::string sText;
  sText.reserve((BoardWidth + 1) * BoardHeight);
  for (int iy = 1; iy <= BoardHeight; ++iy) {
    for (int ix = 1; ix <= BoardWidth; ++ix) {
      const TAlphaColor oColor = oCells.GetPixelColor(ix, iy);
      // White and black are matched exactly before the digits; by luminance alone white would
      // become 9.
      if (oColor == TAlphaColors::White) {
        sText += '.';
      } else if (oColor == TAlphaColors::Black) {
        sText += '#';
      } else {
        const double dDigit = std::round(ColorLuminance(oColor) / DigitStep);
        // Luminance 255 already gives 9; the clamp keeps anything outside the range a single
        // character.
        sText += static_cast<char>('0' + std::clamp(static_cast<int>(dDigit), 0, 9));
      }
    }
    sText += '\n';
  }
  return sText;
}

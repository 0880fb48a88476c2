// SPDX-License-Identifier: MIT
#include "ImportReadCheck.h"

#include <algorithm>
#include <cctype>
#include <cstddef>

#include "uImageImport.h"
#include "uTextBoard.h"

namespace {

// A colour no reader ever writes, to see whether a refused read touched its output.
constexpr TAlphaColor Untouched = 0x12345678;

// The border row and column 0 are filled too, so a refused read that merely resets the border to
// white already shows as a change.
TPixelCellStore UntouchedCells() {
  TPixelCellStore oCells;
  for (int ix = 0; ix <= TPixelCellStore::DefaultWidth; ++ix) {
    for (int iy = 0; iy <= TPixelCellStore::DefaultHeight; ++iy) {
      oCells.SetPixelColor(ix, iy, Untouched);
    }
  }
  return oCells;
}

bool SameCells(const TPixelCellStore& oA, const TPixelCellStore& oB) {
  return oA == oB;
}

// Empty when every border cell is white and every visible cell satisfies fnVisible.
template <typename TVisible>
std::string CheckCellColours(const TPixelCellStore& oCells, TVisible fnVisible) {
  for (int ix = 0; ix <= TPixelCellStore::DefaultWidth; ++ix) {
    for (int iy = 0; iy <= TPixelCellStore::DefaultHeight; ++iy) {
      const TAlphaColor oColor = oCells.GetPixelColor(ix, iy);
      const bool lBorder = ix == 0 || iy == 0;
      // Border cells ignore fnVisible: they have to be white whatever the caller allows for the
      // visible ones.
      if (lBorder ? oColor != TAlphaColors::White : !fnVisible(oColor)) {
        return "cell " + std::to_string(ix) + "," + std::to_string(iy) +
               " has an unexpected colour";
      }
    }
  }
  return {};
}

std::string CheckBoard(const std::string& sBytes) {
  TPixelCellStore oCells = UntouchedCells();
  std::string sReason;
  if (!ReadTextBoard(sBytes, oCells, sReason)) {
    if (sReason.empty()) {
      return "board refused without a reason";
    }
    // The comparison covers the whole store, so a reader that fills some cells before it finds the
    // error fails here.
    return SameCells(oCells, UntouchedCells()) ? "" : "refused board changed its cells";
  }
  // A board may hold any colour in its visible cells, so the predicate accepts all of them and
  // only the border is really tested.
  const std::string sFault = CheckCellColours(oCells, [](TAlphaColor) { return true; });
  if (!sFault.empty()) {
    return "board: " + sFault;
  }
  // The second read starts from the marker colour, not from white: a border cell it left alone
  // would differ from oCells, whose border has just been found white.
  TPixelCellStore oAgain = UntouchedCells();
  if (!ReadTextBoard(WriteTextBoard(oCells), oAgain, sReason)) {
    return "written board refused: " + sReason;
  }
  return SameCells(oCells, oAgain) ? "" : "written board reads back to other cells";
}

// How many pixel values the bytes after the header offer at most: for P1 the '0' and '1'
// characters, for P4 eight per byte after the byte that ends the height (a comment begun by that
// byte leaves fewer).
std::size_t OfferedPixels(const std::string& sBytes, std::size_t iHeaderEnd, bool lText) {
  if (lText) {
    // Digits inside comments count as well, so this is an upper bound. iHeaderEnd must not lie
    // past the end of sBytes.
    return static_cast<std::size_t>(std::count_if(sBytes.begin() + iHeaderEnd, sBytes.end(),
                                                  [](char c) { return c == '0' || c == '1'; }));
  }
  // With 17 bytes and a header ending at 10, one byte is the separator and 6 remain, which gives
  // 48 pixels. The comparison keeps the unsigned subtraction from wrapping when nothing follows
  // the header.
  return iHeaderEnd < sBytes.size() ? 8 * (sBytes.size() - iHeaderEnd - 1) : 0;
}

// The position after the magic number and the two sizes, comments and whitespace included.
std::size_t HeaderEnd(const std::string& sBytes) {
  // For "P1", a line break, "# a", a line break and "3 2", the first round skips to position 7 and
  // passes the 3, the second passes the 2, and the result is 10.
  std::size_t iPos = 2;
  for (int iNumber = 0; iNumber < 2; ++iNumber) {
    while (iPos < sBytes.size() &&
           (std::isspace(static_cast<unsigned char>(sBytes[iPos])) || sBytes[iPos] == '#')) {
      if (sBytes[iPos] == '#') {
        // Stops on the line end without taking it; the outer loop then skips it as whitespace.
        while (iPos < sBytes.size() && sBytes[iPos] != '\n' && sBytes[iPos] != '\r') {
          ++iPos;
        }
      } else {
        ++iPos;
      }
    }
    while (iPos < sBytes.size() && std::isdigit(static_cast<unsigned char>(sBytes[iPos]))) {
      ++iPos;
    }
  }
  return iPos;
}

std::string CheckPbm(const std::string& sBytes) {
  TLumaImage oImage;
  // A size and an empty pixel list that a refused read has to leave as they are.
  oImage.iWidth = 7;
  oImage.iHeight = 3;
  std::string sReason;
  if (!ReadPbm(sBytes, oImage, sReason)) {
    if (sReason.empty()) {
      return "bitmap refused without a reason";
    }
    return oImage.iWidth == 7 && oImage.iHeight == 3 && oImage.arLuma.empty()
               ? ""
               : "refused bitmap changed its output";
  }
  // Tested before any arithmetic on the size: a negative side would turn into a huge unsigned
  // count below.
  if (oImage.iWidth < 1 || oImage.iWidth > 16384 || oImage.iHeight < 1 || oImage.iHeight > 16384) {
    return "bitmap accepted with size " + std::to_string(oImage.iWidth) + " x " +
           std::to_string(oImage.iHeight);
  }
  const std::size_t iPixels = static_cast<std::size_t>(oImage.iWidth) * oImage.iHeight;
  if (oImage.arLuma.size() != iPixels) {
    return "bitmap has " + std::to_string(oImage.arLuma.size()) + " values for " +
           std::to_string(iPixels) + " pixels";
  }
  if (!std::all_of(oImage.arLuma.begin(), oImage.arLuma.end(),
                   [](float f) { return f == 0.0f || f == 255.0f; })) {
    return "bitmap pixel neither black nor white";
  }
  const bool lText = sBytes.compare(0, 2, "P1") == 0;
  // P4 rows fill whole bytes. A width of 10 leaves 6 unused bits per row, so 3 rows need 30 + 18 =
  // 48 bits; a width of 16 leaves none, thanks to the outer % 8.
  const std::size_t iRowPadding = lText ? 0 : (8 - oImage.iWidth % 8) % 8 * oImage.iHeight;
  if (OfferedPixels(sBytes, HeaderEnd(sBytes), lText) < iPixels + iRowPadding) {
    return "bitmap accepted with fewer pixels than its header declares";
  }
  // The fitting comes last, so it only gets a picture whose size, value count and values have
  // passed.
  const std::string sFault = CheckCellColours(CellsFromLuma(oImage), [](TAlphaColor c) {
    return c == TAlphaColors::White || c == TAlphaColors::Black;
  });
  return sFault.empty() ? "" : "bitmap cells: " + sFault;
}

}  // namespace

// Being refused is no fault in itself, so bytes that are neither a board nor a bitmap pass. The
// bitmap check runs only when the board check found nothing.
std::string CheckImportRead(const std::string& sBytes) {
  std::string sFault = CheckBoard(sBytes);
  if (sFault.empty()) {
    sFault = CheckPbm(sBytes);
  }
  return sFault;
}

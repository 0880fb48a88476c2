// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "uAsciiPattern.h"
#include "uCellImages.h"
#include "uImageImport.h"
#include "uQtImageImport.h"
#include "uTextBoard.h"

namespace {

// Nine columns by five rows. The shape is the same mirrored left to right, so a sideways flip
// shows only because the tests place it off the board's centre.
const std::vector<std::string> Drawing = {
    "#.......#", ".#.....#.", "..#####..", "..#...#..", "..#####..",
};

// A blank board in text form: 30 lines of 40 dots, each with its line end, 1230 characters in all.
// A line takes 41 characters, so the tests reach row r, column c, both from 0, at index 41 * r +
// c.
std::string EmptyBoard() {
  std::string sBoard;
  for (int i = 0; i < 30; ++i) {
    sBoard += std::string(40, '.') + "\n";
  }
  return sBoard;
}

}  // namespace

TEST(TextBoard, WritesMarksAsTheNearestDigitGreyAndReadsDigitsBack) {
  TPixelCellStore oCells = PatternFromAscii(Drawing, 3, 4);
  // Digit greys lie 28 apart, so a mark's digit is its luminance divided by 28, rounded: red gives
  // 76 / 28 = 2.7, hence '3', and 13 / 28 = 0.46 gives '0'.
  const struct {
    TAlphaColor oColor;
    char cExpected;
  } arCases[] = {
      {BoardDigitColor(1), '1'}, {BoardDigitColor(9), '9'}, {cLightBlue, '7'},  // light blue
      {0xFFFF0000, '3'},                                                        // red: 76
      {0xFF0E0E0E, '1'},  // 14: halfway between 0 and 1 rounds up
      {0xFF0D0D0D, '0'},  // a near-black mark is a digit, not '#'
  };
  for (std::size_t i = 0; i < std::size(arCases); ++i) {
    // The marks go side by side into the last row, clear of the drawing in rows 4 to 8, so neither
    // check disturbs the other.
    oCells.SetPixelColor(1 + static_cast<int>(i), 30, arCases[i].oColor);
  }
  oCells.SetPixelColor(0, 0, TAlphaColors::Black);  // the border does not belong to a board

  const std::string sBoard = WriteTextBoard(oCells);
  ASSERT_EQ(sBoard.size(), 30u * 41u);
  for (std::size_t i = 0; i < std::size(arCases); ++i) {
    EXPECT_EQ(sBoard[29 * 41 + i], arCases[i].cExpected) << i;
  }
  // The drawing was placed at column 3, row 4, so its first row starts after three full lines and
  // two dots.
  EXPECT_EQ(sBoard.substr(3 * 41, 12), "..#.......#.");

  TPixelCellStore oRead;
  std::string sReason;
  ASSERT_TRUE(ReadTextBoard(sBoard, oRead, sReason)) << sReason;
  // Row 30 is left out because its marks come back as digit greys, not in the colours they were
  // set to.
  EXPECT_EQ(AsciiRows(oRead, 1, 1, 40, 29), AsciiRows(oCells, 1, 1, 40, 29));
  EXPECT_EQ(oRead.GetPixelColor(1, 30), BoardDigitColor(1));
  // Light blue went out as '7' and returns as that digit's grey: writing loses the hue, while
  // column 1 held a digit grey already and survives exactly.
  EXPECT_EQ(oRead.GetPixelColor(3, 30), BoardDigitColor(7));
  EXPECT_EQ(oRead.GetPixelColor(0, 0), TAlphaColors::White);
  // The two greys lie on either side of 127, the limit up to which picture import takes a cell as
  // dark.
  EXPECT_EQ(BoardDigitColor(4), GreyOf(112)) << "112: the lightest digit still dark";
  EXPECT_EQ(BoardDigitColor(5), GreyOf(140)) << "140";
}

TEST(TextBoard, RefusesBoardsOfAnotherShapeOrWithOtherCharacters) {
  std::string sShortLine = EmptyBoard();
  // Removes one dot of the third line and keeps its line end, so the line count stays right and
  // only the length is wrong.
  sShortLine.erase(41 * 2, 1);
  std::string sBadChar = EmptyBoard();
  sBadChar[41 * 4 + 7] = 'x';
  std::string sTooMany = EmptyBoard() + std::string(40, '.') + "\n";
  const struct {
    std::string sText;
    const char* sReasonText;
  } arCases[] = {
      {"", "30 Zeilen"},
      {EmptyBoard().substr(0, 29 * 41), "30 Zeilen, dieses 29"},
      {sTooMany, "dieses 31"},
      {sShortLine, "Zeile 3 hat 39 Zeichen"},
      {sBadChar, "Zeile 5, Spalte 8: 'x'"},
  };
  for (const auto& rCase : arCases) {
    // The black cell would turn white if the reader stored cells as it went: the board with the
    // 'x' has four good lines, the first starting with a dot, before it fails.
    TPixelCellStore oCells = PatternFromAscii({"#"});
    std::string sReason;
    EXPECT_FALSE(ReadTextBoard(rCase.sText, oCells, sReason));
    EXPECT_NE(sReason.find(rCase.sReasonText), std::string::npos) << sReason;
    EXPECT_EQ(oCells.GetPixelColor(1, 1), TAlphaColors::Black) << "left unchanged";
  }
}

TEST(TextBoard, TakesWindowsLineEndsAndAMissingLastLineEnd) {
  std::string sBoard = EmptyBoard();
  // One black cell shows that the text was really taken over, as a board of dots alone could not.
  sBoard[0] = '#';
  std::string sCrLf;
  for (char c : sBoard) {
    sCrLf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  }
  for (const std::string& sText : {sCrLf, sBoard.substr(0, sBoard.size() - 1)}) {
    TPixelCellStore oCells;
    std::string sReason;
    ASSERT_TRUE(ReadTextBoard(sText, oCells, sReason)) << sReason;
    EXPECT_EQ(oCells.GetPixelColor(1, 1), TAlphaColors::Black);
  }
}

TEST(ImageImport, AnImageOfTheCellsAtAnyWholeScaleGivesTheCells) {
  // Columns 30 to 38 and rows 20 to 24 lie off centre both ways, so a shifted or flipped result
  // cannot match.
  const TPixelCellStore oCells = PatternFromAscii(Drawing, 30, 20);
  for (int iScale : {1, 2, 5}) {
    EXPECT_EQ(AsciiFromCells(CellsFromImage(ImageOf(oCells, iScale))), AsciiFromCells(oCells))
        << iScale;
  }
}

// A picture that is not 4:3 is fitted and centred: 120 x 30 black pixels cover 40 x 10 cells in
// the middle rows.
TEST(ImageImport, FitsKeepingTheAspectRatioCentredOnWhite) {
  // The scale is the smaller of 40 / 120 and 30 / 30, a third, so the height becomes 10 cells and
  // (30 - 10) / 2 = 10 white rows remain above and below.
  QImage oWide(120, 30, QImage::Format_RGB32);
  oWide.fill(Qt::black);
  const TPixelCellStore oCells = CellsFromImage(oWide);
  for (int iy = 1; iy <= 30; ++iy) {
    const bool lDark = iy >= 11 && iy <= 20;
    EXPECT_EQ(oCells.GetPixelColor(1, iy), lDark ? TAlphaColors::Black : TAlphaColors::White) << iy;
    EXPECT_EQ(oCells.GetPixelColor(40, iy), oCells.GetPixelColor(1, iy)) << iy;
  }

  // Here the height binds: the scale is 30 / 30 = 1, which leaves (40 - 10) / 2 = 15 white columns
  // on either side.
  QImage oTall(10, 30, QImage::Format_RGB32);  // 10 cells wide, columns 16..25
  oTall.fill(Qt::black);
  const TPixelCellStore oTallCells = CellsFromImage(oTall);
  EXPECT_EQ(oTallCells.GetPixelColor(15, 1), TAlphaColors::White);
  EXPECT_EQ(oTallCells.GetPixelColor(16, 1), TAlphaColors::Black);
  EXPECT_EQ(oTallCells.GetPixelColor(25, 30), TAlphaColors::Black);
  EXPECT_EQ(oTallCells.GetPixelColor(26, 30), TAlphaColors::White);
}

// A cell takes the mean luminance of what covers it: dark when at most 127.
TEST(ImageImport, AveragesTheCoveredAreaAgainstTheLimit127) {
  // The 127.5 case shows that the mean is compared unrounded; cutting it to 127 first would make
  // the cell dark.
  const struct {
    QRgb arPixels[4];  // a 2 x 2 block scaled down to one cell
    bool lDark;
  } arCases[] = {
      {{0xFF7F7F7F, 0xFF7F7F7F, 0xFF7F7F7F, 0xFF7F7F7F}, true},   // 127
      {{0xFF808080, 0xFF808080, 0xFF808080, 0xFF808080}, false},  // 128
      {{0xFF000000, 0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF}, false},  // 127.5
      {{0xFF000000, 0xFF000000, 0xFF000000, 0xFFFFFFFF}, true},   // 63.75
      {{0x00000000, 0x00000000, 0x00000000, 0x00000000}, false},  // transparent counts as white
      {{0xFF0000FF, 0xFF0000FF, 0xFF0000FF, 0xFF0000FF}, true},   // blue: 29
      {{0xFF00FF00, 0xFF00FF00, 0xFF00FF00, 0xFF00FF00}, false},  // green: 150
  };
  for (std::size_t i = 0; i < std::size(arCases); ++i) {
    // At 80 x 60 the scale is exactly one half, so a cell covers two by two whole pixels and no
    // neighbour mixes in. The format needs alpha for the transparent case, whose colour alone
    // would be black.
    QImage oImage(80, 60, QImage::Format_ARGB32);
    oImage.fill(Qt::white);
    for (int k = 0; k < 4; ++k) {
      // Pixels 20 and 21 across and 10 and 11 down fall into cell 20 / 2 + 1 = 11, row 10 / 2 + 1
      // = 6, as cells count from 1.
      oImage.setPixel(20 + k % 2, 10 + k / 2, arCases[i].arPixels[k]);
    }
    const TPixelCellStore oCells = CellsFromImage(oImage);
    EXPECT_EQ(oCells.GetPixelColor(11, 6),
              arCases[i].lDark ? TAlphaColors::Black : TAlphaColors::White)
        << i;
  }
}

// P1 and P4 bitmaps with comments and odd widths; anything else is refused with a reason.
TEST(Pbm, ReadsTextAndBinaryBitmapsAndRefusesTheRest) {
  // 10 x 2: a black first and last pixel in row 0, all black row 1.
  const std::string sP1 = "P1\n# made by hand\n10 # width\n2\n1000000001\n1 1 1 1 1 1 1 1 1 1\n";
  // A row of 10 bits fills two bytes, highest bit first: 0x80 sets pixel 0, and 0x40 in the second
  // byte sets pixel 8 + 1 = 9. The low six bits of that byte are padding.
  const std::string sP4 = std::string("P4 10 2\n") + "\x80\x40" + "\xFF\xC0";
  for (const std::string& sData : {sP1, sP4}) {
    TLumaImage oImage;
    std::string sReason;
    ASSERT_TRUE(ReadPbm(sData, oImage, sReason)) << sReason;
    ASSERT_EQ(oImage.iWidth, 10);
    ASSERT_EQ(oImage.iHeight, 2);
    for (int x = 0; x < 10; ++x) {
      EXPECT_EQ(oImage.arLuma[x], x == 0 || x == 9 ? 0.0f : 255.0f) << x;
      // Row 1 starts at index 10: the padding bits of a binary row must not appear as pixels.
      EXPECT_EQ(oImage.arLuma[10 + x], 0.0f) << x;
    }
  }
  // The last case needs two rows of two bytes and has three, so it ends inside row 1. The 'x'
  // stands where the fourth pixel should and does not count as one.
  const struct {
    std::string sData;
    const char* sReasonText;
  } arBad[] = {
      {"P2\n2 2\n255\n0 0 0 0\n", "P1 oder P4"},
      {"P1\n0 5\n", "keine Größe"},
      {"P1\n99999 1\n", "keine Größe"},
      {"P1\n2 2\n1 0 1\n", "weniger als 4 Pixel"},
      {"P1\n2 2\n1 0 1 x\n", "weniger als 4 Pixel"},
      {"P4\n10 2\n\xFF\xFF\xFF", "enden zu früh"},
  };
  for (const auto& rCase : arBad) {
    TLumaImage oImage;
    std::string sReason;
    EXPECT_FALSE(ReadPbm(rCase.sData, oImage, sReason)) << rCase.sData;
    EXPECT_NE(sReason.find(rCase.sReasonText), std::string::npos) << sReason;
  }
}

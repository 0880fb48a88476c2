// SPDX-License-Identifier: MIT
// Inputs at their own size and the outputs of runs on patterns other than 40 x 30.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <fstream>

#include "uAlgorithmRegistry.h"
#include "uPatternInput.h"
#include "uQtImageImport.h"
#include "uRunGif.h"
#include "uRunJson.h"
#include "uRunPbm.h"
#include "uRunPng.h"
#include "uRunSvg.h"
#include "uTextBoard.h"
#include "uTruth.h"

namespace {

// These tests read patterns at their own size, fitted into a given size or at the default of 40 x
// 30, and check the outputs of runs on larger grids. The fixture writes small input files into a
// temporary folder and loads them through the pattern loaders, while the run tests draw a pattern
// in memory, trace it and search the JSON, SVG, PNG or GIF made from it. Cells count from 1 and
// image pixels from 0, so cell (1, 1) is pixel (0, 0).
const TInputSize Native{true};

class AnySizeInputs : public ::testing::Test {
 protected:
  // The stream is a temporary that is flushed and closed at the end of its statement, so the file
  // is complete before its path is returned. Binary mode keeps the bytes as given, which the P4
  // header and the line ends rely on.
  std::string File(const char* sName, const std::string& sData) {
    const std::string sPath = m_oDir.filePath(sName).toStdString();
    std::ofstream(sPath, std::ios::binary) << sData;
    return sPath;
  }
  bool Load(const std::string& sPath, const TInputSize& oSize, TPixelCellStore& oCells,
            std::string& sReason) {
    TPatternLoaders oLoaders;
    oLoaders.oSize = oSize;
    // The size goes in twice: the loaders hold it in oSize, and the picture callback passes its
    // own captured copy to ReadImagePattern.
    oLoaders.fnPicture = [oSize](const std::string& sFile, TPixelCellStore& rCells,
                                 std::string& rReason) {
      return ReadImagePattern(sFile, rCells, rReason, TImportTone(), oSize);
    };
    return LoadPatternInput(sPath, oLoaders, oCells, sReason);
  }
  QTemporaryDir m_oDir;
};

// The dark cells as text, row by row: '#' dark, '.' empty.
std::string Dark(const TPixelCellStore& oCells) {
  std::string sText;
  for (int iy = 1; iy <= oCells.GetGridHeight(); ++iy) {
    for (int ix = 1; ix <= oCells.GetGridWidth(); ++ix) {
      sText += oCells.IsEmptyPixelColor(ix, iy) ? '.' : '#';
    }
    sText += '\n';
  }
  return sText;
}

// sKey must be a registered algorithm, since the result of FindByKey is dereferenced unchecked.
// The start (1, 1) is the dark cell where the two lines of Corner meet.
TRunResult RunOn(const TPixelCellStore& oCells, const char* sKey, bool lRecord = false) {
  TRunSetup oSetup = TRunSetup::Of(*Algorithms().FindByKey(sKey));
  oSetup.oStart = {1, 1};
  return RunPattern(oCells, oSetup, lRecord);
}

// A line along the first row and one down the first column of a W x H pattern.
TPixelCellStore Corner(int iWidth, int iHeight) {
  TPixelCellStore oCells(iWidth, iHeight);
  for (int ix = 1; ix <= iWidth; ++ix) {
    oCells.SetPixelColor(ix, 1, TAlphaColors::Black);
  }
  for (int iy = 1; iy <= iHeight; ++iy) {
    oCells.SetPixelColor(1, iy, TAlphaColors::Black);
  }
  return oCells;
}

}  // namespace

// Both files describe the same picture, so one expected text serves for each. Fitting 5 x 3 into
// 10 x 6 doubles each side: pixel (4, 2) becomes columns 9 to 10 of rows 5 to 6.
TEST_F(AnySizeInputs, PbmAndPngAtTheirOwnSizeGiveOneCellPerPixel) {
  QImage oImage(5, 3, QImage::Format_RGB32);
  oImage.fill(Qt::white);
  oImage.setPixel(0, 0, qRgb(0, 0, 0));
  oImage.setPixel(4, 2, qRgb(127, 127, 127));  // at the threshold: dark
  oImage.setPixel(2, 1, qRgb(128, 128, 128));  // just above it: empty
  const std::string sPng = m_oDir.filePath("five.png").toStdString();
  ASSERT_TRUE(oImage.save(QString::fromStdString(sPng)));
  const std::string sPbm = File("five.pbm", "P1 5 3\n1 0 0 0 0\n0 0 0 0 0\n0 0 0 0 1\n");
  for (const std::string& sPath : {sPng, sPbm}) {
    SCOPED_TRACE(sPath);
    TPixelCellStore oCells;
    std::string sReason;
    ASSERT_TRUE(Load(sPath, Native, oCells, sReason)) << sReason;
    EXPECT_EQ(Dark(oCells), "#....\n.....\n....#\n");
    ASSERT_TRUE(Load(sPath, TInputSize(), oCells, sReason)) << sReason;
    EXPECT_EQ(oCells.GetGridWidth(), 40) << "fitted into the default size";
    ASSERT_TRUE(Load(sPath, TInputSize{false, 10, 6}, oCells, sReason)) << sReason;
    EXPECT_EQ(Dark(oCells),
              "##........\n##........\n..........\n"
              "..........\n........##\n........##\n")
        << "fitted into 10 x 6, two cells a pixel";
  }
}

TEST_F(AnySizeInputs, PicturesLargerThanTheLargestPatternAreRefusedByTheirHeader) {
  // The file ends after its header, so the size must be refused before any pixel data is read.
  const std::string sPbm = File("huge.pbm", "P4\n20000 20000\n");
  // One pixel wider than the limit of 8192, and only one row high to keep the image small.
  QImage oWide(8193, 1, QImage::Format_Mono);
  oWide.fill(1);
  const std::string sPng = m_oDir.filePath("wide.png").toStdString();
  ASSERT_TRUE(oWide.save(QString::fromStdString(sPng)));
  for (const auto& [sPath, sSize] :
       {std::pair{sPbm, std::string("20000 × 20000")}, {sPng, std::string("8193 × 1")}}) {
    // A 3 x 3 store to begin with shows whether a refused load leaves the caller's cells alone.
    TPixelCellStore oCells(3, 3);
    std::string sReason;
    EXPECT_FALSE(Load(sPath, Native, oCells, sReason));
    EXPECT_NE(sReason.find("zu groß: " + sSize + " Pixel"), std::string::npos) << sReason;
    EXPECT_NE(sReason.find("8192 × 8192 Zellen"), std::string::npos) << sReason;
    EXPECT_EQ(oCells.GetGridWidth(), 3) << "unchanged";
  }
  TPixelCellStore oCells;
  std::string sReason;
  // The limit applies to the resulting pattern: the same picture loads once it is fitted into the
  // default size.
  EXPECT_TRUE(Load(sPng, TInputSize(), oCells, sReason)) << "fitted, it is small: " << sReason;
}

TEST_F(AnySizeInputs, TextBoardsAtTheirOwnSizeAndOfAChosenShape) {
  TPixelCellStore oCells;
  std::string sReason;
  // The two rows end differently, "\n" and "\r\n", and the carriage return must not count as a
  // cell.
  ASSERT_TRUE(ReadTextBoard("#..\n.#.\r\n", oCells, sReason, Native)) << sReason;
  EXPECT_EQ(Dark(oCells), "#..\n.#.\n");
  ASSERT_TRUE(ReadTextBoard("#..\n.#.\n", oCells, sReason, TInputSize{false, 3, 2})) << sReason;
  // At its own size a board takes its width from the first row and needs at least one row; with a
  // chosen size the number of rows must match exactly, as text is not scaled.
  const struct {
    const char* sText;
    TInputSize oSize;
    const char* sReason;
  } arBad[] = {
      {"#..\n.#\n", Native, "Zeile 2 hat 2 Zeichen statt 3"},
      {"", Native, "1 bis 8192 Zeilen"},
      {"#..\n.#.\n", TInputSize{false, 3, 3}, "3 Zeilen, dieses 2"},
      {"#..\n.#.\n", TInputSize(), "30 Zeilen"},
  };
  for (const auto& c : arBad) {
    EXPECT_FALSE(ReadTextBoard(c.sText, oCells, sReason, c.oSize)) << c.sText;
    EXPECT_NE(sReason.find(c.sReason), std::string::npos) << sReason;
  }
}

TEST(AnySizeRun, JsonOfALargePatternHoldsItsCellsAsRuns) {
  // No cell format is passed to the first AppendRunJson, so this checks what a pattern of this
  // size gets by default.
  const TRunResult oResult = RunOn(Corner(1024, 1024), "line1");
  std::string sLine;
  AppendRunJson(sLine, "corner.pbm", TRunSetup::Of(*Algorithms().FindByKey("line1")), oResult);
  // An empty row such as "0*1,2*1023" takes 14 characters with its quotes and separator, about 14
  // KB for 1023 rows, whereas 8 hex digits a cell come to 8 MB.
  EXPECT_LT(sLine.size(), 200u * 1024) << "no hex string per cell";
  const std::size_t iCells =
      sLine.find("\"cells\": {\"width\": 1024, \"height\": 1024, \"palette\": [");
  // This has to stop the test, because the message below calls substr(iCells), which throws for
  // npos.
  ASSERT_NE(iCells, std::string::npos) << sLine.substr(0, 300);
  // The traced first row (its last cell left black), then the traced column and 1023 empty cells.
  EXPECT_NE(sLine.find("[\"FFADD8E6\", \"FF000000\", \"FFFFFFFF\"], \"rows\": [\"0*1023,1*1\", "
                       "\"0*1,2*1023\", "),
            std::string::npos)
      << sLine.substr(iCells, 200);

  std::string sHex;
  AppendRunJson(sHex, "corner.pbm", TRunSetup::Of(*Algorithms().FindByKey("line1")), oResult,
                TRunCells::Visible);
  EXPECT_GT(sHex.size(), 1024u * 1024 * 8) << "asked for, every cell in hex";
}

// The result is filled by hand without a run, so the colours are known exactly. Row 1 gives 1 + 2
// + 2 = 5 cells, and white keeps index 0 when it comes back after the red.
TEST(AnySizeRun, RunLengthRowsAddUpToTheWidthInTheOrderColoursAreMet) {
  TPixelCellStore oCells(5, 2);
  oCells.SetPixelColor(2, 1, 0xFF8B0000u);
  oCells.SetPixelColor(3, 1, 0xFF8B0000u);
  oCells.SetPixelColor(5, 2, TAlphaColors::Black);
  TRunResult oResult;
  oResult.oCells = oCells;
  std::string sLine;
  AppendRunJson(sLine, "p", TRunSetup::Of(*Algorithms().FindByKey("line1")), oResult,
                TRunCells::Runs);
  EXPECT_NE(sLine.find("\"cells\": {\"width\": 5, \"height\": 2, \"palette\": [\"FFFFFFFF\", "
                       "\"FF8B0000\", \"FF000000\"], \"rows\": [\"0*1,1*2,0*2\", \"0*4,2*1\"]}"),
            std::string::npos)
      << sLine;
}

TEST(AnySizeRun, StepsPackedCellsPbmAndTruthReachTheLargestPattern) {
  TStepRecord oRecord;
  // Differing coordinates would reveal a swap of x and y. 8192 is 2^13 and so needs 14 bits, one
  // more than 8191.
  oRecord.Add(8192, 8191, TAlphaColors::Black, 0xFF8B0000u);
  EXPECT_EQ(oRecord.At(0).ix, 8192);
  EXPECT_EQ(oRecord.At(0).iy, 8191);
  EXPECT_EQ(UnpackCell(PackCell(8192, 8192)).ix, 8192);
  EXPECT_EQ(UnpackCell(PackCell(8192, 8192)).iy, 8192);
  EXPECT_EQ(UnpackCell(PackCell(1, 1023)).iy, 1023);

  TPixelCellStore oCells(11, 2);
  oCells.SetPixelColor(1, 1, TAlphaColors::Black);
  oCells.SetPixelColor(9, 2, 0xFF8B0000u);
  // Each row is padded to whole bytes, so 11 cells take two: cell 9 is the top bit of the second
  // byte. The length 12 (8 of header, 4 of cells) is given because the zero bytes would otherwise
  // end the string early.
  EXPECT_EQ(RunPbm(oCells), std::string("P4\n11 2\n\x80\x00\x00\x80", 12));

  TTruth oTruth;
  std::string sError;
  // The bounds reach half a cell past the last one and include the edge: 100.5 passes for a width
  // of 100, 100.6 does not.
  EXPECT_TRUE(ParseTruth("{\"polylines\": [[[100.5, 0], [1, 50.5]]]}", oTruth, sError, 100, 50))
      << sError;
  EXPECT_FALSE(ParseTruth("{\"polylines\": [[[100.6, 0]]]}", oTruth, sError, 100, 50));
  EXPECT_NE(sError.find("x -0,5 bis 100,5, y -0,5 bis 50,5"), std::string::npos) << sError;
}

TEST(AnySizeRun, PicturesOfALargePatternFollowItsSize) {
  const TRunResult oResult = RunOn(Corner(300, 200), "line1", true);
  const std::string sSvg = RunSvg(oResult, TSvgStyle::Full);
  // Six pixels a cell, 300 x 6 = 1800, while the viewBox stays in cells.
  EXPECT_NE(sSvg.find("width=\"1800\" height=\"1200\" viewBox=\"0 0 300 200\""), std::string::npos)
      << sSvg.substr(0, 200);

  std::string sPng;
  std::string sReason;
  ASSERT_TRUE(EncodeRunPng(oResult.oCells, sPng, sReason)) << sReason;
  const QImage oPng = QImage::fromData(QByteArray::fromStdString(sPng));
  EXPECT_EQ(oPng.size(), QSize(300, 200)) << "one pixel a cell";
  EXPECT_EQ(oPng.pixel(0, 0), oResult.oCells.GetPixelColor(1, 1));
  // Pixel (299, 199) is cell (300, 200), which lies on neither line and stays white.
  EXPECT_EQ(oPng.pixel(299, 199), 0xFFFFFFFFu);

  // A GIF's frames at most 1024 pixels a side: 2 x 2 cells a pixel for 2048 x 1200.
  for (const auto& [oCells, oScreen] :
       {std::pair{Corner(300, 200), QSize(300, 200)}, {Corner(2048, 1200), QSize(1024, 600)}}) {
    const TRunResult oRun = RunOn(oCells, "line1", true);
    std::string sGif;
    ASSERT_TRUE(EncodeRunGif(oCells, oRun.oRecord, TGifPace(), nullptr, sGif, sReason)) << sReason;
    const QImage oLast = QImage::fromData(QByteArray::fromStdString(sGif), "gif");
    ASSERT_EQ(oLast.size(), oScreen);
    // Setting the alpha bits leaves only the colour to compare with white. At 2048 x 1200 the dark
    // column fills just half of each 2 x 2 block, so shrinking must not lose it.
    EXPECT_NE(oLast.pixel(0, oScreen.height() - 1) | 0xFF000000u, 0xFFFFFFFFu)
        << "the one-cell-wide column shows";
  }
}

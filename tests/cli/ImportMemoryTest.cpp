// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <unistd.h>
#include <QImage>
#include <QImageWriter>
#include <QString>
#include <filesystem>
#include <fstream>
#include <string>

#include "uHeapCount.h"
#include "uImageFileImport.h"
#include "uPatternInput.h"
#include "uQtImageImport.h"

// What importing a large picture costs on the heap, as bytes held at the peak beyond what was
// held before: the runner may import eight pictures at once, and the window imports beside all
// it holds. A PBM is fitted as it is read, so its cost is a row's worth whatever its size; a
// picture through Qt's readers is decoded whole first, so it is refused above a size stated in
// --help and the README.

namespace fs = std::filesystem;

namespace {

constexpr std::size_t MiB = 1024 * 1024;
// What any accepted input may cost.
constexpr std::size_t ImportLimit = 64 * MiB;

class ImportMemory : public ::testing::Test {
 protected:
  void SetUp() override {
    m_oDir = fs::temp_directory_path() / ("import-memory-" + std::to_string(getpid()));
    fs::create_directories(m_oDir);
  }
  void TearDown() override {
    if (!m_oDir.empty()) {
      fs::remove_all(m_oDir);
    }
  }

  // Under a sanitizer, which owns the heap, the reading is checked without its figures.
  static void ExpectPeakBelow(std::size_t iPeak, std::size_t iLimit, const std::string& sWhat) {
    if (HeapCounted()) {
      EXPECT_LT(iPeak, iLimit) << sWhat;
    }
  }

  // The heap fnImport held at its peak beyond what was held before.
  template <typename TImport>
  static std::size_t PeakOf(TImport fnImport) {
    const std::size_t iBefore = HeapBytesNow();
    ResetHeapPeak();
    fnImport();
    return HeapPeakBytes() - iBefore;
  }

  // A ".jpg" whose name starts with "prog" is written progressive.
  std::string Saved(const QImage& oImage, const char* sName) {
    const std::string sPath = (m_oDir / sName).string();
    QImageWriter oWriter(QString::fromStdString(sPath));
    oWriter.setProgressiveScanWrite(std::string(sName).compare(0, 4, "prog") == 0);
    EXPECT_TRUE(oWriter.write(oImage)) << sName;
    return sPath;
  }

  fs::path m_oDir;
};

}  // namespace

// 16384 x 16384 pixels in blocks of 2048 like a chess board: 32 MiB of pixel data, which as one
// float a pixel took a gigabyte.
TEST_F(ImportMemory, TheLargestPbmCostsARowsWorthOfHeap) {
  const std::string sPath = (m_oDir / "chess.pbm").string();
  {
    std::ofstream oFile(sPath, std::ios::binary);
    oFile << "P4\n16384 16384\n";
    std::string sRow(2048, '\0');
    for (int y = 0; y < 16384; ++y) {
      for (int iBlock = 0; iBlock < 8; ++iBlock) {
        const bool lBlack = (iBlock + y / 2048) % 2 == 0;
        std::fill_n(sRow.begin() + iBlock * 256, 256, lBlack ? '\xFF' : '\0');
      }
      oFile << sRow;
    }
  }
  TPixelCellStore oCells;
  std::string sReason;
  bool lRead = false;
  const std::size_t iPeak =
      PeakOf([&] { lRead = LoadPatternInput(sPath, TPatternLoaders(), oCells, sReason); });
  ASSERT_TRUE(lRead) << sReason;
  ExpectPeakBelow(iPeak, 1 * MiB, "a row's worth, not the picture's");
  // The square fills cells 6..35 across; a block is 3.75 cells.
  EXPECT_EQ(oCells.GetPixelColor(5, 1), TAlphaColors::White);
  EXPECT_EQ(oCells.GetPixelColor(6, 1), TAlphaColors::Black);
  EXPECT_EQ(oCells.GetPixelColor(11, 1), TAlphaColors::White);
  EXPECT_EQ(oCells.GetPixelColor(11, 5), TAlphaColors::Black);
  EXPECT_EQ(oCells.GetPixelColor(35, 30), TAlphaColors::Black);
  EXPECT_EQ(oCells.GetPixelColor(36, 30), TAlphaColors::White);
  std::printf("PBM 16384 x 16384: peak %zu bytes\n", iPeak);
}

// A text board is read whole, but a file of that size is all it holds: lines beyond the board are
// counted, not kept, which for a file of line ends took a string apiece, thirty times the file.
TEST_F(ImportMemory, ALargeFileOfLineEndsAsATextBoardCostsItsOwnSize) {
  constexpr std::size_t FileSize = 16 * MiB;
  const std::string sPath = (m_oDir / "lines.txt").string();
  std::ofstream(sPath, std::ios::binary) << std::string(FileSize, '\n');
  TPixelCellStore oCells;
  std::string sReason;
  bool lRead = true;
  const std::size_t iPeak =
      PeakOf([&] { lRead = LoadPatternInput(sPath, TPatternLoaders(), oCells, sReason); });
  EXPECT_FALSE(lRead);
  EXPECT_NE(sReason.find("30 Zeilen, dieses " + std::to_string(FileSize)), std::string::npos)
      << sReason;
  ExpectPeakBelow(iPeak, FileSize + 1 * MiB, "the file once");
  std::printf("text board of %zu line ends: peak %zu bytes\n", FileSize, iPeak);
}

// A picture is held at its decoded size, at most the limit, and converted a few rows at a time;
// before, it was converted whole to four bytes a pixel and then to a float a pixel.
TEST_F(ImportMemory, APictureAtTheLimitCostsLittleMoreThanItsDecodedForm) {
  const struct {
    const char* sName;
    QSize oSize;
    QImage::Format enFormat;
  } arCases[] = {
      {"rgb.png", QSize(4000, 4000), QImage::Format_RGB32},
      {"grey.png", QSize(4000, 4000), QImage::Format_Grayscale8},
      {"bits.png", QSize(4000, 4000), QImage::Format_Mono},
      {"rgb16.png", QSize(4000, 2000), QImage::Format_RGBX64},
      {"rgb.bmp", QSize(4000, 4000), QImage::Format_RGB32},
      {"rgb.jpg", QSize(4000, 4000), QImage::Format_RGB32},
      {"progressive.jpg", QSize(2500, 2000), QImage::Format_RGB32},
  };
  for (const auto& rCase : arCases) {
    const QSize oSize = rCase.oSize;
    QImage oImage(oSize, rCase.enFormat);
    oImage.fill(Qt::white);
    for (int y = oSize.height() / 4; y < oSize.height() / 2; ++y) {
      for (int x = 1000; x < 2000; ++x) {
        oImage.setPixel(x, y, rCase.enFormat == QImage::Format_Mono ? 1 : 0xFF000000u);
      }
    }
    const std::string sPath = Saved(oImage, rCase.sName);
    oImage = QImage();
    TPixelCellStore oCells;
    std::string sReason;
    bool lRead = false;
    const std::size_t iPeak = PeakOf([&] { lRead = ReadImagePattern(sPath, oCells, sReason); });
    EXPECT_TRUE(lRead) << rCase.sName << ": " << sReason;
    ExpectPeakBelow(iPeak, ImportLimit, rCase.sName);
    std::printf("%s: peak %zu bytes\n", rCase.sName, iPeak);
  }
}

// Above the limit a picture is refused from its header, before anything is decoded, by the
// runner and by the window's import alike, with the picture's size and the limit named.
TEST_F(ImportMemory, APictureAboveTheLimitIsRefusedBeforeDecoding) {
  const struct {
    const char* sName;
    QSize oSize;
    QImage::Format enFormat;
    const char* sSize;
  } arCases[] = {
      {"mono.png", QSize(5700, 5700), QImage::Format_Mono, "5700 × 5700"},
      {"wide.png", QSize(16001, 1000), QImage::Format_Mono, "16001 × 1000"},
      {"rgb16.png", QSize(2829, 2829), QImage::Format_RGBX64, "2829 × 2829"},
      {"progressive.jpg", QSize(2237, 2237), QImage::Format_RGB32, "2237 × 2237"},
  };
  for (const auto& rCase : arCases) {
    QImage oImage(rCase.oSize, rCase.enFormat);
    oImage.fill(Qt::white);
    const std::string sPath = Saved(oImage, rCase.sName);
    oImage = QImage();
    TPixelCellStore oCells;
    oCells.SetPixelColor(1, 1, TAlphaColors::Black);
    std::string sReason;
    bool lRead = true;
    const std::size_t iPeak = PeakOf([&] { lRead = ReadImagePattern(sPath, oCells, sReason); });
    EXPECT_FALSE(lRead) << rCase.sName;
    EXPECT_NE(sReason.find(std::string("Bild zu groß: ") + rCase.sSize), std::string::npos)
        << sReason;
    EXPECT_NE(sReason.find("höchstens 16 Millionen Pixel"), std::string::npos) << sReason;
    EXPECT_EQ(oCells.GetPixelColor(1, 1), TAlphaColors::Black) << "left unchanged";
    ExpectPeakBelow(iPeak, 1 * MiB, rCase.sName);

    QString sMessage;
    const std::size_t iWindowPeak =
        PeakOf([&] { sMessage = ImportImageFile(QString::fromStdString(sPath), oCells); });
    EXPECT_TRUE(sMessage.contains(QStringLiteral("kann nicht importiert werden: Bild zu groß")))
        << sMessage.toStdString();
    EXPECT_EQ(oCells.GetPixelColor(1, 1), TAlphaColors::Black) << "left unchanged";
    ExpectPeakBelow(iWindowPeak, 1 * MiB, rCase.sName);
    std::printf("%s refused: peak %zu / %zu bytes\n", rCase.sName, iPeak, iWindowPeak);
  }
}

// SPDX-License-Identifier: MIT
#include <QAction>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>

#include "uEditingFixture.h"
#include "uHeapInUse.h"

namespace {

// The iWidth x iHeight cells from (iLeft, iTop) on black, every other cell empty.
std::string BlackRect(int iLeft, int iTop, int iWidth, int iHeight) {
  TPixelCellStore oCells;
  for (int ix = iLeft; ix < iLeft + iWidth; ++ix) {
    for (int iy = iTop; iy < iTop + iHeight; ++iy) {
      oCells.SetPixelColor(ix, iy, cBlack);
    }
  }
  return AsciiFromCells(oCells);
}

std::string OnlyRowBlack(int iy) {
  return BlackRect(1, iy, 40, 1);
}

// Qt reads GIFs but does not write them: oImage as a two-colour GIF, its pixels black where
// darker than mid-grey. The codes are stored uncompressed: a clear code before every second
// pixel keeps the decoder's table, and so the code size of 3 bits, from growing.
QByteArray GifOf(const QImage& oImage) {
  QByteArray arGif("GIF89a");
  const auto Add16 = [&arGif](int iValue) {
    arGif.append(static_cast<char>(iValue & 0xFF));
    arGif.append(static_cast<char>(iValue >> 8));
  };
  Add16(oImage.width());
  Add16(oImage.height());
  arGif.append("\x81\x00\x00", 3);  // a global table of 4 colours
  arGif.append("\xFF\xFF\xFF\x00\x00\x00\x00\x00\x00\x00\x00\x00", 12);  // white, black
  arGif.append(',');
  Add16(0);
  Add16(0);
  Add16(oImage.width());
  Add16(oImage.height());
  arGif.append('\0');
  arGif.append('\2');  // the minimum code size
  QByteArray arData;
  unsigned iBits = 0;
  int iBitCount = 0;
  const auto AddCode = [&](unsigned iCode) {
    iBits |= iCode << iBitCount;
    iBitCount += 3;
    while (iBitCount >= 8) {
      arData.append(static_cast<char>(iBits & 0xFF));
      iBits >>= 8;
      iBitCount -= 8;
    }
  };
  constexpr unsigned Clear = 4;
  constexpr unsigned End = 5;
  int iPixel = 0;
  for (int y = 0; y < oImage.height(); ++y) {
    for (int x = 0; x < oImage.width(); ++x, ++iPixel) {
      if (iPixel % 2 == 0) {
        AddCode(Clear);
      }
      AddCode(qGray(oImage.pixel(x, y)) < 128 ? 1 : 0);
    }
  }
  AddCode(End);
  if (iBitCount > 0) {
    arData.append(static_cast<char>(iBits & 0xFF));
  }
  for (qsizetype i = 0; i < arData.size(); i += 255) {
    const QByteArray arBlock = arData.mid(i, 255);
    arGif.append(static_cast<char>(arBlock.size()));
    arGif.append(arBlock);
  }
  arGif.append('\0');
  arGif.append(';');
  return arGif;
}

}  // namespace

class ImageImport : public EditingFixture {
 protected:
  // Drags the file over the window and drops it; true when the window took the drop.
  bool Drop(const QString& sPath) {
    QMimeData oData;
    oData.setUrls({QUrl::fromLocalFile(sPath)});
    const QPoint oAt = m_oForm->rect().center();
    QDragEnterEvent oEnter(oAt, Qt::CopyAction, &oData, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_oForm.get(), &oEnter);
    QDropEvent oDrop(oAt, Qt::CopyAction, &oData, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_oForm.get(), &oDrop);
    WaitForImport();
    EXPECT_EQ(oEnter.isAccepted(), oDrop.isAccepted());
    return oDrop.isAccepted();
  }
};

// A bar of 10 pixels at y = 150 of a 400 x 300 picture covers exactly row 16. The format is
// taken from the content: a PNG named .bin is still a picture.
TEST_F(ImageImport, ADrawnBarStaysABarInEveryFormat) {
  const QString sGif = StartDir() + "/bar.gif";
  {
    QImage oImage(80, 60, QImage::Format_RGB32);
    oImage.fill(Qt::white);
    QPainter(&oImage).fillRect(0, 30, 80, 2, Qt::black);
    QFile oFile(sGif);
    ASSERT_TRUE(oFile.open(QIODevice::WriteOnly));
    oFile.write(GifOf(oImage));
  }
  Import(sGif);
  EXPECT_EQ(Ascii(), OnlyRowBlack(16));
  Click("btnPixelPatternClear");
  const char* const arFormats[][2] = {
      {"bar.png", "PNG"}, {"bar.jpg", "JPEG"}, {"bar.bmp", "BMP"}, {"png-named.bin", "PNG"}};
  for (const auto& arFormat : arFormats) {
    SCOPED_TRACE(arFormat[0]);
    Import(SaveImage(arFormat[0], {400, 300}, {0, 150, 400, 10}, arFormat[1]));
    EXPECT_EQ(Ascii(), OnlyRowBlack(16));
    EXPECT_TRUE(m_oDialogs->arErrors.empty()) << m_oDialogs->LastError().toStdString();
  }
  EXPECT_EQ(History().GetStepCount(), 3) << "GIF, clear, PNG; the same picture again is no step";
  ASSERT_FALSE(m_oDialogs->arOpenRequests.empty());
  EXPECT_EQ(m_oDialogs->arOpenRequests.back().sCaption, "Bild importieren");
  EXPECT_EQ(m_oDialogs->arOpenRequests.back().sFilter, "Bilder (*.png *.jpg *.jpeg *.bmp *.gif)");
}

// 4:1 fills the width, 40 x 10 cells, centred in rows 11..20; 1:3 fills the height, 10 x 30
// cells in columns 16..25.
TEST_F(ImageImport, OtherAspectRatiosAreFittedAndCentredOnWhite) {
  Import(SaveImage("wide.png", {200, 50}, {0, 0, 200, 50}, "PNG"));
  EXPECT_EQ(Ascii(), BlackRect(1, 11, 40, 10));
  Import(SaveImage("tall.png", {30, 90}, {0, 0, 30, 90}, "PNG"));
  EXPECT_EQ(Ascii(), BlackRect(16, 1, 10, 30));
}

TEST_F(ImageImport, AFileThatIsNoReadablePictureIsReportedAndChangesNothing) {
  DrawAscii(Grid(), {"#.#"});
  const QString sText = StartDir() + "/text.png";
  {
    QFile oFile(sText);
    ASSERT_TRUE(oFile.open(QIODevice::WriteOnly));
    oFile.write("no picture at all\n");
  }
  const QString sPattern = SavePattern("pattern.bin", FullPattern());
  for (const QString& sPath : {sText, sPattern, StartDir()}) {
    SCOPED_TRACE(sPath.toStdString());
    m_oDialogs->arErrors.clear();
    Import(sPath);
    EXPECT_EQ(Ascii(), AsciiFromCells(PatternFromAscii({"#.#"})));
    ASSERT_EQ(m_oDialogs->arErrors.size(), 1u);
    EXPECT_EQ(
        m_oDialogs->LastError(),
        QString("Die Datei \"%1\" ist kein lesbares Bild (PNG, JPEG, BMP oder GIF).").arg(sPath));
  }
  EXPECT_EQ(History().GetStepCount(), 0);
}

TEST_F(ImageImport, OnlyInPatternDefinitionMode) {
  const QString sImage = SaveImage("bar.png", {400, 300}, {0, 150, 400, 10}, "PNG");
  Click("btnAlgoritmenRunMode");
  EXPECT_FALSE(m_oForm->findChild<QAction*>("actImportImage")->isEnabled());
  m_oForm->ImportImageFile(sImage);
  EXPECT_FALSE(m_oForm->IsImportRunning());
  EXPECT_EQ(Ascii(), AsciiFromCells(TPixelCellStore()));
}

TEST_F(ImageImport, DroppedFilesOpenAsThroughTheirCommands) {
  const QString sImage = SaveImage("bar.png", {400, 300}, {0, 150, 400, 10}, "PNG");
  const QString sPattern = SavePattern("dot.bin", PatternFromAscii({"#"}, 5, 5));
  const QString sDamaged = StartDir() + "/damaged.bin";
  {
    QFile oFile(sDamaged);
    ASSERT_TRUE(oFile.open(QIODevice::WriteOnly));
    oFile.write("xy");
  }
  struct TCase {
    const char* sName;
    bool lDefinitionMode;
    QString sFile;
    bool lTaken;
    std::string sCells;  // the cells afterwards
    std::size_t iErrors;
  };
  const std::string sEmpty = AsciiFromCells(TPixelCellStore());
  const std::vector<TCase> arCases = {
      {"pattern, algorithm mode", false, sPattern, true,
       AsciiFromCells(PatternFromAscii({"#"}, 5, 5)), 0},
      {"pattern, definition mode", true, sPattern, true,
       AsciiFromCells(PatternFromAscii({"#"}, 5, 5)), 0},
      {"picture, definition mode", true, sImage, true, OnlyRowBlack(16), 0},
      {"picture, algorithm mode", false, sImage, false, sEmpty, 0},
      {"damaged pattern", false, sDamaged, true, sEmpty, 1},
  };
  for (const TCase& oCase : arCases) {
    SCOPED_TRACE(oCase.sName);
    RestartForm();
    m_oDialogs->arErrors.clear();
    if (oCase.lDefinitionMode) {
      Click("btnPixelpatternDefMode");
    }
    EXPECT_EQ(Drop(oCase.sFile), oCase.lTaken);
    EXPECT_EQ(Ascii(), oCase.sCells);
    EXPECT_EQ(m_oDialogs->arErrors.size(), oCase.iErrors);
  }
}

// A picture named on the command line, by an absolute or a relative path, is imported from the
// state the window starts in: "Musterdef." is pressed first, as the user would press it. A
// pattern file still loads in algorithm mode.
TEST_F(ImageImport, APictureNamedAtStartIsImportedInPatternDefinitionMode) {
  const QString sPng = SaveImage("bar.png", {400, 300}, {0, 150, 400, 10}, "PNG");
  SaveImage("bar.jpg", {400, 300}, {0, 150, 400, 10}, "JPEG");
  for (const QString& sImage : {sPng, QStringLiteral("bar.jpg")}) {
    SCOPED_TRACE(sImage.toStdString());
    RestartForm();
    ASSERT_FALSE(m_oForm->IsPatternDefinitionMode()) << "the window starts in algorithm mode";
    m_oForm->OpenStartupFile(sImage);
    WaitForImport();
    EXPECT_TRUE(m_oForm->IsPatternDefinitionMode());
    EXPECT_TRUE(Find<TStickyButton>("btnPixelpatternDefMode")->IsPressed());
    EXPECT_FALSE(Find<TStickyButton>("btnAlgoritmenRunMode")->IsPressed());
    EXPECT_EQ(Ascii(), OnlyRowBlack(16));
    EXPECT_TRUE(m_oDialogs->arErrors.empty()) << m_oDialogs->LastError().toStdString();
    EXPECT_EQ(History().GetStepCount(), 1) << "one undo step";
  }

  RestartForm();
  const TPixelCellStore oDot = PatternFromAscii({"#"}, 5, 5);
  m_oForm->OpenStartupFile(SavePattern("dot.bin", oDot));
  EXPECT_FALSE(m_oForm->IsPatternDefinitionMode());
  EXPECT_EQ(Ascii(), AsciiFromCells(oDot));
}

TEST_F(ImageImport, ADropIsRefusedDuringARun) {
  const QString sPattern = SavePattern("dot.bin", PatternFromAscii({"#"}, 5, 5));
  Click("btnAlgoritmenRunMode");
  SetPattern(FullPattern());
  SetDelay(1000);
  ChooseItem("DFS");
  Click("btnTraceStart");
  bool lTaken = true;
  DuringTheRun([&] {
    lTaken = Drop(sPattern);
    QTest::keyClick(m_oForm.get(), Qt::Key_Escape);
  });
  ClickCell(20, 15);
  EXPECT_FALSE(lTaken);
  Click("btnReset");
  EXPECT_EQ(Ascii(), AsciiFromCells(FullPattern()));
}

// Each import decodes its picture on a worker thread and hands the cells over; none of that may
// stay behind. The cycle undoes each import, so the next one changes the cells again and its undo
// step takes the place of the one undone.
TEST_F(ImageImport, TwoHundredImportsOfALargePictureLeaveTheHeapWhereItStarted) {
  const QString sPicture =
      SaveImage("gross.png", QSize(2000, 1500), QRect(0, 700, 2000, 50), "PNG");
  const auto Cycle = [&] {
    Import(sPicture);
    ASSERT_EQ(Ascii(), OnlyRowBlack(15)) << m_oDialogs->LastError().toStdString();
    Undo();
    // What the test's own dialog answers recorded.
    m_oDialogs->arOpenRequests.clear();
    m_oDialogs->arTuneRequests.clear();
    m_oDialogs->arTunePreviews.clear();
  };
  for (int i = 0; i < 10; ++i) {
    Cycle();  // lets Qt fill its caches first
  }
  const std::size_t iBefore = HeapInUse();
  for (int i = 0; i < 200 && !HasFatalFailure(); ++i) {
    Cycle();
  }
  const std::size_t iAfter = HeapInUse();
  // 1 KB an import on average; the 17 KB of a kept picture's remains would be 3.5 MB.
  EXPECT_LT(iAfter, iBefore + 200 * 1024) << iBefore << " -> " << iAfter << " bytes";
}

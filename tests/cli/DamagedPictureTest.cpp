// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QJsonObject>
#include <QTemporaryDir>
#include <cstring>

#include "uAsciiPattern.h"
#include "uCellImages.h"
#include "uCliProcess.h"
#include "uCoreHeaderBmp.h"
#include "uImageFileImport.h"
#include "uImageSignature.h"

namespace {

const std::vector<std::string> Drawing = {
    "....#.........", "....#.........", "#########.....", "....#.....#...",
    "....#......#..", "............#.", "..............", "##########....",
};

QByteArray Encoded(const QImage& oImage, const char* sFormat) {
  QByteArray arBytes;
  QBuffer oBuffer(&arBytes);
  oBuffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(oImage.save(&oBuffer, sFormat));
  return arBytes;
}

class Pictures : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m_oDir.isValid()); }

  QString Write(const QString& sName, const QByteArray& arBytes) const {
    QFile oFile(m_oDir.filePath(sName));
    EXPECT_TRUE(oFile.open(QIODevice::WriteOnly));
    oFile.write(arBytes);
    return oFile.fileName();
  }

  QTemporaryDir m_oDir;
};

}  // namespace

// A picture cut short is refused, not filled up with whatever the decoder makes of the missing
// part: by the runner with status 2 and one German line naming the file once (the decoders' own
// English lines kept off standard error), and by the window's import with its message.
TEST_F(Pictures, ADamagedOrIncompletePictureIsRefusedByRunnerAndImport) {
  const QImage oPicture = ImageOf(PatternFromAscii(Drawing, 5, 5), 8);
  const struct {
    const char* sName;
    QByteArray arWhole;
    double dKept;  // the part of the file that is left
  } arCases[] = {
      {"cut.bmp", Encoded(oPicture, "BMP"), 0.35},
      {"cut.jpg", Encoded(oPicture, "JPEG"), 0.3},
      {"cut.png", Encoded(oPicture, "PNG"), 0.5},
      {"core.bmp", CoreHeaderBmp(oPicture), 0.5},
  };
  for (const auto& rCase : arCases) {
    SCOPED_TRACE(rCase.sName);
    const QByteArray arCut =
        rCase.arWhole.left(static_cast<int>(rCase.arWhole.size() * rCase.dKept));
    const QString sFile = Write(rCase.sName, arCut);
    const TCliOutcome oOutcome = RunCli({"--algorithm", "line1", rCase.sName}, m_oDir.path());
    EXPECT_EQ(oOutcome.iExitCode, 2);
    const auto arLines = JsonLines(oOutcome.arOut);
    ASSERT_EQ(arLines.size(), 1u);
    EXPECT_TRUE(arLines[0]["error"].toString().contains("beschädigt oder unvollständig"));
    ASSERT_EQ(oOutcome.ErrLines().size(), 1) << oOutcome.arErr.toStdString();
    const QString sLine = oOutcome.ErrLines()[0];
    EXPECT_TRUE(sLine.startsWith(QStringLiteral("pixeltrace-cli: %1: ").arg(rCase.sName)))
        << sLine.toStdString();
    EXPECT_TRUE(sLine.contains("beschädigt oder unvollständig")) << sLine.toStdString();
    EXPECT_EQ(sLine.count(rCase.sName), 1) << sLine.toStdString();

    TPixelCellStore oCells;
    const QString sMessage = ImportImageFile(sFile, oCells);
    EXPECT_TRUE(sMessage.contains("beschädigt oder unvollständig")) << sMessage.toStdString();

    // The whole file reads, in both.
    Write(rCase.sName, rCase.arWhole);
    EXPECT_EQ(RunCli({"--algorithm", "line1", rCase.sName}, m_oDir.path()).iExitCode, 0);
    EXPECT_EQ(ImportImageFile(sFile, oCells), QString());
  }
}

// A PNG whose picture data are corrupt: libpng says so on standard error by itself; the runner's
// one German line stands there alone.
TEST_F(Pictures, ACorruptPngGivesOneGermanLineAndNoneOfTheDecoders) {
  QByteArray arPng = Encoded(ImageOf(PatternFromAscii(Drawing, 5, 5), 8), "PNG");
  const qsizetype iData = arPng.indexOf("IDAT");
  ASSERT_GT(iData, 0);
  arPng[iData + 12] = static_cast<char>(arPng[iData + 12] ^ 0x5A);  // the CRC no longer fits
  Write("corrupt.png", arPng);
  const TCliOutcome oOutcome =
      RunCli({"--algorithm", "line1", "corrupt.png", "corrupt.png"}, m_oDir.path());
  EXPECT_EQ(oOutcome.iExitCode, 2);
  EXPECT_EQ(oOutcome.ErrLines(),
            QStringList(2, "pixeltrace-cli: corrupt.png: Bild beschädigt oder unvollständig"))
      << oOutcome.arErr.toStdString();
}

// A BMP with the 12-byte core header is a picture: recognised by its first bytes (so a file
// dropped on the window is imported, not refused as a damaged pattern), and read as the same
// cells as a PNG of the same picture.
TEST_F(Pictures, ABmpWithTheCoreHeaderIsRecognisedAndImported) {
  const QImage oPicture = ImageOf(PatternFromAscii(Drawing, 5, 5), 2);
  const QByteArray arBmp = CoreHeaderBmp(oPicture);
  ASSERT_EQ(arBmp.mid(14, 4), QByteArray("\x0c\0\0\0", 4));
  EXPECT_TRUE(IsImageFileHead(reinterpret_cast<const unsigned char*>(arBmp.constData()),
                              ImageSignatureLength));
  const QString sBmp = Write("core.bmp", arBmp);
  EXPECT_TRUE(LooksLikeImageFile(sBmp));
  TPixelCellStore oFromBmp;
  ASSERT_EQ(ImportImageFile(sBmp, oFromBmp), QString());
  TPixelCellStore oFromPng;
  ASSERT_EQ(ImportImageFile(Write("same.png", Encoded(oPicture, "PNG")), oFromPng), QString());
  EXPECT_EQ(oFromBmp, oFromPng);
}

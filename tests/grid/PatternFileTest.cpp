#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "uPatternFile.h"

namespace {

// A store whose every cell tells its place, so a load that changed nothing is easy to tell from
// one that read something.
TPixelCellStore NumberedCells() {
  TPixelCellStore oCells;
  for (int iy = 0; iy <= TPixelCellStore::GridHeight; ++iy) {
    for (int ix = 0; ix <= TPixelCellStore::GridWidth; ++ix) {
      oCells.SetPixelColor(ix, iy, 0xFF000000u + iy * 1000u + ix);
    }
  }
  return oCells;
}

void WriteBytes(const QString& sPath, const QByteArray& arBytes) {
  QFile oFile(sPath);
  ASSERT_TRUE(oFile.open(QIODevice::WriteOnly));
  ASSERT_EQ(oFile.write(arBytes), arBytes.size());
}

const QString DamagedText =
    QStringLiteral("Die Datei \"%1\" ist beschädigt oder keine Pixelmuster-Datei.");

}  // namespace

// Every outcome of a load on real files: its status, the exact text shown (up to the system's
// reason where there is one), and the cells, which change only on success.
TEST(PatternFile, LoadTellsEachFailureApartAndChangesCellsOnlyOnSuccess) {
  QTemporaryDir oDir;
  ASSERT_TRUE(oDir.isValid());
  const QString sSaved = oDir.filePath("saved.bin");
  TPixelCellStore oPattern;
  oPattern.SetPixelColor(1, 1, TAlphaColors::Black);
  oPattern.SetPixelColor(40, 30, 0xFF8B0000);
  ASSERT_TRUE(SavePatternFile(sSaved, oPattern).IsOk());
  const QString sShort = oDir.filePath("short.bin");
  WriteBytes(sShort, QByteArray::fromHex("280000001e000000000000ff"));
  const QString sEmpty = oDir.filePath("empty.bin");
  WriteBytes(sEmpty, QByteArray());
  // A named pipe without a writer would block the open forever.
  const QString sPipe = oDir.filePath("pipe.bin");
  ASSERT_EQ(mkfifo(QFile::encodeName(sPipe).constData(), 0600), 0);

  struct Case {
    QString sPath;
    TPatternFileStatus enStatus;
    QString sText;  // the whole text, or its start where the system's reason follows
  };
  const QString sMissing = oDir.filePath("missing.bin");
  const Case arCases[] = {
      {sShort, TPatternFileStatus::Damaged, DamagedText.arg(sShort)},
      {sEmpty, TPatternFileStatus::Damaged, DamagedText.arg(sEmpty)},
      {oDir.path(), TPatternFileStatus::NotAFile, DamagedText.arg(oDir.path())},
      {sPipe, TPatternFileStatus::NotAFile, DamagedText.arg(sPipe)},
      {"/dev/zero", TPatternFileStatus::NotAFile, DamagedText.arg("/dev/zero")},
      {sMissing, TPatternFileStatus::OpenFailed,
       QString("Die Datei \"%1\" konnte nicht geöffnet werden: ").arg(sMissing)},
  };
  for (const Case& c : arCases) {
    TPixelCellStore oCells = NumberedCells();
    const TPatternFileResult oResult = LoadPatternFile(c.sPath, oCells);
    EXPECT_EQ(oResult.enStatus, c.enStatus) << c.sPath.toStdString();
    EXPECT_FALSE(oResult.IsOk()) << c.sPath.toStdString();
    if (c.enStatus == TPatternFileStatus::OpenFailed) {
      EXPECT_TRUE(oResult.sMessage.startsWith(c.sText)) << oResult.sMessage.toStdString();
      EXPECT_GT(oResult.sMessage.size(), c.sText.size()) << "a failed open names its reason";
    } else {
      EXPECT_EQ(oResult.sMessage, c.sText);
    }
    EXPECT_EQ(oCells.GetCells(), NumberedCells().GetCells()) << c.sPath.toStdString();
  }

  TPixelCellStore oCells = NumberedCells();
  const TPatternFileResult oResult = LoadPatternFile(sSaved, oCells);
  EXPECT_TRUE(oResult.IsOk());
  EXPECT_TRUE(oResult.sMessage.isEmpty());
  EXPECT_EQ(oCells.GetCells(), oPattern.GetCells()) << "every cell replaced, border included";
}

// A save replaces an earlier file whole; a failed one says so and leaves what was there.
TEST(PatternFile, SaveReplacesWholeOrLeavesTheEarlierFile) {
  QTemporaryDir oDir;
  ASSERT_TRUE(oDir.isValid());
  const QString sFile = oDir.filePath("p.bin");
  WriteBytes(sFile, QByteArray(9000, 'x'));

  const TPixelCellStore oCells = NumberedCells();
  const TPatternFileResult oSaved = SavePatternFile(sFile, oCells);
  EXPECT_TRUE(oSaved.IsOk()) << oSaved.sMessage.toStdString();
  EXPECT_TRUE(oSaved.sMessage.isEmpty());
  EXPECT_EQ(QFileInfo(sFile).size(), 5092);
  TPixelCellStore oRead;
  ASSERT_TRUE(LoadPatternFile(sFile, oRead).IsOk());
  EXPECT_EQ(oRead.GetCells(), oCells.GetCells());

  for (const QString& sPath : {oDir.filePath("no/such/folder/p.bin"), oDir.path()}) {
    const TPatternFileResult oResult = SavePatternFile(sPath, oCells);
    EXPECT_EQ(oResult.enStatus, TPatternFileStatus::SaveFailed) << sPath.toStdString();
    const QString sStart = QString("Die Datei \"%1\" konnte nicht gespeichert werden: ").arg(sPath);
    EXPECT_TRUE(oResult.sMessage.startsWith(sStart)) << oResult.sMessage.toStdString();
    EXPECT_GT(oResult.sMessage.size(), sStart.size()) << "the reason follows";
  }
  EXPECT_TRUE(QFileInfo(oDir.path()).isDir());
  EXPECT_EQ(QDir(oDir.path()).entryList(QDir::Files), QStringList{"p.bin"}) << "no temporary left";
}

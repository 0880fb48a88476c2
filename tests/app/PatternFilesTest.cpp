#include <sys/resource.h>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <csignal>

#include "uAsciiPattern.h"
#include "uExpectedColors.h"
#include "uMainFormFixture.h"
#include "uPatternBytes.h"

namespace {

QByteArray ReadAll(const QString& sPath) {
  QFile oFile(sPath);
  return oFile.open(QIODevice::ReadOnly) ? oFile.readAll() : QByteArray();
}

void WriteAll(const QString& sPath, const QByteArray& arBytes) {
  QFile oFile(sPath);
  ASSERT_TRUE(oFile.open(QIODevice::WriteOnly));
  oFile.write(arBytes);
}

}  // namespace

class PatternFiles : public MainFormFixture {
 protected:
  QString FilesDir() const { return StartDir() + "/Files"; }

  void SaveAs(const QString& sPath) {
    m_oDialogs->arFileAnswers.push_back(sPath);
    Click("btnSavePixelPattern");
  }
  void Load(const QString& sPath) {
    m_oDialogs->arFileAnswers.push_back(sPath);
    Click("btnLoadPixelPattern");
  }
};

TEST_F(PatternFiles, SaveCreatesTheFilesFolderBelowTheStartDirectoryAndRoundTrips) {
  Click("btnPixelpatternDefMode");
  ClickCell(1, 1);
  ClickCell(40, 30);
  // The folder stays below the directory current at start-up.
  QDir(StartDir()).mkdir("elsewhere");
  QDir::setCurrent(StartDir() + "/elsewhere");

  const QString sFile = FilesDir() + "/pattern.bin";
  SaveAs(sFile);
  ASSERT_EQ(m_oDialogs->arSaveRequests.size(), 1u);
  EXPECT_EQ(m_oDialogs->arSaveRequests[0].sInitialDir, FilesDir());
  EXPECT_EQ(m_oDialogs->arSaveRequests[0].sFilter, "Pixel Pattern (*.bin)");
  EXPECT_TRUE(m_oDialogs->arErrors.empty()) << m_oDialogs->LastError().toStdString();
  EXPECT_EQ(QFileInfo(sFile).size(), 5092);

  Click("btnPixelPatternClear");
  Load(sFile);
  EXPECT_EQ(m_oDialogs->arOpenRequests.back().sInitialDir, FilesDir());
  EXPECT_EQ(m_oDialogs->arOpenRequests.back().sFilter, "Pixel Pattern (*.bin)");
  TPixelCellStore oExpected;
  oExpected.SetPixelColor(1, 1, cBlack);
  oExpected.SetPixelColor(40, 30, cBlack);
  EXPECT_EQ(Grid().GetCells().GetCells(), oExpected.GetCells());
}

TEST_F(PatternFiles, LoadDialogStartsInTheStartDirectoryWhileThereIsNoFilesFolder) {
  Load(QString());  // cancelled
  ASSERT_EQ(m_oDialogs->arOpenRequests.size(), 1u);
  EXPECT_EQ(m_oDialogs->arOpenRequests[0].sInitialDir, StartDir());
  EXPECT_FALSE(QFileInfo::exists(FilesDir())) << "loading creates no folder";
}

TEST_F(PatternFiles, CancelledLoadStillResetsTheRunColours) {
  DrawAscii(Grid(), {"##"});
  Grid().SetPixelColor(2, 1, cDarkGreen);
  Load(QString());
  EXPECT_EQ(AsciiFromCells(Grid()), AsciiFromCells(PatternFromAscii({"##"})));
  EXPECT_TRUE(m_oDialogs->arErrors.empty());
}

TEST_F(PatternFiles, DamagedOrMissingFilesAreReportedAndTheGridKeepsItsCells) {
  QDir(StartDir()).mkdir("Files");
  const QString sDamaged = FilesDir() + "/damaged.bin";
  WriteAll(sDamaged, PatternBytes(40, 30, {cBlack}));
  DrawAscii(Grid(), {".#."});

  Load(sDamaged);
  EXPECT_EQ(m_oDialogs->LastError(),
            QString("Die Datei \"%1\" ist beschädigt oder keine Pixelmuster-Datei.").arg(sDamaged));
  EXPECT_EQ(AsciiFromCells(Grid()), AsciiFromCells(PatternFromAscii({".#."})));

  Load(FilesDir() + "/missing.bin");
  EXPECT_TRUE(m_oDialogs->LastError().startsWith(
      QString("Die Datei \"%1/missing.bin\" konnte nicht geöffnet werden: ").arg(FilesDir())));
  EXPECT_EQ(m_oDialogs->arErrors.size(), 2u);
  EXPECT_EQ(AsciiFromCells(Grid()), AsciiFromCells(PatternFromAscii({".#."})));
}

TEST_F(PatternFiles, FailedSaveIsReportedAndLeavesNothingBehind) {
  Click("btnPixelpatternDefMode");
  const QString sFile = StartDir() + "/no/such/folder/p.bin";
  SaveAs(sFile);
  EXPECT_TRUE(m_oDialogs->LastError().startsWith(
      QString("Die Datei \"%1\" konnte nicht gespeichert werden: ").arg(sFile)));
  EXPECT_FALSE(QFileInfo::exists(sFile));
}

TEST_F(PatternFiles, CancelledSaveWritesNothingAndReplacingKeepsTheNewPatternOnly) {
  Click("btnPixelpatternDefMode");
  SaveAs(QString());
  EXPECT_TRUE(QDir(FilesDir()).isEmpty()) << "the folder is created, no file";

  const QString sFile = FilesDir() + "/p.bin";
  WriteAll(sFile, QByteArray(9000, 'x'));
  ClickCell(2, 2);
  SaveAs(sFile);
  const QByteArray arSaved = ReadAll(sFile);
  ASSERT_EQ(arSaved.size(), 5092) << "an earlier, longer file is replaced whole";
  EXPECT_EQ(arSaved.mid(8 + 4 * (2 * 41 + 2), 4).toHex(), "000000ff");
}

// A full disk, simulated by a file size limit: the write fails half-way through the pattern.
TEST_F(PatternFiles, SaveFailingHalfWayReportsAndLeavesTheEarlierFileByteForByte) {
  Click("btnPixelpatternDefMode");
  ClickCell(1, 1);
  const QString sFile = FilesDir() + "/p.bin";
  SaveAs(sFile);
  const QByteArray arEarlier = ReadAll(sFile);
  ASSERT_EQ(arEarlier.size(), 5092);

  ClickCell(2, 2);
  rlimit oOld{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &oOld), 0);
  const auto pOldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit oFull = oOld;
  oFull.rlim_cur = 1000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &oFull), 0);
  SaveAs(sFile);
  setrlimit(RLIMIT_FSIZE, &oOld);
  std::signal(SIGXFSZ, pOldHandler);

  EXPECT_TRUE(m_oDialogs->LastError().startsWith(
      QString("Die Datei \"%1\" konnte nicht gespeichert werden: ").arg(sFile)))
      << m_oDialogs->LastError().toStdString();
  EXPECT_EQ(ReadAll(sFile), arEarlier);
  EXPECT_EQ(QDir(FilesDir()).entryList(QDir::Files), QStringList{"p.bin"}) << "no temporary left";
}

TEST_F(PatternFiles, LoadingSomethingOtherThanAFileIsRefusedWithoutReading) {
  DrawAscii(Grid(), {"#"});
  for (const QString& sPath : {QString("/dev/zero"), StartDir()}) {
    Load(sPath);
    EXPECT_EQ(m_oDialogs->LastError(),
              QString("Die Datei \"%1\" ist beschädigt oder keine Pixelmuster-Datei.").arg(sPath));
  }
  EXPECT_EQ(AsciiFromCells(Grid()), AsciiFromCells(PatternFromAscii({"#"})));
}

// A name typed without extension gets ".bin", so the load dialog's filter shows the file again.
TEST_F(PatternFiles, SaveAddsTheBinSuffixToANameWithoutExtension) {
  Click("btnPixelpatternDefMode");
  ClickCell(3, 3);
  const struct {
    QString sChosen;
    QString sWritten;
  } arCases[] = {
      {"muster1", "muster1.bin"},
      {"muster2.bin", "muster2.bin"},
      {"muster3.dat", "muster3.dat"},
  };
  for (const auto& c : arCases) {
    SaveAs(FilesDir() + "/" + c.sChosen);
    EXPECT_EQ(m_oDialogs->arSaveRequests.back().sDefaultSuffix, "bin");
    EXPECT_EQ(QFileInfo(FilesDir() + "/" + c.sWritten).size(), 5092) << c.sChosen.toStdString();
  }
  EXPECT_TRUE(m_oDialogs->arErrors.empty()) << m_oDialogs->LastError().toStdString();
  EXPECT_EQ(QDir(FilesDir()).entryList(QDir::Files),
            (QStringList{"muster1.bin", "muster2.bin", "muster3.dat"}));
}

// A "Files" folder that cannot be made is reported before any dialog, and nothing is written.
TEST_F(PatternFiles, SaveReportsAFilesFolderThatCannotBeCreated) {
  Click("btnPixelpatternDefMode");
  WriteAll(FilesDir(), "a file in the way");
  Click("btnSavePixelPattern");
  EXPECT_EQ(m_oDialogs->LastError(), QString("Der Ordner \"%1\" konnte nicht angelegt werden: "
                                             "Eine Datei dieses Namens ist im Weg")
                                         .arg(FilesDir()));
  EXPECT_TRUE(m_oDialogs->arSaveRequests.empty());
  EXPECT_EQ(ReadAll(FilesDir()), "a file in the way");

  // A start directory where nothing may be created; root ignores permission bits, not this.
  QFile::remove(FilesDir());
  if (QProcess::execute("chattr", {"+i", StartDir()}) != 0) {
    GTEST_SKIP() << "no immutable folders here";
  }
  Click("btnSavePixelPattern");
  QProcess::execute("chattr", {"-i", StartDir()});
  EXPECT_EQ(m_oDialogs->LastError(),
            QString("Der Ordner \"%1\" konnte nicht angelegt werden: Zugriff verweigert")
                .arg(FilesDir()));
  EXPECT_TRUE(m_oDialogs->arSaveRequests.empty());
  EXPECT_FALSE(QFileInfo::exists(FilesDir()));
}

// A photo chosen by mistake must not wipe the drawing, although its first bytes read as a pattern
// declaring a negative width.
TEST_F(PatternFiles, LoadingAPictureIsRefusedAndKeepsTheDrawing) {
  const QString sPhoto = StartDir() + "/photo.jpg";
  WriteAll(sPhoto, QByteArray::fromHex("ffd8ffe000104a464946000101") + QByteArray(6000, '\0'));
  DrawAscii(Grid(), {"#.#"});
  Load(sPhoto);
  EXPECT_EQ(m_oDialogs->LastError(),
            QString("Die Datei \"%1\" ist beschädigt oder keine Pixelmuster-Datei.").arg(sPhoto));
  EXPECT_EQ(AsciiFromCells(Grid()), AsciiFromCells(PatternFromAscii({"#.#"})));
}

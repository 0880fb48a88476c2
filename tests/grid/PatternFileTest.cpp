// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include "uFileIO.h"
#include "uPatternBytes.h"
#include "uPatternFile.h"
#include "uPixelPattern.h"

namespace {

// A store whose every cell tells its place, so a load that changed nothing is easy to tell from
// one that read something.
TPixelCellStore NumberedCells() {
  TPixelCellStore oCells;
  for (int iy = 0; iy <= TPixelCellStore::DefaultHeight; ++iy) {
    for (int ix = 0; ix <= TPixelCellStore::DefaultWidth; ++ix) {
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

QByteArray ReadBytes(const QString& sPath) {
  QFile oFile(sPath);
  return oFile.open(QIODevice::ReadOnly) ? oFile.readAll() : QByteArray();
}

// Every name in the folder, hidden ones included.
QStringList AllEntries(const QString& sDir) {
  return QDir(sDir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                              QDir::NoDotAndDotDot);
}

// Sets or clears a file attribute with chattr; false where the tool or the file system lacks it.
bool Chattr(const QString& sFlag, const QString& sPath) {
  return QProcess::execute("chattr", {sFlag, sPath}) == 0;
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
    QString sText;
  };
  const QString sMissing = oDir.filePath("missing.bin");
  const Case arCases[] = {
      {sShort, TPatternFileStatus::Damaged, DamagedText.arg(sShort)},
      {sEmpty, TPatternFileStatus::Damaged, DamagedText.arg(sEmpty)},
      {oDir.path(), TPatternFileStatus::NotAFile, DamagedText.arg(oDir.path())},
      {sPipe, TPatternFileStatus::NotAFile, DamagedText.arg(sPipe)},
      {"/dev/zero", TPatternFileStatus::NotAFile, DamagedText.arg("/dev/zero")},
      {sMissing, TPatternFileStatus::OpenFailed,
       QString("Die Datei \"%1\" konnte nicht geöffnet werden: Datei oder Ordner nicht gefunden")
           .arg(sMissing)},
  };
  for (const Case& c : arCases) {
    TPixelCellStore oCells = NumberedCells();
    const TPatternFileResult oResult = LoadPatternFile(c.sPath, oCells);
    EXPECT_EQ(oResult.enStatus, c.enStatus) << c.sPath.toStdString();
    EXPECT_FALSE(oResult.IsOk()) << c.sPath.toStdString();
    EXPECT_EQ(oResult.sMessage, c.sText);
    EXPECT_EQ(oCells, NumberedCells()) << c.sPath.toStdString();
  }

  TPixelCellStore oCells = NumberedCells();
  const TPatternFileResult oResult = LoadPatternFile(sSaved, oCells);
  EXPECT_TRUE(oResult.IsOk());
  EXPECT_TRUE(oResult.sMessage.isEmpty());
  EXPECT_EQ(oCells, oPattern) << "every cell replaced, border included";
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
  EXPECT_EQ(oRead, oCells);

  const QString sSaveFailed =
      QStringLiteral("Die Datei \"%1\" konnte nicht gespeichert werden: %2");
  const struct {
    QString sPath;
    QString sReason;
  } arFailures[] = {
      {oDir.filePath("no/such/folder/p.bin"), "Datei oder Ordner nicht gefunden"},
      {oDir.filePath("p.bin/inside.bin"), "Ein Teil des Pfades ist kein Ordner"},
      {oDir.path(), "Ist ein Ordner"},
  };
  for (const auto& c : arFailures) {
    const TPatternFileResult oResult = SavePatternFile(c.sPath, oCells);
    EXPECT_EQ(oResult.enStatus, TPatternFileStatus::SaveFailed) << c.sPath.toStdString();
    EXPECT_EQ(oResult.sMessage, sSaveFailed.arg(c.sPath, c.sReason));
  }
  EXPECT_TRUE(QFileInfo(oDir.path()).isDir());
  EXPECT_EQ(QDir(oDir.path()).entryList(QDir::Files), QStringList{"p.bin"}) << "no temporary left";
}

// Pictures have no business in the grid, even where their first bytes read as a pattern file
// declaring a negative width (JPEG), which a genuine pattern file may do.
TEST(PatternFile, PicturesAreRefusedAndANegativeDimensionStillLoadsEmpty) {
  QTemporaryDir oDir;
  ASSERT_TRUE(oDir.isValid());
  const struct {
    const char* sName;
    QByteArray arHead;
  } arPictures[] = {
      {"png", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
      {"jpeg", QByteArray::fromHex("ffd8ffe000104a46494600")},
      {"jpeg-exif", QByteArray::fromHex("ffd8ffe1fffe45786966")},
      {"gif87", QByteArray("GIF87a\x28\0\x1e\0", 10)},
      {"gif89", QByteArray("GIF89a\x28\0\x1e\0", 10)},
      {"bmp", QByteArray::fromHex("424df6130000000000003600000028000000")},
  };
  for (const auto& c : arPictures) {
    const QString sPath = oDir.filePath(c.sName);
    WriteBytes(sPath, c.arHead + QByteArray(PixelPatternFileSize, '\0'));
    TPixelCellStore oCells = NumberedCells();
    const TPatternFileResult oResult = LoadPatternFile(sPath, oCells);
    EXPECT_EQ(oResult.enStatus, TPatternFileStatus::Image) << c.sName;
    EXPECT_EQ(oResult.sMessage, DamagedText.arg(sPath)) << c.sName;
    EXPECT_TRUE(oCells == NumberedCells()) << c.sName;
  }

  // "BM" alone is a possible width of a pattern; without a BMP header size after it, it is one.
  const struct {
    const char* sName;
    QByteArray arHead;
  } arPatterns[] = {
      {"negative-width", PatternBytes(-1, 30)},
      {"negative-height", PatternBytes(40, -1)},
      {"bm-width", PatternBytes(0x4d42, -1) + QByteArray(12, '\0')},
  };
  for (const auto& c : arPatterns) {
    const QString sPath = oDir.filePath(c.sName);
    WriteBytes(sPath, c.arHead);
    TPixelCellStore oCells = NumberedCells();
    const TPatternFileResult oResult = LoadPatternFile(sPath, oCells);
    EXPECT_TRUE(oResult.IsOk()) << c.sName << ": " << oResult.sMessage.toStdString();
    EXPECT_TRUE(oCells == TPixelCellStore()) << c.sName;
  }
}

// The path flips between a regular file and a named pipe without a writer while it is loaded
// again and again. A check by name before the open can pass on the file and then open the pipe,
// which blocks until a writer comes; the watchdog plays that writer and counts how often it had
// to. A load must only ever get the file or refuse the pipe.
TEST(PatternFile, LoadNeverBlocksOnAPipeSwappedInForTheFile) {
  QTemporaryDir oDir;
  ASSERT_TRUE(oDir.isValid());
  const QByteArray sFile = QFile::encodeName(oDir.filePath("file"));
  const QByteArray sPipe = QFile::encodeName(oDir.filePath("pipe"));
  const QByteArray sLink = QFile::encodeName(oDir.filePath("link"));
  const QString sTarget = oDir.filePath("target.bin");
  ASSERT_TRUE(SavePatternFile(QFile::decodeName(sFile), NumberedCells()).IsOk());
  ASSERT_EQ(mkfifo(sPipe.constData(), 0600), 0);
  ASSERT_EQ(::link(sFile.constData(), QFile::encodeName(sTarget).constData()), 0);

  std::atomic<bool> lStop{false};
  std::atomic<int> iLoads{0};
  std::thread oSwapper([&] {
    const QByteArray sTargetName = QFile::encodeName(sTarget);
    for (bool lPipe = false; !lStop; lPipe = !lPipe) {
      ::unlink(sLink.constData());
      if (::link(lPipe ? sPipe.constData() : sFile.constData(), sLink.constData()) == 0) {
        ::rename(sLink.constData(), sTargetName.constData());
      }
    }
  });
  std::thread oLoader([&] {
    for (int i = 0; i < 20000; ++i) {
      TPixelCellStore oCells;
      const TPatternFileStatus enStatus = LoadPatternFile(sTarget, oCells).enStatus;
      EXPECT_TRUE(enStatus == TPatternFileStatus::Ok || enStatus == TPatternFileStatus::NotAFile)
          << static_cast<int>(enStatus);
      ++iLoads;
    }
  });

  // Not a time limit on the loads: a load that makes no progress for seconds is stuck in an open.
  int iUnblocked = 0;
  int iSeen = -1;
  auto oLastProgress = std::chrono::steady_clock::now();
  while (iLoads < 20000) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (iLoads != iSeen) {
      iSeen = iLoads;
      oLastProgress = std::chrono::steady_clock::now();
    } else if (std::chrono::steady_clock::now() - oLastProgress > std::chrono::seconds(5)) {
      const int iWriter = ::open(sPipe.constData(), O_WRONLY | O_NONBLOCK);
      if (iWriter >= 0) {
        ::close(iWriter);
        ++iUnblocked;
      }
      oLastProgress = std::chrono::steady_clock::now();
    }
  }
  lStop = true;
  oLoader.join();
  oSwapper.join();
  EXPECT_EQ(iUnblocked, 0) << "loads blocked in the open of the pipe";
}

// Overwriting keeps working up to the longest name the file system allows; a longer one is
// refused as too long. Nothing but the saved file is ever left in the folder.
TEST(PatternFile, SaveOverwritesFilesWithTheLongestNamesAndNamesTooLongOnes) {
  QTemporaryDir oDir;
  ASSERT_TRUE(oDir.isValid());
  const TPixelCellStore oCells = NumberedCells();
  for (int iLength : {248, 249, 252, 255}) {
    const QString sName = QString(iLength - 4, QLatin1Char('n')) + ".bin";
    const QString sPath = oDir.filePath(sName);
    WriteBytes(sPath, "earlier");
    const TPatternFileResult oResult = SavePatternFile(sPath, oCells);
    EXPECT_TRUE(oResult.IsOk()) << iLength << ": " << oResult.sMessage.toStdString();
    TPixelCellStore oRead;
    EXPECT_TRUE(LoadPatternFile(sPath, oRead).IsOk()) << iLength;
    EXPECT_TRUE(oRead == oCells) << iLength;
    EXPECT_EQ(AllEntries(oDir.path()), QStringList{sName}) << iLength;
    QFile::remove(sPath);
  }

  const QString sTooLong = oDir.filePath(QString(252, QLatin1Char('n')) + ".bin");
  const TPatternFileResult oResult = SavePatternFile(sTooLong, oCells);
  EXPECT_EQ(oResult.enStatus, TPatternFileStatus::SaveFailed);
  EXPECT_EQ(
      oResult.sMessage,
      QString("Die Datei \"%1\" konnte nicht gespeichert werden: Dateiname zu lang").arg(sTooLong));
  EXPECT_TRUE(AllEntries(oDir.path()).isEmpty());
}

// In a folder that only allows adding names (chattr +a), a name once added stays: a new file can
// still be saved, but replacing one is refused before anything is created.
TEST(PatternFile, SaveInAnAppendOnlyFolderLeavesNoFileOfItsOwn) {
  QTemporaryDir oDir;
  ASSERT_TRUE(oDir.isValid());
  const QString sEarlier = oDir.filePath("earlier.bin");
  WriteBytes(sEarlier, "earlier");
  if (!Chattr("+a", oDir.path())) {
    GTEST_SKIP() << "no append-only folders here (chattr needs root and a file system with it)";
  }
  const TPatternFileResult oReplace = SavePatternFile(sEarlier, NumberedCells());
  const TPatternFileResult oNew = SavePatternFile(oDir.filePath("new.bin"), NumberedCells());
  const QStringList arEntries = AllEntries(oDir.path());
  ASSERT_TRUE(Chattr("-a", oDir.path()));

  EXPECT_EQ(oReplace.enStatus, TPatternFileStatus::SaveFailed);
  EXPECT_TRUE(oReplace.sMessage.startsWith(
      QString("Die Datei \"%1\" konnte nicht gespeichert werden: ").arg(sEarlier)));
  EXPECT_EQ(ReadBytes(sEarlier), "earlier");
  EXPECT_TRUE(oNew.IsOk()) << oNew.sMessage.toStdString();
  EXPECT_EQ(QFileInfo(oDir.filePath("new.bin")).size(), PixelPatternFileSize);
  EXPECT_EQ(arEntries, (QStringList{"earlier.bin", "new.bin"}));
}

// Under a file size limit a save must fail with its message, not end the process by SIGXFSZ. The
// child process sets the limit and reports by its exit code.
TEST(PatternFile, SaveBeyondAFileSizeLimitFailsWithoutEndingTheProcess) {
  QTemporaryDir oDir;
  ASSERT_TRUE(oDir.isValid());
  const QString sFile = oDir.filePath("p.bin");
  WriteBytes(sFile, "earlier");
  std::fflush(nullptr);
  const pid_t iChild = ::fork();
  ASSERT_GE(iChild, 0);
  if (iChild == 0) {
    IgnoreFileSizeLimitSignal();
    const rlimit oLimit{1000, 1000};
    ::setrlimit(RLIMIT_FSIZE, &oLimit);
    const TPatternFileResult oResult = SavePatternFile(sFile, NumberedCells());
    const bool lReported =
        oResult.enStatus == TPatternFileStatus::SaveFailed &&
        oResult.sMessage.endsWith(QStringLiteral("konnte nicht gespeichert werden: Datei zu groß"));
    ::_exit(lReported ? 0 : 1);
  }
  int iStatus = 0;
  ASSERT_EQ(::waitpid(iChild, &iStatus, 0), iChild);
  EXPECT_FALSE(WIFSIGNALED(iStatus)) << "ended by signal " << WTERMSIG(iStatus);
  EXPECT_TRUE(WIFEXITED(iStatus) && WEXITSTATUS(iStatus) == 0) << "the save reported no failure";
  EXPECT_EQ(ReadBytes(sFile), "earlier");
  EXPECT_EQ(AllEntries(oDir.path()), QStringList{"p.bin"});
}

// The folder for pattern files: made with its parents, or the reason it cannot be.
TEST(PatternFile, CreatePatternFolderNamesTheFolderAndWhyItCannotBeMade) {
  QTemporaryDir oDir;
  ASSERT_TRUE(oDir.isValid());
  EXPECT_TRUE(CreatePatternFolder(oDir.filePath("a/b/Files")).IsOk());
  EXPECT_TRUE(QFileInfo(oDir.filePath("a/b/Files")).isDir());
  EXPECT_TRUE(CreatePatternFolder(oDir.filePath("a/b/Files")).IsOk()) << "already there";

  WriteBytes(oDir.filePath("Files"), "a file");
  const QString sFailed = QStringLiteral("Der Ordner \"%1\" konnte nicht angelegt werden: %2");
  const struct {
    QString sFolder;
    QString sReason;
  } arCases[] = {
      {oDir.filePath("Files"), "Eine Datei dieses Namens ist im Weg"},
      {oDir.filePath("Files/Files"), "Ein Teil des Pfades ist kein Ordner"},
  };
  for (const auto& c : arCases) {
    const TPatternFileResult oResult = CreatePatternFolder(c.sFolder);
    EXPECT_EQ(oResult.enStatus, TPatternFileStatus::FolderFailed);
    EXPECT_EQ(oResult.sMessage, sFailed.arg(c.sFolder, c.sReason));
  }
  EXPECT_EQ(ReadBytes(oDir.filePath("Files")), "a file");
}

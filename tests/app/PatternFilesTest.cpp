// SPDX-License-Identifier: MIT
#include <sys/resource.h>
#include <unistd.h>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <csignal>
#include <functional>

#include "uAppPaths.h"
#include "uAsciiPattern.h"
#include "uExpectedColors.h"
#include "uMainFormFixture.h"
#include "uPatternBytes.h"

namespace {

// An unopenable file gives the same empty array as an empty one. Tests that compare contents
// therefore check the size first, so that two failed reads cannot pass as equal.
QByteArray ReadAll(const QString& sPath) {
  QFile oFile(sPath);
  return oFile.open(QIODevice::ReadOnly) ? oFile.readAll() : QByteArray();
}

// Replaces an existing file but makes no folders, so the parent must be there already. The ASSERT
// leaves only this helper on failure; the calling test runs on, though marked as failed.
void WriteAll(const QString& sPath, const QByteArray& arBytes) {
  QFile oFile(sPath);
  ASSERT_TRUE(oFile.open(QIODevice::WriteOnly));
  oFile.write(arBytes);
}

}  // namespace

class PatternFiles : public MainFormFixture {
 protected:
  // Only puts the path together. Whether the folder exists is part of what the tests check.
  QString FilesDir() const { return StartDir() + "/Files"; }

  // The answer has to be queued before the click, because the dialog is asked and the file written
  // before Click returns. An empty path stands for a cancelled dialog.
  void SaveAs(const QString& sPath) {
    m_oDialogs->arFileAnswers.push_back(sPath);
    Click("btnSavePixelPattern");
  }
  // Takes its answer from the same queue as SaveAs.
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
  // 5092 = 8 + 4 * 1271, and 1271 = 41 * 31. The size is the same however many cells are drawn.
  EXPECT_EQ(QFileInfo(sFile).size(), 5092);

  // Without clearing first, the drawn cells would still be in the grid and a load that did nothing
  // would pass.
  Click("btnPixelPatternClear");
  Load(sFile);
  EXPECT_EQ(m_oDialogs->arOpenRequests.back().sInitialDir, FilesDir());
  EXPECT_EQ(m_oDialogs->arOpenRequests.back().sFilter, "Pixel Pattern (*.bin)");
  // Comparing whole stores also catches a stray cell, which checking the two clicked cells alone
  // would miss.
  TPixelCellStore oExpected;
  oExpected.SetPixelColor(1, 1, cBlack);
  oExpected.SetPixelColor(40, 30, cBlack);
  EXPECT_EQ(Grid().GetCells(), oExpected);
}

TEST_F(PatternFiles, LoadDialogStartsInTheStartDirectoryWhileThereIsNoFilesFolder) {
  Load(QString());  // cancelled
  ASSERT_EQ(m_oDialogs->arOpenRequests.size(), 1u);
  EXPECT_EQ(m_oDialogs->arOpenRequests[0].sInitialDir, StartDir());
  EXPECT_FALSE(QFileInfo::exists(FilesDir())) << "loading creates no folder";
}

TEST_F(PatternFiles, CancelledLoadStillResetsTheRunColours) {
  DrawAscii(Grid(), {"##"});
  // Recolours the second "#", which lies at (2, 1), as a run would. The load has to turn it black
  // again even though no file is chosen.
  Grid().SetPixelColor(2, 1, cDarkGreen);
  Load(QString());
  EXPECT_EQ(AsciiFromCells(Grid()), AsciiFromCells(PatternFromAscii({"##"})));
  EXPECT_TRUE(m_oDialogs->arErrors.empty());
}

TEST_F(PatternFiles, DamagedOrMissingFilesAreReportedAndTheGridKeepsItsCells) {
  QDir(StartDir()).mkdir("Files");
  const QString sDamaged = FilesDir() + "/damaged.bin";
  // Passes the sizes 40 and 30 but just one colour, so the content falls far short of the pattern
  // it announces.
  WriteAll(sDamaged, PatternBytes(40, 30, {cBlack}));
  DrawAscii(Grid(), {".#."});

  Load(sDamaged);
  EXPECT_EQ(m_oDialogs->LastError(),
            QString("Die Datei \"%1\" ist beschädigt oder keine Pixelmuster-Datei.").arg(sDamaged));
  EXPECT_EQ(AsciiFromCells(Grid()), AsciiFromCells(PatternFromAscii({".#."})));

  Load(FilesDir() + "/missing.bin");
  // Only the beginning is compared; the text after the colon is left open.
  EXPECT_TRUE(m_oDialogs->LastError().startsWith(
      QString("Die Datei \"%1/missing.bin\" konnte nicht geöffnet werden: ").arg(FilesDir())));
  // Errors accumulate over both loads, so two entries mean exactly one message for each.
  EXPECT_EQ(m_oDialogs->arErrors.size(), 2u);
  EXPECT_EQ(AsciiFromCells(Grid()), AsciiFromCells(PatternFromAscii({".#."})));
}

TEST_F(PatternFiles, FailedSaveIsReportedAndLeavesNothingBehind) {
  Click("btnPixelpatternDefMode");
  // The save creates the "Files" folder itself, but not the missing parents of a path chosen in
  // the dialog.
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
  // WriteAll makes no folders, so this open also relies on the cancelled save having created
  // "Files". 9000 bytes are more than a pattern needs, so a rest of the old content would show in
  // the size.
  WriteAll(sFile, QByteArray(9000, 'x'));
  ClickCell(2, 2);
  SaveAs(sFile);
  const QByteArray arSaved = ReadAll(sFile);
  ASSERT_EQ(arSaved.size(), 5092) << "an earlier, longer file is replaced whole";
  // Cell (2, 2) has index 2 * 41 + 2 = 84, counted from 0, so its four bytes start at 8 + 4 * 84 =
  // 344, after the 8 leading bytes.
  EXPECT_EQ(arSaved.mid(8 + 4 * (2 * 41 + 2), 4).toHex(), "000000ff");
}

// A full disk, simulated by a file size limit: the write fails half-way through the pattern.
TEST_F(PatternFiles, SaveFailingHalfWayReportsAndLeavesTheEarlierFileByteForByte) {
  Click("btnPixelpatternDefMode");
  ClickCell(1, 1);
  const QString sFile = FilesDir() + "/p.bin";
  SaveAs(sFile);
  const QByteArray arEarlier = ReadAll(sFile);
  // Makes sure there is a real earlier file; otherwise the comparison at the end could match two
  // empty arrays.
  ASSERT_EQ(arEarlier.size(), 5092);

  // Changes the pattern, so that the second save would write different bytes from the first.
  ClickCell(2, 2);
  rlimit oOld{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &oOld), 0);
  // Writing past the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets the
  // write return an error that the save can report. It must be in place before the limit is
  // lowered.
  const auto pOldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit oFull = oOld;
  // Lowers only the soft limit, which even an ordinary user may raise again up to the hard one.
  // 1000 bytes leave room for 8 + 4 * 248, so the write stops well short of 5092.
  oFull.rlim_cur = 1000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &oFull), 0);
  SaveAs(sFile);
  // The limit holds for the whole process, so it is lifted before the checks and before the signal
  // handler comes back.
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
  // Both paths exist but neither is a regular file. Reading "/dev/zero" to its end would never
  // finish, so the refusal has to come before the content is read.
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
  // The name given to the dialog and the name expected on disk; an extension of the user's own,
  // such as ".dat", is kept.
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
  // The complete list, sorted by name, also shows that no "muster1" without suffix was left beside
  // "muster1.bin".
  EXPECT_EQ(QDir(FilesDir()).entryList(QDir::Files),
            (QStringList{"muster1.bin", "muster2.bin", "muster3.dat"}));
}

namespace {

// A start folder where nothing may be created, for root as well: false when this file system
// has no immutable folders.
bool MakeImmutable(const QString& sFolder) {
  // execute waits for the command and gives its exit code, or a negative value when it cannot be
  // started. A missing tool, missing rights and an unsupporting file system thus all give false.
  return QProcess::execute("chattr", {"+i", sFolder}) == 0;
}
// Has to follow each successful MakeImmutable, since an immutable folder cannot be emptied or
// deleted.
void MakeMutable(const QString& sFolder) {
  QProcess::execute("chattr", {"-i", sFolder});
}

// A home folder of the test's own, so that nothing lands in the real user's folders.
class TempHome {
 public:
  // The old values are fetched in the initialiser list, before the body overwrites the variables.
  // Create this object before whatever looks up the user's folder, such as RestartForm.
  TempHome() : m_arHome(qgetenv("HOME")), m_arConfig(qgetenv("XDG_CONFIG_HOME")) {
    EXPECT_TRUE(m_oDir.isValid());
    qputenv("HOME", QFile::encodeName(m_oDir.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_oDir.filePath(".config")));
  }
  // Runs before the members are destroyed, so the variables no longer point to the temporary
  // folder when it is deleted.
  ~TempHome() {
    qputenv("HOME", m_arHome);
    qputenv("XDG_CONFIG_HOME", m_arConfig);
  }
  // A copy would put the environment back a second time, perhaps while another TempHome is in
  // force.
  TempHome(const TempHome&) = delete;
  TempHome& operator=(const TempHome&) = delete;

  QString Path(const QString& sName = QString()) const {
    return sName.isEmpty() ? m_oDir.path() : m_oDir.filePath(sName);
  }
  // Names the folder sName in the home folder as the desktop's documents folder.
  void SetDocumentsFolder(const QString& sName) {
    // Only the configuration folder is made here, because WriteAll needs it. The documents folder
    // itself stays missing until a test creates it.
    QDir().mkpath(Path(".config"));
    WriteAll(Path(".config/user-dirs.dirs"),
             QByteArray("XDG_DOCUMENTS_DIR=\"$HOME/") + sName.toUtf8() + "\"\n");
  }

 private:
  QTemporaryDir m_oDir;
  QByteArray m_arHome;
  QByteArray m_arConfig;
};

}  // namespace

// "Files" below the start folder whenever it can be written; else the user's folder, in the
// documents folder when the desktop names an existing one.
TEST(PatternFolder, FilesBelowTheStartFolderWhenWritableElseTheUsersFolder) {
  TempHome oHome;
  oHome.SetDocumentsFolder("Dokumente");
  const QString sUserFolder = oHome.Path("PixelTrace/Files");  // "Dokumente" does not exist yet
  const bool lRoot = geteuid() == 0;  // root writes whatever the permission bits say
  const struct {
    const char* sCase;
    std::function<void(const QString& sStart)> fnPrepare;
    bool lFallback;
    bool lByBits;  // decided by permission bits, which root ignores
  } arCases[] = {
      {"no Files yet", [](const QString&) {}, false, false},
      {"Files a folder", [](const QString& s) { QDir(s).mkdir("Files"); }, false, false},
      {"Files a plain file", [](const QString& s) { WriteAll(s + "/Files", "x"); }, true, false},
      {"start folder gone", [](const QString& s) { QDir(s).removeRecursively(); }, true, false},
      {"start folder read-only",
       [](const QString& s) { QFile::setPermissions(s, QFile::ReadOwner | QFile::ExeOwner); }, true,
       true},
      {"Files read-only",
       [](const QString& s) {
         // The folder must be made before its write permission is taken away.
         QDir(s).mkdir("Files");
         QFile::setPermissions(s + "/Files", QFile::ReadOwner | QFile::ExeOwner);
       },
       true, true},
  };
  for (const auto& c : arCases) {
    if (c.lByBits && lRoot) {
      continue;
    }
    // A new start folder for each case, so that no preparation carries over to the next.
    QTemporaryDir oStart;
    const QString sStart = oStart.path();
    c.fnPrepare(sStart);
    const TPatternFolder oFolder = ChoosePatternFolder(sStart);
    EXPECT_EQ(oFolder.lFallback, c.lFallback) << c.sCase;
    EXPECT_EQ(oFolder.sPath, c.lFallback ? sUserFolder : sStart + "/Files") << c.sCase;
    if (c.lFallback) {
      EXPECT_EQ(oFolder.sRefused, sStart + "/Files");
      EXPECT_EQ(PatternFolderNotice(oFolder),
                QString("Pixelmuster liegen in \"%1\", da \"%2/Files\" nicht beschreibbar ist.")
                    .arg(sUserFolder, sStart));
    }
    // Gives back the write permission so that the temporary folder can be removed at the end of
    // the round. Where the path no longer exists the call just fails, which does no harm.
    QFile::setPermissions(sStart, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(sStart + "/Files",
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  // Once the named documents folder exists, the answer moves from "PixelTrace/Files" in the home
  // folder to the same path below "Dokumente", so the choice is made anew at each call.
  ASSERT_TRUE(QDir().mkpath(oHome.Path("Dokumente")));
  EXPECT_EQ(UserPatternFolder(), oHome.Path("Dokumente/PixelTrace/Files"));
}

// Started where "Files" cannot be made (a launcher's "/"): load, save and the SVG export all use
// the user's folder, and the status line names it once, from the start.
TEST_F(PatternFiles, WhereFilesCannotBeMadeTheUsersFolderServesLoadSaveAndSvg) {
  TempHome oHome;
  const QString sUserFolder = oHome.Path("PixelTrace/Files");
  // A plain file of that name keeps the folder from being made, for root as well, where permission
  // bits would not.
  WriteAll(FilesDir(), "a file in the way");
  // The fixture's first window started without the obstacle and with the real home folder; only a
  // new one makes its choice under these conditions.
  RestartForm();
  const QString sNotice = QString("Pixelmuster liegen in \"%1\", da \"%2\" nicht beschreibbar ist.")
                              .arg(sUserFolder, FilesDir());
  EXPECT_EQ(Status(), sNotice);

  Click("btnLoadPixelPattern");  // cancelled; the folder does not exist yet
  // Neither "PixelTrace" nor "Files" exists yet, so the dialog starts in the home folder above
  // them.
  EXPECT_EQ(m_oDialogs->arOpenRequests.back().sInitialDir, oHome.Path());
  EXPECT_FALSE(QFileInfo::exists(oHome.Path("PixelTrace"))) << "loading creates no folder";

  Click("btnPixelpatternDefMode");
  DrawAscii(Grid(), {"####################"}, 4, 4);
  SaveAs(sUserFolder + "/p.bin");
  ASSERT_TRUE(m_oDialogs->arErrors.empty()) << m_oDialogs->LastError().toStdString();
  EXPECT_EQ(m_oDialogs->arSaveRequests.back().sInitialDir, sUserFolder);
  EXPECT_EQ(QFileInfo(sUserFolder + "/p.bin").size(), 5092);
  EXPECT_EQ(ReadAll(FilesDir()), "a file in the way");

  Click("btnPixelPatternClear");
  Load(sUserFolder + "/p.bin");
  EXPECT_EQ(m_oDialogs->arOpenRequests.back().sInitialDir, sUserFolder);
  EXPECT_EQ(Grid().GetPixelColor(4, 4), cBlack);

  Click("btnAlgoritmenRunMode");
  // Without a delay the trace is finished when the click returns, so the SVG button can be checked
  // at once.
  SetDelay(0);
  ChooseItem("Linientrace 1");
  Click("btnTraceStart");
  ASSERT_TRUE(Find<QWidget>("btnSaveSvg1")->isEnabled()) << m_oDialogs->LastError().toStdString();
  const QString sTraced = Status();
  // The trace must have replaced the notice, or the last check could not tell whether the SVG
  // export showed it again.
  EXPECT_NE(sTraced, sNotice);
  Click("btnSaveSvg1");  // cancelled
  EXPECT_EQ(m_oDialogs->arSaveRequests.back().sInitialDir, sUserFolder);
  EXPECT_EQ(m_oDialogs->arSaveRequests.back().sFilter, "SVG-Grafik (*.svg)");
  EXPECT_EQ(Status(), sTraced) << "the folder is named once";
}

// As root, too, an immutable start folder is one where "Files" cannot be made.
TEST_F(PatternFiles, AnImmutableStartFolderSendsPatternsToTheUsersFolder) {
  TempHome oHome;
  if (!MakeImmutable(StartDir())) {
    GTEST_SKIP() << "no immutable folders here";
  }
  RestartForm();
  Click("btnPixelpatternDefMode");
  SaveAs(QString());  // cancelled
  // Comes before the first ASSERT, which could end the test and leave a start folder that cannot
  // be deleted.
  MakeMutable(StartDir());
  ASSERT_EQ(m_oDialogs->arSaveRequests.size(), 1u);
  EXPECT_EQ(m_oDialogs->arSaveRequests[0].sInitialDir, oHome.Path("PixelTrace/Files"));
  EXPECT_TRUE(QFileInfo(oHome.Path("PixelTrace/Files")).isDir());
  EXPECT_FALSE(QFileInfo::exists(FilesDir()));
}

// When the user's folder cannot be made either, the save says so before any dialog.
TEST_F(PatternFiles, SaveReportsAPatternFolderThatCannotBeCreated) {
  TempHome oHome;
  WriteAll(FilesDir(), "a file in the way");
  WriteAll(oHome.Path("PixelTrace"), "another file in the way");
  RestartForm();
  Click("btnPixelpatternDefMode");
  // Clicks directly instead of using SaveAs, since no dialog is expected to take an answer.
  Click("btnSavePixelPattern");
  EXPECT_TRUE(
      m_oDialogs->LastError().startsWith(QString("Der Ordner \"%1\" konnte nicht angelegt werden: ")
                                             .arg(oHome.Path("PixelTrace/Files"))))
      << m_oDialogs->LastError().toStdString();
  EXPECT_TRUE(m_oDialogs->arSaveRequests.empty());
  EXPECT_EQ(ReadAll(oHome.Path("PixelTrace")), "another file in the way");
}

// A photo chosen by mistake must not wipe the drawing, although its first bytes read as a pattern
// declaring a negative width.
TEST_F(PatternFiles, LoadingAPictureIsRefusedAndKeepsTheDrawing) {
  const QString sPhoto = StartDir() + "/photo.jpg";
  // 13 + 6000 = 6013 bytes, more than the 5092 of a saved pattern, so the file is not refused
  // merely for being too short.
  WriteAll(sPhoto, QByteArray::fromHex("ffd8ffe000104a464946000101") + QByteArray(6000, '\0'));
  DrawAscii(Grid(), {"#.#"});
  Load(sPhoto);
  EXPECT_EQ(m_oDialogs->LastError(),
            QString("Die Datei \"%1\" ist beschädigt oder keine Pixelmuster-Datei.").arg(sPhoto));
  EXPECT_EQ(AsciiFromCells(Grid()), AsciiFromCells(PatternFromAscii({"#.#"})));
}

// SPDX-License-Identifier: MIT
#include <QCoreApplication>
#include <QIcon>
#include <QProcess>

#include "uAppPaths.h"
#include "uAsciiPattern.h"
#include "uCommandLine.h"
#include "uMainFormFixture.h"
#include "uPatternFile.h"

namespace {

using TAction = TCommandLine::TAction;

struct CommandLineCase {
  QStringList arArgs;  // after the program's name
  TAction enAction;
  QString sPatternFile;
  QString sTextPart;  // a part the printed text must hold
};

}  // namespace

TEST(CommandLine, ArgumentsGiveTheActionTheFileAndTheText) {
  const QString sVersion = QStringLiteral("PixelTrace " PT_PROJECT_VERSION "\n");
  const CommandLineCase arCases[] = {
      {{}, TAction::Run, {}, {}},
      {{"kreuz.bin"}, TAction::Run, "kreuz.bin", {}},
      {{"--", "-strich.bin"}, TAction::Run, "-strich.bin", {}},
      {{"--version"}, TAction::Print, {}, sVersion},
      {{"-v"}, TAction::Print, {}, sVersion},
      {{"--version", "a.bin", "b.bin", "--falsch"}, TAction::Print, {}, sVersion},
      {{"--help"}, TAction::Print, {}, "Zeigt die Versionsnummer an."},
      {{"-h", "--version", "--falsch"}, TAction::Print, {}, "Zeigt diese Hilfe an."},
      {{"--falsch"}, TAction::Fail, {}, "falsch"},
      {{"a.bin", "b.bin"}, TAction::Fail, {}, "Es kann nur ein Pixelmuster geöffnet werden."},
      // Qt's own options for the window system and the widgets are the window's application's,
      // in either spelling, with their values; after "--" a name is a file.
      {{"-platform", "offscreen", "--style=fusion", "-reverse", "a.bin"},
       TAction::Run,
       "a.bin",
       {}},
      {{"--qwindowtitle", "T", "-display", ":0", "-geometry", "10x10"}, TAction::Run, {}, {}},
      {{"-platform", "xcb", "--falsch"}, TAction::Fail, {}, "falsch"},
      {{"--", "-platform"}, TAction::Run, "-platform", {}},
  };
  for (const CommandLineCase& c : arCases) {
    const QString sArgs = c.arArgs.join(' ');
    const TCommandLine oResult = ParseCommandLine(QStringList{"PixelTrace"} + c.arArgs);
    EXPECT_EQ(oResult.enAction, c.enAction) << sArgs.toStdString();
    EXPECT_EQ(oResult.sPatternFile, c.sPatternFile) << sArgs.toStdString();
    EXPECT_TRUE(oResult.sText.contains(c.sTextPart)) << sArgs.toStdString();
    if (c.enAction == TAction::Print && c.sTextPart == sVersion) {
      EXPECT_TRUE(oResult.sText.startsWith(sVersion)) << "the version first, for help2man";
      EXPECT_TRUE(oResult.sText.contains("\nLizenz: MIT ")) << oResult.sText.toStdString();
      EXPECT_FALSE(oResult.sText.contains("Zeigt")) << "no help";
    }
    if (c.enAction == TAction::Fail) {
      EXPECT_TRUE(oResult.sText.contains("--help")) << "names the way to help";
    }
  }
}

// Without any display the program answers its command line before it needs one: a mistake gets
// the German message and exit code 2, help and version exit 0; nothing ends in Qt's platform
// error.
TEST(CommandLine, AnsweredWithoutADisplay) {
  const struct {
    QStringList arArgs;
    int iExit;
    const char* sPart;  // of standard error for a mistake, of standard output otherwise
  } arCases[] = {
      {{"--bogus"}, 2, "Unbekannte Option"},
      {{"-platform", "xcb", "--bogus"}, 2, "Unbekannte Option"},
      {{"a.bin", "b.bin"}, 2, "Es kann nur ein Pixelmuster geöffnet werden."},
      {{"--help"}, 0, "--version"},
      {{"--version"}, 0, "PixelTrace "},
  };
  for (const auto& c : arCases) {
    SCOPED_TRACE(c.arArgs.join(' ').toStdString());
    QProcess oProgram;
    QProcessEnvironment oEnvironment = QProcessEnvironment::systemEnvironment();
    oEnvironment.remove("DISPLAY");
    oEnvironment.remove("WAYLAND_DISPLAY");
    oEnvironment.insert("QT_QPA_PLATFORM", "xcb");  // the usual platform, which needs a display
    oProgram.setProcessEnvironment(oEnvironment);
    oProgram.start(PT_BUILD_DIR "/app/PixelTrace", c.arArgs);
    ASSERT_TRUE(oProgram.waitForFinished(30000));
    const QString sOut = QString::fromLocal8Bit(oProgram.readAllStandardOutput());
    const QString sErr = QString::fromLocal8Bit(oProgram.readAllStandardError());
    EXPECT_EQ(oProgram.exitStatus(), QProcess::NormalExit) << sErr.toStdString();
    EXPECT_EQ(oProgram.exitCode(), c.iExit) << sErr.toStdString();
    EXPECT_TRUE((c.iExit == 0 ? sOut : sErr).contains(QString::fromUtf8(c.sPart)))
        << sOut.toStdString() << sErr.toStdString();
    EXPECT_FALSE(sErr.contains("platform plugin")) << sErr.toStdString();
  }
}

TEST(CommandLine, HelpNamesEveryOptionAndTheFile) {
  const QString sHelp = ParseCommandLine({"PixelTrace", "--help"}).sText;
  for (const char* sPart : {"-h, --help", "-v, --version", "[datei]", "Pixelmuster laden ..."}) {
    EXPECT_TRUE(sHelp.contains(QString::fromUtf8(sPart))) << sPart;
  }
}

// An installed copy (binary in bin/) and the build folder (binary in app/) keep the examples at
// the same place below the binary's parent folder.
TEST(ExamplesFolder, FoundBelowTheParentOfTheProgramsFolder) {
  QTemporaryDir oPrefix;
  ASSERT_TRUE(oPrefix.isValid());
  const QString sBin = oPrefix.filePath("bin");
  const QString sExamples = oPrefix.filePath("share/pixeltrace/examples");
  ASSERT_TRUE(QDir().mkpath(sBin));
  EXPECT_EQ(FindExamplesFolder(sBin), QString()) << "no folder yet";
  ASSERT_TRUE(QDir().mkpath(sExamples));
  EXPECT_EQ(FindExamplesFolder(sBin), sExamples);
  EXPECT_EQ(FindExamplesFolder(QString()), QString());

  EXPECT_EQ(FindExamplesFolder(PT_BUILD_DIR "/app"), QStringLiteral(PT_EXAMPLES_BUILD_DIR))
      << "the built program finds the examples the build wrote";
}

class Startup : public MainFormFixture {};

TEST_F(Startup, WindowShowsTheProgramIcon) {
  EXPECT_FALSE(m_oForm->windowIcon().isNull());
  EXPECT_FALSE(QIcon(AppIconResource()).availableSizes().isEmpty())
      << "the icon is in the resources";
}

// The file named on the command line goes through the loader and error box of "Pixelmuster
// laden ...".
TEST_F(Startup, FileOpenedAtStartLoadsOrIsReportedAndKeepsTheGrid) {
  const TPixelCellStore oPattern = PatternFromAscii({"#.#", ".#.", "#.#"}, 3, 4);
  const QString sFile = StartDir() + "/muster.bin";
  ASSERT_TRUE(SavePatternFile(sFile, oPattern).IsOk());
  m_oForm->OpenPatternFile(sFile);
  EXPECT_TRUE(m_oDialogs->arErrors.empty());
  EXPECT_EQ(Cells(), oPattern);

  const TPixelCellStore oDrawn = PatternFromAscii({"####"}, 10, 10);
  SetPattern(oDrawn);
  for (const QString& sBad : {StartDir() + "/fehlt.bin", StartDir()}) {
    m_oDialogs->arErrors.clear();
    TPixelCellStore oUnused;
    const QString sExpected = LoadPatternFile(sBad, oUnused).sMessage;
    ASSERT_FALSE(sExpected.isEmpty());
    m_oForm->OpenPatternFile(sBad);
    ASSERT_EQ(m_oDialogs->arErrors.size(), 1u) << sBad.toStdString();
    EXPECT_EQ(m_oDialogs->LastError(), sExpected);
    EXPECT_EQ(m_oDialogs->arErrors[0].enButtons, QMessageBox::Ok);
    EXPECT_EQ(Cells(), oDrawn) << "the drawing stays";
  }
  EXPECT_TRUE(m_oDialogs->arOpenRequests.empty()) << "no dialog at start-up";
}

// The load dialog offers the examples of the program in its side bar, when there are any.
TEST_F(Startup, LoadDialogOffersTheExamplesFolderWhenItExists) {
  Click("btnLoadPixelPattern");
  ASSERT_EQ(m_oDialogs->arOpenRequests.size(), 1u);
  const QString sExamples =
      QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../share/pixeltrace/examples");
  if (QFileInfo(sExamples).isDir()) {
    GTEST_SKIP() << "an examples folder beside the test program: " << sExamples.toStdString();
  }
  EXPECT_TRUE(m_oDialogs->arOpenRequests[0].arSidebarPlaces.empty());

  const QString sShare = QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../share");
  const bool lMadeShare = !QFileInfo::exists(sShare);
  ASSERT_TRUE(QDir().mkpath(sExamples));
  Click("btnLoadPixelPattern");
  if (lMadeShare) {
    QDir(sShare).removeRecursively();
  }
  ASSERT_EQ(m_oDialogs->arOpenRequests.size(), 2u);
  const auto& arPlaces = m_oDialogs->arOpenRequests[1].arSidebarPlaces;
  ASSERT_EQ(arPlaces.size(), 1u);
  EXPECT_EQ(arPlaces[0].sLabel, "Beispiele");
  EXPECT_EQ(arPlaces[0].sFolder, sExamples);
}

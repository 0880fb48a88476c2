// SPDX-License-Identifier: MIT
// The runner's inputs beyond names on the command line: standard input of any kind, lists of
// names (--files-from) and folders with their subfolders (-r).
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "uAsciiPattern.h"
#include "uCellImages.h"
#include "uCliProcess.h"
#include "uPatternFile.h"
#include "uSameJsonLines.h"
#include "uTextBoard.h"

namespace {

QByteArray ReadAll(const QString& sFile) {
  QFile oFile(sFile);
  return oFile.open(QIODevice::ReadOnly) ? oFile.readAll() : QByteArray();
}

void WriteAll(const QString& sFile, const QByteArray& arData) {
  QFile oFile(sFile);
  ASSERT_TRUE(oFile.open(QIODevice::WriteOnly | QIODevice::Truncate)) << sFile.toStdString();
  oFile.write(arData);
}

// A board that line trace 1 runs on.
QByteArray Board(int iShift = 0) {
  return QByteArray::fromStdString(
      WriteTextBoard(PatternFromAscii({"##########", "#........#", "##########"}, 3 + iShift, 4)));
}

// The "pattern" of each JSON line.
using TNames = std::vector<std::string>;
TNames PatternsOf(const QByteArray& arOut) {
  TNames arPatterns;
  for (const QJsonObject& oLine : JsonLines(arOut)) {
    arPatterns.push_back(oLine["pattern"].toString().toStdString());
  }
  return arPatterns;
}

}  // namespace

class CliInputs : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m_oDir.isValid()); }
  QString Path(const QString& sName) const { return m_oDir.filePath(sName); }
  QTemporaryDir m_oDir;
};

// "-" reads every kind the runner reads, told by its content: each gives the run the same
// pattern gives as a named file.
TEST_F(CliInputs, StandardInputOfEveryKindIsRecognisedByItsContent) {
  const TPixelCellStore oCells = PatternFromAscii({"#########", "#.......#", "#########"}, 5, 6);
  ASSERT_TRUE(SavePatternFile(Path("p.bin"), oCells).IsOk());
  WriteAll(Path("p.txt"), QByteArray::fromStdString(WriteTextBoard(oCells)));
  ASSERT_TRUE(ImageOf(oCells, 2).save(Path("p.png")));
  ASSERT_TRUE(ImageOf(oCells, 3).save(Path("p.bmp")));
  ASSERT_TRUE(ImageOf(oCells, 4).save(Path("p.jpg"), "JPEG", 95));
  QByteArray arPbm = "P1\n40 30\n";
  for (int iy = 1; iy <= 30; ++iy) {
    for (int ix = 1; ix <= 40; ++ix) {
      arPbm += oCells.IsEmptyPixelColor(ix, iy) ? "0 " : "1 ";
    }
    arPbm += '\n';
  }
  WriteAll(Path("p.pbm"), arPbm);
  const TCliOutcome oNamed = RunCli({"--algorithm", "line1", "p.bin"}, m_oDir.path());
  ASSERT_EQ(oNamed.iExitCode, 0) << oNamed.arErr.toStdString();
  QJsonObject oExpected = JsonLines(oNamed.arOut).at(0);
  oExpected["pattern"] = "-";
  for (const char* sFile : {"p.bin", "p.txt", "p.pbm", "p.png", "p.bmp", "p.jpg"}) {
    SCOPED_TRACE(sFile);
    const TCliOutcome oIn =
        RunCli({"--algorithm", "line1", "-"}, m_oDir.path(), ReadAll(Path(sFile)));
    ASSERT_EQ(oIn.iExitCode, 0) << oIn.arErr.toStdString();
    EXPECT_EQ(JsonLines(oIn.arOut).at(0), oExpected);
  }
}

// --files-from takes one name per line, or with -0 per NUL byte (names with spaces and line
// ends), from a file or standard input, after the names on the command line. A name in the list
// is named explicitly: a hidden file is read, a missing one has its failure line.
TEST_F(CliInputs, FilesFromTakesTheNamesOfAListInItsOrder) {
  QDir(m_oDir.path()).mkdir("f");
  WriteAll(Path("f/a b.txt"), Board());
  WriteAll(Path("f/.hidden.txt"), Board(1));
  WriteAll(Path("f/line\nend.txt"), Board(2));
  WriteAll(Path("first.txt"), Board(3));
  WriteAll(Path("list"), "f/a b.txt\n\nf/.hidden.txt\nf/missing.txt");  // no end after the last
  WriteAll(Path("list0"), QByteArray("f/line\nend.txt\0f/a b.txt\0", 25));
  const TCliOutcome oList =
      RunCli({"--algorithm", "line1", "first.txt", "--files-from", "list"}, m_oDir.path());
  EXPECT_EQ(oList.iExitCode, 2) << "f/missing.txt";
  EXPECT_EQ(PatternsOf(oList.arOut),
            (TNames{"first.txt", "f/a b.txt", "f/.hidden.txt", "f/missing.txt"}));
  const TCliOutcome oStdin = RunCli({"--algorithm", "line1", "-0", "--files-from", "-"},
                                    m_oDir.path(), ReadAll(Path("list0")));
  EXPECT_EQ(oStdin.iExitCode, 0) << oStdin.arErr.toStdString();
  EXPECT_EQ(PatternsOf(oStdin.arOut), (TNames{"f/line\nend.txt", "f/a b.txt"}));
  // An empty list runs nothing, and that is no mistake.
  const TCliOutcome oEmpty = RunCli({"--algorithm", "line1", "--files-from", "-"}, m_oDir.path());
  EXPECT_EQ(oEmpty.iExitCode, 0);
  EXPECT_TRUE(oEmpty.arOut.isEmpty());

  const struct {
    QStringList arArgs;
    const char* sError;
  } arRefused[] = {
      {{"--files-from", "nolist"}, "nolist: --files-from: Datei kann nicht geöffnet werden"},
      {{"--files-from", "-", "-"}, "die Standardeingabe ist schon die Liste"},
      {{"-0", "first.txt"}, "-0 gilt nur mit --files-from"},
  };
  for (const auto& rCase : arRefused) {
    SCOPED_TRACE(rCase.arArgs.join(' ').toStdString());
    const TCliOutcome oOutcome =
        RunCli(QStringList{"--algorithm", "line1"} + rCase.arArgs, m_oDir.path());
    EXPECT_EQ(oOutcome.iExitCode, 2);
    EXPECT_TRUE(oOutcome.arOut.isEmpty());
    ASSERT_EQ(oOutcome.ErrLines().size(), 1) << oOutcome.arErr.toStdString();
    EXPECT_TRUE(oOutcome.ErrLines()[0].contains(QString::fromUtf8(rCase.sError)))
        << oOutcome.arErr.toStdString();
  }
}

// A folder gives its own inputs, with -r those of its subfolders in name order too; names
// starting with "." are passed over; a folder behind links is read once, and a link back into a
// folder being read is reported as a loop in its place.
TEST_F(CliInputs, RecursiveFoldersSkipHiddenNamesFollowLinksOnceAndReportLoops) {
  QDir oTop(Path("top"));
  for (const char* sFolder : {"top/sub/deeper", "top/.git", "elsewhere"}) {
    ASSERT_TRUE(QDir(m_oDir.path()).mkpath(sFolder));
  }
  for (const char* sFile : {"top/a.txt", "top/.hidden.txt", "top/.git/x.txt", "top/sub/b.txt",
                            "top/sub/deeper/c.txt", "top/sub/notes.md", "elsewhere/e.txt"}) {
    WriteAll(Path(sFile), Board());
  }
  ASSERT_EQ(symlink("../../elsewhere", Path("top/sub/y-link").toLocal8Bit().constData()), 0);
  ASSERT_EQ(symlink("../elsewhere", Path("top/z-link").toLocal8Bit().constData()), 0);
  ASSERT_EQ(symlink("..", Path("top/sub/loop").toLocal8Bit().constData()), 0);

  const TCliOutcome oFlat = RunCli({"--algorithm", "line1", "top"}, m_oDir.path());
  EXPECT_EQ(oFlat.iExitCode, 0) << oFlat.arErr.toStdString();
  EXPECT_EQ(PatternsOf(oFlat.arOut), TNames{"top/a.txt"});

  const TCliOutcome oDeep = RunCli({"--algorithm", "line1", "-r", "top"}, m_oDir.path());
  EXPECT_EQ(oDeep.iExitCode, 2) << "the loop";
  EXPECT_EQ(PatternsOf(oDeep.arOut), (TNames{"top/a.txt", "top/sub/b.txt", "top/sub/deeper/c.txt",
                                             "top/sub/loop", "top/sub/y-link/e.txt"}));
  ASSERT_EQ(oDeep.ErrLines().size(), 1) << oDeep.arErr.toStdString();
  EXPECT_TRUE(oDeep.ErrLines()[0].startsWith("pixeltrace-cli: top/sub/loop: Ordnerschleife"))
      << oDeep.arErr.toStdString();

  // Named explicitly, a hidden file or folder is read.
  const TCliOutcome oHidden =
      RunCli({"--algorithm", "line1", "--recursive", "top/.hidden.txt", "top/.git"}, m_oDir.path());
  EXPECT_EQ(oHidden.iExitCode, 0) << oHidden.arErr.toStdString();
  EXPECT_EQ(PatternsOf(oHidden.arOut), (TNames{"top/.hidden.txt", "top/.git/x.txt"}));
}

// Every run starts from the pattern with its marks turned into pattern cells: a board's digits,
// any grey up to the nearly white 9, trace as '#' does, and the journal starts from black cells.
TEST_F(CliInputs, BoardDigitsTraceLikePatternCellsAndTheJournalStartsAfterTheReset) {
  const std::vector<std::string> arDark = {"############", "#..........#", "############"};
  std::vector<std::string> arGrey = arDark;
  for (std::size_t i = 0; i < arGrey.size(); ++i) {
    for (std::size_t k = 0; k < arGrey[i].size(); ++k) {
      if (arGrey[i][k] == '#') {
        arGrey[i][k] = static_cast<char>('0' + (i * 12 + k) % 10);
      }
    }
  }
  const auto BoardOf = [](const std::vector<std::string>& arRows) {
    QByteArray arBoard;
    for (int iy = 0; iy < 30; ++iy) {
      const std::string sRow = iy >= 5 && iy < 8 ? arRows[static_cast<std::size_t>(iy - 5)] : "";
      arBoard +=
          QByteArray::fromStdString("....." + sRow + std::string(35 - sRow.size(), '.')) + "\n";
    }
    return arBoard;
  };
  WriteAll(Path("dark.txt"), BoardOf(arDark));
  WriteAll(Path("grey.txt"), BoardOf(arGrey));
  for (const char* sAlgorithm : {"line1", "line2"}) {
    SCOPED_TRACE(sAlgorithm);
    const TCliOutcome oDark =
        RunCli({"--algorithm", sAlgorithm, "--steps", "dark.jsonl", "dark.txt"}, m_oDir.path());
    const TCliOutcome oGrey =
        RunCli({"--algorithm", sAlgorithm, "--steps", "grey.jsonl", "grey.txt"}, m_oDir.path());
    ASSERT_EQ(oGrey.iExitCode, 0) << oGrey.arErr.toStdString();
    QJsonObject oGreyRun = JsonLines(oGrey.arOut).at(0);
    oGreyRun["pattern"] = "dark.txt";
    EXPECT_EQ(oGreyRun, JsonLines(oDark.arOut).at(0));
    EXPECT_EQ(oGreyRun["pixelCount"].toInt(), 2 * 12 + 2);
    EXPECT_TRUE(SameJsonLines(ReadAll(Path("grey.jsonl")), ReadAll(Path("dark.jsonl"))));
    EXPECT_TRUE(ReadAll(Path("grey.jsonl")).startsWith("{\"i\": 0, ")) << "a journal at all";
  }
}

// Inside a folder only the files of a kind the runner reads are inputs, and a .txt only where its
// first line could start a board: a CMakeLists.txt beside the patterns is passed over, not
// refused as a broken board. --verbose names each entry passed over, in name order, with why; a
// board broken further down is still an input and reported. Named explicitly, a file is an input
// whatever it holds.
TEST_F(CliInputs, FoldersPassOverFilesThatAreNoInputsAndVerboseNamesThem) {
  ASSERT_TRUE(QDir(m_oDir.path()).mkpath("mixed/sub"));
  WriteAll(Path("mixed/a.txt"), Board());
  WriteAll(Path("mixed/broken.txt"), "........\n");
  WriteAll(Path("mixed/CMakeLists.txt"), "# SPDX-License-Identifier: MIT\nproject(x)\n");
  WriteAll(Path("mixed/empty.txt"), "");
  WriteAll(Path("mixed/notes.md"), "# notes\n");
  WriteAll(Path("mixed/a.truth.json"), "{\"polylines\": []}\n");
  WriteAll(Path("mixed/.hidden.txt"), Board(1));
  WriteAll(Path("mixed/sub/b.txt"), Board(2));

  const TCliOutcome oQuiet = RunCli({"--algorithm", "line1", "mixed"}, m_oDir.path());
  EXPECT_EQ(oQuiet.iExitCode, 2) << "broken.txt";
  EXPECT_EQ(PatternsOf(oQuiet.arOut), (TNames{"mixed/a.txt", "mixed/broken.txt"}));
  ASSERT_EQ(oQuiet.ErrLines().size(), 1) << oQuiet.arErr.toStdString();
  EXPECT_TRUE(oQuiet.ErrLines()[0].startsWith("pixeltrace-cli: mixed/broken.txt: "));

  const TCliOutcome oVerbose =
      RunCli({"--algorithm", "line1", "--verbose", "mixed"}, m_oDir.path());
  EXPECT_EQ(PatternsOf(oVerbose.arOut), PatternsOf(oQuiet.arOut));
  const QStringList arExpected = {
      "mixed/.hidden.txt: übergangen: der Name beginnt mit '.'",
      "mixed/CMakeLists.txt: übergangen: kein Textbrett",
      "mixed/a.truth.json: übergangen: die Lösung eines Musters",
      "mixed/empty.txt: übergangen: kein Textbrett",
      "mixed/notes.md: übergangen: keine Eingabe nach der Endung des Namens",
      "mixed/sub: übergangen: ein Unterordner, gelesen nur mit -r",
      "mixed/broken.txt: ",
  };
  const QStringList arLines = oVerbose.ErrLines();
  ASSERT_EQ(arLines.size(), arExpected.size()) << oVerbose.arErr.toStdString();
  for (int i = 0; i < arLines.size(); ++i) {
    EXPECT_TRUE(arLines[i].startsWith("pixeltrace-cli: " + arExpected[i]))
        << arLines[i].toStdString();
  }

  const TCliOutcome oNamed =
      RunCli({"--algorithm", "line1", "mixed/CMakeLists.txt"}, m_oDir.path());
  EXPECT_EQ(oNamed.iExitCode, 2);
  EXPECT_EQ(PatternsOf(oNamed.arOut), TNames{"mixed/CMakeLists.txt"});
  ASSERT_EQ(oNamed.ErrLines().size(), 1) << oNamed.arErr.toStdString();
  EXPECT_TRUE(oNamed.ErrLines()[0].contains("ein Textbrett hat 30 Zeilen"))
      << oNamed.arErr.toStdString();
}

// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <algorithm>

#include "uAsciiPattern.h"
#include "uCellImages.h"
#include "uCliProcess.h"
#include "uGridPainter.h"
#include "uImageImport.h"
#include "uPatternFile.h"
#include "uPatternInput.h"
#include "uPatternRun.h"
#include "uQtImageImport.h"
#include "uRun.h"
#include "uRunPicture.h"
#include "uRunSvg.h"
#include "uSameJsonLines.h"
#include "uTextBoard.h"
#include "uVersion.h"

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

// The visible cells as a PBM: P1 (text) or P4 (bits, rows padded to whole bytes).
QByteArray PbmOf(const TPixelCellStore& oCells, bool lBinary) {
  QByteArray arPbm = lBinary ? "P4\n# a comment\n40 30\n" : "P1\n# a comment\n40 30\n";
  for (int iy = 1; iy <= 30; ++iy) {
    unsigned char arBytes[5] = {};
    for (int ix = 1; ix <= 40; ++ix) {
      const bool lDark = oCells.GetPixelColor(ix, iy) == TAlphaColors::Black;
      if (lBinary) {
        arBytes[(ix - 1) / 8] |= lDark ? 0x80 >> ((ix - 1) % 8) : 0;
      } else {
        arPbm += lDark ? "1 " : "0 ";
      }
    }
    arPbm += lBinary ? QByteArray(reinterpret_cast<const char*>(arBytes), 5) : QByteArray("\n");
  }
  return arPbm;
}

const std::vector<std::string> Drawing = {
    "....#.........", "....#.........", "#########.....", "....#.....#...",
    "....#......#..", "............#.", "..............", "##########....",
};

}  // namespace

class Cli : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m_oDir.isValid()); }

  QString Path(const QString& sName) const { return m_oDir.filePath(sName); }

  // The pattern saved as a pattern file in the test folder.
  QString SaveBin(const QString& sName, const TPixelCellStore& oCells) const {
    const QString sFile = Path(sName);
    EXPECT_TRUE(SavePatternFile(sFile, oCells).IsOk());
    return sFile;
  }

  QTemporaryDir m_oDir;
};

// The outputs of small boards, kept as golden files: any change in format or outcome shows up
// as a diff. PT_UPDATE_GOLDEN=1 rewrites them.
TEST_F(Cli, GoldenJsonOfSmallBoards) {
  const struct {
    QStringList arArgs;
    const char* sGolden;
    int iExit;
  } arCases[] = {
      {{"--algorithm", "line1", "shapes.txt"}, "shapes.line1.jsonl", 0},
      {{"--algorithm", "line2", "--max-line-width", "4", "shapes.txt"}, "shapes.line2.jsonl", 0},
      {{"--algorithm", "dfs", "--start", "7,3", "shapes.txt"}, "shapes.dfs.jsonl", 0},
      {{"--algorithm", "dfs", "--start", "10,10", "--order", "all", "ring.txt"},
       "ring.dfs.jsonl",
       0},
      {{"--algorithm", "zhang-suen", "shapes.txt"}, "shapes.zhang-suen.jsonl", 0},
      {{"--algorithm", "moore", "--holes", "all", "ring.txt"}, "ring.moore.jsonl", 0},
      {{"--algorithm", "wavefront", "--start", "10,10", "ring.txt"}, "ring.wavefront.jsonl", 0},
      {{"--algorithm", "wall-follower", "--start", "10,10", "ring.txt"},
       "ring.wall-follower.jsonl",
       0},
      {{"--algorithm", "line1", "ten.txt"}, "ten.line1.jsonl", 1},    // too few pixels
      {{"--algorithm", "line2", "dots.txt"}, "dots.line2.jsonl", 1},  // no polyline: failed
  };
  const bool lUpdate = qEnvironmentVariableIsSet("PT_UPDATE_GOLDEN");
  for (const auto& rCase : arCases) {
    SCOPED_TRACE(rCase.sGolden);
    const TCliOutcome oOutcome = RunCli(rCase.arArgs, CliDataDir());
    EXPECT_EQ(oOutcome.iExitCode, rCase.iExit);
    EXPECT_TRUE(oOutcome.arErr.isEmpty()) << oOutcome.arErr.toStdString();
    const QString sGolden = CliDataDir() + "/golden/" + rCase.sGolden;
    if (lUpdate) {
      WriteAll(sGolden, oOutcome.arOut);
    }
    EXPECT_TRUE(SameJsonLines(oOutcome.arOut, ReadAll(sGolden)))
        << "PT_UPDATE_GOLDEN=1 writes the output into " << sGolden.toStdString();
  }
  // What the failed runs report, in the window's words.
  const auto arTen = JsonLines(ReadAll(CliDataDir() + "/golden/ten.line1.jsonl"));
  ASSERT_EQ(arTen.size(), 1u);
  EXPECT_EQ(arTen[0]["message"].toString(), QString::fromStdString(TooFewPixelsText()));
  EXPECT_EQ(arTen[0]["message"].toString(),
            QStringLiteral("PixelGridist leer oder besitzt zu wenig Pixel's!"));
  EXPECT_EQ(arTen[0]["steps"].toInt(), 0);
  const auto arDots = JsonLines(ReadAll(CliDataDir() + "/golden/dots.line2.jsonl"));
  ASSERT_EQ(arDots.size(), 1u);
  EXPECT_EQ(arDots[0]["message"].toString(), QStringLiteral("LineTrace 2 war fehlerhaft!"));
  EXPECT_FALSE(arDots[0]["ok"].toBool());
}

// Every kind of bad usage and bad input: status 2, one line on standard error naming what is
// wrong, and the good inputs of the same call still run.
TEST_F(Cli, EveryErrorPathExitsWithTwoAndOneLineNamingTheProblem) {
  const QString sGood = SaveBin("good.bin", PatternFromAscii(Drawing, 3, 3));
  QByteArray arShort = ReadAll(sGood).left(100);
  WriteAll(Path("damaged.bin"), arShort);
  WriteAll(Path("grey.pbm"), "P2\n2 2\n255\n0 0 0 0\n");
  WriteAll(Path("broken.png"), ReadAll(sGood).left(300));  // no PNG at all
  WriteAll(Path("board.txt"), "....\n");
  WriteAll(Path("notes.gif"), "GIF89a");
  QDir(m_oDir.path()).mkdir("folder.bin");
  // Pipes named like inputs: read without a writer, they would block the runner for good.
  for (const char* sPipe : {"pipe.png", "pipe.txt"}) {
    ASSERT_EQ(mkfifo(Path(sPipe).toLocal8Bit().constData(), 0600), 0);
  }

  const struct {
    QStringList arArgs;
    const char* sErrorText;
  } arUsage[] = {
      {{}, "--algorithm fehlt"},
      {{"--algorithm", "line1"}, "kein Pixelmuster"},
      {{"--algorithm", "line3", sGood}, "'line3' ist keiner der Werte"},
      {{"--algorithm"}, "--algorithm braucht einen Wert"},
      {{"--algorithm", "line1", "--bogus", sGood}, "unbekannte Option --bogus"},
      {{"--algorithm", "line1", sGood, "--bogus"}, "unbekannte Option --bogus"},
      {{"--algorithm", "line1", sGood, "--png"}, "--png braucht einen Wert"},
      {{"--algorithm", "line2", "--max-line-width", "0", sGood}, "1 bis 20"},
      {{"--algorithm", "line2", "--max-line-width", "21", sGood}, "1 bis 20"},
      {{"--algorithm", "line1", "--max-line-width", "5", sGood}, "nur für line2"},
      {{"--algorithm", "line1", "--start", "1,1", sGood}, "nur für dfs"},
      {{"--algorithm", "line2", "--order", "all", sGood}, "nur für dfs"},
      {{"--algorithm", "dfs", sGood}, "dfs braucht --start"},
      {{"--algorithm", "dfs", "--start", "41,1", sGood}, "sichtbare Zelle"},
      {{"--algorithm", "dfs", "--start", "0,5", sGood}, "sichtbare Zelle"},
      {{"--algorithm", "dfs", "--start", "3", sGood}, "sichtbare Zelle"},
      {{"--algorithm", "dfs", "--start", "3,3", "--order", "up", sGood},
       "'up' ist keiner der Werte"},
      {{"--algorithm", "line1", "-j", "0", sGood}, "ganze Zahl ab 1"},
      {{"--algorithm=line1", "--json", Path("no/such/dir/out.jsonl"), sGood}, "nicht geschrieben"},
  };
  for (const auto& rCase : arUsage) {
    SCOPED_TRACE(rCase.arArgs.join(' ').toStdString());
    const TCliOutcome oOutcome = RunCli(rCase.arArgs);
    EXPECT_EQ(oOutcome.iExitCode, 2);
    EXPECT_TRUE(oOutcome.arOut.isEmpty());
    ASSERT_EQ(oOutcome.ErrLines().size(), 1) << oOutcome.arErr.toStdString();
    EXPECT_TRUE(oOutcome.ErrLines()[0].contains(QString::fromUtf8(rCase.sErrorText)))
        << oOutcome.arErr.toStdString();
  }

  // Bad inputs among good ones: one line each, in input order, and the good ones run.
  const QString sDamagedText = QStringLiteral("beschädigt oder keine Pixelmuster-Datei");
  const struct {
    QString sInput;
    QString sErrorText;
  } arInputs[] = {
      {Path("missing.bin"), "nicht gefunden"},
      {Path("damaged.bin"), sDamagedText},  // the program's own loader and text
      {Path("grey.pbm"), "P1 oder P4"},
      {Path("broken.png"), "Bild kann nicht gelesen"},
      {Path("board.txt"), "30 Zeilen"},
      {Path("notes.gif"), "nicht unterstützt (.bin, .txt, .pbm, .png, .bmp, .jpg, .jpeg"},
      {Path("pipe.png"), "keine reguläre Datei"},
      {Path("pipe.txt"), "keine reguläre Datei"},
      {Path("folder.bin"), ""},  // a folder named like a pattern file is a folder: no input
  };
  QStringList arArgs = {"--algorithm", "line1", "-j", "2", sGood};
  for (const auto& rInput : arInputs) {
    arArgs << rInput.sInput;
  }
  arArgs << sGood;
  const TCliOutcome oOutcome = RunCli(arArgs);
  EXPECT_EQ(oOutcome.iExitCode, 2);
  const QStringList arErrors = oOutcome.ErrLines();
  ASSERT_EQ(arErrors.size(), 8) << oOutcome.arErr.toStdString();
  for (int i = 0; i < 8; ++i) {
    EXPECT_TRUE(arErrors[i].startsWith("pixeltrace-cli: " + arInputs[i].sInput + ": "))
        << arErrors[i].toStdString();
    EXPECT_TRUE(arErrors[i].contains(arInputs[i].sErrorText)) << arErrors[i].toStdString();
    EXPECT_EQ(arErrors[i].count(QFileInfo(arInputs[i].sInput).fileName()), 1)
        << "the file named once: " << arErrors[i].toStdString();
  }
  // Every input has its line in the JSON, in input order: a run's, or its failure's with the
  // reason standard error gives.
  const auto arRuns = JsonLines(oOutcome.arOut);
  ASSERT_EQ(arRuns.size(), 10u) << "both good inputs ran, each bad one failed";
  EXPECT_TRUE(arRuns[0]["ok"].toBool());
  EXPECT_TRUE(arRuns[9]["ok"].toBool());
  for (int i = 0; i < 8; ++i) {
    const QJsonObject& oFailure = arRuns[static_cast<std::size_t>(i) + 1];
    EXPECT_EQ(oFailure.keys(), (QStringList{"error", "ok", "pattern"}));
    EXPECT_EQ(oFailure["pattern"].toString(), arInputs[i].sInput);
    EXPECT_EQ(oFailure["ok"], QJsonValue(false));
    EXPECT_EQ("pixeltrace-cli: " + arInputs[i].sInput + ": " + oFailure["error"].toString(),
              arErrors[i]);
  }

  // Standard input at most once; a failed run (1) gives way to a bad input (2).
  const TCliOutcome oTwice = RunCli({"--algorithm", "line1", "-", "-"}, QString(), ReadAll(sGood));
  EXPECT_EQ(oTwice.iExitCode, 2);
  ASSERT_EQ(JsonLines(oTwice.arOut).size(), 2u);
  EXPECT_EQ(JsonLines(oTwice.arOut)[1]["error"].toString(), "Standardeingabe doppelt angegeben");
  EXPECT_TRUE(oTwice.arErr.contains("-: Standardeingabe doppelt angegeben"));
  // Standard input that is no pattern, or a picture cut short, is refused in the readers' words,
  // naming "-" and not the temporary file it was read into.
  QImage oPicture(40, 30, QImage::Format_RGB32);
  oPicture.fill(Qt::black);
  ASSERT_TRUE(oPicture.save(Path("black.png")));
  for (const QByteArray& arIn : {QByteArray("hello\n"), ReadAll(Path("black.png")).left(60)}) {
    const TCliOutcome oIn = RunCli({"--algorithm", "line1", "-"}, QString(), arIn);
    EXPECT_EQ(oIn.iExitCode, 2);
    ASSERT_EQ(oIn.ErrLines().size(), 1) << oIn.arErr.toStdString();
    EXPECT_TRUE(oIn.ErrLines()[0].startsWith("pixeltrace-cli: -: ")) << oIn.arErr.toStdString();
    EXPECT_FALSE(oIn.arErr.contains("pixeltrace-cli-")) << "no temporary file named";
    ASSERT_EQ(JsonLines(oIn.arOut).size(), 1u);
    EXPECT_EQ(JsonLines(oIn.arOut)[0]["pattern"].toString(), "-");
  }
  const QString sTen = SaveBin("ten.bin", PatternFromAscii({"##########"}));
  EXPECT_EQ(RunCli({"--algorithm", "line1", sTen}).iExitCode, 1);
  EXPECT_EQ(RunCli({"--algorithm", "line1", sTen, Path("missing.bin")}).iExitCode, 2);
}

TEST_F(Cli, HelpAndVersion) {
  const TCliOutcome oVersion = RunCli({"--version"});
  EXPECT_EQ(oVersion.iExitCode, 0);
  EXPECT_TRUE(oVersion.arOut.startsWith(QByteArray("pixeltrace-cli ") + AppVersion + "\n"))
      << "the project's one version number, first for help2man";
  EXPECT_TRUE(oVersion.arOut.contains("\nLizenz: MIT ")) << oVersion.arOut.toStdString();
  const TCliOutcome oHelp = RunCli({"--help"});
  EXPECT_EQ(oHelp.iExitCode, 0);
  EXPECT_TRUE(oHelp.arOut.startsWith("Aufruf: pixeltrace-cli [OPTIONEN] MUSTER..."));
  EXPECT_TRUE(oHelp.arOut.contains("\n  -h, --help")) << "each spelling that is taken is listed";
  EXPECT_TRUE(oHelp.arOut.contains(".jpg, .jpeg)")) << oHelp.arOut.toStdString();
  EXPECT_EQ(RunCli({"-h"}).arOut, oHelp.arOut);
  // The sizes that are refused, as the readers have them.
  QByteArray arFlat = oHelp.arOut;  // the words, wherever the lines wrap
  arFlat.replace('\n', ' ');
  EXPECT_TRUE(arFlat.contains(
      QByteArray::fromStdString("eine PBM bis " + std::to_string(MaxPbmSide) + " Pixel je Seite")));
  EXPECT_TRUE(arFlat.contains(QByteArray::fromStdString(
      "ein Bild bis " + std::to_string(MaxPicturePixels / 1000000) +
      " Millionen Pixel (mit 16 Bit je Farbe " + std::to_string(MaxDeepPicturePixels / 1000000) +
      " Millionen, progressives JPEG " + std::to_string(MaxProgressiveJpegPixels / 1000000) +
      " Millionen)")));
}

// The largest PBMs the help names are read, and a row more is refused: a P4 by its side, a P1 by
// the bytes up to the end of its pixels.
TEST_F(Cli, TheLargestPbmsTheHelpNamesAreReadAndARowMoreIsNot) {
  QByteArray arHelp = RunCli({"--help"}).arOut;
  arHelp.replace('\n', ' ');
  const QString sHelp = QString::fromUtf8(arHelp);
  for (const char* sKind : {"P4", "P1"}) {
    SCOPED_TRACE(sKind);
    const QRegularExpressionMatch oSize =
        QRegularExpression(QString(sKind) + " \\([^)]*\\) bis (\\d+) x (\\d+)").match(sHelp);
    ASSERT_TRUE(oSize.hasMatch()) << "the help names no largest " << sKind;
    const int iWidth = oSize.captured(1).toInt();
    const int iHeight = oSize.captured(2).toInt();
    const bool lText = std::string(sKind) == "P1";
    // Dark pixels on the left half (a nearly square picture fits the middle 30 columns).
    const std::size_t iRowBytes = lText ? static_cast<std::size_t>(iWidth) : (iWidth + 7) / 8;
    std::string sRow(iRowBytes, lText ? '0' : '\0');
    for (int x = 0; x < iWidth / 2; ++x) {
      if (lText) {
        sRow[static_cast<std::size_t>(x)] = '1';
      } else {
        sRow[static_cast<std::size_t>(x / 8)] |= static_cast<char>(0x80 >> (x % 8));
      }
    }
    for (const int iRows : {iHeight, iHeight + 1}) {
      SCOPED_TRACE(iRows);
      const std::string sFile = Path("large.pbm").toStdString();
      std::FILE* pFile = std::fopen(sFile.c_str(), "wb");
      ASSERT_NE(pFile, nullptr);
      std::fprintf(pFile, "%s\n%d %d\n", sKind, iWidth, iRows);
      for (int y = 0; y < iRows; ++y) {
        std::fwrite(sRow.data(), 1, sRow.size(), pFile);
      }
      ASSERT_EQ(std::fclose(pFile), 0);
      TPixelCellStore oCells;
      std::string sReason;
      const bool lRead = LoadPatternInput(sFile, TPatternLoaders(), oCells, sReason);
      EXPECT_EQ(lRead, iRows == iHeight) << sReason;
      if (lRead) {
        EXPECT_EQ(oCells.GetPixelColor(15, 15), TAlphaColors::Black);
        EXPECT_EQ(oCells.GetPixelColor(26, 15), TAlphaColors::White);
      }
      std::remove(sFile.c_str());
    }
  }
}

// One drawing as a pattern file, on standard input, as a text board, as P1 and P4 PBMs and as
// PNG and BMP pictures at two scales: the same runs.
TEST_F(Cli, EveryInputKindOfOneDrawingGivesTheSameRun) {
  const TPixelCellStore oDrawing = PatternFromAscii(Drawing, 7, 9);
  const QString sBin = SaveBin("d.bin", oDrawing);
  WriteAll(Path("d.txt"), QByteArray::fromStdString(WriteTextBoard(oDrawing)));
  WriteAll(Path("d1.pbm"), PbmOf(oDrawing, false));
  WriteAll(Path("d4.pbm"), PbmOf(oDrawing, true));
  ASSERT_TRUE(ImageOf(oDrawing, 1).save(Path("d.png")));
  ASSERT_TRUE(ImageOf(oDrawing, 3).save(Path("d3.PNG")));
  ASSERT_TRUE(ImageOf(oDrawing, 2).save(Path("d2.bmp")));
  ASSERT_TRUE(ImageOf(oDrawing, 4).save(Path("d4.jpg"), "JPEG", 95));  // lossy, still clear

  const QStringList arInputs = {"d.bin", "-",      "d.txt",  "d1.pbm", "d4.pbm",
                                "d.png", "d3.PNG", "d2.bmp", "d4.jpg"};
  const TCliOutcome oOutcome =
      RunCli(QStringList{"--algorithm", "line2", "--max-line-width", "3"} + arInputs, m_oDir.path(),
             ReadAll(sBin));
  ASSERT_EQ(oOutcome.iExitCode, 0) << oOutcome.arErr.toStdString();
  const auto arRuns = JsonLines(oOutcome.arOut);
  ASSERT_EQ(arRuns.size(), static_cast<std::size_t>(arInputs.size()));
  EXPECT_EQ(arRuns[0]["pixelCount"].toInt(), 26);
  for (std::size_t i = 0; i < arRuns.size(); ++i) {
    EXPECT_EQ(arRuns[i]["pattern"].toString(), arInputs[static_cast<int>(i)]);
    QJsonObject oRun = arRuns[i];
    QJsonObject oFirst = arRuns[0];
    oRun.remove("pattern");
    oFirst.remove("pattern");
    EXPECT_EQ(oRun, oFirst) << arInputs[static_cast<int>(i)].toStdString();
  }
}

// The SVG parses and holds a rectangle per coloured cell and a path per polyline with points,
// the robot's one path; the PNG is the window's grid size with the cells' colours.
TEST_F(Cli, SvgAndPngPictureTheRun) {
  const QString sBin = SaveBin("d.bin", PatternFromAscii(Drawing, 5, 5));
  for (const char* sAlgorithm : {"line1", "line2", "dfs"}) {
    SCOPED_TRACE(sAlgorithm);
    QStringList arArgs = {"--algorithm", sAlgorithm,      "--svg", Path("run.svg"),
                          "--png",       Path("run.png"), sBin};
    if (sAlgorithm == std::string("dfs")) {
      arArgs << "--start"
             << "9,5";
    }
    const TCliOutcome oOutcome = RunCli(arArgs);
    ASSERT_EQ(oOutcome.iExitCode, 0) << oOutcome.arErr.toStdString();
    const auto arRuns = JsonLines(oOutcome.arOut);
    ASSERT_EQ(arRuns.size(), 1u);
    const TPixelCellStore oCells = CellsOfRun(arRuns[0]);

    int iPolylines = 0;
    for (const QJsonValue& oLine : arRuns[0]["polylines"].toArray()) {
      iPolylines += oLine.toObject()["points"].toArray().isEmpty() ? 0 : 1;
    }
    if (sAlgorithm == std::string("dfs")) {
      iPolylines = 1;  // the robot's path
    }
    int iColoured = 0;
    for (int iy = 1; iy <= 30; ++iy) {
      for (int ix = 1; ix <= 40; ++ix) {
        iColoured += oCells.IsEmptyPixelColor(ix, iy) ? 0 : 1;
      }
    }
    ASSERT_GT(iPolylines, 0);

    QFile oSvgFile(Path("run.svg"));
    ASSERT_TRUE(oSvgFile.open(QIODevice::ReadOnly));
    QXmlStreamReader oSvg(&oSvgFile);
    int iPaths = 0;
    int iCovered = -40 * 30;  // the white ground
    while (!oSvg.atEnd()) {
      if (oSvg.readNext() == QXmlStreamReader::StartElement) {
        iPaths += oSvg.name() == QLatin1String("path") ? 1 : 0;
        if (oSvg.name() == QLatin1String("rect")) {
          iCovered +=
              oSvg.attributes().value("width").toInt() * oSvg.attributes().value("height").toInt();
        }
      }
    }
    EXPECT_FALSE(oSvg.hasError()) << oSvg.errorString().toStdString();
    EXPECT_EQ(iPaths, iPolylines);
    EXPECT_EQ(iCovered, iColoured) << "each coloured visible cell in one rectangle";

    const QImage oPng(Path("run.png"));
    ASSERT_EQ(oPng.size(), QSize(RunPictureWidth, RunPictureHeight));
    const float cw = (RunPictureWidth - 10.0f) / 40;
    const float ch = (RunPictureHeight - 10.0f) / 30;
    for (const auto& [ix, iy] :
         {std::pair(5, 5), std::pair(9, 5), std::pair(13, 8), std::pair(30, 25)}) {
      const QPoint oCentre(static_cast<int>(5 + (ix - 0.5f) * cw),
                           static_cast<int>(5 + (iy - 0.5f) * ch));
      EXPECT_EQ(oPng.pixel(oCentre), oCells.GetPixelColor(ix, iy)) << ix << "," << iy;
    }
    EXPECT_EQ(oPng.pixel(5, 300), cGridLine) << "the first grid line, emphasised";
  }
}

// The order and content of the output do not depend on the number of threads.
TEST_F(Cli, AnyNumberOfThreadsGivesTheSameOutput) {
  QDir(m_oDir.path()).mkdir("many");
  for (int i = 0; i < 40; ++i) {
    SaveBin(QStringLiteral("many/p%1.bin").arg(i, 2, 10, QLatin1Char('0')),
            RandomPattern(static_cast<unsigned>(i), 10 + 2 * static_cast<unsigned>(i)));
  }
  WriteAll(Path("many/p17.bin"), "short");               // a bad one in the middle
  SaveBin("many/p00.bin", PatternFromAscii({"#####"}));  // a failed run first
  QStringList arBase = {"--algorithm", "line1", "many"};
  const TCliOutcome oOne = RunCli(arBase + QStringList{"-j", "1"}, m_oDir.path());
  const TCliOutcome oFour = RunCli(arBase + QStringList{"-j4"}, m_oDir.path());
  EXPECT_EQ(oOne.iExitCode, 2);
  EXPECT_EQ(oFour.iExitCode, 2);
  EXPECT_EQ(oOne.arErr, oFour.arErr);
  ASSERT_EQ(oOne.arOut, oFour.arOut);
  const auto arRuns = JsonLines(oOne.arOut);
  ASSERT_EQ(arRuns.size(), 40u);
  EXPECT_EQ(arRuns[0]["pattern"].toString(), QStringLiteral("many/p00.bin"));
  EXPECT_EQ(arRuns[17]["pattern"].toString(), QStringLiteral("many/p17.bin"));
  EXPECT_TRUE(arRuns[17].contains("error"));
  EXPECT_EQ(arRuns[39]["pattern"].toString(), QStringLiteral("many/p39.bin"));
  EXPECT_TRUE(oOne.arErr.startsWith("pixeltrace-cli: many/p17.bin: "));
}

// --steps replayed onto the cells the run started from gives the cells after the run.
TEST_F(Cli, StepsReplayedOntoTheStartGiveTheCells) {
  TPixelCellStore oPattern = RandomPattern(5, 40);
  oPattern.SetPixelColor(3, 3, cLightBlue);  // an old mark: a run starts with it turned black
  const QString sBin = SaveBin("r.bin", oPattern);
  for (const QStringList& arArgs : {QStringList{"--algorithm", "line1"},
                                    QStringList{"--algorithm", "line2", "--max-line-width", "2"},
                                    QStringList{"--algorithm", "dfs", "--start", "3,3"}}) {
    SCOPED_TRACE(arArgs.join(' ').toStdString());
    const TCliOutcome oOutcome = RunCli(arArgs + QStringList{"--steps", Path("s.jsonl"), sBin});
    ASSERT_EQ(oOutcome.iExitCode, 0) << oOutcome.arErr.toStdString();
    const auto arRuns = JsonLines(oOutcome.arOut);
    ASSERT_EQ(arRuns.size(), 1u);
    const auto arSteps = JsonLines(ReadAll(Path("s.jsonl")));
    ASSERT_EQ(static_cast<int>(arSteps.size()), arRuns[0]["steps"].toInt());
    ASSERT_GT(arSteps.size(), 2u);

    TPixelCellStore oReplay = RunStartCells(oPattern);
    for (std::size_t k = 0; k < arSteps.size(); ++k) {
      const QJsonObject& oStep = arSteps[k];
      ASSERT_EQ(oStep["i"].toInt(), static_cast<int>(k));
      const int ix = oStep["x"].toInt();
      const int iy = oStep["y"].toInt();
      ASSERT_EQ(oReplay.GetPixelColor(ix, iy), oStep["from"].toString().toUInt(nullptr, 16)) << k;
      oReplay.SetPixelColor(ix, iy, oStep["to"].toString().toUInt(nullptr, 16));
    }
    EXPECT_EQ(oReplay, CellsOfRun(arRuns[0]));
  }
}

// Several runs write one file per run into the named folders, named after pattern and options;
// --board writes the cells after the run, which read back as the run's marks in digits.
TEST_F(Cli, SeveralRunsWriteOneFilePerRunIntoFolders) {
  const QString sBin = SaveBin("ring.bin", PatternFromAscii({"###", "#.#", "###"}, 4, 4));
  const TCliOutcome oOutcome =
      RunCli({"--algorithm", "dfs", "--start", "all", "--order", "all", "--board", "boards",
              "--png", "pngs", "--svg", "svgs", "--steps", "steps", "--json", "out.jsonl", sBin},
             m_oDir.path());
  ASSERT_EQ(oOutcome.iExitCode, 0) << oOutcome.arErr.toStdString();
  EXPECT_TRUE(oOutcome.arOut.isEmpty()) << "the JSON went to its file";
  const auto arRuns = JsonLines(ReadAll(Path("out.jsonl")));
  ASSERT_EQ(arRuns.size(), 8u * 3u) << "every pattern cell, every order";
  EXPECT_EQ(arRuns[0]["start"].toArray(), (QJsonArray{4, 4}));
  EXPECT_EQ(arRuns[0]["options"]["order"].toString(), "left-hand");
  EXPECT_EQ(arRuns[1]["options"]["order"].toString(), "west-before-south");
  EXPECT_EQ(arRuns[2]["options"]["order"].toString(), "south-before-east");
  EXPECT_EQ(arRuns[3]["start"].toArray(), (QJsonArray{5, 4}));
  for (const char* sFolder : {"boards", "pngs", "svgs", "steps"}) {
    EXPECT_EQ(QDir(Path(sFolder)).entryList(QDir::Files).size(), 24) << sFolder;
  }
  const QByteArray arBoard = ReadAll(Path("boards/ring.bin.dfs.x5y4.south-before-east.txt"));
  TPixelCellStore oBoard;
  std::string sReason;
  ASSERT_TRUE(ReadTextBoard(arBoard.toStdString(), oBoard, sReason)) << sReason;
  const TPixelCellStore oAfter = CellsOfRun(arRuns[5]);
  EXPECT_EQ(arBoard, QByteArray::fromStdString(WriteTextBoard(oAfter)));
  EXPECT_TRUE(QFile::exists(Path("pngs/ring.bin.dfs.x4y4.left-hand.png")));
  EXPECT_TRUE(QFile::exists(Path("svgs/ring.bin.dfs.x6y6.west-before-south.svg")));
}

// Every line parses as JSON and is UTF-8, whatever bytes the input's name holds: control
// characters are escaped, and a byte that is not part of valid UTF-8 is written as the Latin-1
// character of that value (0xE9 as "\u00e9").
TEST_F(Cli, AnyFileNameGivesAJsonLineThatParses) {
  const QByteArray arBoard = QByteArray::fromStdString(WriteTextBoard(PatternFromAscii(Drawing)));
  const struct {
    QByteArray arName;     // the file name's bytes
    const char* sEscaped;  // as the line must hold it
    QString sParsed;
  } arCases[] = {
      {"unit\x1fsep.txt", "unit\\u001fsep.txt", QStringLiteral("unit\x1fsep.txt")},
      {"bell\x07.txt", "bell\\u0007.txt", QStringLiteral("bell\x07.txt")},
      {"del\x7f.txt", "del\x7f.txt", QStringLiteral("del\x7f.txt")},
      {"caf\xe9.txt", "caf\\u00e9.txt", QString::fromLatin1("caf\xe9.txt")},
      {"caf\xc3\xa9.txt", "caf\xc3\xa9.txt", QString::fromUtf8("caf\xc3\xa9.txt")},
      {"cut\xc3.txt", "cut\\u00c3.txt", QString::fromLatin1("cut\xc3.txt")},
      {"four\xf0\x9f\x98.txt", "four\\u00f0\\u009f\\u0098.txt",
       QString::fromLatin1("four\xf0\x9f\x98.txt")},
      {"surrogate\xed\xa0\x80.txt", "surrogate\\u00ed\\u00a0\\u0080.txt",
       QString::fromLatin1("surrogate\xed\xa0\x80.txt")},
      {"overlong\xc0\xaf.txt", "overlong\\u00c0\\u00af.txt",
       QString::fromLatin1("overlong\xc0\xaf.txt")},
  };
  for (const auto& rCase : arCases) {
    SCOPED_TRACE(rCase.arName.toHex().toStdString());
    // In a folder of its own: the folder's listing gives the program the name's bytes as they are.
    QDir(m_oDir.path()).mkpath("named");
    const QByteArray arFile = QFile::encodeName(Path("named/")) + rCase.arName;
    std::FILE* pFile = std::fopen(arFile.constData(), "wb");
    ASSERT_NE(pFile, nullptr);
    std::fwrite(arBoard.data(), 1, static_cast<std::size_t>(arBoard.size()), pFile);
    std::fclose(pFile);
    const TCliOutcome oOutcome = RunCli({"--algorithm", "line1", "named"}, m_oDir.path());
    ::unlink(arFile.constData());
    ASSERT_EQ(oOutcome.iExitCode, 0) << oOutcome.arErr.toStdString();
    const QByteArray arLine = oOutcome.arOut.trimmed();
    QStringDecoder oUtf8(QStringDecoder::Utf8);
    (void)QString(oUtf8(arLine));
    EXPECT_FALSE(oUtf8.hasError()) << "the line is UTF-8";
    EXPECT_TRUE(arLine.startsWith(QByteArray("{\"pattern\": \"named/") + rCase.sEscaped + "\""))
        << arLine.left(60).toStdString();
    const auto arRuns = JsonLines(arLine);
    ASSERT_EQ(arRuns.size(), 1u);
    EXPECT_EQ(arRuns[0]["pattern"].toString(), "named/" + rCase.sParsed);
  }
}

// A name's control characters stand escaped in every message, so that each stays one line and no
// name steers the terminal: a missing input, a broken one, an output that cannot be written.
TEST_F(Cli, ControlCharactersInNamesAreEscapedSoEveryMessageIsOneLine) {
  WriteAll(Path("tab\there.txt"), "....\n");
  const struct {
    QStringList arArgs;
    const char* sLine;  // how standard error's one line starts
  } arCases[] = {
      {{"line\nend.bin"}, "pixeltrace-cli: line\\nend.bin: Datei oder Ordner nicht gefunden"},
      {{"tab\there.txt"}, "pixeltrace-cli: tab\\there.txt: ein Textbrett hat 30 Zeilen"},
      {{"esc\x1b[2J\r.bin"}, "pixeltrace-cli: esc\\x1b[2J\\r.bin: Datei oder Ordner"},
      {{"--json", "no\ndir/x.jsonl", "tab\there.txt"},
       "pixeltrace-cli: no\\ndir/x.jsonl: Datei kann nicht geschrieben werden"},
  };
  for (const auto& rCase : arCases) {
    SCOPED_TRACE(rCase.arArgs.join(' ').toStdString());
    const TCliOutcome oOutcome =
        RunCli(QStringList{"--algorithm", "line1"} + rCase.arArgs, m_oDir.path());
    EXPECT_EQ(oOutcome.iExitCode, 2);
    ASSERT_EQ(oOutcome.ErrLines().size(), 1) << oOutcome.arErr.toStdString();
    EXPECT_TRUE(oOutcome.ErrLines()[0].startsWith(rCase.sLine)) << oOutcome.arErr.toStdString();
  }
}

// The last visible cell is a start like any other.
TEST_F(Cli, StartAtTheLastVisibleCell) {
  const QString sBin = SaveBin("corner.bin", PatternFromAscii({"..#", "..#", "###"}, 38, 28));
  const TCliOutcome oOutcome = RunCli({"--algorithm", "dfs", "--start", "40,30", sBin});
  ASSERT_EQ(oOutcome.iExitCode, 0) << oOutcome.arErr.toStdString();
  const auto arRuns = JsonLines(oOutcome.arOut);
  ASSERT_EQ(arRuns.size(), 1u);
  EXPECT_EQ(arRuns[0]["start"].toArray(), (QJsonArray{40, 30}));
  EXPECT_TRUE(arRuns[0]["ok"].toBool());
}

// The names in a folder, hidden ones included: a failed write must leave no file of its own.
QStringList FolderNames(const QString& sFolder) {
  return QDir(sFolder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// A write of a run's file that fails part-way (here: beyond a file size limit, as on a full disk)
// leaves no part of a file: an earlier file keeps its content, a new one does not appear, and the
// status is 2 with one line naming the file. A PNG is no exception. (The lines of --json and
// --metrics go out one input at a time instead: CliLineOutputs.)
TEST_F(Cli, AFailedWriteLeavesTheEarlierFileOrNone) {
  QDir(m_oDir.path()).mkdir("out");
  SaveBin("d.bin", RandomPattern(7, 50));
  // Each output of this pattern is larger than the limit of 1 KiB.
  for (const char* sOption : {"--svg", "--steps", "--board", "--png"}) {
    for (const bool lEarlier : {true, false}) {
      SCOPED_TRACE(std::string(sOption) + (lEarlier ? " over an earlier file" : " new"));
      const QString sTarget = Path("out/result");
      QFile::remove(sTarget);
      if (lEarlier) {
        WriteAll(sTarget, "earlier");
      }
      const TCliOutcome oOutcome = RunCliInShell(
          QStringLiteral("ulimit -f 1; exec \"$CLI\" --algorithm line1 %1 out/result d.bin")
              .arg(sOption),
          m_oDir.path());
      EXPECT_EQ(oOutcome.iExitCode, 2);
      ASSERT_EQ(oOutcome.ErrLines().size(), 1) << oOutcome.arErr.toStdString();
      EXPECT_TRUE(oOutcome.ErrLines()[0].startsWith(
          "pixeltrace-cli: out/result: Datei kann nicht geschrieben werden: "))
          << oOutcome.arErr.toStdString();
      EXPECT_EQ(FolderNames(Path("out")), lEarlier ? QStringList{"result"} : QStringList{});
      if (lEarlier) {
        EXPECT_EQ(ReadAll(sTarget), "earlier");
      }
    }
  }
  // Standard output on a full device: the same status and line.
  const TCliOutcome oFull =
      RunCliInShell("\"$CLI\" --algorithm line1 d.bin > /dev/full", m_oDir.path());
  EXPECT_EQ(oFull.iExitCode, 2);
  ASSERT_EQ(oFull.ErrLines().size(), 1) << oFull.arErr.toStdString();
  EXPECT_TRUE(oFull.ErrLines()[0].startsWith("pixeltrace-cli: -: ")) << oFull.arErr.toStdString();
}

// A reader that goes away ends the program quietly, as in any pipeline, also where the caller
// ignores SIGPIPE.
TEST_F(Cli, AClosedPipeEndsTheProgramQuietly) {
  SaveBin("d.bin", PatternFromAscii(Drawing, 3, 3));
  for (const char* sSignal : {"", "trap '' PIPE; "}) {
    SCOPED_TRACE(sSignal);
    // The reader ends at once; the runner writes only after it has gone.
    const TCliOutcome oOutcome = RunCliInShell(
        QStringLiteral("%1{ sleep 0.3; \"$CLI\" --algorithm line1 d.bin d.bin; } | head -c0")
            .arg(sSignal),
        m_oDir.path());
    EXPECT_TRUE(oOutcome.arErr.isEmpty()) << oOutcome.arErr.toStdString();
  }
}

// Outputs are settled before any run: one that would land on an input or on another output is
// refused with status 2 and one line, and nothing is written, nothing destroyed.
TEST_F(Cli, OutputsThatCollideWithInputsOrEachOtherAreRefusedBeforeAnyRun) {
  const QString sVictim = SaveBin("victim.bin", PatternFromAscii(Drawing, 3, 3));
  const QByteArray arVictim = ReadAll(sVictim);
  WriteAll(Path("board.txt"), QByteArray::fromStdString(WriteTextBoard(PatternFromAscii(Drawing))));
  QDir(m_oDir.path()).mkdir("boards");
  const QByteArray arBoard = ReadAll(Path("board.txt"));
  WriteAll(Path("boards/b.txt"), arBoard);
  WriteAll(Path("boards/b.txt.line1.txt"), arBoard);  // the board a run of b.txt would write
  QDir(m_oDir.path()).mkdir("other");
  WriteAll(Path("other/c.txt"), arBoard);
  const struct {
    QStringList arArgs;
    const char* sErrorText;
  } arCases[] = {
      {{"--json", "victim.bin", "victim.bin"}, "victim.bin: --json nennt eine Eingabe"},
      {{"--json", "./victim.bin", "victim.bin"}, "--json nennt eine Eingabe"},
      {{"--svg", "victim.bin", "board.txt", "victim.bin"}, "--svg nennt eine Eingabe"},
      {{"--board", "board.txt", "board.txt"}, "--board nennt eine Eingabe"},
      {{"--json", "same.out", "--svg", "same.out", "victim.bin"},
       "same.out: --json und --svg nennen dieselbe Datei"},
      {{"--png", "same.out", "--svg", "./same.out", "victim.bin"}, "nennen dieselbe Datei"},
      {{"--svg", "-", "--steps", "-", "victim.bin"},
       "nur eine Ausgabe kann die Standardausgabe (-) sein: --steps und --svg"},
      {{"--json", "-", "--board", "-", "victim.bin"}, "--json und --board"},
      {{"--png", "-", "boards"}, "--png -: bei mehreren Läufen"},
      {{"--board", "boards", "boards"}, "boards/b.txt.line1.txt: --board würde diese Eingabe"},
      {{"--json", "other/c.txt.line1.txt", "--board", "other", "other"},
       "other/c.txt.line1.txt: --board würde die Datei von --json"},
      {{"--board", "boards", "victim.bin"}, "boards: --board nennt einen Ordner"},
  };
  for (const auto& rCase : arCases) {
    SCOPED_TRACE(rCase.arArgs.join(' ').toStdString());
    const QStringList arBefore = FolderNames(m_oDir.path()) + FolderNames(Path("boards"));
    const TCliOutcome oOutcome =
        RunCli(QStringList{"--algorithm", "line1"} + rCase.arArgs, m_oDir.path());
    EXPECT_EQ(oOutcome.iExitCode, 2);
    EXPECT_TRUE(oOutcome.arOut.isEmpty());
    ASSERT_EQ(oOutcome.ErrLines().size(), 1) << oOutcome.arErr.toStdString();
    EXPECT_TRUE(oOutcome.ErrLines()[0].contains(QString::fromUtf8(rCase.sErrorText)))
        << oOutcome.arErr.toStdString();
    EXPECT_EQ(FolderNames(m_oDir.path()) + FolderNames(Path("boards")), arBefore);
    EXPECT_EQ(ReadAll(sVictim), arVictim);
    EXPECT_EQ(ReadAll(Path("board.txt")), arBoard);
    EXPECT_EQ(ReadAll(Path("boards/b.txt.line1.txt")), arBoard);
  }
}

// "-" is standard output for every option that writes, and the JSON then stays away from it.
TEST_F(Cli, DashWritesAnyOutputToStandardOutput) {
  const TPixelCellStore oDrawing = PatternFromAscii(Drawing, 3, 3);
  SaveBin("d.bin", oDrawing);
  const struct {
    const char* sOption;
    QByteArray arStart;  // how the output begins
  } arCases[] = {
      {"--svg", "<?xml"},
      {"--png", "\x89PNG\r\n\x1a\n"},
      {"--steps", "{\"i\": 0, "},
      {"--board", QByteArray::fromStdString(WriteTextBoard(oDrawing)).left(40)},
  };
  for (const auto& rCase : arCases) {
    SCOPED_TRACE(rCase.sOption);
    const TCliOutcome oOutcome =
        RunCli({"--algorithm", "line1", rCase.sOption, "-", "d.bin"}, m_oDir.path());
    ASSERT_EQ(oOutcome.iExitCode, 0) << oOutcome.arErr.toStdString();
    EXPECT_TRUE(oOutcome.arOut.startsWith(rCase.arStart)) << oOutcome.arOut.left(60).toStdString();
    EXPECT_FALSE(oOutcome.arOut.contains("\"pattern\": ")) << "no JSON line in it";
    EXPECT_FALSE(QFile::exists(Path("-")));
  }
  // A device is written as it is, not replaced.
  const TCliOutcome oNull =
      RunCli({"--algorithm", "line1", "--json", "/dev/null", "--svg", "/dev/stdout", "d.bin"},
             m_oDir.path());
  ASSERT_EQ(oNull.iExitCode, 0) << oNull.arErr.toStdString();
  EXPECT_TRUE(oNull.arOut.startsWith("<?xml"));
  // With --json naming a file, both are written.
  const TCliOutcome oBoth = RunCli(
      {"--algorithm", "line1", "--svg", "-", "--json", "runs.jsonl", "d.bin"}, m_oDir.path());
  ASSERT_EQ(oBoth.iExitCode, 0) << oBoth.arErr.toStdString();
  EXPECT_TRUE(oBoth.arOut.startsWith("<?xml"));
  EXPECT_EQ(JsonLines(ReadAll(Path("runs.jsonl"))).size(), 1u);
  // Several runs: the boards one after another, in run order.
  const TCliOutcome oBoards =
      RunCli({"--algorithm", "dfs", "--start", "3,3", "--order", "all", "--board", "-", "d.bin"},
             m_oDir.path());
  ASSERT_EQ(oBoards.iExitCode, 0) << oBoards.arErr.toStdString();
  EXPECT_EQ(oBoards.arOut.count('\n'), 3 * 30);
}

// Inputs of the same name in different folders write files of their own, named by their paths.
TEST_F(Cli, InputsOfOneNameInTwoFoldersWriteFilesOfTheirOwn) {
  QDir(m_oDir.path()).mkpath("a");
  QDir(m_oDir.path()).mkpath("b");
  SaveBin("a/x.bin", PatternFromAscii(Drawing, 3, 3));
  SaveBin("b/x.bin", PatternFromAscii(Drawing, 9, 9));
  SaveBin("y.bin", PatternFromAscii(Drawing, 5, 5));
  const TCliOutcome oOutcome =
      RunCli({"--algorithm", "line1", "--svg", "out", "a/x.bin", "b/x.bin", "y.bin", "y.bin"},
             m_oDir.path());
  ASSERT_EQ(oOutcome.iExitCode, 0) << oOutcome.arErr.toStdString();
  const QByteArray arA = ReadAll(Path("out/a/x.bin.line1.svg"));
  const QByteArray arB = ReadAll(Path("out/b/x.bin.line1.svg"));
  EXPECT_FALSE(arA.isEmpty());
  EXPECT_FALSE(arB.isEmpty());
  EXPECT_NE(arA, arB);
  EXPECT_TRUE(QFile::exists(Path("out/y.bin.line1.svg")));
  EXPECT_TRUE(QFile::exists(Path("out/y.bin.2.line1.svg"))) << "the same input named twice";
  EXPECT_EQ(FolderNames(Path("out")), (QStringList{"y.bin.2.line1.svg", "y.bin.line1.svg"}));
}

// SPDX-License-Identifier: MIT
// The runner's animation of a run and its tuning of picture imports, through the built program.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "uCliProcess.h"
#include "uGifFrames.h"
#include "uGifPlan.h"
#include "uRunPng.h"
#include "uTextBoard.h"

namespace {

std::string ReadAll(const QString& sPath) {
  QFile oFile(sPath);
  EXPECT_TRUE(oFile.open(QIODevice::ReadOnly)) << sPath.toStdString();
  return oFile.readAll().toStdString();
}

}  // namespace

// The GIF decoded again: one frame per change plus the start, the grid as the PNG paints it
// before the run (the board) and after it (the run's cells).
TEST(CliGif, TheGifShowsTheRunFromTheBoardToItsEnd) {
  QTemporaryDir oDir;
  const QString sBoard = CliDataDir() + "/shapes.txt";
  const TCliOutcome oOut = RunCli({"--algorithm", "dfs", "--start", "7,6", "--gif", "run.gif",
                                   "--gif-delay", "50", "--steps", "steps.jsonl", sBoard},
                                  oDir.path());
  ASSERT_EQ(oOut.iExitCode, 0) << oOut.arErr.toStdString();
  const std::vector<QJsonObject> arRuns = JsonLines(oOut.arOut);
  ASSERT_EQ(arRuns.size(), 1u);
  const std::string sSteps = ReadAll(oDir.filePath("steps.jsonl"));
  const auto iSteps = static_cast<std::size_t>(std::count(sSteps.begin(), sSteps.end(), '\n'));
  ASSERT_GT(iSteps, 10u);

  QSize oScreen;
  const std::vector<QImage> arFrames = DecodeFrames(ReadAll(oDir.filePath("run.gif")), oScreen);
  EXPECT_EQ(arFrames.size(), PlanGifFrames(iSteps, {50, 10}).size());
  EXPECT_EQ(arFrames.size(), iSteps + 1);
  ASSERT_FALSE(arFrames.empty());
  TPixelCellStore oBoard;
  std::string sReason;
  ASSERT_TRUE(ReadTextBoard(ReadAll(sBoard), oBoard, sReason)) << sReason;
  EXPECT_TRUE(arFrames.front() == PaintRunImage(oBoard));
  EXPECT_TRUE(arFrames.back() == PaintRunImage(CellsOfRun(arRuns[0])));
}

// The visible cells that are not empty: line trace 1 colours pattern cells only.
static int MarkedCells(const TPixelCellStore& oCells) {
  int n = 0;
  for (int iy = 1; iy <= TPixelCellStore::DefaultHeight; ++iy) {
    for (int ix = 1; ix <= TPixelCellStore::DefaultWidth; ++ix) {
      n += oCells.IsEmptyPixelColor(ix, iy) ? 0 : 1;
    }
  }
  return n;
}

// Three bands of grey, 60, 150 and 220, each 10 rows of a 40 x 30 picture.
TEST(CliTone, ThresholdAndInvertChooseWhichGreysBecomePatternCells) {
  QTemporaryDir oDir;
  QImage oImage(40, 30, QImage::Format_RGB32);
  for (int y = 0; y < 30; ++y) {
    const int iGrey = y < 10 ? 60 : y < 20 ? 150 : 220;
    for (int x = 0; x < 40; ++x) {
      oImage.setPixel(x, y, qRgb(iGrey, iGrey, iGrey));
    }
  }
  ASSERT_TRUE(oImage.save(oDir.filePath("bands.png")));
  {
    // A PBM is black or white: its top third black.
    QFile oPbm(oDir.filePath("third.pbm"));
    ASSERT_TRUE(oPbm.open(QIODevice::WriteOnly));
    oPbm.write("P1\n4 3\n1111\n0000\n0000\n");
  }
  struct TCase {
    QStringList arOptions;
    const char* sFile;
    int iPixels;
  };
  const std::vector<TCase> arCases = {
      {{}, "bands.png", 400},
      {{"--threshold", "150"}, "bands.png", 800},
      {{"--threshold", "149"}, "bands.png", 400},
      {{"--threshold=255"}, "bands.png", 1200},
      {{"--invert"}, "bands.png", 800},                        // 195, 105, 35
      {{"--invert", "--threshold", "100"}, "bands.png", 800},  // the complement of 400
      {{}, "third.pbm", 400},
      {{"--invert"}, "third.pbm", 800},
  };
  for (const TCase& oCase : arCases) {
    SCOPED_TRACE((oCase.arOptions.join(' ') + " " + oCase.sFile).toStdString());
    const TCliOutcome oOut =
        RunCli(QStringList{"--algorithm", "line1"} + oCase.arOptions + QStringList{oCase.sFile},
               oDir.path());
    const std::vector<QJsonObject> arRuns = JsonLines(oOut.arOut);
    ASSERT_EQ(arRuns.size(), 1u) << oOut.arErr.toStdString();
    EXPECT_EQ(MarkedCells(CellsOfRun(arRuns[0])), oCase.iPixels);
  }
  EXPECT_EQ(
      RunCli({"--algorithm", "line1", "--threshold", "256", "bands.png"}, oDir.path()).iExitCode,
      2);
}

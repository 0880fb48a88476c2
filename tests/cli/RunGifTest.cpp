// SPDX-License-Identifier: MIT
// A run as an animated GIF: the frame plan, and the file decoded again frame by frame.
#include <gtest/gtest.h>

#include <QPainter>
#include <cstring>
#include <numeric>

#include "uAlgorithmRegistry.h"
#include "uAsciiPattern.h"
#include "uGifFrames.h"
#include "uGridOverlay.h"
#include "uGridPainter.h"
#include "uPatternRun.h"
#include "uRunGif.h"
#include "uRunPicture.h"
#include "uRunPng.h"

namespace {

struct TPlanCase {
  const char* sName;
  std::size_t iSteps;
  TGifPace oPace;
  std::size_t iFrames;  // with the start's
  int iStepsDelayCs;    // the frames after the start together, without the end's hold
};

// The DFS robot's run from (20, 15) on a small blob: its start cells and its record.
TRunResult RobotRun(TPixelCellStore& rStart) {
  rStart = RunStartCells(PatternFromAscii({"#######", "#######", "#######", "#######"}, 17, 13));
  TRunSetup oSetup = TRunSetup::Of(*Algorithms().FindByKey("dfs"));
  oSetup.oStart = {20, 15};
  return RunPattern(rStart, oSetup, true);
}

// A red diagonal with smoothed edges, over everything.
class TDiagonal final : public IGridOverlay {
 public:
  void PaintOverlay(QPainter& oCanvas, QSizeF oSize) const override {
    oCanvas.save();
    oCanvas.setRenderHint(QPainter::Antialiasing);
    oCanvas.setPen(QPen(QColor(220, 0, 0), 3.0));
    oCanvas.drawLine(QPointF(0, 0), QPointF(oSize.width(), oSize.height()));
    oCanvas.restore();
  }
};

}  // namespace

TEST(GifPlan, ShortRunsGetAFramePerStepLongOnesAreSpedUpToTheLength) {
  const std::vector<TPlanCase> arCases = {
      {"no step", 0, {100, 10}, 1, 0},
      {"fits at the pace", 50, {100, 10}, 51, 500},
      {"pace below the shortest delay", 20, {0, 10}, 21, 40},
      {"too long: one frame per step, shorter", 200, {100, 10}, 201, 1000},
      {"much too long: several steps a frame", 1000, {100, 10}, 501, 1000},
      {"a chosen length", 1000, {100, 4}, 201, 400},
      {"not divisible", 777, {50, 3}, 151, 300},
  };
  for (const TPlanCase& oCase : arCases) {
    SCOPED_TRACE(oCase.sName);
    const std::vector<TGifFrame> arFrames = PlanGifFrames(oCase.iSteps, oCase.oPace);
    ASSERT_EQ(arFrames.size(), oCase.iFrames);
    EXPECT_EQ(arFrames.front().iStep, 0u);
    EXPECT_EQ(arFrames.back().iStep, oCase.iSteps);
    int iTotal = 0;
    for (std::size_t i = 1; i < arFrames.size(); ++i) {
      EXPECT_GT(arFrames[i].iStep, arFrames[i - 1].iStep);
      EXPECT_GE(arFrames[i].iDelayCs, MinGifDelayCs);
      iTotal += arFrames[i].iDelayCs;
    }
    if (arFrames.size() > 1) {
      EXPECT_EQ(iTotal - EndHoldCs, oCase.iStepsDelayCs);
    }
    EXPECT_GE(arFrames.back().iDelayCs, EndHoldCs);
  }
}

// Every frame decoded from the file is the grid as painted after its step: the first before the
// run, the last after it, one in the middle too, so the frames that store only what changed add
// up to the whole picture.
TEST(RunGif, TheDecodedFramesAreTheGridAtEachPlannedStep) {
  TPixelCellStore oStart;
  const TRunResult oRun = RobotRun(oStart);
  ASSERT_GT(oRun.oRecord.Size(), 20u);
  const TGifPace oPace{100, 10};
  std::string sGif;
  std::string sReason;
  ASSERT_TRUE(EncodeRunGif(oStart, oRun.oRecord, oPace, nullptr, sGif, sReason)) << sReason;

  QSize oScreen;
  const std::vector<QImage> arFrames = DecodeFrames(sGif, oScreen);
  const std::vector<TGifFrame> arPlan = PlanGifFrames(oRun.oRecord.Size(), oPace);
  ASSERT_EQ(arFrames.size(), arPlan.size());
  EXPECT_EQ(arFrames.size(), oRun.oRecord.Size() + 1) << "one frame per changed cell";
  EXPECT_EQ(oScreen, QSize(RunPictureWidth, RunPictureHeight));
  EXPECT_TRUE(arFrames.front() == PaintRunImage(oStart)) << "the grid before the run";
  EXPECT_TRUE(arFrames.back() == PaintRunImage(oRun.oCells)) << "the grid after the run";
  const std::size_t iMiddle = arPlan.size() / 2;
  TPixelCellStore oCells = oStart;
  for (std::size_t k = 0; k < arPlan[iMiddle].iStep; ++k) {
    oRun.oRecord.Apply(oCells, k);
  }
  EXPECT_TRUE(arFrames[iMiddle] == PaintRunImage(oCells)) << "frame " << iMiddle;
  EXPECT_EQ(sGif.substr(0, 6), "GIF89a");
  EXPECT_NE(sGif.find("NETSCAPE2.0"), std::string::npos) << "loops";
}

// The overlay lies over the first and the last frame alike.
TEST(RunGif, TheOverlayIsOnEveryFrame) {
  TPixelCellStore oStart;
  const TRunResult oRun = RobotRun(oStart);
  const TDiagonal oOverlay;
  std::string sGif;
  std::string sReason;
  ASSERT_TRUE(EncodeRunGif(oStart, oRun.oRecord, {0, 1}, &oOverlay, sGif, sReason)) << sReason;
  QSize oScreen;
  const std::vector<QImage> arFrames = DecodeFrames(sGif, oScreen);
  ASSERT_EQ(arFrames.size(), PlanGifFrames(oRun.oRecord.Size(), {0, 1}).size());
  // Beyond 256 colours the rarest edge shades take their nearest colour: a few pixels only.
  const qsizetype iPixels = qsizetype{RunPictureWidth} * RunPictureHeight;
  EXPECT_LT(DifferingPixels(arFrames.front(), Painted(oStart, &oOverlay)), iPixels / 200);
  EXPECT_LT(DifferingPixels(arFrames.back(), Painted(oRun.oCells, &oOverlay)), iPixels / 200);
  const QPoint oOnLine(RunPictureWidth / 2, RunPictureHeight / 2);
  EXPECT_EQ(arFrames.front().pixel(oOnLine), qRgb(220, 0, 0));
  EXPECT_EQ(arFrames.back().pixel(oOnLine), qRgb(220, 0, 0));
  EXPECT_FALSE(arFrames.back() == PaintRunImage(oRun.oCells));
}

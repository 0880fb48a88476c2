// SPDX-License-Identifier: MIT
// "Lauf als Animation speichern ..." in the window: the timeline's button, its two dialogs and the
// GIF it writes, decoded again.
#include <QFile>
#include <QPainter>
#include <QToolButton>

#include "uAsciiPattern.h"
#include "uGifFrames.h"
#include "uMainFormFixture.h"
#include "uRunPng.h"
#include "uRunTimeline.h"
#include "uRunWatch.h"
#include "uWindowGeometry.h"

namespace {

std::string ReadAll(const QString& sPath) {
  QFile oFile(sPath);
  EXPECT_TRUE(oFile.open(QIODevice::ReadOnly)) << sPath.toStdString();
  return oFile.readAll().toStdString();
}

}  // namespace

class RunAnimation : public MainFormFixture {
 protected:
  // The button of the chosen algorithm's timeline, the one the strip under the grid shows.
  QToolButton* GifButton() const {
    for (QToolButton* pButton : m_oForm->findChildren<QToolButton*>("btnTimelineGif")) {
      if (pButton->isVisible()) {
        return pButton;
      }
    }
    return nullptr;
  }
  // DFS on a small block from (3, 2), unwatched.
  void RunRobot() {
    SetPattern(PatternFromAscii({"#####", "#####", "#####"}));
    SetDelay(0);
    ChooseItem("DFS");
    Click("btnTraceStart");
    ClickCell(3, 2);
  }
};

// After the run the button writes the run from the pattern to the run's end at the chosen pace,
// with the robot's path over every frame as the grid shows it; a scrubbed timeline saves the same
// run.
TEST_F(RunAnimation, TheSavedGifShowsTheRunFromItsFirstToItsLastStep) {
  const TPixelCellStore oBefore = PatternFromAscii({"#####", "#####", "#####"});
  RunRobot();
  ASSERT_NE(GifButton(), nullptr);
  ASSERT_TRUE(GifButton()->isEnabled());
  const TRunTimeline& rTimeline = *m_oForm->findChild<TRunWatch*>()->GetTimeline();
  const std::size_t iSteps = rTimeline.GetStepCount();
  const TPixelCellStore oAfter = Cells();
  QTest::keyClick(m_oForm.get(), Qt::Key_Home);  // scrubbed to the start: the same run is saved
  ASSERT_EQ(rTimeline.GetPosition(), 0u);

  const QString sFile = StartDir() + "/lauf";
  m_oDialogs->arPaceAnswers.push_back(TGifPace{40, 10});
  m_oDialogs->arFileAnswers.push_back(sFile);
  QTest::mouseClick(GifButton(), Qt::LeftButton);
  ASSERT_EQ(m_oDialogs->arPaceRequests.size(), 1u);
  EXPECT_EQ(m_oDialogs->arPaceRequests[0].iStepMs, 0) << "the delay slider's pace";
  EXPECT_EQ(m_oDialogs->arPaceRequests[0].iMaxSeconds, 10);
  ASSERT_EQ(m_oDialogs->arSaveRequests.size(), 1u);
  EXPECT_EQ(m_oDialogs->arSaveRequests[0].sFilter, "GIF-Animation (*.gif)");
  EXPECT_TRUE(m_oDialogs->arErrors.empty()) << m_oDialogs->LastError().toStdString();

  QSize oScreen;
  const std::vector<QImage> arFrames = DecodeFrames(ReadAll(sFile + ".gif"), oScreen);
  EXPECT_EQ(oScreen, QSize(WindowGridWidth, WindowGridHeight));
  ASSERT_EQ(arFrames.size(), iSteps + 1) << "one frame per changed cell, and the start";
  const IGridOverlay* pOverlay = Grid().GetOverlay();
  ASSERT_NE(pOverlay, nullptr) << "the robot's path is shown";
  // Beyond 256 colours the rarest smoothed edge shades of the path take their nearest colour.
  const qsizetype iFew = qsizetype{WindowGridWidth} * WindowGridHeight / 1000;
  EXPECT_LT(DifferingPixels(arFrames.front(), Painted(oBefore, pOverlay)), iFew);
  EXPECT_LT(DifferingPixels(arFrames.back(), Painted(oAfter, pOverlay)), iFew);
  EXPECT_GT(DifferingPixels(arFrames.front(), PaintRunImage(oBefore)), iFew) << "the path";
}

namespace {

// Whether the pixel halfway between the centres of cells (ix, iy) and (ix + 1, iy) of a run's
// picture shows the polylines' dark indigo.
bool LineBetween(const QImage& oFrame, int ix, int iy) {
  const double cw = (WindowGridWidth - 10) / 40.0;
  const double ch = (WindowGridHeight - 10) / 30.0;
  const QRgb iPixel =
      oFrame.pixel(static_cast<int>(5 + ix * cw), static_cast<int>(5 + (iy - 0.5) * ch));
  const QRgb iLine = 0xFF1A237E;
  return std::abs(qRed(iPixel) - qRed(iLine)) < 60 &&
         std::abs(qGreen(iPixel) - qGreen(iLine)) < 60 &&
         std::abs(qBlue(iPixel) - qBlue(iLine)) < 60;
}

}  // namespace

// A line trace's polylines grow in the animation as the run built them: line trace 1 takes the 20
// cells of a row one per step from the left, and each frame draws the line between two cells once
// both are taken. A thinning makes its skeleton's polylines after its last change: they show in the
// last frame only.
TEST_F(RunAnimation, PolylinesGrowFrameByFrameAsTheRunBuiltThem) {
  SetPattern(PatternFromAscii({"####################"}, 5, 10));
  SetDelay(0);
  ChooseItem("Linientrace 1");
  Click("btnTraceStart");
  const std::size_t iSteps = m_oForm->findChild<TRunWatch*>()->GetTimeline()->GetStepCount();
  ASSERT_EQ(iSteps, 20u);
  const QString sLine = StartDir() + "/linie.gif";
  m_oDialogs->arPaceAnswers.push_back(TGifPace{40, 10});
  m_oDialogs->arFileAnswers.push_back(sLine);
  QTest::mouseClick(GifButton(), Qt::LeftButton);
  QSize oScreen;
  const std::vector<QImage> arFrames = DecodeFrames(ReadAll(sLine), oScreen);
  ASSERT_EQ(arFrames.size(), iSteps + 1);
  for (const std::size_t f : {0, 1, 2, 10, 19, 20}) {
    for (int ix = 5; ix < 24; ++ix) {
      // Cell ix is taken by step ix - 4, its right neighbour by step ix - 3.
      EXPECT_EQ(LineBetween(arFrames[f], ix, 10), static_cast<int>(f) >= ix - 3)
          << "frame " << f << ", between columns " << ix << " and " << ix + 1;
    }
  }

  RestartForm();
  SetPattern(PatternFromAscii({"############", "############", "############"}, 5, 10));
  SetDelay(0);
  ChooseItem("Skelett (Zhang-Suen)");
  Click("btnTraceStart");
  const QString sSkeleton = StartDir() + "/skelett.gif";
  m_oDialogs->arPaceAnswers.push_back(TGifPace{40, 10});
  m_oDialogs->arFileAnswers.push_back(sSkeleton);
  QTest::mouseClick(GifButton(), Qt::LeftButton);
  const std::vector<QImage> arThinning = DecodeFrames(ReadAll(sSkeleton), oScreen);
  ASSERT_GE(arThinning.size(), 2u);
  EXPECT_FALSE(LineBetween(arThinning[arThinning.size() - 2], 10, 11));
  EXPECT_TRUE(LineBetween(arThinning.back(), 10, 11));
  EXPECT_TRUE(m_oDialogs->arErrors.empty()) << m_oDialogs->LastError().toStdString();
}

// Nothing to save before a run or after a reset; "Abbrechen" in either dialog writes nothing.
TEST_F(RunAnimation, TheButtonNeedsAFinishedRunAndCancelWritesNothing) {
  RunRobot();
  m_oDialogs->arPaceAnswers.push_back(std::nullopt);
  QTest::mouseClick(GifButton(), Qt::LeftButton);
  EXPECT_TRUE(m_oDialogs->arSaveRequests.empty());
  QTest::mouseClick(GifButton(), Qt::LeftButton);  // the file dialog cancelled
  EXPECT_EQ(m_oDialogs->arSaveRequests.size(), 1u);
  EXPECT_TRUE(QDir(StartDir()).entryList({"*.gif"}).isEmpty());
  Click("btnReset");
  EXPECT_FALSE(GifButton()->isEnabled());
}

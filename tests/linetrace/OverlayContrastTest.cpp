// SPDX-License-Identifier: MIT
// The drawings over the grid show on every cell colour: the line traces' polylines and the
// robot's path with its step numbers.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <memory>

#include "uGridOverlay.h"
#include "uRobotPathOverlay.h"
#include "uTraceOverlay.h"

namespace {

// The grid as the window opens with it.
constexpr int W = 809;
constexpr int H = 566;

// The cell colours the runs leave, the darkest ones and the lines' own colours among them.
constexpr QRgb arCellColors[] = {
    0xFFFFFFFF,  // empty
    0xFF000000,  // a pattern cell, a skeleton cell
    0xFFADD8E6,  // a polyline's cell
    0xFF0D0887,
    0xFF7201A8,                // the wavefront's darkest rings
    0xFF006400,                // a robot's cell entered three times
    TTraceOverlay::LineColor,  // the lines' own colours
    TRobotPathOverlay::LineColor,
};

int Luminance(QRgb iColor) {
  return (2126 * qRed(iColor) + 7152 * qGreen(iColor) + 722 * qBlue(iColor)) / 10000;
}

QPointF Centre(int ix, int iy) {
  return {5 + (ix - 0.5) * (W - 10) / 40.0, 5 + (iy - 0.5) * (H - 10) / 30.0};
}

// Every cell in iCell's colour, the overlay over them.
QImage Painted(const IGridOverlay& oOverlay, QRgb iCell) {
  QImage oImage(W, H, QImage::Format_ARGB32_Premultiplied);
  oImage.fill(iCell);
  QPainter oCanvas(&oImage);
  oOverlay.PaintOverlay(oCanvas, QSizeF(W, H));
  return oImage;
}

// The largest difference in brightness from iCell along the column at x from y0 to y1.
int StrongestContrast(const QImage& oImage, int x, int y0, int y1, QRgb iCell) {
  int iMost = 0;
  for (int y = y0; y <= y1; ++y) {
    iMost = std::max(iMost, std::abs(Luminance(oImage.pixel(x, y)) - Luminance(iCell)));
  }
  return iMost;
}

// A run of cells along row 12 from column 5 to column 25, as a polyline and as a robot's walk.
std::vector<std::unique_ptr<IGridOverlay>> RowOverlays() {
  std::vector<std::unique_ptr<IGridOverlay>> arOverlays;
  TRunOutput oOutput;
  std::vector<TCell> arCells;
  ArrayOfGridPos arPath;
  for (int ix = 5; ix <= 25; ++ix) {
    arCells.push_back({ix, 12});
    arPath.push_back(TGridPos{ix, 12});
  }
  AppendCellPolyline(oOutput, 0, TAlphaColors::Black, arCells);
  arOverlays.push_back(std::make_unique<TTraceOverlay>(oOutput, false));
  arOverlays.push_back(std::make_unique<TRobotPathOverlay>(arPath));
  return arOverlays;
}

// Across the line, halfway between two cell centres (clear of the arrows), some pixel stands out
// from the cells' colour by at least 100 of 255 steps of brightness, whatever that colour is:
// the dark stroke on a light cell, its light halo on a dark one.
TEST(OverlayContrast, LinesStandOutFromEveryCellColour) {
  const char* arNames[] = {"polyline", "robot path"};
  const std::vector<std::unique_ptr<IGridOverlay>> arOverlays = RowOverlays();
  for (std::size_t i = 0; i < arOverlays.size(); ++i) {
    for (const QRgb iCell : arCellColors) {
      SCOPED_TRACE(testing::Message() << arNames[i] << " on " << std::hex << iCell);
      const QImage oImage = Painted(*arOverlays[i], iCell);
      for (int ix = 8; ix < 22; ix += 3) {
        const int x = static_cast<int>((Centre(ix, 12).x() + Centre(ix + 1, 12).x()) / 2);
        const int y = static_cast<int>(Centre(ix, 12).y());
        EXPECT_GE(StrongestContrast(oImage, x, y - 4, y + 4, iCell), 100) << "at column " << ix;
      }
    }
  }
}

// The numbers of the robot's steps are large enough to read on the grid the window opens with:
// their digits stand at least 9 pixels high, above the arrow of their cell, and lie on a light
// halo on dark cells.
TEST(OverlayContrast, RobotStepNumbersAreAtLeastNinePixelsHighOnAHalo) {
  ArrayOfGridPos arPath;
  for (int ix = 5; ix <= 16; ++ix) {
    arPath.push_back(TGridPos{ix, 12});  // entry 10 is the cell (15, 12)
  }
  const TRobotPathOverlay oOverlay(arPath);
  const QImage oImage = Painted(oOverlay, 0xFF000000);
  const QPointF oCentre = Centre(15, 12);
  const double cw = (W - 10) / 40.0;
  // Above the arrows and their halo only the number is drawn.
  const int yBelow = static_cast<int>(oCentre.y() - 0.2 * cw - 2);
  int yTop = H;
  int yBottom = -1;
  bool lHalo = false;
  for (int y = static_cast<int>(oCentre.y()) - 30; y < yBelow; ++y) {
    for (int x = static_cast<int>(oCentre.x() - cw / 2) - 2; x < oCentre.x() + 2 * cw; ++x) {
      const QRgb iPixel = oImage.pixel(x, y);
      if (qBlue(iPixel) - qGreen(iPixel) > 60) {  // mostly the path's violet, not white or black
        yTop = std::min(yTop, y);
        yBottom = std::max(yBottom, y);
      }
      lHalo = lHalo || Luminance(iPixel) > 200;
    }
  }
  ASSERT_GE(yBottom, 0) << "no number above the arrow";
  EXPECT_GE(yBottom - yTop + 1, 9);
  EXPECT_TRUE(lHalo);
}

}  // namespace

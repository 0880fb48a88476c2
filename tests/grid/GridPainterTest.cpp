// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPalette>
#include <optional>

#include "uAsciiPattern.h"
#include "uGridPainter.h"
#include "uPixelGrid.h"

// The painting function without a widget gives the grid control's picture pixel for pixel: at
// the window's size and at a small odd one, with the control's default lines and with other
// line options, and with cells of several colours, a half-transparent one and border cells.
TEST(GridPainter, PaintsAStoreExactlyAsTheGridControlShowsIt) {
  TPixelCellStore oCells;
  oCells.SetPixelColor(1, 1, TAlphaColors::Black);
  oCells.SetPixelColor(2, 2, 0xFF8B0000);
  oCells.SetPixelColor(17, 9, 0xFF646464);
  oCells.SetPixelColor(40, 30, 0xFFADD8E6);
  oCells.SetPixelColor(25, 13, 0x80006400);
  oCells.SetPixelColor(0, 0, TAlphaColors::Black);
  oCells.SetPixelColor(40, 0, 0xFF8B0000);
  oCells.SetPixelColor(0, 30, 0xFF8B0000);

  struct Case {
    QSize oSize;
    TGridLineOptions oLines;
  };
  const Case arCases[] = {
      {{809, 566}, TGridLineOptions{}},
      {{233, 171}, TGridLineOptions{0xC0205080, 3, 0.5}},
  };
  for (const Case& c : arCases) {
    TPixelGrid oGrid;
    oGrid.resize(c.oSize);
    oGrid.SetLineFill(c.oLines.iLineFill);
    oGrid.SetMarks(c.oLines.iMarks);
    oGrid.SetOpacity(c.oLines.dOpacity);
    oGrid.SetCells(oCells);
    const QImage oGrabbed = oGrid.grab().toImage();
    ASSERT_EQ(oGrabbed.size(), c.oSize);

    QImage oPainted(c.oSize, oGrabbed.format());
    oPainted.fill(oGrid.palette().color(QPalette::Window));  // the background the grab has
    {
      QPainter oCanvas(&oPainted);
      PaintPixelGrid(oCanvas, QSizeF(c.oSize), oCells, c.oLines);
    }
    EXPECT_TRUE(oPainted == oGrabbed) << c.oSize.width() << " x " << c.oSize.height();
  }
}

// A full pattern paints the cell area solid: neighbouring cells share their edges, so no pixel of
// the background shows between them, whatever the size (odd ones included, where the cell size
// is far from whole).
TEST(GridPainter, FullPatternLeavesNoSeamAtAnySize) {
  const TPixelCellStore oFull = FullPattern();
  for (const QSize oSize : {QSize(809, 566), QSize(963, 729), QSize(963, 769), QSize(401, 303),
                            QSize(1001, 777), QSize(233, 171)}) {
    TPixelGrid oGrid;
    oGrid.resize(oSize);
    oGrid.SetCells(oFull);
    const QImage oImage = oGrid.grab().toImage();
    const QRgb iBackground = oGrid.palette().color(QPalette::Window).rgba();
    int iSeamPixels = 0;
    QPoint oFirst;
    for (int y = 5; y < oSize.height() - 5; ++y) {
      for (int x = 5; x < oSize.width() - 5; ++x) {
        if (oImage.pixel(x, y) == iBackground && iSeamPixels++ == 0) {
          oFirst = QPoint(x, y);
        }
      }
    }
    EXPECT_EQ(iSeamPixels, 0) << oSize.width() << " x " << oSize.height() << ", first at "
                              << oFirst.x() << ", " << oFirst.y();
  }
}

namespace {

// The picture drawn the straightforward way, on an image filled with the background: every line
// blended with the lines' opacity, columns first, then every non-empty cell at its GridCellRect.
QImage PlainlyPaintedGrid(QSize oSize, qreal dPixelRatio, QRgb iBackground, bool lAntialiased,
                          const TPixelCellStore& oCells, const TGridLineOptions& oLines) {
  QImage oImage(oSize * dPixelRatio, QImage::Format_ARGB32_Premultiplied);
  oImage.setDevicePixelRatio(dPixelRatio);
  oImage.fill(iBackground);
  QPainter oCanvas(&oImage);
  oCanvas.setRenderHint(QPainter::Antialiasing, lAntialiased);
  const auto W = static_cast<float>(oSize.width());
  const auto H = static_cast<float>(oSize.height());
  const QRgb iFaded =
      (oLines.iLineFill & 0x00FFFFFFu) | (static_cast<QRgb>(qAlpha(oLines.iLineFill) * 0.4) << 24);
  const auto LineColor = [&](const TGridLine& oLine) {
    return QColor::fromRgba(oLine.lEmphasised ? oLines.iLineFill : iFaded);
  };
  oCanvas.setOpacity(oLines.dOpacity);
  for (const TGridLine& oLine : GridLines(W, GridCellWidth(W), oLines.iMarks)) {
    oCanvas.fillRect(QRectF(oLine.fPos, 0, 1, H), LineColor(oLine));
  }
  for (const TGridLine& oLine : GridLines(H, GridCellHeight(H), oLines.iMarks)) {
    oCanvas.fillRect(QRectF(0, oLine.fPos, W, 1), LineColor(oLine));
  }
  oCanvas.setOpacity(1.0);
  for (int iy = 0; iy <= TPixelCellStore::DefaultHeight; ++iy) {
    for (int ix = 0; ix <= TPixelCellStore::DefaultWidth; ++ix) {
      if (oCells.GetPixelColor(ix, iy) != TAlphaColors::White) {
        oCanvas.fillRect(GridCellRect(W, H, ix, iy, dPixelRatio),
                         QColor::fromRgba(oCells.GetPixelColor(ix, iy)));
      }
    }
  }
  return oImage;
}

}  // namespace

// Whether the background is known or not, the painter gives the plainly painted picture pixel
// for pixel: sizes with whole and far from whole cells, see-through and half-opaque lines, a
// light and a dark background, fractional and twice the device pixels, and canvases on which
// the lines are blended anyway (antialiased, cells too narrow to keep the columns apart).
TEST(GridPainter, GivesThePlainlyPaintedPictureWithOrWithoutKnownBackground) {
  const TPixelCellStore oFull = FullPattern();
  const TPixelCellStore oRobot =
      RandomPattern(7, 70, 0, {cDarkRed, cLightGreen, cGreen, cDarkGreen, 0x80006400});
  struct Case {
    QSize oSize;
    TGridLineOptions oLines;
    QRgb iBackground;
    qreal dPixelRatio;
    bool lAntialiased;
  };
  const TGridLineOptions oDefault;
  const TGridLineOptions oSeeThrough{0xC0205080, 3, 0.5};
  const Case arCases[] = {
      {{809, 566}, oDefault, 0xFFEFEFEF, 1.0, false},
      {{1001, 777}, oDefault, 0xFFFFFFFF, 1.0, false},
      {{401, 303}, oDefault, 0xFF202830, 1.0, false},
      {{233, 171}, oSeeThrough, 0xFFEFEFEF, 1.0, false},
      {{809, 566}, oSeeThrough, 0xFF202830, 2.0, false},
      {{401, 303}, oDefault, 0xFFEFEFEF, 1.5, false},
      {{809, 566}, oDefault, 0xFFEFEFEF, 1.0, true},
      {{70, 50}, oDefault, 0xFFEFEFEF, 1.0, false},
  };
  for (const Case& c : arCases) {
    for (const TPixelCellStore* pCells : {&oFull, &oRobot}) {
      const QImage oPlain = PlainlyPaintedGrid(c.oSize, c.dPixelRatio, c.iBackground,
                                               c.lAntialiased, *pCells, c.oLines);
      for (const std::optional<QRgb> oBackground :
           {std::optional<QRgb>(c.iBackground), std::optional<QRgb>()}) {
        QImage oImage(c.oSize * c.dPixelRatio, QImage::Format_ARGB32_Premultiplied);
        oImage.setDevicePixelRatio(c.dPixelRatio);
        oImage.fill(c.iBackground);
        {
          QPainter oCanvas(&oImage);
          oCanvas.setRenderHint(QPainter::Antialiasing, c.lAntialiased);
          TGridLineOptions oLines = c.oLines;
          oLines.oBackground = oBackground;
          PaintPixelGrid(oCanvas, QSizeF(c.oSize), *pCells, oLines);
        }
        EXPECT_TRUE(oImage == oPlain)
            << c.oSize.width() << " x " << c.oSize.height() << " on " << std::hex << c.iBackground
            << ", ratio " << c.dPixelRatio << (pCells == &oFull ? ", full" : ", robot colours")
            << (oBackground ? ", known" : ", unknown");
      }
    }
  }
}

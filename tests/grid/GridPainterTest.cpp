#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPalette>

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

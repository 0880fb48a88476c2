// SPDX-License-Identifier: MIT
// The polylines drawn over the grid and the figures of the polyline table.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <memory>

#include "uPolylineRows.h"
#include "uTraceOverlay.h"

namespace {

// A polyline through the given cells, each point heading east.
std::unique_ptr<TTracePath> PathThrough(std::initializer_list<Point> lstCells) {
  auto oPath = std::make_unique<TTracePath>();
  for (const Point& rCell : lstCells) {
    oPath->AddPoint(rCell.x, rCell.y, Direction::DIR000, Direction::DIR270);
  }
  return oPath;
}

TListOfTraceObjects SampleList() {
  TListOfTraceObjects lstObjects;
  // Two side steps, a diagonal one and a side step back up: 3 + sqrt(2) cells long.
  lstObjects.push_back(PathThrough({{3, 4}, {4, 4}, {5, 4}, {6, 5}, {6, 4}}));
  lstObjects.push_back(std::make_unique<TTraceObj>());  // no polyline: no row, index kept
  lstObjects.push_back(PathThrough({}));
  lstObjects.push_back(PathThrough({{10, 20}, {10, 21}, {10, 22}, {10, 23}}));
  static_cast<TTracePath&>(*lstObjects.back()).m_bLineWidth = 3;
  return lstObjects;
}

TEST(PolylineRows, OneRowPerPolylineWithItsFigures) {
  const std::vector<TPolylineRow> arRows = PolylineRows(SampleList());
  ASSERT_EQ(arRows.size(), 3u);

  EXPECT_EQ(arRows[0].iIndex, 0);
  EXPECT_EQ(arRows[0].iPoints, 5);
  EXPECT_EQ(arRows[0].oStart.x, 3);
  EXPECT_EQ(arRows[0].oStart.y, 4);
  EXPECT_EQ(arRows[0].oEnd.x, 6);
  EXPECT_EQ(arRows[0].oEnd.y, 4);
  EXPECT_DOUBLE_EQ(arRows[0].dLength, 3.0 + std::sqrt(2.0));
  EXPECT_EQ(arRows[0].oMin.y, 4);
  EXPECT_EQ(arRows[0].oMax.x, 6);
  EXPECT_EQ(arRows[0].oMax.y, 5);

  EXPECT_EQ(arRows[1].iIndex, 2) << "the object that is no polyline has no row";
  EXPECT_EQ(arRows[1].iPoints, 0);
  EXPECT_EQ(arRows[1].dLength, 0.0);

  EXPECT_EQ(arRows[2].iIndex, 3);
  EXPECT_DOUBLE_EQ(arRows[2].dLength, 3.0);
  EXPECT_EQ(arRows[2].iLineWidth, 3);
}

QImage Painted(const TTraceOverlay& oOverlay) {
  QImage oImage(809, 566, QImage::Format_ARGB32_Premultiplied);
  oImage.fill(Qt::white);
  QPainter oCanvas(&oImage);
  oOverlay.PaintOverlay(oCanvas, QSizeF(oImage.size()));
  return oImage;
}

// The overlay copies its last drawing while nothing changed; a new selection or size draws anew,
// so what shows is always what a fresh overlay in that state would draw.
TEST(TraceOverlay, RepaintsShowTheCurrentSelection) {
  const TListOfTraceObjects lstObjects = SampleList();
  TTraceOverlay oOverlay(lstObjects, true);
  const QImage oNone = Painted(oOverlay);
  oOverlay.SetSelected(3);
  const QImage oSelected = Painted(oOverlay);
  EXPECT_NE(oSelected, oNone);

  TTraceOverlay oFresh(lstObjects, true);
  oFresh.SetSelected(3);
  EXPECT_EQ(oSelected, Painted(oFresh));
  oOverlay.SetSelected(-1);
  EXPECT_EQ(Painted(oOverlay), oNone);

  // A smaller grid: the drawing follows the size instead of the copy of the larger one.
  QImage oSmall(409, 316, QImage::Format_ARGB32_Premultiplied);
  oSmall.fill(Qt::white);
  {
    QPainter oCanvas(&oSmall);
    oOverlay.PaintOverlay(oCanvas, QSizeF(oSmall.size()));
  }
  const QPoint oCentre(5 + static_cast<int>(3.5 * (399.0 / 40)), 5 + static_cast<int>(3.5 * 10));
  EXPECT_NE(oSmall.pixel(oCentre), qRgb(255, 255, 255)) << "the first cell's line at (4, 4)";
}

}  // namespace

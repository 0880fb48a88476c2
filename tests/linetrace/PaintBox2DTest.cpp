// SPDX-License-Identifier: MIT
// The Qt paint box that shows the tracers' drawing.
#include <gtest/gtest.h>

#include <QGraphicsPathItem>
#include <QGraphicsRectItem>
#include <QPen>

#include "uAsciiPattern.h"
#include "uImageLineTrace1.h"
#include "uPaintBox2D.h"

namespace {

// SetSize comes after both shapes, so the box has to keep the client-aligned rectangle tied to its
// size: 4096 x 2400 as given becomes 120 x 80, while the plain one stays 7 x 8 at (5, 6).
TEST(PaintBox2D, ClientAlignedRectangleFillsTheBoxAndFollowsItsSize) {
  TPaintBox2D oBox;
  TRectangleShapeData oData;
  oData.fWidth = 4096.0f;
  oData.fHeight = 2400.0f;
  oData.lAlignClient = true;
  oBox.AddRectangleShape(oData);
  oData.lAlignClient = false;
  oData.oPosition = TPaintPoint{5.0f, 6.0f};
  oData.fWidth = 7.0f;
  oData.fHeight = 8.0f;
  oData.oFillColor = 0xFF00FF00;
  oBox.AddRectangleShape(oData);

  oBox.SetSize(120.0f, 80.0f);
  EXPECT_EQ(oBox.GetScene()->sceneRect(), QRectF(0, 0, 120, 80));
  // Ascending order lists items from the bottom up, and siblings of equal z value as they were
  // added, so index 0 is the client rectangle.
  const QList<QGraphicsItem*> lstItems = oBox.GetScene()->items(Qt::AscendingOrder);
  ASSERT_EQ(lstItems.size(), 2);
  auto* oClient = qgraphicsitem_cast<QGraphicsRectItem*>(lstItems[0]);
  auto* oPlain = qgraphicsitem_cast<QGraphicsRectItem*>(lstItems[1]);
  ASSERT_NE(oClient, nullptr);
  ASSERT_NE(oPlain, nullptr);
  EXPECT_EQ(oClient->mapRectToScene(oClient->rect()), QRectF(0, 0, 120, 80));
  EXPECT_EQ(oClient->brush().color(), QColor(Qt::white));
  EXPECT_EQ(oClient->acceptedMouseButtons(), Qt::NoButton);
  EXPECT_EQ(oPlain->mapRectToScene(oPlain->rect()), QRectF(5, 6, 7, 8));
  EXPECT_EQ(oPlain->brush().color(), QColor(0, 255, 0));
}

// The points span 4 x 2 and the shape 5 x 3, so x is scaled by 1.25 and y by 1.5: the middle point
// (2, 2) lands on (2.5, 3). The position moves the item, not the path, whose coordinates start at
// 0.
TEST(PaintBox2D, StretchedPathFillsItsShapeWithTheGivenStroke) {
  TPaintBox2D oBox;
  TPathShapeData oData;
  oData.arPoints = {{0, 0}, {2, 2}, {4, 2}};
  oData.oPosition = TPaintPoint{3.0f, 4.0f};
  oData.fWidth = 5.0f;
  oData.fHeight = 3.0f;
  oData.fStrokeThickness = 2.0f;
  oData.oStrokeColor = 0xFF8B0000;
  oBox.AddPathShape(oData);
  // All points on one row: that axis is centred in the shape.
  oData.arPoints = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};
  // A flat row has no height to scale, so only x stretches, from a span of 3 to 4, and y sits at
  // half the height of 1, hence the 0.5 expected below.
  oData.fWidth = 4.0f;
  oData.fHeight = 1.0f;
  oBox.AddPathShape(oData);

  const QList<QGraphicsItem*> lstItems = oBox.GetScene()->items(Qt::AscendingOrder);
  ASSERT_EQ(lstItems.size(), 2);
  auto* oItem = qgraphicsitem_cast<QGraphicsPathItem*>(lstItems[0]);
  ASSERT_NE(oItem, nullptr);
  EXPECT_EQ(oItem->pos(), QPointF(3, 4));
  EXPECT_EQ(oItem->path().boundingRect(), QRectF(0, 0, 5, 3));
  EXPECT_EQ(oItem->path().elementAt(1), QPointF(2.5, 3));
  EXPECT_DOUBLE_EQ(oItem->pen().widthF(), 2.0);
  EXPECT_EQ(oItem->pen().capStyle(), Qt::FlatCap);
  EXPECT_EQ(oItem->pen().style(), Qt::SolidLine);
  EXPECT_EQ(oItem->pen().color(), QColor(0x8B, 0, 0));
  EXPECT_EQ(oItem->brush().style(), Qt::NoBrush);
  EXPECT_EQ(oItem->acceptedMouseButtons(), Qt::NoButton);

  auto* oFlat = qgraphicsitem_cast<QGraphicsPathItem*>(lstItems[1]);
  ASSERT_NE(oFlat, nullptr);
  EXPECT_EQ(oFlat->path().boundingRect(), QRectF(0, 0.5, 4, 0));
}

TEST(PaintBox2D, TracedPolylinesLieOnTheWhitePanel) {
  TPixelCellStore oCells = PatternFromAscii({"############", "", "############", "", "###"});
  TImageLineTrace1 oTrace(&oCells, 127);
  ASSERT_TRUE(oTrace.DoTrace());
  ASSERT_EQ(oTrace.GetListOfTraceObjects()->size(), 3u);  // the last has three points

  TPaintBox2D oBox(10.0f, 10.0f);
  // ClearPanel comes first so that the panel lies below the polylines. Draw2DObjects then raises
  // the box from 10 x 10 to 100 x 100, which the client-aligned panel has to follow.
  oTrace.ClearPanel(&oBox);
  oTrace.Draw2DObjects(&oBox);
  EXPECT_EQ(oBox.GetScene()->sceneRect(), QRectF(0, 0, 100, 100));
  const QList<QGraphicsItem*> lstItems = oBox.GetScene()->items(Qt::AscendingOrder);
  ASSERT_EQ(lstItems.size(), 4);
  auto* oPanel = qgraphicsitem_cast<QGraphicsRectItem*>(lstItems[0]);
  ASSERT_NE(oPanel, nullptr);
  EXPECT_EQ(oPanel->mapRectToScene(oPanel->rect()), QRectF(0, 0, 100, 100));
  EXPECT_EQ(oPanel->pen().style(), Qt::NoPen) << "the page has no edge to zoom into a bar";
  auto* oSecond = qgraphicsitem_cast<QGraphicsPathItem*>(lstItems[2]);
  ASSERT_NE(oSecond, nullptr);
  EXPECT_EQ(oSecond->pos(), QPointF(1, 3));
  EXPECT_EQ(oSecond->pen().color(), QColor(Qt::black));
  auto* oShort = qgraphicsitem_cast<QGraphicsPathItem*>(lstItems[3]);
  ASSERT_NE(oShort, nullptr);
  // Three points from x = 1 to 3 span 2 units on row 5. Stretched to a shape of 3 x 1 they would
  // span 3 and lie at y = 5.5.
  EXPECT_EQ(oShort->mapRectToScene(oShort->path().boundingRect()), QRectF(1, 5, 2, 0));
}

// A path of one spot, a lone point or a point repeated, is a filled dot as wide as its stroke,
// where the point lies; a stretched one in the middle of its shape.
TEST(PaintBox2D, APathOfOneSpotIsADotAsWideAsItsStroke) {
  TPaintBox2D oBox;
  TPathShapeData oData;
  oData.arPoints = {{2, 1}};
  oData.oPosition = TPaintPoint{10.0f, 20.0f};
  oData.fStrokeThickness = 3.0f;
  oData.oStrokeColor = 0xFF8B0000;
  oData.lWrapStretch = false;
  oBox.AddPathShape(oData);
  oData.arPoints = {{0, 0}, {0, 0}};
  oData.fWidth = 4.0f;
  oData.fHeight = 2.0f;
  oData.lWrapStretch = true;
  oBox.AddPathShape(oData);

  const QList<QGraphicsItem*> lstItems = oBox.GetScene()->items(Qt::AscendingOrder);
  ASSERT_EQ(lstItems.size(), 2);
  // Both dots are centred on (12, 21), and the stroke of 3 reaches 1.5 each way from there: the
  // lone point is (10 + 2, 20 + 1), the stretched one the middle (10 + 4 / 2, 20 + 2 / 2) of its
  // shape.
  const QRectF arExpected[] = {QRectF(10.5, 19.5, 3, 3), QRectF(10.5, 19.5, 3, 3)};
  for (int i = 0; i < 2; ++i) {
    auto* oDot = qgraphicsitem_cast<QGraphicsPathItem*>(lstItems[i]);
    ASSERT_NE(oDot, nullptr);
    EXPECT_EQ(oDot->sceneBoundingRect(), arExpected[i]) << i;
    EXPECT_EQ(oDot->brush().color(), QColor(0x8B, 0, 0));
    // The dot is filled in the stroke's colour; a pen would add its width to the bounding
    // rectangle checked above.
    EXPECT_EQ(oDot->pen().style(), Qt::NoPen);
  }
}

}  // namespace

// SPDX-License-Identifier: MIT
#include "uPaintBox2D.h"

#include <QGraphicsPathItem>
#include <QGraphicsRectItem>
#include <QPainterPath>
#include <QPen>
#include <algorithm>

namespace {

// Item data marking a rectangle that fills the paint box.
constexpr int cAlignClientKey = 0x5042;

// With no accepted buttons, the scene offers a mouse press to the item beneath, so a shape without
// hit test does not block what it covers.
void SetHitTest(QGraphicsItem* oItem, bool lHitTest) {
  oItem->setAcceptedMouseButtons(lHitTest ? Qt::AllButtons : Qt::NoButton);
  oItem->setAcceptHoverEvents(lHitTest);
}

// Maps a coordinate of the path data onto [0, fSize]: the data's range [fMin, fMax] is stretched
// to the full size, a range of zero extent is centred.
double Stretch(float f, float fMin, float fMax, float fSize) {
  // The comparison also guards the division. With f = 3, a range of 2..6 and fSize = 100 the
  // result is 25; with equal bounds it is 50.
  if (fMax > fMin) {
    return static_cast<double>(f - fMin) * fSize / (fMax - fMin);
  }
  return fSize / 2.0;
}

}  // namespace

TPaintBox2D::TPaintBox2D(float fWidth, float fHeight) {
  m_oScene.setSceneRect(0.0, 0.0, fWidth, fHeight);
}

void TPaintBox2D::SetSize(float fWidth, float fHeight) {
  m_oScene.setSceneRect(0.0, 0.0, fWidth, fHeight);
  const QList<QGraphicsItem*> lstItems = m_oScene.items();
  for (QGraphicsItem* oItem : lstItems) {
    // Path items never get this key. Their missing data reads as false, so a resize leaves them as
    // they are.
    if (oItem->data(cAlignClientKey).toBool()) {
      if (auto* oRect = qgraphicsitem_cast<QGraphicsRectItem*>(oItem)) {
        oRect->setPos(0.0, 0.0);
        oRect->setRect(0.0, 0.0, fWidth, fHeight);
      }
    }
  }
}

void TPaintBox2D::AddPathShape(const TPathShapeData& rShape) {
  QPainterPath oPath;
  // front() needs at least one point. Without points the path stays empty, yet an item is still
  // added to the scene.
  if (!rShape.arPoints.empty()) {
    float fMinX = rShape.arPoints.front().x;
    float fMaxX = fMinX;
    float fMinY = rShape.arPoints.front().y;
    float fMaxY = fMinY;
    for (const TPaintPoint& rPt : rShape.arPoints) {
      fMinX = std::min(fMinX, rPt.x);
      fMaxX = std::max(fMaxX, rPt.x);
      fMinY = std::min(fMinY, rPt.y);
      fMaxY = std::max(fMaxY, rPt.y);
    }
    for (std::size_t i = 0; i < rShape.arPoints.size(); ++i) {
      const TPaintPoint& rPt = rShape.arPoints[i];
      QPointF oPoint(rPt.x, rPt.y);
      if (rShape.lWrapStretch) {
        // Stretched points are relative to the shape's own corner; setPos below then moves them to
        // oPosition. Unstretched points are shifted by oPosition too.
        oPoint = QPointF(Stretch(rPt.x, fMinX, fMaxX, rShape.fWidth),
                         Stretch(rPt.y, fMinY, fMaxY, rShape.fHeight));
      }
      if (i == 0) {
        oPath.moveTo(oPoint);
      } else {
        oPath.lineTo(oPoint);
      }
    }
  }

  // fromRgba keeps the alpha byte, which constructing a QColor directly from the value would drop.
  QPen oPen(QColor::fromRgba(rShape.oStrokeColor));
  oPen.setStyle(Qt::SolidLine);
  oPen.setWidthF(rShape.fStrokeThickness);
  oPen.setCapStyle(rShape.enStrokeCap == TStrokeCap::ROUND ? Qt::RoundCap : Qt::FlatCap);
  oPen.setJoinStyle(Qt::MiterJoin);

  QGraphicsPathItem* oItem = m_oScene.addPath(oPath, oPen, Qt::NoBrush);
  oItem->setPos(rShape.oPosition.x, rShape.oPosition.y);
  SetHitTest(oItem, rShape.lHitTest);
}

void TPaintBox2D::AddRectangleShape(const TRectangleShapeData& rShape) {
  QRectF oRect(rShape.oPosition.x, rShape.oPosition.y, rShape.fWidth, rShape.fHeight);
  if (rShape.lAlignClient) {
    oRect = QRectF(0.0, 0.0, GetWidth(), GetHeight());
  }
  // The default pen stays: a thin black outline.
  QGraphicsRectItem* oItem = m_oScene.addRect(QRectF(0.0, 0.0, oRect.width(), oRect.height()),
                                              QPen(), QBrush(QColor::fromRgba(rShape.oFillColor)));
  // The offset lives in the item's position and the local rectangle starts at (0, 0), so SetSize
  // has to reset both.
  oItem->setPos(oRect.topLeft());
  // The flag travels with the item, so SetSize finds it through the scene without a separate list.
  oItem->setData(cAlignClientKey, rShape.lAlignClient);
  SetHitTest(oItem, rShape.lHitTest);
}

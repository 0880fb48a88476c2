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

// A path whose points all lie on one spot: nothing to stroke, so its place shows as a dot.
bool IsSpot(const std::vector<TPaintPoint>& arPoints) {
  return std::all_of(arPoints.begin(), arPoints.end(), [&](const TPaintPoint& rPt) {
    return rPt.x == arPoints.front().x && rPt.y == arPoints.front().y;
  });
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
  if (!rShape.arPoints.empty() && IsSpot(rShape.arPoints)) {
    AddDot(rShape);
    return;
  }
  QPainterPath oPath;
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

  QPen oPen(QColor::fromRgba(rShape.oStrokeColor));
  oPen.setStyle(Qt::SolidLine);
  oPen.setWidthF(rShape.fStrokeThickness);
  oPen.setCapStyle(rShape.enStrokeCap == TStrokeCap::ROUND ? Qt::RoundCap : Qt::FlatCap);
  oPen.setJoinStyle(Qt::MiterJoin);

  QGraphicsPathItem* oItem = m_oScene.addPath(oPath, oPen, Qt::NoBrush);
  oItem->setPos(rShape.oPosition.x, rShape.oPosition.y);
  SetHitTest(oItem, rShape.lHitTest);
}

// A filled circle as wide as the stroke, centred on the spot (stretched as a path of its own
// would be), as a path item like every other path shape.
void TPaintBox2D::AddDot(const TPathShapeData& rShape) {
  const TPaintPoint& rPt = rShape.arPoints.front();
  QPointF oCentre(rPt.x, rPt.y);
  if (rShape.lWrapStretch) {
    oCentre = QPointF(rShape.fWidth / 2.0, rShape.fHeight / 2.0);
  }
  const qreal dRadius = rShape.fStrokeThickness / 2.0;
  QPainterPath oPath;
  oPath.addEllipse(oCentre, dRadius, dRadius);
  QGraphicsPathItem* oItem =
      m_oScene.addPath(oPath, Qt::NoPen, QBrush(QColor::fromRgba(rShape.oStrokeColor)));
  oItem->setPos(rShape.oPosition.x, rShape.oPosition.y);
  SetHitTest(oItem, rShape.lHitTest);
}

void TPaintBox2D::AddRectangleShape(const TRectangleShapeData& rShape) {
  QRectF oRect(rShape.oPosition.x, rShape.oPosition.y, rShape.fWidth, rShape.fHeight);
  if (rShape.lAlignClient) {
    oRect = QRectF(0.0, 0.0, GetWidth(), GetHeight());
  }
  // A thin black outline, one device pixel at any zoom: a pen a unit wide would grow into a bar
  // in a view that zooms into the drawing. A rectangle that fills the box is its page and has
  // none: its edge is the box's border, where nothing is drawn.
  QPen oPen(Qt::black, 0.0);
  oPen.setCosmetic(true);
  QGraphicsRectItem* oItem = m_oScene.addRect(QRectF(0.0, 0.0, oRect.width(), oRect.height()),
                                              rShape.lAlignClient ? QPen(Qt::NoPen) : oPen,
                                              QBrush(QColor::fromRgba(rShape.oFillColor)));
  oItem->setPos(oRect.topLeft());
  oItem->setData(cAlignClientKey, rShape.lAlignClient);
  SetHitTest(oItem, rShape.lHitTest);
}

// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

#include "uPixelCells.h"

// The 2-D drawing surface a run draws its preview on (IAlgorithmRun::DrawPreview), the line
// tracers' and a plug-in's alike. The algorithms stay free of any GUI toolkit; a host implements
// this on its canvas (uPaintBox2D on a QGraphicsScene). Coordinates are cell coordinates, used
// unchanged as the paint box's units. Part of the plug-in headers, so everything is inline.

struct TPaintPoint {
  float x = 0.0f;
  float y = 0.0f;
};

enum class TStrokeCap : std::uint8_t { FLAT, ROUND };

// A stroked, never filled polyline shape. The first point is a move-to, every further one a
// line-to; a shape whose points all lie on one spot shows as a dot as wide as its stroke. With
// lWrapStretch the path data is scaled so that its bounds fill the shape's rectangle (oPosition,
// fWidth x fHeight); the stroke thickness is not scaled. Without it the points lie at oPosition
// plus their own coordinates.
struct TPathShapeData {
  std::vector<TPaintPoint> arPoints;
  float fStrokeThickness = 1.0f;
  TAlphaColor oStrokeColor = TAlphaColors::Black;
  TStrokeCap enStrokeCap = TStrokeCap::FLAT;
  TPaintPoint oPosition;
  float fWidth = 0.0f;
  float fHeight = 0.0f;
  bool lWrapStretch = true;
  bool lHitTest = false;
};

// A filled rectangle with the surface's default stroke. With lAlignClient it covers the whole
// paint box, now and after every resize, and oPosition / fWidth / fHeight are only its initial
// geometry.
struct TRectangleShapeData {
  TPaintPoint oPosition;
  float fWidth = 0.0f;
  float fHeight = 0.0f;
  TAlphaColor oFillColor = TAlphaColors::White;
  bool lAlignClient = false;
  bool lHitTest = false;
};

// Shapes added to a paint box belong to it; a shape added later lies on top of the earlier ones.
class IPaintBox2D {
 public:
  virtual ~IPaintBox2D() = default;

  virtual void SetSize(float fWidth, float fHeight) = 0;
  virtual void AddPathShape(const TPathShapeData& rShape) = 0;
  virtual void AddRectangleShape(const TRectangleShapeData& rShape) = 0;
};

// Adds a white rectangle that fills the whole paint box: a blank page.
inline void BlankPaintBox(IPaintBox2D& oPaintBox2D) {
  TRectangleShapeData oRect;
  oRect.oPosition = TPaintPoint{0.0f, 0.0f};
  oRect.fWidth = 4096.0f;
  oRect.fHeight = 2400.0f;
  oRect.oFillColor = TAlphaColors::White;
  oRect.lAlignClient = true;
  oRect.lHitTest = false;
  oPaintBox2D.AddRectangleShape(oRect);
}

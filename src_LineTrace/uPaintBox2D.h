// SPDX-License-Identifier: MIT
#pragma once

#include <QGraphicsScene>

#include "uPaintBox2DIntf.h"

// The line tracers' paint box on a QGraphicsScene: path shapes become QGraphicsPathItems (a path
// of one spot a filled dot as wide as its stroke), rectangles QGraphicsRectItems with a hairline
// outline (a client-aligned one, the page, without), and the paint box's size is the scene
// rectangle starting at (0, 0). The scene owns the items; show it with a QGraphicsView.
class TPaintBox2D : public IPaintBox2D {
 public:
  explicit TPaintBox2D(float fWidth = 100.0f, float fHeight = 100.0f);

  QGraphicsScene* GetScene() { return &m_oScene; }
  float GetWidth() const { return static_cast<float>(m_oScene.sceneRect().width()); }
  float GetHeight() const { return static_cast<float>(m_oScene.sceneRect().height()); }

  // Resizes the box; client-aligned rectangles follow.
  void SetSize(float fWidth, float fHeight) override;
  // With wrap stretch, an axis along which all points coincide is centred in the shape.
  void AddPathShape(const TPathShapeData& rShape) override;
  void AddRectangleShape(const TRectangleShapeData& rShape) override;

 private:
  void AddDot(const TPathShapeData& rShape);

  QGraphicsScene m_oScene;
};

// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

#include "uGridOverlay.h"

// An overlay that draws its vectors once into a transparent image of the grid's size and, while
// nothing changes, only copies that image on each repaint of a raster device (the grid control, a
// grab of it): a full repaint then costs one image copy however many lines there are. Any other
// device, such as an SVG picture, gets the vectors themselves. A part that changes often and is
// quick to draw (a selection) can stay out of the image and be drawn over it at each repaint, so
// that changing it costs no new image.
class TCachedOverlay : public IGridOverlay {
 public:
  void PaintOverlay(QPainter& oCanvas, QSizeF oGridSize) const final;

 protected:
  // The drawing itself, with the contract of PaintOverlay.
  virtual void PaintVectors(QPainter& oCanvas, QSizeF oGridSize) const = 0;
  // What the image holds: by default the whole drawing.
  virtual void PaintCachedPart(QPainter& oCanvas, QSizeF oGridSize) const {
    PaintVectors(oCanvas, oGridSize);
  }
  // What is drawn over the image at each raster repaint, so that together they give
  // PaintVectors' picture: by default nothing.
  virtual void PaintOverCache(QPainter& oCanvas, QSizeF oGridSize) const {
    (void)oCanvas;
    (void)oGridSize;
  }
  // To be called after every change of what PaintVectors draws.
  void Invalidate() { m_oCache = QImage(); }

 private:
  mutable QImage m_oCache;  // the drawing at the last raster size, or null
  mutable QSizeF m_oCacheSize;
};

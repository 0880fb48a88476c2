// SPDX-License-Identifier: MIT
#include "uCachedOverlay.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <cmath>

// Chooses for each repaint between drawing the vectors directly and copying a cached image. The
// image serves only a raster engine with an identity transform, as any scaling or shift would
// resample it. It is rebuilt here on demand, and PaintOverCache runs after the copy so its part
// lands on top.
void TCachedOverlay::PaintOverlay(QPainter& oCanvas, QSizeF oGridSize) const {
  const QPaintEngine* pEngine = oCanvas.paintEngine();
  const bool lRaster = pEngine != nullptr && pEngine->type() == QPaintEngine::Raster &&
                       oCanvas.worldTransform().isIdentity();
  if (!lRaster) {
    PaintVectors(oCanvas, oGridSize);
    return;
  }
  const qreal dRatio = oCanvas.device() != nullptr ? oCanvas.device()->devicePixelRatioF() : 1.0;
  const QSize oPixels(static_cast<int>(std::ceil(oGridSize.width() * dRatio)),
                      static_cast<int>(std::ceil(oGridSize.height() * dRatio)));
  if (oPixels.isEmpty()) {
    return;
  }
  // Null after Invalidate. The logical size is compared too, since rounding up hides changes:
  // widths 100.2 and 100.7 at ratio 1 both give 101 pixels.
  if (m_oCache.isNull() || m_oCache.size() != oPixels || m_oCacheSize != oGridSize ||
      m_oCache.devicePixelRatio() != dRatio) {
    m_oCache = QImage(oPixels, QImage::Format_ARGB32_Premultiplied);
    m_oCache.setDevicePixelRatio(dRatio);
    // A new QImage holds uninitialised pixels.
    m_oCache.fill(Qt::transparent);
    m_oCacheSize = oGridSize;
    QPainter oCachePainter(&m_oCache);
    oCachePainter.setFont(oCanvas.font());
    PaintCachedPart(oCachePainter, oGridSize);
  }
  oCanvas.drawImage(QPointF(0, 0), m_oCache);
  PaintOverCache(oCanvas, oGridSize);
}

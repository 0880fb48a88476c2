#include "uGridPainter.h"

#include <QColor>
#include <QPaintDevice>
#include <QPainter>
#include <cmath>

namespace {

constexpr float Margin = 5.0f;

// A line of thickness 1 centred on x + 0.5 covers exactly [x, x + 1]: it is drawn as that
// rectangle, which the raster engine fills far faster than it strokes a line.
void PaintLines(QPainter& oCanvas, float W, float H, const TGridLineOptions& oLines) {
  const QRgb iFull = oLines.iLineFill;
  // The faded colour keeps red, green and blue and takes 0.4 of the alpha, truncated.
  const QRgb iFaded = (iFull & 0x00FFFFFFu) | (static_cast<QRgb>(qAlpha(iFull) * 0.4) << 24);
  const QColor oFull = QColor::fromRgba(iFull);
  const QColor oFaded = QColor::fromRgba(iFaded);
  const qreal t = 1.0;  // the stroke thickness

  oCanvas.save();
  oCanvas.setOpacity(oLines.dOpacity);
  for (const TGridLine& oLine : GridLines(W, GridCellWidth(W), oLines.iMarks)) {
    oCanvas.fillRect(QRectF(oLine.fPos, 0, t, H), oLine.lEmphasised ? oFull : oFaded);
  }
  for (const TGridLine& oLine : GridLines(H, GridCellHeight(H), oLines.iMarks)) {
    oCanvas.fillRect(QRectF(0, oLine.fPos, W, t), oLine.lEmphasised ? oFull : oFaded);
  }
  oCanvas.restore();
}

}  // namespace

float GridCellWidth(float fWidth) {
  return (fWidth - 2 * Margin) / static_cast<float>(TPixelCellStore::GridWidth);
}

float GridCellHeight(float fHeight) {
  return (fHeight - 2 * Margin) / static_cast<float>(TPixelCellStore::GridHeight);
}

QRectF GridCellRect(float fWidth, float fHeight, int ix, int iy, qreal dDevicePixelRatio) {
  const float cw = GridCellWidth(fWidth);
  const float ch = GridCellHeight(fHeight);
  // Edge k of a row or column, from one formula for both cells that share it.
  const auto Edge = [dDevicePixelRatio](float fCellSize, int k) {
    const float fUnits = Margin + static_cast<float>(k) * fCellSize;
    return std::round(fUnits * dDevicePixelRatio) / dDevicePixelRatio;
  };
  const qreal dLeft = Edge(cw, ix - 1);
  const qreal dTop = Edge(ch, iy - 1);
  return QRectF(dLeft, dTop, Edge(cw, ix) - dLeft, Edge(ch, iy) - dTop);
}

std::vector<TGridLine> GridLines(float fExtent, float fCellSize, int iMarks) {
  std::vector<TGridLine> arLines;
  if (!(fCellSize > 0.0f)) {
    return arLines;
  }
  int k = iMarks;
  for (float fPos = Margin; fPos < fExtent;) {
    const bool lEmphasised = k == iMarks;
    if (lEmphasised) {
      k = 0;
    }
    arLines.push_back({fPos, lEmphasised});
    ++k;
    const float fNext = fPos + fCellSize;
    if (!(fNext > fPos)) {
      break;  // the size is too small to move on in single precision
    }
    fPos = fNext;
  }
  return arLines;
}

void PaintPixelGrid(QPainter& oCanvas, QSizeF oSize, const TPixelCellStore& oCells,
                    const TGridLineOptions& oLines) {
  const auto W = static_cast<float>(oSize.width());
  const auto H = static_cast<float>(oSize.height());
  PaintLines(oCanvas, W, H, oLines);

  const qreal dRatio = oCanvas.device() != nullptr ? oCanvas.device()->devicePixelRatio() : 1.0;
  const QRectF oDirty = oCanvas.hasClipping() ? oCanvas.clipBoundingRect() : QRectF(0, 0, W, H);
  for (int iy = 0; iy <= TPixelCellStore::GridHeight; ++iy) {
    for (int ix = 0; ix <= TPixelCellStore::GridWidth; ++ix) {
      const TAlphaColor oColor = oCells.GetPixelColor(ix, iy);
      if (oColor == TAlphaColors::White) {
        continue;
      }
      const QRectF oCell = GridCellRect(W, H, ix, iy, dRatio);
      if (oCell.intersects(oDirty)) {
        oCanvas.fillRect(oCell, QColor::fromRgba(oColor));
      }
    }
  }
}

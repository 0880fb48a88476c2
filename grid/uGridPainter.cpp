// SPDX-License-Identifier: MIT
#include "uGridPainter.h"

#include <QColor>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <array>
#include <cmath>
#include <optional>

namespace {

constexpr float Margin = 5.0f;

// Edge k of a row or column of cells fCellSize large, 5 + k * fCellSize, rounded to whole device
// pixels: one formula for both cells that share the edge.
qreal CellEdge(float fCellSize, int k, qreal dDevicePixelRatio) {
  const float fUnits = Margin + static_cast<float>(k) * fCellSize;
  return std::round(fUnits * dDevicePixelRatio) / dDevicePixelRatio;
}

// The colour a non-antialiased fill of iColor, with the painter's opacity dOpacity, leaves on a
// pixel of the opaque iBackground. The raster engine works it out itself on one pixel, so the
// result matches its blend to the last bit. A repaint asks for two colours (full and faded),
// every repaint for the same ones: the last few answers are kept.
QRgb ShownOn(QRgb iColor, qreal dOpacity, QRgb iBackground) {
  struct TAnswer {
    QRgb iColor;
    qreal dOpacity;
    QRgb iBackground;
    QRgb iShown;
  };
  thread_local std::array<std::optional<TAnswer>, 4> arAnswers;
  thread_local std::size_t iNextSlot = 0;
  for (const std::optional<TAnswer>& oAnswer : arAnswers) {
    if (oAnswer && oAnswer->iColor == iColor && oAnswer->dOpacity == dOpacity &&
        oAnswer->iBackground == iBackground) {
      return oAnswer->iShown;
    }
  }
  QImage oProbe(1, 1, QImage::Format_ARGB32_Premultiplied);
  oProbe.fill(iBackground);
  {
    QPainter oPainter(&oProbe);
    oPainter.setOpacity(dOpacity);
    oPainter.fillRect(QRect(0, 0, 1, 1), QColor::fromRgba(iColor));
  }
  const QRgb iShown = oProbe.pixel(0, 0);
  arAnswers[iNextSlot] = TAnswer{iColor, dOpacity, iBackground, iShown};
  iNextSlot = (iNextSlot + 1) % arAnswers.size();
  return iShown;
}

// True when the column lines may be drawn in the colour they show on the background: it is
// known and opaque, the canvas blends plainly onto 32-bit pixels with at most a scale, and the
// columns lie far enough apart that no two lines share a pixel (their only overlaps are then
// with the background, as they come first).
bool CanDrawColumnsOpaque(const QPainter& oCanvas, float fCellWidth,
                          const TGridLineOptions& oLines) {
  if (!oLines.oBackground || qAlpha(*oLines.oBackground) != 255) {
    return false;
  }
  const QPaintEngine* pEngine = oCanvas.paintEngine();
  const QPaintDevice* pDevice = oCanvas.device();
  return pEngine != nullptr && pEngine->type() == QPaintEngine::Raster && pDevice != nullptr &&
         pDevice->depth() >= 24 && !oCanvas.testRenderHint(QPainter::Antialiasing) &&
         oCanvas.compositionMode() == QPainter::CompositionMode_SourceOver &&
         oCanvas.deviceTransform().type() <= QTransform::TxScale && fCellWidth >= 2.0f;
}

// A line of thickness 1 centred on x + 0.5 covers exactly [x, x + 1]: it is drawn as that
// rectangle, which the raster engine fills far faster than it strokes a line. A see-through
// column line would be blended pixel by pixel, row after row; where the background allows it is
// drawn in the colour it shows there instead. The row lines are single runs of pixels, and they
// cross the columns: they stay blended.
void PaintLines(QPainter& oCanvas, float W, float H, const TGridLineOptions& oLines) {
  const QRgb iFull = oLines.iLineFill;
  // The faded colour keeps red, green and blue and takes 0.4 of the alpha, truncated.
  const QRgb iFaded = (iFull & 0x00FFFFFFu) | (static_cast<QRgb>(qAlpha(iFull) * 0.4) << 24);
  const QColor oFull = QColor::fromRgba(iFull);
  const QColor oFaded = QColor::fromRgba(iFaded);
  const qreal t = 1.0;  // the stroke thickness

  oCanvas.save();
  oCanvas.setOpacity(oLines.dOpacity);
  const float cw = GridCellWidth(W);
  QColor oColumnFull = oFull;
  QColor oColumnFaded = oFaded;
  if (CanDrawColumnsOpaque(oCanvas, cw, oLines)) {
    oColumnFull = QColor::fromRgba(ShownOn(iFull, oCanvas.opacity(), *oLines.oBackground));
    oColumnFaded = QColor::fromRgba(ShownOn(iFaded, oCanvas.opacity(), *oLines.oBackground));
    oCanvas.setOpacity(1.0);
  }
  for (const TGridLine& oLine : GridLines(W, cw, oLines.iMarks)) {
    oCanvas.fillRect(QRectF(oLine.fPos, 0, t, H), oLine.lEmphasised ? oColumnFull : oColumnFaded);
  }
  oCanvas.setOpacity(oLines.dOpacity);
  for (const TGridLine& oLine : GridLines(H, GridCellHeight(H), oLines.iMarks)) {
    oCanvas.fillRect(QRectF(0, oLine.fPos, W, t), oLine.lEmphasised ? oFull : oFaded);
  }
  oCanvas.restore();
}

}  // namespace

float GridCellWidth(float fWidth) {
  return (fWidth - 2 * Margin) / static_cast<float>(TPixelCellStore::DefaultWidth);
}

float GridCellHeight(float fHeight) {
  return (fHeight - 2 * Margin) / static_cast<float>(TPixelCellStore::DefaultHeight);
}

QRectF GridCellRect(float fWidth, float fHeight, int ix, int iy, qreal dDevicePixelRatio) {
  const float cw = GridCellWidth(fWidth);
  const float ch = GridCellHeight(fHeight);
  const qreal dLeft = CellEdge(cw, ix - 1, dDevicePixelRatio);
  const qreal dTop = CellEdge(ch, iy - 1, dDevicePixelRatio);
  return QRectF(dLeft, dTop, CellEdge(cw, ix, dDevicePixelRatio) - dLeft,
                CellEdge(ch, iy, dDevicePixelRatio) - dTop);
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
  // Cell (ix, iy) lies between column edges ix and ix + 1 and row edges iy and iy + 1 of these,
  // as GridCellRect gives it; each edge is worked out once instead of for every cell at it.
  constexpr int cColumns = TPixelCellStore::DefaultWidth + 1;
  constexpr int cRows = TPixelCellStore::DefaultHeight + 1;
  std::array<qreal, cColumns + 1> arColumnEdges;
  std::array<qreal, cRows + 1> arRowEdges;
  const float cw = GridCellWidth(W);
  const float ch = GridCellHeight(H);
  for (int k = 0; k <= cColumns; ++k) {
    arColumnEdges[static_cast<std::size_t>(k)] = CellEdge(cw, k - 1, dRatio);
  }
  for (int k = 0; k <= cRows; ++k) {
    arRowEdges[static_cast<std::size_t>(k)] = CellEdge(ch, k - 1, dRatio);
  }
  // The grid shows the cells of its default size, as far as the cells reach.
  const std::size_t iRows = std::min(cRows, oCells.GetGridHeight() + 1);
  const std::size_t iColumns = std::min(cColumns, oCells.GetGridWidth() + 1);
  for (std::size_t iy = 0; iy < iRows; ++iy) {
    const qreal dTop = arRowEdges[iy];
    const qreal dHeight = arRowEdges[iy + 1] - dTop;
    const TAlphaColor* pRow = oCells.Row(static_cast<int>(iy));
    for (std::size_t ix = 0; ix < iColumns; ++ix) {
      const TAlphaColor oColor = pRow[ix];
      if (oColor == TAlphaColors::White) {
        continue;
      }
      const QRectF oCell(arColumnEdges[ix], dTop, arColumnEdges[ix + 1] - arColumnEdges[ix],
                         dHeight);
      if (oCell.intersects(oDirty)) {
        oCanvas.fillRect(oCell, QColor::fromRgba(oColor));
      }
    }
  }
}

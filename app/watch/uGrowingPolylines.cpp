// SPDX-License-Identifier: MIT
#include "uGrowingPolylines.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "uGridPainter.h"
#include "uStepRecord.h"
#include "uTraceOverlay.h"

namespace {

// A cell of the array as one key: column and row below 65536 each.
std::uint32_t CellKey(int ix, int iy) {
  return static_cast<std::uint32_t>(ix) << 16 | static_cast<std::uint32_t>(iy);
}

// Per cell the record changed, the index of its last change: as many entries as changed cells,
// whatever the pattern's size.
std::unordered_map<std::uint32_t, std::size_t> LastChanges(const TStepRecord& oRecord) {
  std::unordered_map<std::uint32_t, std::size_t> oLast;
  for (std::size_t k = 0; k < oRecord.Size(); ++k) {
    const TCellChange oChange = oRecord.At(k);
    oLast[CellKey(oChange.ix, oChange.iy)] = k;
  }
  return oLast;
}

// The cells a drawing must hold to paint oArea of a grid oGridSize large: those under it and one
// more all round, which holds the arrows and halos reaching in from beside it.
struct TCellRange {
  double x0, y0, x1, y1;
  bool Holds(const QPointF& a) const {
    return a.x() >= x0 && a.x() <= x1 && a.y() >= y0 && a.y() <= y1;
  }
  // Whether the box of the two cells meets the range.
  bool Meets(const QPointF& a, const QPointF& b) const {
    return std::max(a.x(), b.x()) >= x0 && std::min(a.x(), b.x()) <= x1 &&
           std::max(a.y(), b.y()) >= y0 && std::min(a.y(), b.y()) <= y1;
  }
};

TCellRange RangeUnder(const QRectF& oArea, QSizeF oGridSize) {
  const double cw = GridCellWidth(static_cast<float>(oGridSize.width()));
  const double ch = GridCellHeight(static_cast<float>(oGridSize.height()));
  return {std::floor((oArea.left() - 5) / cw), std::floor((oArea.top() - 5) / ch),
          std::floor((oArea.right() - 5) / cw) + 2, std::floor((oArea.bottom() - 5) / ch) + 2};
}

// The pieces of rLine that show after k changes and reach into oRange: runs of shown points
// joined by the steps between them that meet the range, and lone shown points in it for their
// arrows. A frame repaints a few cells at a time; drawing only what reaches them keeps the cost
// of a frame that of those cells, not of all the lines.
void AddShownPieces(const TOverlayLine& rLine, const std::vector<std::size_t>& arFrom,
                    std::size_t k, const TCellRange& oRange, std::vector<TOverlayLine>& rPieces) {
  const std::vector<QPointF>& arCells = rLine.arCells;
  const auto Shown = [&](std::size_t i) { return arFrom[i] <= k; };
  const auto Joined = [&](std::size_t i) {  // the step from point i to point i + 1 is drawn
    return i + 1 < arCells.size() && Shown(i) && Shown(i + 1) &&
           oRange.Meets(arCells[i], arCells[i + 1]);
  };
  bool lInPiece = false;
  for (std::size_t i = 0; i < arCells.size(); ++i) {
    const bool lFromBefore = i > 0 && Joined(i - 1);
    if (!lFromBefore && !Joined(i) && !(Shown(i) && oRange.Holds(arCells[i]))) {
      lInPiece = false;
      continue;
    }
    if (!lInPiece || !lFromBefore) {
      rPieces.emplace_back();
      lInPiece = true;
    }
    TOverlayLine& rPiece = rPieces.back();
    rPiece.arCells.push_back(arCells[i]);
    if (i < rLine.arHeadings.size()) {
      rPiece.arHeadings.push_back(rLine.arHeadings[i]);
    }
    if (i < rLine.arSides.size()) {
      rPiece.arSides.push_back(rLine.arSides[i]);
    }
  }
}

QPoint CellOf(const QPointF& oCell) {
  return {static_cast<int>(std::lround(oCell.x())), static_cast<int>(std::lround(oCell.y()))};
}

}  // namespace

TGrowingPolylines::TGrowingPolylines(const TTraceOverlay& oPolylines, const TStepRecord& oRecord)
    : m_arLines(oPolylines.GetLines()), m_oStyle(TTraceOverlay::Style()) {
  const auto oLast = LastChanges(oRecord);
  m_arFrom.resize(m_arLines.size());
  for (std::size_t iLine = 0; iLine < m_arLines.size(); ++iLine) {
    for (const QPointF& rCell : m_arLines[iLine].arCells) {
      const QPoint oCell = CellOf(rCell);
      // A cell the run never changed shows its point from the end on.
      std::size_t iFrom = oRecord.Size();
      if (oCell.x() >= 0 && oCell.y() >= 0) {
        const auto itLast = oLast.find(CellKey(oCell.x(), oCell.y()));
        iFrom = itLast == oLast.end() ? oRecord.Size() : itLast->second + 1;
      }
      m_arFrom[iLine].push_back(iFrom);
    }
  }
}

void TGrowingPolylines::PaintAt(QPainter& oCanvas, QSizeF oGridSize, std::size_t k) const {
  const QRectF oArea =
      oCanvas.hasClipping() ? oCanvas.clipBoundingRect() : QRectF(QPointF(), oGridSize);
  const TCellRange oRange = RangeUnder(oArea, oGridSize);
  std::vector<TOverlayLine> arPieces;
  for (std::size_t iLine = 0; iLine < m_arLines.size(); ++iLine) {
    AddShownPieces(m_arLines[iLine], m_arFrom[iLine], k, oRange, arPieces);
  }
  PaintOverlayLines(oCanvas, oGridSize, arPieces, -1, m_oStyle);
}

void TGrowingPolylines::AddChangedCells(std::size_t k0, std::size_t k1,
                                        std::vector<QPoint>& rCells) const {
  for (std::size_t iLine = 0; iLine < m_arLines.size(); ++iLine) {
    const std::vector<QPointF>& arCells = m_arLines[iLine].arCells;
    for (std::size_t i = 0; i < arCells.size(); ++i) {
      if (m_arFrom[iLine][i] <= k0 || m_arFrom[iLine][i] > k1) {
        continue;
      }
      for (std::size_t j = i == 0 ? 0 : i - 1; j <= i + 1 && j < arCells.size(); ++j) {
        rCells.push_back(CellOf(arCells[j]));
      }
    }
  }
}

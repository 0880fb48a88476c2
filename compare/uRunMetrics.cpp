// SPDX-License-Identifier: MIT
#include "uRunMetrics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// One value per cell of a W x H pattern, at (ix, iy) with 1-based indices, all 0 at first.
template <typename T>
class TCellTable {
 public:
  TCellTable(int iWidth, int iHeight)
      : m_iWidth(iWidth),
        m_iHeight(iHeight),
        m_arValues((static_cast<std::size_t>(iWidth) + 1) *
                   (static_cast<std::size_t>(iHeight) + 1)) {}
  int Width() const { return m_iWidth; }
  int Height() const { return m_iHeight; }
  // Does no range check, so callers must clip ix and iy to the grid first.
  T& At(int ix, int iy) {
    return m_arValues[static_cast<std::size_t>(iy) * (static_cast<std::size_t>(m_iWidth) + 1) +
                      static_cast<std::size_t>(ix)];
  }

 private:
  int m_iWidth;
  int m_iHeight;
  std::vector<T> m_arValues;
};
using TCellFlags = TCellTable<unsigned char>;

// Marks the cells whose centres lie within dRadius of the segment a-b.
void MarkNear(TCellFlags& rMarks, TPointD a, TPointD b, double dRadius) {
  // Only cells in the segment's box, widened by the radius and clipped to the grid, are tested.
  // From x = 3 to 5 with radius 0.5 that is ceil(2.5) = 3 to floor(5.5) = 5. A segment wholly off
  // the grid leaves an empty range.
  const int ix0 = std::max(1, static_cast<int>(std::ceil(std::min(a.x, b.x) - dRadius)));
  const int ix1 =
      std::min(rMarks.Width(), static_cast<int>(std::floor(std::max(a.x, b.x) + dRadius)));
  const int iy0 = std::max(1, static_cast<int>(std::ceil(std::min(a.y, b.y) - dRadius)));
  const int iy1 =
      std::min(rMarks.Height(), static_cast<int>(std::floor(std::max(a.y, b.y) + dRadius)));
  for (int iy = iy0; iy <= iy1; ++iy) {
    for (int ix = ix0; ix <= ix1; ++ix) {
      // The slack keeps a centre exactly dRadius away from being lost to rounding.
      if (SegmentDistance({static_cast<double>(ix), static_cast<double>(iy)}, a, b) <=
          dRadius + 1e-9) {
        rMarks.At(ix, iy) = 1;
      }
    }
  }
}

// Adds to the sums in rMetrics, which must therefore start at 0.
void MeasurePolylines(const TRunOutput& oOutput, TRunMetrics& rMetrics, TCellFlags& rCovered) {
  rMetrics.iPolylines = static_cast<int>(oOutput.arPolylines.size());
  for (const TRunPolyline& rLine : oOutput.arPolylines) {
    rMetrics.iPoints += static_cast<int>(rLine.iPointCount);
    rMetrics.iSinglePointPolylines += rLine.iPointCount == 1 ? 1 : 0;
    // Widths below 1 count as 1, so the radius is at least 0.5; width 3 gives 1.5.
    const double dRadius = std::max(1, rLine.iLineWidth) / 2.0;
    for (std::size_t i = 0; i < rLine.iPointCount; ++i) {
      const Point& p = oOutput.arPoints[rLine.iFirstPoint + i];
      // The last point is paired with itself. That adds no length, but lets a polyline of one
      // point still cover its cell.
      const Point& q =
          oOutput.arPoints[rLine.iFirstPoint + (i + 1 < rLine.iPointCount ? i + 1 : i)];
      const TPointD a{p.x, p.y};
      const TPointD b{q.x, q.y};
      rMetrics.dTotalLength += Distance(a, b);
      MarkNear(rCovered, a, b, dRadius);
    }
  }
  if (rMetrics.iPolylines > 0) {
    rMetrics.dMeanLength = rMetrics.dTotalLength / rMetrics.iPolylines;
  }
}

int PrimitivesOf(const std::vector<TPolylineD>& arLines) {
  std::vector<TPolylineD> arStraight;
  StraightenPolylines(arLines, arStraight);
  int iPrimitives = 0;
  for (const TPolylineD& rLine : arStraight) {
    // A line left with three points after straightening counts as two segments.
    iPrimitives += rLine.size() == 1 ? 1 : static_cast<int>(rLine.size()) - 1;
  }
  return iPrimitives;
}

void MeasureRobot(const TRunRobot& oRobot, TRunMetrics& rMetrics, TCellFlags& rCovered) {
  TCellTable<int> arVisits(rCovered.Width(), rCovered.Height());
  for (const auto& [ix, iy] : oRobot.arPath) {
    // Places off the grid have no table entry, so they count neither as visits nor as coverage;
    // iMoves still comes from the robot.
    if (ix < 1 || ix > rCovered.Width() || iy < 1 || iy > rCovered.Height()) {
      continue;
    }
    int& rVisits = arVisits.At(ix, iy);
    // Must read the count before the next line raises it. A walk A, B, A gives two cells entered
    // and a most-visited count of 2.
    rMetrics.iCellsEntered += rVisits == 0 ? 1 : 0;
    rMetrics.iMostVisits = std::max(rMetrics.iMostVisits, ++rVisits);
    rCovered.At(ix, iy) = 1;
  }
  rMetrics.iMoves = oRobot.iMoves;
}

}  // namespace

std::vector<TPolylineD> ResultPolylines(const TRunOutput& oOutput) {
  std::vector<TPolylineD> arLines;
  if (oOutput.oRobot) {
    // An empty walk yields no polyline at all, rather than one without points.
    if (!oOutput.oRobot->arPath.empty()) {
      TPolylineD& rWalk = arLines.emplace_back();
      for (const auto& [ix, iy] : oOutput.oRobot->arPath) {
        rWalk.push_back({static_cast<double>(ix), static_cast<double>(iy)});
      }
    }
    return arLines;
  }
  arLines.reserve(oOutput.arPolylines.size());
  for (const TRunPolyline& rLine : oOutput.arPolylines) {
    TPolylineD& rPoints = arLines.emplace_back();
    for (std::size_t i = 0; i < rLine.iPointCount; ++i) {
      const Point& p = oOutput.arPoints[rLine.iFirstPoint + i];
      rPoints.push_back({p.x, p.y});
    }
  }
  return arLines;
}

TRunMetrics MeasureRun(const TPixelCellStore& oStartCells, const TRunResult& oResult, double dRunMs,
                       const TPreparedTruth* pTruth) {
  TRunMetrics oMetrics;
  oMetrics.lOk = oResult.lOk;
  oMetrics.lRobot = oResult.oRobot.has_value();
  oMetrics.iSteps = oResult.iSteps;
  oMetrics.dRunMs = dRunMs;
  const int W = oStartCells.GetGridWidth();
  const int H = oStartCells.GetGridHeight();
  // Filled by one of the two branches below before the dark cells are counted against it.
  TCellFlags arCovered(W, H);
  const std::vector<TPolylineD> arLines = ResultPolylines(oResult);
  if (oMetrics.lRobot) {
    MeasureRobot(*oResult.oRobot, oMetrics, arCovered);
  } else {
    MeasurePolylines(oResult, oMetrics, arCovered);
    oMetrics.iPrimitives = PrimitivesOf(arLines);
  }
  for (int iy = 1; iy <= H; ++iy) {
    for (int ix = 1; ix <= W; ++ix) {
      if (!oStartCells.IsEmptyPixelColor(ix, iy)) {
        ++oMetrics.iDarkCells;
        // Flags are 0 or 1, so adding them counts the covered cells.
        oMetrics.iDarkCovered += arCovered.At(ix, iy);
      }
    }
  }
  oMetrics.iDarkLeftOver = oMetrics.iDarkCells - oMetrics.iDarkCovered;
  // Without dark cells the percentage keeps its initial NaN.
  if (oMetrics.iDarkCells > 0) {
    oMetrics.dDarkCoveredPercent = 100.0 * oMetrics.iDarkCovered / oMetrics.iDarkCells;
  }
  if (pTruth != nullptr) {
    oMetrics.lScored = true;
    oMetrics.oScores = ScoreAgainstTruth(arLines, *pTruth);
  }
  return oMetrics;
}

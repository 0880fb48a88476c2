// SPDX-License-Identifier: MIT
#include "uRunSvg.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "uRunJson.h"
#include "uRunRules.h"

namespace {

constexpr int Columns = TPixelCellStore::GridWidth;
constexpr int Rows = TPixelCellStore::GridHeight;
constexpr int PixelsPerCell = 20;       // the picture's default size
constexpr double LineUnit = 1.0 / 8.0;  // stroke width of a line one unit wide, in cells
constexpr double DotWidths = 3.0;       // a one-point polyline's dot, in stroke widths

void AppendInt(std::string& rOut, int iValue) {
  char arBuffer[16];
  const auto oEnd = std::to_chars(arBuffer, arBuffer + sizeof arBuffer, iValue);
  rOut.append(arBuffer, oEnd.ptr);
}

// The shortest text that reads back as dValue.
void AppendNumber(std::string& rOut, double dValue) {
  char arBuffer[32];
  const auto oEnd = std::to_chars(arBuffer, arBuffer + sizeof arBuffer, dValue);
  rOut.append(arBuffer, oEnd.ptr);
}

// The red, green and blue of a colour as #RRGGBB, and its alpha as an opacity attribute when not
// opaque.
void AppendPaint(std::string& rOut, const char* sAttribute, TAlphaColor oColor) {
  rOut += ' ';
  rOut += sAttribute;
  rOut += "=\"#";
  std::string sHex;
  AppendHexColor(sHex, oColor);
  rOut.append(sHex, 2, 6);
  rOut += '"';
  const unsigned iAlpha = oColor >> 24;
  if (iAlpha != 0xFF) {
    rOut += ' ';
    rOut += sAttribute;
    rOut += "-opacity=\"";
    AppendNumber(rOut, std::round(iAlpha / 255.0 * 1000.0) / 1000.0);
    rOut += '"';
  }
}

// A rectangle of equal cells: columns x..x+w-1, rows y..y+h-1.
struct TCellRect {
  int x, y, w, h;
  TAlphaColor oColor;
};

// The runs of equal cells of each row that are not white, each merged with the same run (same
// columns, same colour) of the rows below.
std::vector<TCellRect> CellRects(const TPixelCellStore& oCells) {
  std::vector<TCellRect> arRects;
  std::vector<std::size_t> arOpen;  // rectangles that reach the previous row
  std::vector<std::size_t> arNowOpen;
  for (int iy = 1; iy <= Rows; ++iy) {
    arNowOpen.clear();
    std::size_t iCandidate = 0;  // open rectangles are in column order
    for (int ix = 1; ix <= Columns;) {
      const TAlphaColor oColor = oCells.GetPixelColor(ix, iy);
      int iEnd = ix + 1;
      while (iEnd <= Columns && oCells.GetPixelColor(iEnd, iy) == oColor) {
        ++iEnd;
      }
      if (oColor != TAlphaColors::White) {
        while (iCandidate < arOpen.size() && arRects[arOpen[iCandidate]].x < ix) {
          ++iCandidate;
        }
        TCellRect* pAbove = iCandidate < arOpen.size() ? &arRects[arOpen[iCandidate]] : nullptr;
        if (pAbove != nullptr && pAbove->x == ix && pAbove->w == iEnd - ix &&
            pAbove->oColor == oColor) {
          ++pAbove->h;
          arNowOpen.push_back(arOpen[iCandidate]);
        } else {
          arRects.push_back({ix, iy, iEnd - ix, 1, oColor});
          arNowOpen.push_back(arRects.size() - 1);
        }
      }
      ix = iEnd;
    }
    arOpen.swap(arNowOpen);
  }
  return arRects;
}

// The cells' rectangles, one group per colour in the order the colours first appear.
void AppendCells(std::string& rOut, const TPixelCellStore& oCells) {
  const std::vector<TCellRect> arRects = CellRects(oCells);
  std::vector<TAlphaColor> arColors;
  for (const TCellRect& rRect : arRects) {
    bool lKnown = false;
    for (const TAlphaColor oColor : arColors) {
      lKnown = lKnown || oColor == rRect.oColor;
    }
    if (!lKnown) {
      arColors.push_back(rRect.oColor);
    }
  }
  for (const TAlphaColor oColor : arColors) {
    rOut += "<g";
    AppendPaint(rOut, "fill", oColor);
    rOut += ">\n";
    for (const TCellRect& rRect : arRects) {
      if (rRect.oColor != oColor) {
        continue;
      }
      rOut += "<rect x=\"";
      AppendInt(rOut, rRect.x - 1);
      rOut += "\" y=\"";
      AppendInt(rOut, rRect.y - 1);
      rOut += "\" width=\"";
      AppendInt(rOut, rRect.w);
      rOut += "\" height=\"";
      AppendInt(rOut, rRect.h);
      rOut += "\"/>\n";
    }
    rOut += "</g>\n";
  }
}

bool IsWhole(double d) {
  return d == std::trunc(d) && std::fabs(d) < 1e9;
}

// The path data through the centres of the cells (x, y): absolute to the first, then relative
// steps between whole cells (h and v along a row or column), absolute to any other point. A
// single point gets a step of length 0, which a round cap draws as a dot.
template <typename TPoint>
void AppendPathData(std::string& rOut, const TPoint* pPoints, std::size_t n) {
  rOut += 'M';
  AppendNumber(rOut, pPoints[0].x - 0.5);
  rOut += ' ';
  AppendNumber(rOut, pPoints[0].y - 0.5);
  if (n == 1) {
    rOut += "h0";
  }
  for (std::size_t i = 1; i < n; ++i) {
    const double x0 = pPoints[i - 1].x;
    const double y0 = pPoints[i - 1].y;
    const double x = pPoints[i].x;
    const double y = pPoints[i].y;
    if (IsWhole(x0) && IsWhole(y0) && IsWhole(x) && IsWhole(y)) {
      const int dx = static_cast<int>(x - x0);
      const int dy = static_cast<int>(y - y0);
      if (dy == 0) {
        rOut += 'h';
        AppendInt(rOut, dx);
      } else if (dx == 0) {
        rOut += 'v';
        AppendInt(rOut, dy);
      } else {
        rOut += 'l';
        AppendInt(rOut, dx);
        rOut += ' ';
        AppendInt(rOut, dy);
      }
    } else {
      rOut += 'L';
      AppendNumber(rOut, x - 0.5);
      rOut += ' ';
      AppendNumber(rOut, y - 0.5);
    }
  }
}

// A colour without alpha would hide the lines: those are drawn black.
TAlphaColor StrokeColor(TAlphaColor oColor) {
  return (oColor >> 24) == 0 ? TAlphaColors::Black : oColor;
}

// Opens a group of strokes in oColor, dWidth cells wide.
void OpenStrokeGroup(std::string& rOut, TAlphaColor oColor, double dWidth) {
  rOut += "<g fill=\"none\"";
  AppendPaint(rOut, "stroke", oColor);
  rOut += " stroke-width=\"";
  AppendNumber(rOut, dWidth);
  rOut += "\" stroke-linecap=\"round\" stroke-linejoin=\"round\">\n";
}

// One path of n points, a dot for a single point.
template <typename TPoint>
void AppendPath(std::string& rOut, const char* sId, int iIndex, const TPoint* pPoints,
                std::size_t n) {
  rOut += "<path id=\"";
  rOut += sId;
  if (iIndex >= 0) {
    AppendInt(rOut, iIndex);
  }
  rOut += "\" d=\"";
  AppendPathData(rOut, pPoints, n);
  rOut += "\"/>\n";
}

// The polylines with points of one colour and width: a group with the lines, and in it a group
// of the dots, drawn wider. Strokes of one colour hide nothing of each other, so their order
// within the group does not show.
void AppendPolylineGroup(std::string& rOut, const TRunResult& oResult, TAlphaColor oColor,
                         int iLineWidth) {
  const auto InGroup = [&](const TRunPolyline& rLine, bool lDot) {
    return rLine.iPointCount > 0 && (rLine.iPointCount == 1) == lDot &&
           StrokeColor(rLine.oStrokeColor) == oColor && rLine.iLineWidth == iLineWidth;
  };
  const double dWidth = LineUnit * iLineWidth;
  OpenStrokeGroup(rOut, oColor, dWidth);
  bool lDots = false;
  for (const TRunPolyline& rLine : oResult.arPolylines) {
    lDots = lDots || InGroup(rLine, true);
    if (InGroup(rLine, false)) {
      AppendPath(rOut, "polyline-", rLine.iIndex, oResult.arPoints.data() + rLine.iFirstPoint,
                 rLine.iPointCount);
    }
  }
  if (lDots) {
    rOut += "<g stroke-width=\"";
    AppendNumber(rOut, dWidth * DotWidths);
    rOut += "\">\n";
    for (const TRunPolyline& rLine : oResult.arPolylines) {
      if (InGroup(rLine, true)) {
        AppendPath(rOut, "polyline-", rLine.iIndex, oResult.arPoints.data() + rLine.iFirstPoint, 1);
      }
    }
    rOut += "</g>\n";
  }
  rOut += "</g>\n";
}

// The polylines with points, one group per colour and width in the order they first appear.
void AppendPolylines(std::string& rOut, const TRunResult& oResult) {
  std::vector<std::pair<TAlphaColor, int>> arDone;
  for (const TRunPolyline& rLine : oResult.arPolylines) {
    const std::pair<TAlphaColor, int> oKey(StrokeColor(rLine.oStrokeColor), rLine.iLineWidth);
    if (rLine.iPointCount == 0 || std::find(arDone.begin(), arDone.end(), oKey) != arDone.end()) {
      continue;
    }
    arDone.push_back(oKey);
    AppendPolylineGroup(rOut, oResult, oKey.first, oKey.second);
  }
}

struct TCellPoint {
  double x, y;
};

void AppendRobotPath(std::string& rOut, const TRunRobot& oRobot) {
  std::vector<TCellPoint> arPoints;
  arPoints.reserve(oRobot.arPath.size());
  for (const auto& [x, y] : oRobot.arPath) {
    arPoints.push_back({static_cast<double>(x), static_cast<double>(y)});
  }
  OpenStrokeGroup(rOut, RobotStartColor, LineUnit);
  if (arPoints.size() == 1) {
    rOut += "<g stroke-width=\"";
    AppendNumber(rOut, LineUnit * DotWidths);
    rOut += "\">\n";
  }
  AppendPath(rOut, "robot-path", -1, arPoints.data(), arPoints.size());
  rOut += arPoints.size() == 1 ? "</g>\n</g>\n" : "</g>\n";
}

}  // namespace

std::string RunSvg(const TRunResult& oResult, TSvgStyle enStyle) {
  std::string sSvg;
  sSvg.reserve(16 * 1024);
  sSvg += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\"";
  sSvg += " width=\"";
  AppendInt(sSvg, Columns * PixelsPerCell);
  sSvg += "\" height=\"";
  AppendInt(sSvg, Rows * PixelsPerCell);
  const std::string sSize = std::to_string(Columns) + "\" height=\"" + std::to_string(Rows);
  sSvg += "\" viewBox=\"0 0 ";
  AppendInt(sSvg, Columns);
  sSvg += ' ';
  AppendInt(sSvg, Rows);
  sSvg += "\">\n";
  if (enStyle == TSvgStyle::Full) {
    sSvg += "<rect width=\"" + sSize + "\" fill=\"#FFFFFF\"/>\n";
    AppendCells(sSvg, oResult.oCells);
  }
  AppendPolylines(sSvg, oResult);
  if (oResult.oRobot && !oResult.oRobot->arPath.empty()) {
    AppendRobotPath(sSvg, *oResult.oRobot);
  }
  sSvg += "</svg>\n";
  return sSvg;
}

// SPDX-License-Identifier: MIT
#include "uRunSvg.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "uRobotRules.h"

namespace {

constexpr int PixelsPerCell = 20;       // the picture's default size
constexpr int LargestSide = 2000;       // pixels, at one pixel per cell at least
constexpr double LineUnit = 1.0 / 8.0;  // stroke width of a line one unit wide, in cells
constexpr double DotWidths = 3.0;       // a one-point polyline's dot, in stroke widths

// The SVG's text, written through a cursor into storage that grows in large steps: a busy
// pattern's picture is a thousand small elements, and appending each piece to a string, with its
// length counted and its end marked each time, would cost more than formatting them.
class TSvgText {
 public:
  TSvgText() { Grow(48 * 1024); }

  template <std::size_t N>
  TSvgText& operator+=(const char (&sText)[N]) {
    Append(sText, N - 1);
    return *this;
  }
  TSvgText& operator+=(char c) {
    Room(1);
    *m_p++ = c;
    return *this;
  }
  void Append(const char* pText, std::size_t n) {
    Room(n);
    std::memcpy(m_p, pText, n);
    m_p += n;
  }
  void Append(const char* pText, const char* pEnd) {
    Append(pText, static_cast<std::size_t>(pEnd - pText));
  }
  void AppendText(const char* sText) { Append(sText, std::strlen(sText)); }

  std::string Take() {
    m_sText.resize(static_cast<std::size_t>(m_p - m_sText.data()));
    return std::move(m_sText);
  }

 private:
  void Room(std::size_t n) {
    if (static_cast<std::size_t>(m_pEnd - m_p) < n) {
      Grow(std::max(n, m_sText.size()));
    }
  }
  void Grow(std::size_t n) {
    const std::size_t iUsed = m_p == nullptr ? 0 : static_cast<std::size_t>(m_p - m_sText.data());
    m_sText.resize(m_sText.size() + n);
    m_p = m_sText.data() + iUsed;
    m_pEnd = m_sText.data() + m_sText.size();
  }

  std::string m_sText;
  char* m_p = nullptr;
  char* m_pEnd = nullptr;
};

void AppendInt(TSvgText& rOut, int iValue) {
  char arBuffer[16];
  const auto oEnd = std::to_chars(arBuffer, arBuffer + sizeof arBuffer, iValue);
  rOut.Append(arBuffer, oEnd.ptr);
}

// The shortest text that reads back as dValue; whole numbers and halves, nearly all a run has,
// without the general conversion.
void AppendNumber(TSvgText& rOut, double dValue) {
  const double dTwice = dValue * 2.0;
  if (dTwice == std::trunc(dTwice) && std::fabs(dTwice) < 1e9) {
    const long long iTwice = static_cast<long long>(dTwice);
    if (iTwice < 0) {
      rOut += '-';
    }
    const long long iAbs = iTwice < 0 ? -iTwice : iTwice;
    AppendInt(rOut, static_cast<int>(iAbs / 2));
    if (iAbs % 2 != 0) {
      rOut += ".5";
    }
    return;
  }
  char arBuffer[32];
  const auto oEnd = std::to_chars(arBuffer, arBuffer + sizeof arBuffer, dValue);
  rOut.Append(arBuffer, oEnd.ptr);
}

// The red, green and blue of a colour as #RRGGBB, and its alpha as an opacity attribute when not
// opaque.
void AppendPaint(TSvgText& rOut, const char* sAttribute, TAlphaColor oColor) {
  static constexpr char arHex[] = "0123456789ABCDEF";
  rOut += ' ';
  rOut.AppendText(sAttribute);
  rOut += "=\"#";
  for (int iShift = 20; iShift >= 0; iShift -= 4) {
    rOut += arHex[(oColor >> iShift) & 0xFu];
  }
  rOut += '"';
  const unsigned iAlpha = oColor >> 24;
  if (iAlpha != 0xFF) {
    rOut += ' ';
    rOut.AppendText(sAttribute);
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
  const int Columns = oCells.GetGridWidth();
  const int Rows = oCells.GetGridHeight();
  std::vector<TCellRect> arRects;
  arRects.reserve(256);
  std::vector<std::size_t> arOpen;  // rectangles that reach the previous row
  std::vector<std::size_t> arNowOpen;
  for (int iy = 1; iy <= Rows; ++iy) {
    arNowOpen.clear();
    std::size_t iCandidate = 0;  // open rectangles are in column order
    const TAlphaColor* pRow = oCells.Row(iy);
    for (int ix = 1; ix <= Columns;) {
      const TAlphaColor oColor = pRow[ix];
      int iEnd = ix + 1;
      while (iEnd <= Columns && pRow[iEnd] == oColor) {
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
void AppendCells(TSvgText& rOut, const TPixelCellStore& oCells) {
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
void AppendPathData(TSvgText& rOut, const TPoint* pPoints, std::size_t n) {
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
void OpenStrokeGroup(TSvgText& rOut, TAlphaColor oColor, double dWidth) {
  rOut += "<g fill=\"none\"";
  AppendPaint(rOut, "stroke", oColor);
  rOut += " stroke-width=\"";
  AppendNumber(rOut, dWidth);
  rOut += "\" stroke-linecap=\"round\" stroke-linejoin=\"round\">\n";
}

// One path of n points, a dot for a single point.
template <typename TPoint>
void AppendPath(TSvgText& rOut, const char* sId, int iIndex, const TPoint* pPoints, std::size_t n) {
  rOut += "<path id=\"";
  rOut.AppendText(sId);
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
void AppendPolylineGroup(TSvgText& rOut, const TRunResult& oResult, TAlphaColor oColor,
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
void AppendPolylines(TSvgText& rOut, const TRunResult& oResult) {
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

void AppendRobotPath(TSvgText& rOut, const TRunRobot& oRobot) {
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
  if (arPoints.size() == 1) {
    rOut += "</g>\n";  // the dot's group
  }
  rOut += "</g>\n";
}

}  // namespace

std::string RunSvg(const TRunResult& oResult, TSvgStyle enStyle) {
  const int Columns = oResult.oCells.GetGridWidth();
  const int Rows = oResult.oCells.GetGridHeight();
  // 20 pixels a cell, fewer for a large pattern, so that its picture opens at a usable size.
  const int iPixelsPerCell = std::clamp(LargestSide / std::max(Columns, Rows), 1, PixelsPerCell);
  TSvgText oSvg;
  oSvg += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\"";
  oSvg += " width=\"";
  AppendInt(oSvg, Columns * iPixelsPerCell);
  oSvg += "\" height=\"";
  AppendInt(oSvg, Rows * iPixelsPerCell);
  oSvg += "\" viewBox=\"0 0 ";
  AppendInt(oSvg, Columns);
  oSvg += ' ';
  AppendInt(oSvg, Rows);
  oSvg += "\">\n";
  if (enStyle == TSvgStyle::Full) {
    oSvg += "<rect width=\"";
    AppendInt(oSvg, Columns);
    oSvg += "\" height=\"";
    AppendInt(oSvg, Rows);
    oSvg += "\" fill=\"#FFFFFF\"/>\n";
    AppendCells(oSvg, oResult.oCells);
  }
  AppendPolylines(oSvg, oResult);
  if (oResult.oRobot && !oResult.oRobot->arPath.empty()) {
    AppendRobotPath(oSvg, *oResult.oRobot);
  }
  oSvg += "</svg>\n";
  return oSvg.Take();
}

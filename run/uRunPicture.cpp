// SPDX-License-Identifier: MIT
#include "uRunPicture.h"

#include <charconv>
#include <cmath>

#include "uRunJson.h"
#include "uRunRules.h"

namespace {

constexpr float Margin = 5.0f;
constexpr float W = WindowGridWidth;
constexpr float H = WindowGridHeight;
constexpr float CellWidth = (W - 2 * Margin) / TPixelCellStore::GridWidth;
constexpr float CellHeight = (H - 2 * Margin) / TPixelCellStore::GridHeight;

// Cell edge k of a column or row as the window paints it at one device pixel per unit: rounded
// to a whole unit by one formula for both cells that share it, so neighbours tile without a seam
// in an SVG renderer too.
float CellEdge(float fCellSize, int k) {
  return std::round(Margin + static_cast<float>(k) * fCellSize);
}

void AppendNumber(std::string& rOut, double dValue) {
  char arBuffer[32];
  const auto oEnd =
      std::to_chars(arBuffer, arBuffer + sizeof arBuffer, dValue, std::chars_format::fixed, 3);
  // Trailing zeros say nothing; drop them and a bare point.
  const char* pEnd = oEnd.ptr;
  while (pEnd > arBuffer && pEnd[-1] == '0') {
    --pEnd;
  }
  if (pEnd > arBuffer && pEnd[-1] == '.') {
    --pEnd;
  }
  rOut.append(arBuffer, static_cast<std::size_t>(pEnd - arBuffer));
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
    AppendNumber(rOut, iAlpha / 255.0);
    rOut += '"';
  }
}

// One stroked path through the centres of the cells (x, y) that fnCoord gives for each point
// from itFirst to itEnd.
template <typename TIterator, typename TCoord>
void AppendPath(std::string& rOut, TIterator itFirst, TIterator itEnd, TCoord fnCoord,
                TAlphaColor oColor, double dWidth) {
  rOut += "<path d=\"";
  bool lFirst = true;
  for (TIterator it = itFirst; it != itEnd; ++it) {
    const auto [x, y] = fnCoord(*it);
    rOut += lFirst ? "M" : " L";
    lFirst = false;
    AppendNumber(rOut, Margin + (x - 0.5) * CellWidth);
    rOut += ' ';
    AppendNumber(rOut, Margin + (y - 0.5) * CellHeight);
  }
  rOut += "\" fill=\"none\"";
  // A stroke colour without alpha would hide the path: such a path is drawn black.
  AppendPaint(rOut, "stroke", (oColor >> 24) == 0 ? TAlphaColors::Black : oColor);
  rOut += " stroke-width=\"";
  AppendNumber(rOut, dWidth);
  rOut += "\" stroke-linecap=\"butt\" stroke-linejoin=\"round\"/>\n";
}

}  // namespace

std::string RunSvg(const TRunResult& oResult) {
  std::string sSvg;
  sSvg.reserve(64 * 1024);
  sSvg += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  sSvg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"";
  AppendNumber(sSvg, W);
  sSvg += "\" height=\"";
  AppendNumber(sSvg, H);
  sSvg += "\" viewBox=\"0 0 ";
  AppendNumber(sSvg, W);
  sSvg += ' ';
  AppendNumber(sSvg, H);
  sSvg += "\">\n<rect width=\"100%\" height=\"100%\" fill=\"#FFFFFF\"/>\n";
  for (int iy = 0; iy <= TPixelCellStore::GridHeight; ++iy) {
    for (int ix = 0; ix <= TPixelCellStore::GridWidth; ++ix) {
      const TAlphaColor oColor = oResult.oCells.GetPixelColor(ix, iy);
      if (oColor == TAlphaColors::White) {
        continue;
      }
      sSvg += "<rect x=\"";
      const float fLeft = CellEdge(CellWidth, ix - 1);
      const float fTop = CellEdge(CellHeight, iy - 1);
      AppendNumber(sSvg, fLeft);
      sSvg += "\" y=\"";
      AppendNumber(sSvg, fTop);
      sSvg += "\" width=\"";
      AppendNumber(sSvg, CellEdge(CellWidth, ix) - fLeft);
      sSvg += "\" height=\"";
      AppendNumber(sSvg, CellEdge(CellHeight, iy) - fTop);
      sSvg += '"';
      AppendPaint(sSvg, "fill", oColor);
      sSvg += "/>\n";
    }
  }
  const double dUnit = CellHeight / 8.0;  // stroke width of a line one cell wide
  for (const TRunPolyline& oLine : oResult.arPolylines) {
    if (oLine.iPointCount > 0) {
      const auto itFirst =
          oResult.arPoints.begin() + static_cast<std::ptrdiff_t>(oLine.iFirstPoint);
      AppendPath(
          sSvg, itFirst, itFirst + static_cast<std::ptrdiff_t>(oLine.iPointCount),
          [](const Point& rPoint) { return std::pair<double, double>(rPoint.x, rPoint.y); },
          oLine.oStrokeColor, dUnit * oLine.iLineWidth);
    }
  }
  if (oResult.oRobot && !oResult.oRobot->arPath.empty()) {
    AppendPath(
        sSvg, oResult.oRobot->arPath.begin(), oResult.oRobot->arPath.end(),
        [](const std::pair<int, int>& rCell) {
          return std::pair<double, double>(rCell.first, rCell.second);
        },
        RobotStartColor, dUnit);
  }
  sSvg += "</svg>\n";
  return sSvg;
}

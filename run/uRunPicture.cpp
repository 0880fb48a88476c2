#include "uRunPicture.h"

#include <charconv>

#include "uRunJson.h"
#include "uRunRules.h"

namespace {

constexpr float Margin = 5.0f;
constexpr float W = WindowGridWidth;
constexpr float H = WindowGridHeight;
constexpr float CellWidth = (W - 2 * Margin) / TPixelCellStore::GridWidth;
constexpr float CellHeight = (H - 2 * Margin) / TPixelCellStore::GridHeight;

// Cell positions as the window's painting computes them.
float CellLeft(int ix) {
  return Margin + static_cast<float>(ix - 1) * CellWidth;
}
float CellTop(int iy) {
  return Margin + static_cast<float>(iy - 1) * CellHeight;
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

// One stroked path through the centres of the cells (x, y) that fnCoord gives for each point.
template <typename TPoints, typename TCoord>
void AppendPath(std::string& rOut, const TPoints& arPoints, TCoord fnCoord, TAlphaColor oColor,
                double dWidth) {
  rOut += "<path d=\"";
  bool lFirst = true;
  for (const auto& rPoint : arPoints) {
    const auto [x, y] = fnCoord(rPoint);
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
      AppendNumber(sSvg, CellLeft(ix));
      sSvg += "\" y=\"";
      AppendNumber(sSvg, CellTop(iy));
      sSvg += "\" width=\"";
      AppendNumber(sSvg, CellWidth);
      sSvg += "\" height=\"";
      AppendNumber(sSvg, CellHeight);
      sSvg += '"';
      AppendPaint(sSvg, "fill", oColor);
      sSvg += "/>\n";
    }
  }
  const double dUnit = CellHeight / 8.0;  // stroke width of a line one cell wide
  for (const TRunPolyline& oLine : oResult.arPolylines) {
    if (!oLine.arPoints.empty()) {
      AppendPath(
          sSvg, oLine.arPoints,
          [](const Point& rPoint) { return std::pair<double, double>(rPoint.x, rPoint.y); },
          oLine.oStrokeColor, dUnit * oLine.iLineWidth);
    }
  }
  if (oResult.oRobot && !oResult.oRobot->arPath.empty()) {
    AppendPath(
        sSvg, oResult.oRobot->arPath,
        [](const std::pair<int, int>& rCell) {
          return std::pair<double, double>(rCell.first, rCell.second);
        },
        RobotStartColor, dUnit);
  }
  sSvg += "</svg>\n";
  return sSvg;
}

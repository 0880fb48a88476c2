// SPDX-License-Identifier: MIT
#include "uSyntheticPatterns.h"

#include <cmath>
#include <cstdint>

#include "uRasterise.h"

namespace {

constexpr double Pi = 3.14159265358979323846;
// The grid's middle, where the single shapes are centred.
constexpr double Cx = 20.0;
constexpr double Cy = 15.0;

// The points of an arc round (Cx, Cy) of radius dRadius from angle dFrom to dTo (degrees,
// counter-clockwise on the screen, 0 to the right), a point every 5 degrees.
TPolylineD Arc(double dRadius, double dFrom, double dTo) {
  TPolylineD arPoints;
  const int iPieces = static_cast<int>(std::ceil(std::abs(dTo - dFrom) / 5.0));
  for (int i = 0; i <= iPieces; ++i) {
    const double dAngle = (dFrom + (dTo - dFrom) * i / iPieces) * Pi / 180.0;
    arPoints.push_back({Cx + dRadius * std::cos(dAngle), Cy - dRadius * std::sin(dAngle)});
  }
  return arPoints;
}

// A straight line through the middle at dDegrees, 26 cells long.
TPolylineD LineAt(double dDegrees) {
  const double dAngle = dDegrees * Pi / 180.0;
  const double dx = 13.0 * std::cos(dAngle);
  const double dy = -13.0 * std::sin(dAngle);
  // Coordinates that are whole up to rounding noise are made whole, so the truth files stay short.
  const auto Tidy = [](double d) { return std::round(d * 1000.0) / 1000.0; };
  return {{Tidy(Cx - dx), Tidy(Cy - dy)}, {Tidy(Cx + dx), Tidy(Cy + dy)}};
}

TSyntheticPattern Drawn(std::string sName, std::vector<TPolylineD> arLines, int iWidth = 1) {
  TSyntheticPattern oPattern;
  oPattern.sName = std::move(sName);
  oPattern.oTruth.arPolylines = std::move(arLines);
  for (const TPolylineD& rLine : oPattern.oTruth.arPolylines) {
    RasterisePolyline(oPattern.oCells, rLine, iWidth);
  }
  return oPattern;
}

// Turns about iPercent % of the visible cells dark, each chosen by a fixed generator of its own
// (not the standard library's distributions, whose results differ between implementations).
void AddSaltNoise(TPixelCellStore& oCells, int iPercent, std::uint32_t iSeed) {
  std::uint32_t iState = iSeed;
  for (int iy = 1; iy <= TPixelCellStore::DefaultHeight; ++iy) {
    for (int ix = 1; ix <= TPixelCellStore::DefaultWidth; ++ix) {
      iState = iState * 1664525u + 1013904223u;
      if ((iState >> 8) % 100u < static_cast<std::uint32_t>(iPercent)) {
        oCells.SetPixelColor(ix, iy, TAlphaColors::Black);
      }
    }
  }
}

const std::vector<TPolylineD> CrossLines = {{{8, 15}, {32, 15}}, {{20, 4}, {20, 26}}};

}  // namespace

std::vector<TSyntheticPattern> SyntheticPatterns() {
  std::vector<TSyntheticPattern> arPatterns;
  for (int iDegrees = 0; iDegrees <= 90; iDegrees += 15) {
    const std::string sAngle = (iDegrees < 10 ? "0" : "") + std::to_string(iDegrees);
    arPatterns.push_back(Drawn("linie-" + sAngle, {LineAt(iDegrees)}));
  }
  arPatterns.push_back(Drawn("bogen-90", {Arc(12.0, 0.0, 90.0)}));
  arPatterns.push_back(Drawn("bogen-180", {Arc(10.0, 0.0, 180.0)}));
  arPatterns.push_back(Drawn("kreis", {Arc(10.0, 0.0, 360.0)}));
  arPatterns.push_back(Drawn("t", {{{6, 6}, {34, 6}}, {{20, 6}, {20, 26}}}));
  arPatterns.push_back(Drawn("kreuz", CrossLines));
  // Three arms from the junction.
  arPatterns.push_back(
      Drawn("y", {{{20, 16}, {10, 5}}, {{20, 16}, {30, 5}}, {{20, 16}, {20, 28}}}));
  for (int iGap = 1; iGap <= 3; ++iGap) {
    const double y2 = 12.0 + iGap + 1;
    arPatterns.push_back(
        Drawn("parallel-" + std::to_string(iGap), {{{8, 12}, {32, 12}}, {{8, y2}, {32, y2}}}));
  }
  for (int iWidth = 1; iWidth <= 5; ++iWidth) {
    arPatterns.push_back(Drawn("strich-" + std::to_string(iWidth), {{{6, 22}, {34, 8}}}, iWidth));
  }
  for (const int iPercent : {1, 5}) {
    TSyntheticPattern oNoisy = Drawn("rauschen-" + std::to_string(iPercent), CrossLines);
    AddSaltNoise(oNoisy.oCells, iPercent, 2024u + static_cast<std::uint32_t>(iPercent));
    arPatterns.push_back(std::move(oNoisy));
  }
  return arPatterns;
}

// SPDX-License-Identifier: MIT
#include "uGlyphLayout.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// A glyph's points' extent across: its leftmost and rightmost x.
std::pair<int, int> ExtentX(const THersheyGlyph& oGlyph) {
  // Without points these start values come back unchanged, and iMax - iMin would overflow; both
  // callers therefore test for strokes first.
  int iMin = INT_MAX;
  int iMax = INT_MIN;
  for (const auto& rStroke : oGlyph.arStrokes) {
    for (const THersheyPoint& p : rStroke) {
      iMin = std::min(iMin, p.x);
      iMax = std::max(iMax, p.x);
    }
  }
  return {iMin, iMax};
}

double Thousandths(double d) {
  return std::round(d * 1000.0) / 1000.0;
}

}  // namespace

// Measures the height over the whole set, since the glyphs share a baseline, but the width per
// glyph, since each is centred by itself. Place uses the members set here, so it is meaningful
// only after a call that returned true.
bool TGlyphLayout::Fit(const std::vector<const THersheyGlyph*>& arGlyphs, int iWidth, int iHeight,
                       int iStroke, double dHeight, std::string& sError) {
  int iTop = INT_MAX;
  int iBottom = INT_MIN;
  int iWidest = 0;
  for (const THersheyGlyph* pGlyph : arGlyphs) {
    for (const auto& rStroke : pGlyph->arStrokes) {
      for (const THersheyPoint& p : rStroke) {
        iTop = std::min(iTop, p.y);
        iBottom = std::max(iBottom, p.y);
      }
    }
    if (!pGlyph->arStrokes.empty()) {
      const auto [iMin, iMax] = ExtentX(*pGlyph);
      iWidest = std::max(iWidest, iMax - iMin);
    }
  }
  if (iTop > iBottom) {
    sError = "die gewählten Zeichen haben keine Striche";
    return false;
  }
  // The stroke's half width beyond the centre line, and a free cell.
  const double dMargin = (iStroke - 1) / 2.0 + 1.0;
  // Cell centres run from 1 to iWidth, a span of iWidth - 1. On 40 x 30 cells a stroke of 1 has
  // margin 1 and room 37 x 27; a stroke of 3 has margin 2 and room 35 x 25.
  const double dRoomX = (iWidth - 1) - 2.0 * dMargin;
  const double dRoomY = (iHeight - 1) - 2.0 * dMargin;
  // A set that is one flat line has height 0; taking 1 avoids dividing by it. Likewise a set of
  // upright lines only has iWidest 0, and then the height alone decides the scale.
  const int iTall = std::max(1, iBottom - iTop);
  const double dLargest = std::min(dRoomY / iTall, iWidest > 0 ? dRoomX / iWidest : dRoomY / iTall);
  if (!(dLargest > 0.0)) {
    sError = "auf " + std::to_string(iWidth) + " x " + std::to_string(iHeight) +
             " Zellen ist kein Platz für Striche von " + std::to_string(iStroke) + " Zellen";
    return false;
  }
  m_dScale = dHeight > 0.0 ? dHeight / iTall : dLargest;
  // The small tolerance lets a requested height equal to the largest one pass despite rounding.
  if (m_dScale > dLargest * (1.0 + 1e-9)) {
    sError = "die Zeichen sind bei dieser Höhe zu groß für " + std::to_string(iWidth) + " x " +
             std::to_string(iHeight) + " Zellen (höchstens " +
             std::to_string(static_cast<int>(dLargest * iTall)) + ")";
    return false;
  }
  m_iFontTop = iTop;
  // Spare height is split evenly. With 30 rows, stroke 1 and a height of 21, the top is 1 + 1 +
  // (27 - 21) / 2 = 5 and the bottom 26, four cells from either outer row.
  m_dTop = 1.0 + dMargin + (dRoomY - iTall * m_dScale) / 2.0;
  m_dMiddle = (iWidth + 1) / 2.0;
  return true;
}

std::vector<TPolylineD> TGlyphLayout::Place(const THersheyGlyph& oGlyph) const {
  std::vector<TPolylineD> arLines;
  if (oGlyph.arStrokes.empty()) {
    return arLines;
  }
  const auto [iMin, iMax] = ExtentX(oGlyph);
  // The middle of the drawn points, not of the bounds iLeft and iRight; points from -8 to 9 have
  // it at 0.5.
  const double dGlyphMiddle = (iMin + iMax) / 2.0;
  for (const auto& rStroke : oGlyph.arStrokes) {
    TPolylineD& rLine = arLines.emplace_back();
    for (const THersheyPoint& p : rStroke) {
      rLine.push_back({Thousandths(m_dMiddle + (p.x - dGlyphMiddle) * m_dScale),
                       Thousandths(m_dTop + (p.y - m_iFontTop) * m_dScale)});
    }
  }
  return arLines;
}

// SPDX-License-Identifier: MIT
#include "uSvgCharts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

// Colours that stay apart for most kinds of colour vision (Okabe and Ito).
const char* const Palette[] = {"#0072B2", "#E69F00", "#009E73", "#CC79A7",
                               "#56B4E9", "#D55E00", "#F0E442", "#000000"};
// The element count comes from the array itself, so a colour added above joins the rotation
// without another edit.
constexpr std::size_t PaletteSize = sizeof Palette / sizeof Palette[0];

// A coordinate with one decimal, enough at screen resolution.
std::string Px(double dValue) {
  char arText[32];
  // snprintf stops at the end of the buffer, so a number too long for it is cut short rather than
  // written past the end.
  std::snprintf(arText, sizeof arText, "%.1f", dValue);
  return arText;
}

// Maps a value range onto a pixel range.
struct TScale {
  double dFrom;
  double dTo;
  double dPixelFrom;
  double dPixelTo;
  double operator()(double dValue) const {
    const double dSpan = dTo - dFrom;
    // The value's share of the range is carried over to the pixels: 25 on 0 to 100 mapped to
    // pixels 190 to 12 gives 190 + 0.25 * -178 = 145.5. A range without width would divide by
    // zero, so everything lands in the middle. Values outside the range are not clamped.
    return dPixelFrom + (dSpan == 0.0 ? 0.5 : (dValue - dFrom) / dSpan) * (dPixelTo - dPixelFrom);
  }
};

// The decimals a tick label needs to tell the ticks apart.
int TickDecimals(const std::vector<double>& arTicks) {
  if (arTicks.size() < 2) {
    return 0;
  }
  const double dStep = arTicks[1] - arTicks[0];
  // A step of 0.2 has -log10 = 0.699, rounded up to 1 decimal; a step of 20 gives a negative
  // number, clamped to 0. The 1e-9 keeps rounding noise on an exact power such as 0.1 from adding
  // a decimal.
  return std::clamp(static_cast<int>(std::ceil(-std::log10(dStep) - 1e-9)), 0, 6);
}

// Escapes sText itself, so callers hand over raw text; escaping it beforehand would show the
// entities. sAnchor and sClass go in unescaped and must be plain attribute words. y is the
// baseline, which is why callers add a few pixels to centre a label on a line.
std::string Text(double x, double y, const std::string& sAnchor, const std::string& sText,
                 const std::string& sClass = "") {
  return "<text x=\"" + Px(x) + "\" y=\"" + Px(y) + "\" text-anchor=\"" + sAnchor + "\"" +
         (sClass.empty() ? "" : " class=\"" + sClass + "\"") + ">" + EscapeHtml(sText) + "</text>";
}

std::string Line(double x1, double y1, double x2, double y2, const std::string& sClass) {
  return "<line x1=\"" + Px(x1) + "\" y1=\"" + Px(y1) + "\" x2=\"" + Px(x2) + "\" y2=\"" + Px(y2) +
         "\" class=\"" + sClass + "\"/>";
}

// Leaves the svg element open; the caller appends its content and the closing tag. The viewBox
// repeats width and height, so one unit is one pixel at the natural size.
std::string SvgStart(double dWidth, double dHeight, const std::string& sLabel) {
  return "<svg class=\"diagramm\" xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Px(dWidth) +
         "\" height=\"" + Px(dHeight) + "\" viewBox=\"0 0 " + Px(dWidth) + " " + Px(dHeight) +
         "\" role=\"img\" aria-label=\"" + EscapeHtml(sLabel) + "\">";
}

// The ticks of an axis over every value given, or of 0 to 1 without values.
std::vector<double> AxisTicks(const std::vector<double>& arValues, int iMost) {
  // minmax_element returns the end iterator for an empty list, which must not be dereferenced.
  if (arValues.empty()) {
    return NiceTicks(0.0, 1.0, iMost);
  }
  const auto [itLow, itHigh] = std::minmax_element(arValues.begin(), arValues.end());
  return NiceTicks(*itLow, *itHigh, iMost);
}

// Returns plain text, label included; BoxRowSvg escapes it as a whole.
std::string BoxTooltip(const TBoxRow& oRow, int iDecimals) {
  const TBoxStats& s = oRow.oStats;
  const auto N = [&](double d) { return GermanNumber(d, iDecimals); };
  // dLow and dHigh are the whisker ends, so the true extremes may be outliers. Only the first and
  // last outlier are looked at, which needs arOutliers in ascending order: whiskers 10 to 30 with
  // outliers 2 and 40 give Minimum 2 and Maximum 40.
  return oRow.sLabel + ": " + std::to_string(s.iCount) + " Werte, Minimum " +
         N(s.arOutliers.empty() ? s.dLow : std::min(s.dLow, s.arOutliers.front())) + ", Q1 " +
         N(s.dQ1) + ", Median " + N(s.dMedian) + ", Q3 " + N(s.dQ3) + ", Maximum " +
         N(s.arOutliers.empty() ? s.dHigh : std::max(s.dHigh, s.arOutliers.back())) +
         ", Mittelwert " + N(s.dMean);
}

// One row of a box plot at height y on the scale.
std::string BoxRowSvg(const TBoxRow& oRow, const TScale& oX, double y, int iDecimals) {
  // SVG paints in document order, so the parts are appended from back to front: whiskers, box,
  // median, mean, outliers.
  const TBoxStats& s = oRow.oStats;
  std::string sSvg =
      "<g class=\"box\"><title>" + EscapeHtml(BoxTooltip(oRow, iDecimals)) + "</title>";
  // The whisker is drawn in two pieces that stop at Q1 and Q3, so no line runs through the box.
  sSvg +=
      Line(oX(s.dLow), y, oX(s.dQ1), y, "whisker") + Line(oX(s.dQ3), y, oX(s.dHigh), y, "whisker");
  sSvg += Line(oX(s.dLow), y - 5, oX(s.dLow), y + 5, "whisker") +
          Line(oX(s.dHigh), y - 5, oX(s.dHigh), y + 5, "whisker");
  // At least one pixel wide, so that the box stays visible when Q1 and Q3 coincide.
  sSvg += "<rect x=\"" + Px(oX(s.dQ1)) + "\" y=\"" + Px(y - 8) + "\" width=\"" +
          Px(std::max(1.0, oX(s.dQ3) - oX(s.dQ1))) + "\" height=\"16\" class=\"kasten\"/>";
  sSvg += Line(oX(s.dMedian), y - 8, oX(s.dMedian), y + 8, "median");
  const double xMean = oX(s.dMean);
  // The diamond starts at its top corner, 4 above the row's centre, and goes by relative moves to
  // the right, bottom and left corners; z closes it.
  sSvg += "<path d=\"M" + Px(xMean) + " " + Px(y - 4) + "l4 4l-4 4l-4 -4z\" class=\"mittel\"/>";
  for (const double dOutlier : s.arOutliers) {
    sSvg += "<circle cx=\"" + Px(oX(dOutlier)) + "\" cy=\"" + Px(y) +
            "\" r=\"2.5\" class=\"ausreisser\"/>";
  }
  return sSvg + "</g>";
}

// A vertical grid line and label per tick along the x axis, from yTop to yAxis.
std::string XAxisSvg(const std::vector<double>& arTicks, const TScale& oX, double yTop,
                     double yAxis) {
  std::string sSvg;
  // The decimals are taken from the step once, so the labels along the axis share the same number
  // of digits.
  const int iDecimals = TickDecimals(arTicks);
  for (const double dTick : arTicks) {
    sSvg += Line(oX(dTick), yTop, oX(dTick), yAxis, "gitter");
    sSvg += Text(oX(dTick), yAxis + 14, "middle", GermanNumber(dTick, iDecimals), "achse");
  }
  // Needs at least one tick for front and back, which NiceTicks provides. Drawn last, the axis
  // line covers the lower ends of the grid lines.
  return sSvg + Line(oX(arTicks.front()), yAxis, oX(arTicks.back()), yAxis, "achsenlinie");
}

}  // namespace

std::vector<double> NiceTicks(double dLow, double dHigh, int iMost) {
  // A single value has no width to divide into steps: 50 becomes 45 to 55, and 0, of which a tenth
  // would still be 0, becomes -1 to 1.
  if (!(dHigh > dLow)) {
    const double dPad = dLow == 0.0 ? 1.0 : std::abs(dLow) * 0.1;
    dLow -= dPad;
    dHigh += dPad;
  }
  // iMost ticks enclose iMost - 1 steps; the lower limit of 1 avoids a division by zero. For 0 to
  // 87 and 7 ticks the rough step is 14.5, its power of ten 10, and the first factor that reaches
  // it is 2: ticks 0, 20, 40, 60, 80, 100.
  const double dRough = (dHigh - dLow) / std::max(1, iMost - 1);
  const double dPower = std::pow(10.0, std::floor(std::log10(dRough)));
  // Stays in force when even factor 5 is too small, as for a rough step of 7, which becomes 10.
  double dStep = 10.0 * dPower;
  for (const double dFactor : {1.0, 2.0, 5.0}) {
    if (dFactor * dPower >= dRough * (1 - 1e-9)) {
      dStep = dFactor * dPower;
      break;
    }
  }
  // Each tick as a whole number of steps, divided by the steps per unit where a step is below
  // one, so that 3 steps of 0.2 are 0.6 and not 0.6000000000000001.
  const double dPerUnit = dStep < 1.0 ? std::round(1.0 / dStep) : 0.0;
  const auto Tick = [&](double dSteps) {
    return dPerUnit > 0.0 ? dSteps / dPerUnit : dSteps * dStep;
  };
  std::vector<double> arTicks;
  // The 1e-9 catches quotients just below a whole number: 0.6 / 0.2 comes out slightly under 3 and
  // would otherwise start the axis one step too low.
  for (double dSteps = std::floor(dLow / dStep + 1e-9);; ++dSteps) {
    arTicks.push_back(Tick(dSteps) == 0.0 ? 0.0 : Tick(dSteps));
    // Tested after the push, so the list is never empty and its last tick covers dHigh, up to the
    // rounding tolerance.
    if (arTicks.back() >= dHigh - dStep * 1e-9) {
      break;
    }
  }
  return arTicks;
}

std::string GermanNumber(double dValue, int iDecimals) {
  // Whatever would round to zero is made zero first: -0.04 with one decimal is below 0.05 and
  // shows as "0,0".
  if (std::abs(dValue) < 0.5 * std::pow(10.0, -iDecimals)) {
    dValue = 0.0;  // no "-0"
  }
  char arText[64];
  // to_chars writes a point whatever the locale and adds no terminating null, so the loop below
  // runs to oResult.ptr.
  const auto oResult =
      std::to_chars(arText, arText + sizeof arText, dValue, std::chars_format::fixed, iDecimals);
  std::string sText;
  for (const char* p = arText; p != oResult.ptr; ++p) {
    // The minus sign U+2212 takes several bytes in UTF-8, so the replacements are strings, not
    // chars.
    sText += *p == '.' ? std::string(",") : *p == '-' ? std::string("\u2212") : std::string(1, *p);
  }
  return sText;
}

// Looks at each input character once, so the ampersands of inserted entities are not escaped
// again. Bytes of UTF-8 multibyte characters match no case and pass unchanged.
std::string EscapeHtml(const std::string& sText) {
  std::string sEscaped;
  for (const char c : sText) {
    switch (c) {
      case '&':
        sEscaped += "&amp;";
        break;
      case '<':
        sEscaped += "&lt;";
        break;
      case '>':
        sEscaped += "&gt;";
        break;
      case '"':
        sEscaped += "&quot;";
        break;
      case '\'':
        sEscaped += "&#39;";
        break;
      default:
        sEscaped += c;
    }
  }
  return sEscaped;
}

std::string BoxPlotSvg(const std::vector<TBoxRow>& arRows, int iDecimals) {
  std::vector<double> arAll;
  std::size_t iLongest = 0;
  for (const TBoxRow& rRow : arRows) {
    // size() counts bytes, so an umlaut in UTF-8 counts twice and widens the label column a
    // little.
    iLongest = std::max(iLongest, rRow.sLabel.size());
    // The figures of a row without values must not stretch the common axis.
    if (rRow.oStats.iCount > 0) {
      arAll.insert(arAll.end(), {rRow.oStats.dLow, rRow.oStats.dHigh});
      arAll.insert(arAll.end(), rRow.oStats.arOutliers.begin(), rRow.oStats.arOutliers.end());
    }
  }
  const std::vector<double> arTicks = AxisTicks(arAll, 7);
  // About 6.5 pixels a byte plus a margin: 20 bytes give 142, 5 bytes are raised to 60, and from
  // 45 bytes on the column stays at 300.
  const double dLabels = std::clamp(6.5 * static_cast<double>(iLongest) + 12, 60.0, 300.0);
  const double dWidth = dLabels + 420;
  const double dRowHeight = 26;
  const double yAxis = 8 + dRowHeight * static_cast<double>(arRows.size());
  // The scale spans the outer ticks rather than the data, so the grid fills the plot and the marks
  // fall inside it.
  const TScale oX{arTicks.front(), arTicks.back(), dLabels + 10, dWidth - 16};
  std::string sSvg = SvgStart(dWidth, yAxis + 24, "Kastengrafik") + XAxisSvg(arTicks, oX, 4, yAxis);
  for (std::size_t i = 0; i < arRows.size(); ++i) {
    // The centre of row i: 21 for the first, 47 for the second.
    const double y = 8 + dRowHeight * (static_cast<double>(i) + 0.5);
    sSvg += Text(dLabels, y + 4, "end", arRows[i].sLabel, "beschriftung");
    sSvg += arRows[i].oStats.iCount > 0
                ? BoxRowSvg(arRows[i], oX, y, iDecimals)
                : Text(oX.dPixelFrom + 4, y + 4, "start", "kein Wert", "leer");
  }
  return sSvg + "</svg>";
}

std::string CurveChartSvg(const std::vector<TCurve>& arCurves, const std::string& sXLabel,
                          const std::string& sYLabel, int iDecimals) {
  std::vector<double> arX;
  std::vector<double> arY;
  std::size_t iLegends = 0;
  for (const TCurve& rCurve : arCurves) {
    // Counted before drawing because the height depends on it: two labelled curves give 190 + 40 +
    // 32 = 262.
    iLegends += rCurve.sLabel.empty() ? 0 : 1;
    for (const auto& [x, y] : rCurve.arPoints) {
      arX.push_back(x);
      arY.push_back(y);
    }
  }
  const std::vector<double> arXTicks = AxisTicks(arX, 7);
  const std::vector<double> arYTicks = AxisTicks(arY, 6);
  const double dWidth = 310;
  const double yAxis = 190;
  const double dHeight = yAxis + 40 + 16 * static_cast<double>(iLegends);
  const TScale oX{arXTicks.front(), arXTicks.back(), 56, dWidth - 14};
  // SVG's y grows downwards, so the lowest tick maps to the larger pixel value, yAxis.
  const TScale oY{arYTicks.front(), arYTicks.back(), yAxis, 12};
  std::string sSvg =
      SvgStart(dWidth, dHeight, sYLabel + " über " + sXLabel) + XAxisSvg(arXTicks, oX, 12, yAxis);
  const int iYDecimals = TickDecimals(arYTicks);
  for (const double dTick : arYTicks) {
    sSvg += Line(oX.dPixelFrom, oY(dTick), oX.dPixelTo, oY(dTick), "gitter");
    sSvg += Text(oX.dPixelFrom - 6, oY(dTick) + 4, "end", GermanNumber(dTick, iYDecimals), "achse");
  }
  sSvg += Text((oX.dPixelFrom + oX.dPixelTo) / 2, yAxis + 30, "middle", sXLabel, "achse");
  double yLegend = yAxis + 50;
  for (std::size_t i = 0; i < arCurves.size(); ++i) {
    const TCurve& rCurve = arCurves[i];
    // The colours repeat after the last one, so the ninth curve looks like the first.
    const std::string sColour = Palette[i % PaletteSize];
    std::string sPoints;
    // Collected apart from the points so that the circles follow the polyline and lie on top of
    // it.
    std::string sMarks;
    for (const auto& [x, y] : rCurve.arPoints) {
      sPoints += (sPoints.empty() ? "" : " ") + Px(oX(x)) + "," + Px(oY(y));
      sMarks += "<circle cx=\"" + Px(oX(x)) + "\" cy=\"" + Px(oY(y)) + "\" r=\"3\" fill=\"" +
                sColour + "\"><title>" +
                EscapeHtml((rCurve.sLabel.empty() ? "" : rCurve.sLabel + ": ") + sXLabel + " " +
                           GermanNumber(x, 0) + ", " + sYLabel + " " + GermanNumber(y, iDecimals)) +
                "</title></circle>";
    }
    sSvg += "<g class=\"kurve\"><polyline points=\"" + sPoints + "\" fill=\"none\" stroke=\"" +
            sColour + "\" stroke-width=\"2\"/>" + sMarks + "</g>";
    // The same condition as in the count above, or the legend would not fit the height. A curve
    // without a label still uses up its colour.
    if (!rCurve.sLabel.empty()) {
      sSvg += "<rect x=\"56\" y=\"" + Px(yLegend - 9) + "\" width=\"12\" height=\"4\" fill=\"" +
              sColour + "\"/>" + Text(74, yLegend - 4, "start", rCurve.sLabel, "legende");
      yLegend += 16;
    }
  }
  return sSvg + "</svg>";
}

// SPDX-License-Identifier: MIT
#include "uTruthSvg.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "uPixelCellStore.h"
#include "uXmlScan.h"

namespace {

// Turns SVG text into a truth's polylines in cell coordinates. ParseTruthSvg runs ScanXml over the
// text with a TSvgTruth as the receiver of its events; an opened element either puts its
// transform, joined with its parents', on a stack or counts as skipped, and Close undoes that. The
// shapes read their numbers through TNumbers and hand user-space points to Add, which takes them
// through the top of the stack and the view to cells. The root has to come first, since it sets
// the view. The first failure writes its reason to the shared error string and ends the scan.
constexpr double Pi = 3.14159265358979323846;

// x' = a x + c y + e, y' = b x + d y + f, as SVG writes matrix(a, b, c, d, e, f).
struct TAffine {
  // The defaults are the identity, so ParseTransform sets just the fields a transform changes.
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

  TPointD Apply(TPointD p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
  // This after o: first o, then this.
  TAffine After(const TAffine& o) const {
    // The columns of o go through this matrix; the last one also gets e and f added. With this =
    // translate(10, 0) and o = scale(2), x = 3 becomes 2 * 3 + 10 = 16.
    return {a * o.a + c * o.b, b * o.a + d * o.b,     a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.e + c * o.f + e, b * o.e + d * o.f + f};
  }
};

// Reads numbers as SVG writes them in lists and paths: separated by white space, commas, or
// nothing where a sign or a second point starts the next ("10-5", ".5.5").
class TNumbers {
 public:
  // Keeps a reference to sText, so the string must outlive the reader.
  explicit TNumbers(const std::string& sText, std::size_t iFrom = 0) : m_rText(sText), m_i(iFrom) {}

  void SkipSeparators() {
    while (m_i < m_rText.size() && (std::strchr(" \t\r\n,", m_rText[m_i]) != nullptr)) {
      ++m_i;
    }
  }
  bool AtEnd() {
    SkipSeparators();
    return m_i >= m_rText.size();
  }
  // '\0' stands for the end of the text.
  char Peek() {
    SkipSeparators();
    return m_i < m_rText.size() ? m_rText[m_i] : '\0';
  }
  // Has no bounds check: Path calls it right after Peek has brought m_i to a letter.
  void Skip() { ++m_i; }
  // The next number; false when none starts here.
  bool Next(double& rValue) {
    SkipSeparators();
    // i runs ahead while m_i waits at the start. Where no number is recognised, m_i stays there,
    // and AtEnd then tells a finished list from one with something foreign in it.
    const std::size_t iStart = m_i;
    std::size_t i = m_i;
    const auto Digits = [&] {
      const std::size_t iFrom = i;
      while (i < m_rText.size() && m_rText[i] >= '0' && m_rText[i] <= '9') {
        ++i;
      }
      return i > iFrom;
    };
    if (i < m_rText.size() && (m_rText[i] == '+' || m_rText[i] == '-')) {
      ++i;
    }
    bool lDigits = Digits();
    if (i < m_rText.size() && m_rText[i] == '.') {
      ++i;
      // Digits() must stand first: with lDigits in front, "1.5" would skip the call and leave the
      // 5 unread. One side of the point is enough, so "5." and ".5" both pass, "." does not.
      lDigits = Digits() || lDigits;
    }
    if (!lDigits) {
      return false;
    }
    if (i < m_rText.size() && (m_rText[i] == 'e' || m_rText[i] == 'E')) {
      // The exponent counts only if a digit follows it. "2e3" is 2000, but "1em" reads as 1 and
      // leaves "em" for the caller to judge.
      std::size_t j = i + 1;
      if (j < m_rText.size() && (m_rText[j] == '+' || m_rText[j] == '-')) {
        ++j;
      }
      if (j < m_rText.size() && m_rText[j] >= '0' && m_rText[j] <= '9') {
        i = j;
        Digits();
      }
    }
    // The C locale's strtod on a copy: the text is ASCII digits, and a decimal comma of the
    // user's locale must not count.
    const std::string sNumber = m_rText.substr(iStart, i - iStart);
    rValue = std::strtod(sNumber.c_str(), nullptr);
    m_i = i;
    return std::isfinite(rValue);
  }
  std::size_t Position() const { return m_i; }

 private:
  const std::string& m_rText;
  std::size_t m_i;
};

// A transform list; false when it is none.
bool ParseTransform(const std::string& sText, TAffine& rTransform) {
  // Collected apart from rTransform, which is written on success alone. A blank list stays the
  // identity.
  TAffine oAll;
  std::size_t i = 0;
  while (true) {
    while (i < sText.size() && std::strchr(" \t\r\n,", sText[i]) != nullptr) {
      ++i;
    }
    if (i >= sText.size()) {
      break;
    }
    const std::size_t iOpen = sText.find('(', i);
    const std::size_t iClose = sText.find(')', i);
    if (iOpen == std::string::npos || iClose == std::string::npos || iClose < iOpen) {
      return false;
    }
    std::string sName = sText.substr(i, iOpen - i);
    // White space may stand between the name and its '(', as in "scale (2)".
    while (!sName.empty() && std::strchr(" \t\r\n", sName.back()) != nullptr) {
      sName.pop_back();
    }
    const std::string sArgs = sText.substr(iOpen + 1, iClose - iOpen - 1);
    TNumbers oArgs(sArgs);
    std::vector<double> v;
    double dValue = 0.0;
    while (oArgs.Next(dValue)) {
      v.push_back(dValue);
    }
    // Whatever stopped Next before the ')' is no number: "rotate(45deg)" is refused here.
    if (!oArgs.AtEnd()) {
      return false;
    }
    TAffine t;
    const std::size_t n = v.size();
    if (sName == "matrix" && n == 6) {
      t = {v[0], v[1], v[2], v[3], v[4], v[5]};
    } else if (sName == "translate" && (n == 1 || n == 2)) {
      t.e = v[0];
      t.f = n == 2 ? v[1] : 0.0;
    } else if (sName == "scale" && (n == 1 || n == 2)) {
      t.a = v[0];
      // A single factor scales both axes, whereas a single translate value leaves y alone.
      t.d = n == 2 ? v[1] : v[0];
    } else if (sName == "rotate" && (n == 1 || n == 3)) {
      const double r = v[0] * Pi / 180.0;
      const TAffine oTurn{std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0.0, 0.0};
      // With a centre: move it to the origin, turn, move it back. rotate(90, 1, 0) takes (1, 1) to
      // (0, 1), then (-1, 0), then (0, 0).
      t = n == 1 ? oTurn
                 : TAffine{1, 0, 0, 1, v[1], v[2]}.After(oTurn.After({1, 0, 0, 1, -v[1], -v[2]}));
    } else if (sName == "skewX" && n == 1) {
      // The angle is in degrees: skewX(45) has tan = 1, so x' = x + y.
      t.c = std::tan(v[0] * Pi / 180.0);
    } else if (sName == "skewY" && n == 1) {
      t.b = std::tan(v[0] * Pi / 180.0);
    } else {
      // An unknown name or a wrong count of arguments refuses the whole list, not just this entry.
      return false;
    }
    // The new transform goes on the inner side, so the rightmost of the list meets the point
    // first: "translate(10) scale(2)" scales, then moves.
    oAll = oAll.After(t);
    i = iClose + 1;
  }
  rTransform = oAll;
  return true;
}

// The events of the SVG's elements, turned into polylines.
class TSvgTruth : public IXmlEvents {
 public:
  TSvgTruth(std::string& rError, int iWidth, int iHeight)
      : m_rError(rError), m_iWidth(iWidth), m_iHeight(iHeight) {}

  bool Open(const TXmlElement& o) override {
    if (m_arTransforms.empty()) {
      if (o.sName != "svg") {
        return Fail(o, "das Wurzelelement ist kein <svg>");
      }
      // An empty stack marks the root. This entry stays below the root's own, which Transformed
      // adds, so the stack is not empty again after the root closes.
      m_arTransforms.push_back(TAffine());
      return ViewBox(o) && Transformed(o);
    }
    // Comes before the other checks, so nothing inside a skipped element is examined, not even its
    // transform. Its descendants are counted too, so that their Close calls don't end the skipping
    // early.
    if (m_iSkipped > 0 || IsNoDrawing(o.sName)) {
      ++m_iSkipped;
      return true;
    }
    if (o.sName == "svg") {
      return Fail(o, "ein <svg> im <svg> wird nicht gelesen");
    }
    // Must precede the shapes, since Add maps points through the top of the stack.
    if (!Transformed(o)) {
      return false;
    }
    if (o.sName == "line") {
      return Line(o);
    }
    if (o.sName == "polyline" || o.sName == "polygon") {
      return Points(o, o.sName == "polygon");
    }
    if (o.sName == "rect") {
      return Rect(o);
    }
    if (o.sName == "path") {
      return Path(o);
    }
    if (o.sName == "circle" || o.sName == "ellipse") {
      return Fail(o, "Kreise und Ellipsen sind keine geraden Strecken");
    }
    // Other elements, such as <g>, draw nothing themselves; their transform stays on the stack for
    // their children.
    return true;
  }

  void Close(const std::string&) override {
    if (m_iSkipped > 0) {
      --m_iSkipped;
    } else if (!m_arTransforms.empty()) {
      m_arTransforms.pop_back();
    }
  }

  // Moves the polylines out, so it is to be called once, after the scan has succeeded.
  TTruth Truth() { return std::move(m_oTruth); }

 private:
  static bool IsNoDrawing(const std::string& sName) {
    for (const char* s : {"defs", "symbol", "marker", "clipPath", "mask", "pattern", "metadata"}) {
      if (sName == s) {
        return true;
      }
    }
    return false;
  }

  // Returns false so that callers can report and leave in one statement; the scanner passes that
  // false on without touching the text.
  bool Fail(const TXmlElement& o, const std::string& sWhat) {
    m_rError = "<" + o.sName + "> in Zeile " + std::to_string(o.iLine) + ": " + sWhat;
    return false;
  }

  // The numbers of an attribute, exactly n of them (n 0: any number).
  bool Numbers(const TXmlElement& o, const char* sAttribute, std::size_t n,
               std::vector<double>& rValues) {
    rValues.clear();
    const std::string* pText = o.Attribute(sAttribute);
    if (pText == nullptr) {
      // With n = 0 a missing attribute is an empty list: a polyline without points draws nothing.
      return n == 0 || Fail(o, std::string("das Attribut ") + sAttribute + " fehlt");
    }
    TNumbers oNumbers(*pText);
    double dValue = 0.0;
    while (oNumbers.Next(dValue)) {
      rValues.push_back(dValue);
    }
    if (!oNumbers.AtEnd() || (n > 0 && rValues.size() != n)) {
      return Fail(o, std::string(sAttribute) + " ist keine Liste von " +
                         (n > 0 ? std::to_string(n) + " " : std::string()) + "Zahlen");
    }
    return true;
  }

  // A length attribute (user units; "px" allowed), or dDefault where it is missing.
  bool Length(const TXmlElement& o, const char* sAttribute, double dDefault, double& rValue) {
    const std::string* pText = o.Attribute(sAttribute);
    rValue = dDefault;
    if (pText == nullptr) {
      return true;
    }
    TNumbers oNumbers(*pText);
    const bool lNumber = oNumbers.Next(rValue);
    // The unit must follow the number directly: "10px" passes, "10 px" and "50%" are refused.
    const std::string sUnit = pText->substr(oNumbers.Position());
    if (!lNumber || !(sUnit.empty() || sUnit == "px")) {
      return Fail(o, std::string(sAttribute) + " ist keine Länge in Pixeln");
    }
    return true;
  }

  // The user space that maps onto the cell array.
  bool ViewBox(const TXmlElement& o) {
    std::vector<double> v;
    // The viewBox wins; width and height are looked at only without one, and then the left and top
    // edges are 0.
    if (o.Attribute("viewBox") != nullptr) {
      if (!Numbers(o, "viewBox", 4, v)) {
        return false;
      }
    } else {
      double w = 0.0;
      double h = 0.0;
      if (!Length(o, "width", 0.0, w) || !Length(o, "height", 0.0, h)) {
        return false;
      }
      v = {0.0, 0.0, w, h};
    }
    // Cell divides by both, so neither may be 0.
    if (!(v[2] > 0.0) || !(v[3] > 0.0)) {
      return Fail(o, "weder viewBox noch width und height geben eine Fläche");
    }
    std::copy(v.begin(), v.begin() + 4, m_arView);
    return true;
  }

  bool Transformed(const TXmlElement& o) {
    TAffine oOwn;
    const std::string* pText = o.Attribute("transform");
    if (pText != nullptr && !ParseTransform(*pText, oOwn)) {
      return Fail(o, "transform \"" + *pText + "\" wird nicht verstanden");
    }
    // The parents' transform applies after the element's own.
    const TAffine oParent = m_arTransforms.empty() ? TAffine() : m_arTransforms.back();
    m_arTransforms.push_back(oParent.After(oOwn));
    return true;
  }

  // A point of the element's user space in cell coordinates.
  TPointD Cell(TPointD p) const {
    // The view's edges fall half a cell outside the outer cells' middles. With viewBox "0 0 40 30"
    // on 40 x 30 cells, x = 0 becomes 0.5, x = 0.5 becomes 1 and x = 40 becomes 40.5. Each axis
    // has its own scale, so a view of another shape is stretched to the array.
    const TPointD q = m_arTransforms.back().Apply(p);
    return {(q.x - m_arView[0]) / m_arView[2] * m_iWidth + 0.5,
            (q.y - m_arView[1]) / m_arView[3] * m_iHeight + 0.5};
  }

  // Adds a polyline of user-space points.
  bool Add(const TXmlElement& o, const TPolylineD& arPoints) {
    TPolylineD arLine;
    for (const TPointD& p : arPoints) {
      arLine.push_back(Cell(p));
      // Checked after the mapping, so the transforms count. A point outside refuses the whole SVG
      // rather than being clipped.
      if (!OnCellArray(arLine.back(), m_iWidth, m_iHeight)) {
        return Fail(o, "Punkt " + std::to_string(arLine.size()) +
                           " liegt außerhalb des Rasters (der viewBox)");
      }
    }
    // An empty list is no error and adds nothing; Path relies on this when it finishes a subpath
    // that has no points.
    if (!arLine.empty()) {
      m_oTruth.arPolylines.push_back(std::move(arLine));
    }
    return true;
  }

  bool Line(const TXmlElement& o) {
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    return Length(o, "x1", 0.0, x1) && Length(o, "y1", 0.0, y1) && Length(o, "x2", 0.0, x2) &&
           Length(o, "y2", 0.0, y2) && Add(o, {{x1, y1}, {x2, y2}});
  }

  bool Points(const TXmlElement& o, bool lClosed) {
    std::vector<double> v;
    if (!Numbers(o, "points", 0, v)) {
      return false;
    }
    if (v.size() % 2 != 0) {
      return Fail(o, "points hat eine ungerade Zahl von Koordinaten");
    }
    TPolylineD arPoints;
    for (std::size_t i = 0; i + 1 < v.size(); i += 2) {
      arPoints.push_back({v[i], v[i + 1]});
    }
    // A polygon repeats its first point at the end, since a polyline has no closed flag here; a
    // single point needs no closing.
    if (lClosed && arPoints.size() > 1) {
      arPoints.push_back(arPoints.front());
    }
    return Add(o, arPoints);
  }

  bool Rect(const TXmlElement& o) {
    double x = 0.0, y = 0.0, w = 0.0, h = 0.0, rx = 0.0, ry = 0.0;
    if (!Length(o, "x", 0.0, x) || !Length(o, "y", 0.0, y) || !Length(o, "width", 0.0, w) ||
        !Length(o, "height", 0.0, h) || !Length(o, "rx", 0.0, rx) || !Length(o, "ry", 0.0, ry)) {
      return false;
    }
    if (rx != 0.0 || ry != 0.0) {
      return Fail(o, "abgerundete Ecken sind keine geraden Strecken");
    }
    // All four corners go through the transform, so a turned rectangle keeps its shape.
    return Add(o, {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}, {x, y}});
  }

  bool Path(const TXmlElement& o);

  std::string& m_rError;
  std::vector<TAffine> m_arTransforms;  // of the open elements, each with its parents'
  int m_iSkipped = 0;                   // open elements that are no part of the drawing
  // Left, top, width and height, in user units.
  double m_arView[4] = {0.0, 0.0, 1.0, 1.0};
  int m_iWidth = 0;  // the cell array the viewBox spans
  int m_iHeight = 0;
  TTruth m_oTruth;
};

// M, L, H, V and Z, absolute and relative; a command's letter may be left out before more of its
// coordinates, and coordinates after M (m) are lines to (L, l).
bool TSvgTruth::Path(const TXmlElement& o) {
  const std::string* pPath = o.Attribute("d");
  if (pPath == nullptr) {
    return true;  // no path data: nothing drawn
  }
  // For example "M1 1h2v3z" gives (1, 1), (3, 1), (3, 4), (1, 1).
  TNumbers oData(*pPath);
  TPolylineD arSubpath;
  TPointD p;
  TPointD oStart;
  char cCommand = '\0';
  // Hands the subpath to Add and empties the list for the next one.
  const auto Finish = [&] {
    const bool lOk = Add(o, arSubpath);
    arSubpath.clear();
    return lOk;
  };
  while (!oData.AtEnd()) {
    const char c = oData.Peek();
    // The cast keeps bytes from 0x80 up from reaching isalpha as negative values, for which it is
    // undefined.
    if (std::isalpha(static_cast<unsigned char>(c)) != 0) {
      oData.Skip();
      if (std::strchr("MmLlHhVvZz", c) == nullptr) {
        return Fail(o, std::string("der Pfadbefehl ") + c +
                           " zeichnet Kurven oder Bögen; gelesen werden nur gerade Strecken "
                           "(M, L, H, V, Z)");
      }
      if (cCommand == '\0' && c != 'M' && c != 'm') {
        return Fail(o, "d beginnt nicht mit M");
      }
      cCommand = c;
      if (c == 'Z' || c == 'z') {
        // After a second Z in a row there is nothing left to close.
        if (!arSubpath.empty()) {
          arSubpath.push_back(oStart);
        }
        // Z puts the pen back at the start, so a relative m after it counts from there: "M1 1h2zm5
        // 5" goes on at (6, 6).
        p = oStart;
        if (!Finish()) {
          return false;
        }
        continue;
      }
    } else if (cCommand == '\0' || cCommand == 'Z' || cCommand == 'z') {
      return Fail(o, cCommand == '\0' ? "d beginnt nicht mit M" : "nach Z fehlt ein Befehl");
    }
    const bool lRelative = std::islower(static_cast<unsigned char>(cCommand)) != 0;
    double x = 0.0;
    double y = 0.0;
    const char cUpper = static_cast<char>(std::toupper(static_cast<unsigned char>(cCommand)));
    if (cUpper == 'H' || cUpper == 'V') {
      // H and V take one number, read into x for both; for V it is the new y or the step in y.
      if (!oData.Next(x)) {
        return Fail(o, std::string("nach ") + cCommand + " fehlt eine Zahl");
      }
      if (cUpper == 'H') {
        p.x = lRelative ? p.x + x : x;
      } else {
        p.y = lRelative ? p.y + x : x;
      }
    } else {
      if (!oData.Next(x) || !oData.Next(y)) {
        return Fail(o, std::string("nach ") + cCommand + " fehlt ein Punkt x, y");
      }
      p = lRelative ? TPointD{p.x + x, p.y + y} : TPointD{x, y};
    }
    if (cUpper == 'M') {
      // M ends the subpath before it. At the first M the list is empty and Finish does nothing.
      if (!Finish()) {
        return false;
      }
      oStart = p;
      cCommand = lRelative ? 'l' : 'L';  // further pairs draw lines
    }
    arSubpath.push_back(p);
  }
  // The last subpath may end without Z.
  return Finish();
}

}  // namespace

// rTruth changes only on success and sError only on failure.
bool ParseTruthSvg(const std::string& sSvg, TTruth& rTruth, std::string& sError, int iWidth,
                   int iHeight) {
  std::string sReason;
  // The events and the scanner share sReason, so whichever of them fails first leaves its reason
  // there.
  TSvgTruth oEvents(sReason, iWidth, iHeight);
  if (!ScanXml(sSvg, oEvents, sReason)) {
    sError = sReason;
    return false;
  }
  rTruth = oEvents.Truth();
  return true;
}

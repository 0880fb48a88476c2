// SPDX-License-Identifier: MIT
#include "uTruthJson.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace {

using TJson = nlohmann::json;

// Deeper than a truth needs, shallow enough that no file makes the reader's stack of states
// large.
constexpr int MaxDepth = 64;

// The German reason for one of the library's syntax errors, from its message.
std::string SyntaxReason(const std::string& sMessage, const std::string& sText, std::size_t iAt,
                         const std::string& sToken) {
  const auto Has = [&](const char* sPart) { return sMessage.find(sPart) != std::string::npos; };
  const std::size_t iTokenStart = iAt >= sToken.size() ? iAt - sToken.size() : 0;
  if (!sToken.empty() && sToken[0] >= '0' && sToken[0] <= '9' && iTokenStart > 0 &&
      sText[iTokenStart - 1] == '0') {
    return "eine Zahl mit führender Null";
  }
  const std::pair<const char*, const char*> arReasons[] = {
      {"unexpected end of input", "unerwartetes Ende"},
      {"expected end of input", "nach dem Wert folgt noch etwas"},
      {"ill-formed UTF-8", "ungültiges UTF-8 in einer Zeichenkette"},
      {"control character", "Steuerzeichen in einer Zeichenkette"},
      {"after backslash", "unbekannte Escape-Folge"},
      {"\\u", "ungültige \\u-Folge"},
      {"surrogate", "ungültige \\u-Folge"},
      {"invalid number", "ungültige Zahl"},
      {"expected ':'", "':' fehlt"},
      {"expected string literal", "ein Name in Anführungszeichen fehlt"},
      {"expected ']'", "',' oder ']' fehlt"},
      {"expected '}'", "',' oder '}' fehlt"},
  };
  for (const auto& [sPart, sReason] : arReasons) {
    if (Has(sPart)) {
      return sReason;
    }
  }
  return "Wert erwartet";
}

// Where in the text a byte lies: its line and column, both from 1.
std::pair<std::size_t, std::size_t> LineAndColumn(const std::string& sText, std::size_t iAt) {
  std::size_t iLine = 1;
  std::size_t iColumn = 1;
  for (std::size_t i = 0; i < std::min(iAt, sText.size()); ++i) {
    if (sText[i] == '\n') {
      ++iLine;
      iColumn = 1;
    } else {
      ++iColumn;
    }
  }
  return {iLine, iColumn};
}

// The events of the reader, turned into polylines. Depth counts the open arrays and objects:
// the root object is 1, "polylines" m_iLines, a polyline one deeper, a point two deeper.
class TTruthEvents : public nlohmann::json_sax<TJson> {
 public:
  TTruthEvents(const std::string& sText, int iWidth, int iHeight)
      : m_rText(sText), m_iWidth(iWidth), m_iHeight(iHeight) {}

  // After the parse: the truth's polylines, or the first reason against them.
  bool Result(TTruth& rTruth, std::string& sError) {
    if (!m_sSyntax.empty()) {
      sError = m_sSyntax;
      return false;
    }
    if (!m_sStructure.empty() || !m_lFound) {
      sError = m_lFound ? m_sStructure : "\"polylines\" fehlt oder ist keine Liste";
      return false;
    }
    rTruth.arPolylines = std::move(m_arLines);
    return true;
  }

  bool null() override { return Scalar(false, 0.0); }
  bool boolean(bool) override { return Scalar(false, 0.0); }
  bool number_integer(number_integer_t i) override { return Scalar(true, static_cast<double>(i)); }
  bool number_unsigned(number_unsigned_t i) override {
    return Scalar(true, static_cast<double>(i));
  }
  bool number_float(number_float_t d, const string_t&) override { return Scalar(true, d); }
  bool string(string_t&) override { return Scalar(false, 0.0); }
  bool binary(binary_t&) override { return Scalar(false, 0.0); }
  bool key(string_t& sKey) override {
    m_lLinesNext = m_iDepth == 1 && sKey == "polylines";
    return true;
  }
  bool start_object(std::size_t) override { return Open(false); }
  bool end_object() override {
    --m_iDepth;
    return true;
  }
  bool start_array(std::size_t) override { return Open(true); }
  bool end_array() override;
  bool parse_error(std::size_t iAt, const std::string& sToken,
                   const nlohmann::detail::exception& oError) override {
    const std::string sReason = oError.id == 406
                                    ? "Zahl zu groß oder zu klein"
                                    : SyntaxReason(oError.what(), m_rText, iAt, sToken);
    return Syntax(sReason, iAt);
  }

 private:
  bool InLines() const { return m_iLines > 0; }

  // Records the first syntax error; always false, which ends the parse.
  bool Syntax(const std::string& sReason, std::size_t iAt) {
    if (m_sSyntax.empty()) {
      const auto [iLine, iColumn] = LineAndColumn(m_rText, iAt > 0 ? iAt - 1 : 0);
      m_sSyntax = "kein gültiges JSON in Zeile " + std::to_string(iLine) + ": " + sReason +
                  " (Spalte " + std::to_string(iColumn) + ")";
    }
    return false;
  }
  // Records the first fault of the polylines; the parse goes on, as a syntax error further on
  // comes first.
  void Fault(const std::string& sReason) {
    if (m_sStructure.empty()) {
      m_sStructure = sReason;
    }
  }
  std::string Line() const { return "Polylinie " + std::to_string(m_iLine); }
  std::string PointName() const { return Line() + ", Punkt " + std::to_string(m_iPoint); }
  void NoList() { Fault("\"polylines\" fehlt oder ist keine Liste"); }
  void NoPolyline() { Fault(Line() + " ist keine Liste von Punkten"); }
  void NoPoint() {
    Fault(PointName() + " ist kein Paar [x, y] von Zahlen");
    m_lPointBad = true;
  }

  // A value at the current depth that opens nothing.
  bool Scalar(bool lNumber, double dValue) {
    if (m_lLinesNext) {
      NoList();
      m_lLinesNext = false;
    } else if (InLines() && m_iDepth == m_iLines) {
      ++m_iLine;
      NoPolyline();
    } else if (InLines() && m_iDepth == m_iLines + 1) {
      ++m_iPoint;
      NoPoint();
    } else if (InLines() && m_iDepth == m_iLines + 2) {
      if (!lNumber || m_iCoords >= 2) {
        NoPoint();
      } else {
        m_arCoords[m_iCoords++] = dValue;
      }
    }
    return true;
  }

  // An array or an object opens.
  bool Open(bool lArray) {
    if (++m_iDepth > MaxDepth) {
      m_sSyntax = "kein gültiges JSON: zu tief verschachtelt";
      return false;
    }
    if (m_lLinesNext) {
      m_lLinesNext = false;
      if (!lArray) {
        NoList();
        return true;
      }
      // The last "polylines" counts: an earlier one and its faults are forgotten.
      m_iLines = m_iDepth;
      m_arLines.clear();
      m_sStructure.clear();
      m_lFound = false;
      m_iLine = 0;
    } else if (InLines() && m_iDepth == m_iLines + 1) {
      ++m_iLine;
      m_iPoint = 0;
      m_arLine.clear();
      if (!lArray) {
        NoPolyline();
      }
    } else if (InLines() && m_iDepth == m_iLines + 2) {
      ++m_iPoint;
      m_iCoords = 0;
      m_lPointBad = !lArray;
      if (!lArray) {
        NoPoint();
      }
    } else if (InLines() && m_iDepth == m_iLines + 3 && !m_lPointBad) {
      NoPoint();
    }
    return true;
  }

  const std::string& m_rText;
  std::string m_sSyntax;
  std::string m_sStructure;
  int m_iDepth = 0;
  bool m_lLinesNext = false;  // the value of the root's "polylines" comes next
  int m_iLines = 0;           // the depth of the polylines' array; 0 outside it
  bool m_lFound = false;      // a whole "polylines" array was read
  int m_iLine = 0;            // the polyline being read, from 1
  int m_iPoint = 0;           // its point being read, from 1
  double m_arCoords[2] = {0.0, 0.0};
  int m_iCoords = 0;
  bool m_lPointBad = false;
  TPolylineD m_arLine;
  std::vector<TPolylineD> m_arLines;
  int m_iWidth = 0;  // the cell array the points must lie on
  int m_iHeight = 0;
};

bool TTruthEvents::end_array() {
  if (InLines() && m_iDepth == m_iLines + 2) {
    if (m_iCoords != 2 && !m_lPointBad) {
      NoPoint();
    } else if (!m_lPointBad) {
      const TPointD p{m_arCoords[0], m_arCoords[1]};
      if (!OnCellArray(p, m_iWidth, m_iHeight)) {
        Fault(PointName() + " liegt außerhalb des Rasters (" + CellArrayText(m_iWidth, m_iHeight) +
              ")");
      }
      m_arLine.push_back(p);
    }
  } else if (InLines() && m_iDepth == m_iLines + 1) {
    if (!m_arLine.empty()) {
      m_arLines.push_back(std::move(m_arLine));
      m_arLine = TPolylineD();
    }
  } else if (InLines() && m_iDepth == m_iLines) {
    m_iLines = 0;
    m_lFound = true;
  }
  --m_iDepth;
  return true;
}

}  // namespace

bool ParseTruthJson(const std::string& sJson, TTruth& rTruth, std::string& sError, int iWidth,
                    int iHeight) {
  TTruthEvents oEvents(sJson, iWidth, iHeight);
  TJson::sax_parse(sJson, &oEvents);
  return oEvents.Result(rTruth, sError);
}

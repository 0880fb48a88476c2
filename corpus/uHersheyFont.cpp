// SPDX-License-Identifier: MIT
#include "uHersheyFont.h"

#include <cctype>

namespace {

// Reads the font in one forward pass, with m_i as the position and m_iLine as the line reached.
// Read alternates SkipLineEnds and Record until the text ends; Record takes two fixed-width fields
// and then as many pairs as announced through Coordinate. A fault is kept in m_sError and ends the
// reading, and the caller's vector is replaced only when every record was sound. Since position
// and line are never set back, a reader serves for one Read.
class THersheyReader {
 public:
  explicit THersheyReader(const std::string& sText) : m_rText(sText) {}

  bool Read(std::vector<THersheyGlyph>& rGlyphs, std::string& sError) {
    std::vector<THersheyGlyph> arGlyphs;
    // A text that is empty or holds only line ends succeeds with no glyphs.
    while (SkipLineEnds()) {
      THersheyGlyph oGlyph;
      if (!Record(oGlyph)) {
        sError = m_sError;
        return false;
      }
      arGlyphs.push_back(std::move(oGlyph));
    }
    rGlyphs = std::move(arGlyphs);
    return true;
  }

 private:
  bool Fail(const std::string& sWhat, int iLine) {
    m_sError = "keine Hershey-Schrift in Zeile " + std::to_string(iLine) + ": " + sWhat;
    return false;
  }

  // Passes over line ends; false at the end of the text.
  bool SkipLineEnds() {
    while (m_i < m_rText.size() && (m_rText[m_i] == '\n' || m_rText[m_i] == '\r')) {
      // Only '\n' counts, so "\r\n" is one line and not two.
      m_iLine += m_rText[m_i++] == '\n' ? 1 : 0;
    }
    return m_i < m_rText.size();
  }

  // A right-aligned number in a field of iWidth characters.
  bool Field(int iWidth, int& rValue) {
    if (m_i + static_cast<std::size_t>(iWidth) > m_rText.size()) {
      return false;
    }
    const std::string sField = m_rText.substr(m_i, static_cast<std::size_t>(iWidth));
    m_i += static_cast<std::size_t>(iWidth);
    const std::size_t iFirst = sField.find_first_not_of(' ');
    if (iFirst == std::string::npos) {
      return false;
    }
    rValue = 0;
    // Past the leading blanks only digits are allowed: "  12" is 12, but "12 " fails. Fields of at
    // most 5 digits cannot overflow an int.
    for (std::size_t k = iFirst; k < sField.size(); ++k) {
      if (std::isdigit(static_cast<unsigned char>(sField[k])) == 0) {
        return false;
      }
      rValue = rValue * 10 + (sField[k] - '0');
    }
    return true;
  }

  // The next coordinate character, over the line ends of a record that goes on.
  bool Coordinate(char& rChar) {
    // Called per character, so a line may break even between the two halves of a pair.
    while (m_i < m_rText.size() && (m_rText[m_i] == '\n' || m_rText[m_i] == '\r')) {
      m_iLine += m_rText[m_i++] == '\n' ? 1 : 0;
    }
    if (m_i >= m_rText.size()) {
      return false;
    }
    rChar = m_rText[m_i++];
    return rChar >= ' ' && rChar <= '~';
  }

  // One glyph's record; a fault is reported at the line where the record starts.
  bool Record(THersheyGlyph& rGlyph) {
    // Kept because Coordinate moves m_iLine on when the record spans several lines.
    const int iLine = m_iLine;
    int iPairs = 0;
    if (!Field(5, rGlyph.iNumber)) {
      return Fail("die Glyphennummer (5 Stellen) fehlt", iLine);
    }
    // The count includes the pair of bounds, so 1 is valid: a glyph with no strokes.
    if (!Field(3, iPairs) || iPairs < 1) {
      return Fail("die Zahl der Koordinatenpaare (3 Stellen) fehlt", iLine);
    }
    std::vector<THersheyPoint>* pStroke = nullptr;
    for (int k = 0; k < iPairs; ++k) {
      char cx = 0;
      char cy = 0;
      if (!Coordinate(cx) || !Coordinate(cy)) {
        return Fail("die Glyphe " + std::to_string(rGlyph.iNumber) + " endet nach " +
                        std::to_string(k) + " von " + std::to_string(iPairs) + " Paaren",
                    iLine);
      }
      if (k == 0) {
        // For "MW" the bounds are 77 - 82 = -5 and 87 - 82 = 5.
        rGlyph.iLeft = cx - 'R';
        rGlyph.iRight = cy - 'R';
      } else if (cx == ' ' && cy == 'R') {
        // The next point opens the new stroke, so repeated or trailing pen lifts leave no empty
        // strokes. TGlyphLayout relies on that when it takes a glyph with strokes to have points.
        pStroke = nullptr;  // pen up
      } else {
        if (pStroke == nullptr) {
          // Growing arStrokes may move its elements, but that happens only while pStroke is null,
          // so the pointer never dangles.
          pStroke = &rGlyph.arStrokes.emplace_back();
        }
        pStroke->push_back({cx - 'R', cy - 'R'});
      }
    }
    // What follows the pairs on the record's last line ends it.
    while (m_i < m_rText.size() && m_rText[m_i] != '\n') {
      // Stops before the '\n' and leaves it to SkipLineEnds, which counts the line.
      ++m_i;
    }
    return true;
  }

  // Only a reference: the text has to outlive the reader.
  const std::string& m_rText;
  std::size_t m_i = 0;
  int m_iLine = 1;
  std::string m_sError;
};

}  // namespace

bool ParseHersheyFont(const std::string& sText, std::vector<THersheyGlyph>& rGlyphs,
                      std::string& sError) {
  return THersheyReader(sText).Read(rGlyphs, sError);
}

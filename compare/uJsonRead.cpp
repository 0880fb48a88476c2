// SPDX-License-Identifier: MIT
#include "uJsonRead.h"

#include <charconv>
#include <cstdlib>
#include <string>

namespace {

// Depth starts at 0 for the outermost value, so 65 nested arrays still parse, while any value
// inside the innermost one fails.
constexpr int MaxDepth = 64;

// A recursive descent over one cursor, m_i, which the methods share. ParseValue picks the branch
// from the first character, and ParseObject and ParseArray call it back one level deeper. On
// success a method leaves m_i just past what it read; on failure it returns false, which each
// caller passes up until ParseDocument copies m_sError out.
class TJsonParser {
 public:
  explicit TJsonParser(const std::string& sText) : m_sText(sText) {}

  bool ParseDocument(TJsonValue& rValue, std::string& sError) {
    if (!ParseValue(rValue, 0)) {
      sError = m_sError;
      return false;
    }
    SkipSpace();
    // Only whitespace may follow the value, so "1 2" is an error although its first value parses.
    if (m_i != m_sText.size()) {
      Fail("nach dem Wert folgt noch etwas");
      sError = m_sError;
      return false;
    }
    return true;
  }

 private:
  // Records the first error with the line it happened on; always false.
  bool Fail(const std::string& sWhat) {
    if (m_sError.empty()) {
      int iLine = 1;
      for (std::size_t i = 0; i < m_i && i < m_sText.size(); ++i) {
        iLine += m_sText[i] == '\n' ? 1 : 0;
      }
      m_sError = "kein gültiges JSON in Zeile " + std::to_string(iLine) + ": " + sWhat;
    }
    return false;
  }

  void SkipSpace() {
    while (m_i < m_sText.size() && (m_sText[m_i] == ' ' || m_sText[m_i] == '\t' ||
                                    m_sText[m_i] == '\n' || m_sText[m_i] == '\r')) {
      ++m_i;
    }
  }

  // Leading whitespace is consumed even when c does not follow. That does no harm, as whitespace
  // between tokens has no meaning.
  bool Take(char c) {
    SkipSpace();
    if (m_i < m_sText.size() && m_sText[m_i] == c) {
      ++m_i;
      return true;
    }
    return false;
  }

  bool TakeWord(const char* sWord) {
    const std::string sW(sWord);
    // compare throws when m_i is past the end of the text; ParseValue has ruled that out before it
    // calls. What follows the word is not looked at: in "truex" the x stays for the caller, which
    // finds no separator, bracket or end there.
    if (m_sText.compare(m_i, sW.size(), sW) != 0) {
      return false;
    }
    m_i += sW.size();
    return true;
  }

  bool ParseValue(TJsonValue& rValue, int iDepth) {
    if (iDepth > MaxDepth) {
      return Fail("zu tief verschachtelt");
    }
    SkipSpace();
    if (m_i >= m_sText.size()) {
      return Fail("unerwartetes Ende");
    }
    const char c = m_sText[m_i];
    if (c == '{') {
      return ParseObject(rValue, iDepth);
    }
    if (c == '[') {
      return ParseArray(rValue, iDepth);
    }
    if (c == '"') {
      rValue.enKind = TJsonValue::TKind::String;
      return ParseString(rValue.sString);
    }
    if (TakeWord("true") || TakeWord("false")) {
      rValue.enKind = TJsonValue::TKind::Bool;
      // c was read before TakeWord moved the cursor, so it still tells true from false.
      rValue.lBool = c == 't';
      return true;
    }
    if (TakeWord("null")) {
      rValue.enKind = TJsonValue::TKind::Null;
      return true;
    }
    // Anything not recognised above ends up here too, so a stray letter is reported as a missing
    // value.
    return ParseNumber(rValue);
  }

  bool ParseObject(TJsonValue& rValue, int iDepth) {
    rValue.enKind = TJsonValue::TKind::Object;
    ++m_i;  // '{'
    if (Take('}')) {
      return true;
    }
    do {
      // Runs again after each comma, so "{"a":1,}" fails: a name must follow, not the brace.
      SkipSpace();
      std::string sKey;
      if (m_i >= m_sText.size() || m_sText[m_i] != '"') {
        return Fail("ein Name in Anführungszeichen fehlt");
      }
      if (!ParseString(sKey)) {
        return false;
      }
      if (!Take(':')) {
        return Fail("':' fehlt");
      }
      // The member is appended first and its value parsed in place, which saves copying a subtree.
      // A repeated name is kept as a further member, and after a failure the members read so far
      // remain.
      rValue.arMembers.emplace_back(std::move(sKey), TJsonValue());
      if (!ParseValue(rValue.arMembers.back().second, iDepth + 1)) {
        return false;
      }
    } while (Take(','));
    // Fail returns false, so the expression records the error and gives the result at once.
    return Take('}') || Fail("',' oder '}' fehlt");
  }

  bool ParseArray(TJsonValue& rValue, int iDepth) {
    rValue.enKind = TJsonValue::TKind::Array;
    ++m_i;  // '['
    if (Take(']')) {
      return true;
    }
    do {
      rValue.arItems.emplace_back();
      // After a comma a value is required: in "[1,]" the bracket reaches ParseNumber, which fails.
      if (!ParseValue(rValue.arItems.back(), iDepth + 1)) {
        return false;
      }
    } while (Take(','));
    return Take(']') || Fail("',' oder ']' fehlt");
  }

  // A string; escapes as JSON has them, \u to UTF-8 (a lone surrogate as U+FFFD).
  bool ParseString(std::string& rText) {
    ++m_i;  // '"'
    while (m_i < m_sText.size()) {
      const char c = m_sText[m_i++];
      if (c == '"') {
        return true;
      }
      // Without the cast, bytes of UTF-8 sequences would be negative where char is signed and
      // would count as control characters.
      if (static_cast<unsigned char>(c) < 0x20) {
        return Fail("Steuerzeichen in einer Zeichenkette");
      }
      if (c != '\\') {
        rText += c;
        continue;
      }
      if (m_i >= m_sText.size()) {
        // Leaves the while loop, so a backslash at the very end is reported as a string without an
        // end.
        break;
      }
      const char e = m_sText[m_i++];
      switch (e) {
        case '"':
          rText += '"';
          break;
        case '\\':
          rText += '\\';
          break;
        case '/':
          rText += '/';
          break;
        case 'b':
          rText += '\b';
          break;
        case 'f':
          rText += '\f';
          break;
        case 'n':
          rText += '\n';
          break;
        case 'r':
          rText += '\r';
          break;
        case 't':
          rText += '\t';
          break;
        case 'u':
          if (!ParseUnicodeEscape(rText)) {
            return false;
          }
          break;
        default:
          return Fail("unbekannte Escape-Folge");
      }
    }
    return Fail("Zeichenkette ohne Ende");
  }

  bool ParseUnicodeEscape(std::string& rText) {
    if (m_i + 4 > m_sText.size()) {
      return Fail("unvollständige \\u-Folge");
    }
    char* pEnd = nullptr;
    const std::string sHex = m_sText.substr(m_i, 4);
    unsigned long iCode = std::strtoul(sHex.c_str(), &pEnd, 16);
    if (pEnd != sHex.c_str() + 4) {
      return Fail("ungültige \\u-Folge");
    }
    m_i += 4;
    if (iCode >= 0xD800 && iCode <= 0xDFFF) {
      iCode = 0xFFFD;  // names of points need no characters beyond the basic plane
    }
    // UTF-8 in one, two or three bytes by the size of the code. E9 becomes C3 A9: its top bits
    // give 3, its low six bits 29. 20AC becomes E2 82 AC. Three bytes suffice, as four hex digits
    // reach no further than FFFF.
    if (iCode < 0x80) {
      rText += static_cast<char>(iCode);
    } else if (iCode < 0x800) {
      rText += static_cast<char>(0xC0 | (iCode >> 6));
      rText += static_cast<char>(0x80 | (iCode & 0x3F));
    } else {
      rText += static_cast<char>(0xE0 | (iCode >> 12));
      rText += static_cast<char>(0x80 | ((iCode >> 6) & 0x3F));
      rText += static_cast<char>(0x80 | (iCode & 0x3F));
    }
    return true;
  }

  // A number as JSON writes it: strtod alone would take hex, "inf" and leading '+'.
  bool ParseNumber(TJsonValue& rValue) {
    const std::size_t iStart = m_i;
    std::size_t i = m_i;
    // Moves i over a run of digits and tells whether there was at least one, which is what rejects
    // "-", "1." and "1e+".
    const auto Digits = [&] {
      const std::size_t iFrom = i;
      while (i < m_sText.size() && m_sText[i] >= '0' && m_sText[i] <= '9') {
        ++i;
      }
      return i > iFrom;
    };
    if (i < m_sText.size() && m_sText[i] == '-') {
      ++i;
    }
    bool lOk = Digits();
    if (lOk && i < m_sText.size() && m_sText[i] == '.') {
      ++i;
      lOk = Digits();
    }
    if (lOk && i < m_sText.size() && (m_sText[i] == 'e' || m_sText[i] == 'E')) {
      ++i;
      if (i < m_sText.size() && (m_sText[i] == '+' || m_sText[i] == '-')) {
        ++i;
      }
      lOk = Digits();
    }
    // m_i has not moved yet, so the error names the line on which the number starts.
    if (!lOk) {
      return Fail("Wert erwartet");
    }
    rValue.enKind = TJsonValue::TKind::Number;
    // from_chars, not strtod: the window runs under the user's locale, where the decimal point
    // may be a comma.
    if (std::from_chars(m_sText.data() + iStart, m_sText.data() + i, rValue.dNumber).ec !=
        std::errc()) {
      return Fail("Zahl zu groß oder zu klein");
    }
    m_i = i;
    return true;
  }

  // A reference, not a copy: the text must outlive the parser. ParseJson keeps to this by using
  // the parser within a single expression.
  const std::string& m_sText;
  std::size_t m_i = 0;
  std::string m_sError;
};

}  // namespace

// Searches in file order, so the first of several members with the same name wins. The pointer
// leads into arMembers and is valid only until that list changes.
const TJsonValue* TJsonValue::Member(const std::string& sKey) const {
  for (const auto& [sName, oValue] : arMembers) {
    if (sName == sKey) {
      return &oValue;
    }
  }
  return nullptr;
}

// Clears rValue first, as the parser appends to its lists and string. sError is written only on
// failure, so the return value decides, not whether sError is empty.
bool ParseJson(const std::string& sText, TJsonValue& rValue, std::string& sError) {
  rValue = TJsonValue();
  return TJsonParser(sText).ParseDocument(rValue, sError);
}

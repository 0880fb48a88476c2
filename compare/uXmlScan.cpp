// SPDX-License-Identifier: MIT
#include "uXmlScan.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

// Walks XML text once from start to end and reports its elements to an IXmlEvents through Open and
// Close; text, comments, CDATA and processing instructions are passed over unreported. Scan
// decides at each '<' which method reads on, and all of them move the one position m_i, with
// m_iLine kept in step for the messages. m_arOpen holds the names of the open elements, at most
// MaxDepth of them, to pair the end tags. The first error, or an Open that returns false, ends the
// scan.
constexpr int MaxDepth = 256;

// Drops a namespace prefix: "svg:path" is reported as "path". Attribute names keep theirs.
std::string LocalName(const std::string& sName) {
  const std::size_t iColon = sName.find(':');
  return iColon == std::string::npos ? sName : sName.substr(iColon + 1);
}

// Bytes from 0x80 up are parts of UTF-8 sequences and pass into names undecoded.
bool NameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == ':' || c == '-' ||
         c == '.' || static_cast<unsigned char>(c) >= 0x80;
}

bool Space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// A code point as UTF-8.
void AppendUtf8(std::string& rText, unsigned long iCode) {
  if (iCode < 0x80) {
    rText += static_cast<char>(iCode);
  } else if (iCode < 0x800) {
    rText += static_cast<char>(0xC0 | (iCode >> 6));
    rText += static_cast<char>(0x80 | (iCode & 0x3F));
  } else if (iCode < 0x10000) {
    rText += static_cast<char>(0xE0 | (iCode >> 12));
    rText += static_cast<char>(0x80 | ((iCode >> 6) & 0x3F));
    rText += static_cast<char>(0x80 | (iCode & 0x3F));
  } else {
    rText += static_cast<char>(0xF0 | (iCode >> 18));
    rText += static_cast<char>(0x80 | ((iCode >> 12) & 0x3F));
    rText += static_cast<char>(0x80 | ((iCode >> 6) & 0x3F));
    rText += static_cast<char>(0x80 | (iCode & 0x3F));
  }
}

class TXmlScanner {
 public:
  TXmlScanner(const std::string& sText, IXmlEvents& oEvents, std::string& rError)
      : m_rText(sText), m_rEvents(oEvents), m_rError(rError) {}

  bool Scan() {
    bool lRoot = false;
    while (m_i < m_rText.size()) {
      if (m_rText[m_i] != '<') {
        // Outside the root only white space may stand; inside an element, text is stepped over
        // without a look at its references.
        if (m_arOpen.empty() && !Space(m_rText[m_i])) {
          return Fail("Text außerhalb des Wurzelelements");
        }
        Advance(1);
        continue;
      }
      if (Starts("<!--")) {
        if (!SkipPast("-->")) {
          return Fail("Kommentar ohne Ende");
        }
      } else if (Starts("<![CDATA[")) {
        if (!SkipPast("]]>")) {
          return Fail("CDATA ohne Ende");
        }
      } else if (Starts("<?")) {
        if (!SkipPast("?>")) {
          return Fail("Verarbeitungsanweisung ohne Ende");
        }
      } else if (Starts("<!DOCTYPE")) {
        if (!Doctype()) {
          return false;
        }
      } else if (Starts("</")) {
        if (!EndTag()) {
          return false;
        }
      } else {
        // The root has been opened and closed already, and a document has just one.
        if (lRoot && m_arOpen.empty()) {
          return Fail("ein zweites Wurzelelement");
        }
        lRoot = true;
        if (!StartTag()) {
          return false;
        }
      }
    }
    if (!lRoot) {
      return Fail("kein Element");
    }
    // Names the innermost element still open at the end of the text.
    return m_arOpen.empty() || Fail("<" + m_arOpen.back() + "> ohne Ende");
  }

 private:
  bool Fail(const std::string& sWhat) {
    m_rError = "kein gültiges XML in Zeile " + std::to_string(m_iLine) + ": " + sWhat;
    return false;
  }
  bool Starts(const char* sWhat) const {
    // Near the end of the text compare takes the shorter rest, which then differs, so no length
    // check is needed.
    return m_rText.compare(m_i, std::strlen(sWhat), sWhat) == 0;
  }
  void Advance(std::size_t n) {
    for (std::size_t k = 0; k < n && m_i < m_rText.size(); ++k) {
      // Counts the line breaks it passes. Whatever may cross one has to move through here, or the
      // lines in messages and in TXmlElement go wrong.
      m_iLine += m_rText[m_i++] == '\n' ? 1 : 0;
    }
  }
  bool SkipPast(const char* sEnd) {
    const std::size_t iEnd = m_rText.find(sEnd, m_i);
    if (iEnd == std::string::npos) {
      // The position stays put on failure, so the message names the line where the construct
      // began.
      return false;
    }
    Advance(iEnd + std::strlen(sEnd) - m_i);
    return true;
  }
  void SkipSpace() {
    while (m_i < m_rText.size() && Space(m_rText[m_i])) {
      Advance(1);
    }
  }
  std::string Name() {
    const std::size_t iStart = m_i;
    while (m_i < m_rText.size() && NameChar(m_rText[m_i])) {
      // Can bypass Advance because no name character is a line break.
      ++m_i;
    }
    return m_rText.substr(iStart, m_i - iStart);
  }

  bool Doctype() {
    const std::size_t iEnd = m_rText.find('>', m_i);
    const std::size_t iSubset = m_rText.find('[', m_i);
    if (iEnd == std::string::npos) {
      return Fail("<!DOCTYPE ohne Ende");
    }
    // Without a '[' iSubset is npos, the largest value, and the test is false; a '[' behind the
    // '>' belongs to later text. As no declarations are read, Reference can do with the predefined
    // entities.
    if (iSubset < iEnd) {
      return Fail("eine Dokumenttypdefinition mit eigenen Deklarationen wird nicht gelesen");
    }
    Advance(iEnd + 1 - m_i);
    return true;
  }

  bool EndTag() {
    Advance(2);
    const std::string sName = Name();
    SkipSpace();
    if (m_i >= m_rText.size() || m_rText[m_i] != '>') {
      return Fail("'>' fehlt nach </" + sName);
    }
    Advance(1);
    // Compares the names as written, prefix included: <a:g> is not closed by </g>.
    if (m_arOpen.empty() || m_arOpen.back() != sName) {
      return Fail("</" + sName + "> schließt " +
                  (m_arOpen.empty() ? std::string("nichts") : "<" + m_arOpen.back() + ">"));
    }
    m_arOpen.pop_back();
    m_rEvents.Close(LocalName(sName));
    return true;
  }

  bool StartTag() {
    TXmlElement oElement;
    // Taken before the attributes, which may spread over further lines.
    oElement.iLine = m_iLine;
    Advance(1);
    const std::string sName = Name();
    if (sName.empty()) {
      return Fail("ein Elementname fehlt nach '<'");
    }
    oElement.sName = LocalName(sName);
    while (true) {
      SkipSpace();
      if (m_i >= m_rText.size()) {
        return Fail("<" + sName + " ohne Ende");
      }
      if (m_rText[m_i] == '>' || Starts("/>")) {
        break;
      }
      std::string sAttribute = Name();
      if (sAttribute.empty()) {
        return Fail("unerwartetes Zeichen in <" + sName + ">");
      }
      SkipSpace();
      if (m_i >= m_rText.size() || m_rText[m_i] != '=') {
        return Fail("'=' fehlt nach " + sAttribute);
      }
      Advance(1);
      SkipSpace();
      std::string sValue;
      if (!Value(sValue)) {
        return false;
      }
      // Checked before the pair is added, so a name can't find itself.
      if (oElement.Attribute(sAttribute) != nullptr) {
        return Fail("Attribut " + sAttribute + " doppelt");
      }
      oElement.arAttributes.emplace_back(std::move(sAttribute), std::move(sValue));
    }
    const bool lEmpty = m_rText[m_i] == '/';
    Advance(lEmpty ? 2 : 1);
    // The handler has set its own reason by now; a Fail here would overwrite it.
    if (!m_rEvents.Open(oElement)) {
      return false;
    }
    // <x/> gets its Close at once and never enters m_arOpen, so it needs no end tag and doesn't
    // count towards the depth.
    if (lEmpty) {
      m_rEvents.Close(oElement.sName);
    } else if (m_arOpen.size() >= MaxDepth) {
      return Fail("zu tief verschachtelt");
    } else {
      m_arOpen.push_back(sName);
    }
    return true;
  }

  // A quoted attribute value, its references resolved.
  bool Value(std::string& rValue) {
    if (m_i >= m_rText.size() || (m_rText[m_i] != '"' && m_rText[m_i] != '\'')) {
      return Fail("ein Attributwert in Anführungszeichen fehlt");
    }
    const char cQuote = m_rText[m_i];
    Advance(1);
    // The other kind of quote is ordinary text within the value.
    while (m_i < m_rText.size() && m_rText[m_i] != cQuote) {
      const char c = m_rText[m_i];
      if (c == '<') {
        return Fail("'<' in einem Attributwert");
      }
      if (c == '&') {
        if (!Reference(rValue)) {
          return false;
        }
        // Reference has already moved past the ';'. The character it added is not looked at again,
        // so "&lt;" may bring in a '<' and "&amp;lt;" yields the text "&lt;".
        continue;
      }
      rValue += c;
      Advance(1);
    }
    if (m_i >= m_rText.size()) {
      return Fail("Attributwert ohne Ende");
    }
    Advance(1);
    return true;
  }

  bool Reference(std::string& rValue) {
    const std::size_t iEnd = m_rText.find(';', m_i);
    // The limit keeps a stray '&' from pairing with some distant ';'. The longest plain form,
    // "&#x10FFFF;", has its ';' 9 places on.
    if (iEnd == std::string::npos || iEnd - m_i > 12) {
      return Fail("'&' ohne Verweis");
    }
    const std::string sRef = m_rText.substr(m_i + 1, iEnd - m_i - 1);
    const std::pair<const char*, char> arNamed[] = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    bool lKnown = false;
    for (const auto& [sNamed, c] : arNamed) {
      if (sRef == sNamed) {
        rValue += c;
        lKnown = true;
      }
    }
    if (!lKnown && sRef.size() > 1 && sRef[0] == '#') {
      const bool lHex = sRef[1] == 'x';
      char* pEnd = nullptr;
      const char* pDigits = sRef.c_str() + (lHex ? 2 : 1);
      const unsigned long iCode = std::strtoul(pDigits, &pEnd, lHex ? 16 : 10);
      // Refuses "&#x;" (no digits), "&#12a;" (something after the digits), zero, and numbers
      // beyond Unicode; one too large for strtoul comes back as its maximum and fails too.
      if (*pDigits == '\0' || *pEnd != '\0' || iCode == 0 || iCode > 0x10FFFF) {
        return Fail("ungültiger Zeichenverweis &" + sRef + ";");
      }
      AppendUtf8(rValue, iCode);
      lKnown = true;
    }
    if (!lKnown) {
      return Fail("unbekannte Entität &" + sRef + ";");
    }
    Advance(iEnd + 1 - m_i);
    return true;
  }

  const std::string& m_rText;
  IXmlEvents& m_rEvents;
  std::string& m_rError;
  std::size_t m_i = 0;
  int m_iLine = 1;
  std::vector<std::string> m_arOpen;  // the open elements' names as written
};

}  // namespace

const std::string* TXmlElement::Attribute(const std::string& sAttribute) const {
  for (const auto& [sKey, sValue] : arAttributes) {
    if (sKey == sAttribute) {
      // Points into arAttributes, so it holds only as long as the element lives and its list
      // doesn't change.
      return &sValue;
    }
  }
  return nullptr;
}

bool ScanXml(const std::string& sText, IXmlEvents& oEvents, std::string& rError) {
  rError.clear();
  // Events delivered before a failure are not taken back; the caller has to discard what its
  // handler gathered.
  return TXmlScanner(sText, oEvents, rError).Scan();
}

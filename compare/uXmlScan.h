// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <utility>
#include <vector>

// A small reader of XML as drawing programs save it, for the SVG truths: elements with their
// attributes (entities and character references resolved), checked to nest properly; text,
// comments, CDATA, processing instructions and a document type without an internal subset are
// passed over. An internal subset (which could define entities) is refused. No network, no
// external files.

struct TXmlElement {
  std::string sName;  // its local name, without a namespace prefix ("svg:path" is "path")
  std::vector<std::pair<std::string, std::string>> arAttributes;  // names as written, in order
  int iLine = 1;                                                  // where its tag starts

  // The attribute's value, or null.
  const std::string* Attribute(const std::string& sName) const;
};

class IXmlEvents {
 public:
  virtual ~IXmlEvents() = default;
  // An element opens (and, for "<x/>", closes at once after it); false ends the reading.
  virtual bool Open(const TXmlElement& oElement) = 0;
  virtual void Close(const std::string& sName) = 0;
};

// Reads sText, telling oEvents of each element. False with a German reason naming the line,
// "kein gültiges XML in Zeile N: ...", or with the reason an event gave (rError as it left it).
bool ScanXml(const std::string& sText, IXmlEvents& oEvents, std::string& rError);

// SPDX-License-Identifier: MIT
#include "uCliMessage.h"

#include <cstdio>

// Copies sText byte by byte, escaping control characters. Bytes from 0x80 up pass unchanged, which
// keeps UTF-8 umlauts intact; an escape such as "\x1b" and its terminating null fill arEscape
// exactly.
std::string MessageLine(const std::string& sText) {
  std::string sLine = "pixeltrace-cli: ";
  sLine.reserve(sLine.size() + sText.size() + 1);
  for (const char c : sText) {
    const auto u = static_cast<unsigned char>(c);
    if (u == '\n') {
      sLine += "\\n";
    } else if (u == '\t') {
      sLine += "\\t";
    } else if (u == '\r') {
      sLine += "\\r";
    } else if (u < 0x20u || u == 0x7Fu) {
      char arEscape[5];
      std::snprintf(arEscape, sizeof arEscape, "\\x%02x", u);
      sLine += arEscape;
    } else {
      sLine += c;
    }
  }
  return sLine + "\n";
}

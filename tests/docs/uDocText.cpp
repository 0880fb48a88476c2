// SPDX-License-Identifier: MIT
#include "uDocText.h"

#include <cctype>
#include <fstream>

std::vector<TDocLine> ReadDocLines(const std::string& sPath) {
  std::ifstream oFile(std::string(PT_SOURCE_DIR) + "/" + sPath);
  std::vector<TDocLine> arLines;
  for (std::string sLine; std::getline(oFile, sLine);) {
    // The number is the list's size before the push plus one, so the first line finds 0 entries
    // and becomes 1.
    arLines.push_back({static_cast<int>(arLines.size()) + 1, sLine});
  }
  return arLines;
}

std::string JoinedText(const std::vector<TDocLine>& arLines) {
  std::string sText;
  for (const TDocLine& rLine : arLines) {
    // The appended line end keeps words of neighbouring lines apart: "a" and "b" give "a b ", with
    // one space left at the end.
    for (const char c : rLine.sText + "\n") {
      const bool lSpace = std::isspace(static_cast<unsigned char>(c)) != 0;
      if (!lSpace) {
        sText += c;
      } else if (!sText.empty() && sText.back() != ' ') {
        sText += ' ';
      }
    }
  }
  return sText;
}

// SPDX-License-Identifier: MIT
// The README's table of contents lists its sections and their subsections in order, each linked
// to its heading's anchor as GitHub makes it: a section added, moved or renamed fails here, and
// the failure shows the contents as they should read.
#include <gtest/gtest.h>

#include <cctype>
#include <regex>
#include <string>
#include <vector>

#include "uDocText.h"

namespace {

struct TEntry {
  int iLevel = 0;  // 2 for a section, 3 for a subsection
  std::string sTitle;
  std::string sAnchor;
  friend bool operator==(const TEntry& a, const TEntry& b) {
    return a.iLevel == b.iLevel && a.sTitle == b.sTitle && a.sAnchor == b.sAnchor;
  }
};

// GitHub's anchor of a heading: lower case, without punctuation, a dash for each space. Bytes of
// letters beyond ASCII stay as they are.
std::string Anchor(const std::string& sTitle) {
  std::string sAnchor;
  for (const char c : sTitle) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x80 || std::isalnum(u) != 0 || c == '-' || c == '_') {
      sAnchor += static_cast<char>(std::tolower(u));
    } else if (c == ' ') {
      sAnchor += '-';
    }
  }
  return sAnchor;
}

std::string ContentsLine(const TEntry& rEntry) {
  return std::string(rEntry.iLevel == 3 ? "  " : "") + "- [" + rEntry.sTitle + "](#" +
         rEntry.sAnchor + ")";
}

}  // namespace

TEST(ReadmeContents, ListEverySectionAndSubsectionInOrder) {
  const std::regex oHeading("(##|###) (.+)");
  const std::regex oListed("( *)- \\[(.+)\\]\\(#(.*)\\)");
  std::vector<TEntry> arHeadings;
  std::vector<TEntry> arListed;
  bool lInContents = false;
  for (const TDocLine& rLine : ReadDocLines("README.md")) {
    std::smatch oMatch;
    if (std::regex_match(rLine.sText, oMatch, oHeading)) {
      lInContents = oMatch[2] == "Contents";
      if (!lInContents) {
        const int iLevel = static_cast<int>(oMatch[1].length());
        arHeadings.push_back({iLevel, oMatch[2], Anchor(oMatch[2])});
      }
    } else if (lInContents && std::regex_match(rLine.sText, oMatch, oListed)) {
      arListed.push_back({static_cast<int>(oMatch[1].length()) / 2 + 2, oMatch[2], oMatch[3]});
    }
  }
  ASSERT_FALSE(arHeadings.empty()) << "README.md cannot be read";
  std::string sExpected;
  for (const TEntry& rEntry : arHeadings) {
    sExpected += ContentsLine(rEntry) + "\n";
  }
  EXPECT_TRUE(arListed == arHeadings) << "README.md's \"## Contents\" should read:\n\n"
                                      << sExpected;
}

// SPDX-License-Identifier: MIT
// The documentation names the keys as the window shows them, with Qt's German key names, so that
// a reader finds in the documentation what the menus and tooltips say.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "uDocText.h"

TEST(KeyNames, AreTheGermanOnesTheWindowShows) {
  struct TKeyName {
    const char* sPattern;  // the English name, as a word
    const char* sGerman;
  };
  const TKeyName arNames[] = {
      {"\\bCtrl\\b", "Strg"},
      {"\\bShift\\b", "Umschalt"},
      {"\\bSpace( ?bar)?\\b", "Leertaste"},
      {"\\barrow keys?\\b", "Pfeiltasten"},
      {"\\bBackspace\\b", "Rücktaste"},
  };
  for (const char* sFile : {"README.md", "docs/plugins.md", "examples/plugins/README.md"}) {
    const auto arLines = ReadDocLines(sFile);
    ASSERT_FALSE(arLines.empty()) << sFile << " cannot be read";
    for (const TDocLine& rLine : arLines) {
      for (const TKeyName& rName : arNames) {
        std::smatch oFound;
        EXPECT_FALSE(std::regex_search(rLine.sText, oFound, std::regex(rName.sPattern)))
            << sFile << ":" << rLine.iNumber << " writes \"" << oFound.str()
            << "\"; the window shows \"" << rName.sGerman << "\"";
      }
    }
  }
}

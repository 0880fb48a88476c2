// SPDX-License-Identifier: MIT
// The texts a distribution shows of the program, the Debian package's description and the
// AppStream entry's, name the algorithms the registry has: every one by its caption, and how many
// there are. An algorithm added, renamed or removed fails here until the texts follow.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "uAlgorithmRegistry.h"
#include "uDocText.h"

namespace {

// The value of a German number word up to twelve, as it stands before a plural, or -1.
int GermanNumberWord(const std::string& sWord) {
  static const std::vector<std::string> arWords = {"null", "ein",   "zwei",   "drei", "vier",
                                                   "fünf", "sechs", "sieben", "acht", "neun",
                                                   "zehn", "elf",   "zwölf"};
  for (std::size_t i = 0; i < arWords.size(); ++i) {
    if (arWords[i] == sWord) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

// The AppStream entry's description of the program (not of a release), its markup left out.
std::string MetainfoDescription() {
  const std::string sEntry = JoinedText(ReadDocLines("packaging/app.metainfo.xml.in"));
  const std::size_t iStart = sEntry.find("<description>");
  const std::size_t iEnd = sEntry.find("</description>", iStart);
  if (iStart == std::string::npos || iEnd == std::string::npos) {
    return {};
  }
  return std::regex_replace(sEntry.substr(iStart, iEnd - iStart), std::regex(" ?<[^>]*> ?"), " ");
}

void ExpectNamesTheAlgorithms(const std::string& sName, const std::string& sText) {
  SCOPED_TRACE(sName);
  ASSERT_FALSE(sText.empty()) << "cannot be read";
  for (const TAlgorithmInfo& rAlgorithm : Algorithms().All()) {
    EXPECT_NE(sText.find(rAlgorithm.sCaption), std::string::npos)
        << sName << " does not name " << rAlgorithm.sCaption;
  }
  std::smatch oCount;
  ASSERT_TRUE(std::regex_search(sText, oCount, std::regex("(\\S+) eingebauten Algorithmen")))
      << sName << " does not say how many built-in algorithms there are";
  EXPECT_EQ(GermanNumberWord(oCount[1]), static_cast<int>(Algorithms().Size()))
      << sName << " speaks of " << oCount[1] << " built-in algorithms";
}

}  // namespace

TEST(PackageTexts, NameEveryRegisteredAlgorithmAndHowManyThereAre) {
  ExpectNamesTheAlgorithms("packaging/description.txt",
                           JoinedText(ReadDocLines("packaging/description.txt")));
  ExpectNamesTheAlgorithms("the AppStream entry's description", MetainfoDescription());
}

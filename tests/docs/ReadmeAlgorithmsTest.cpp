// SPDX-License-Identifier: MIT
// The README names the algorithms as the registry has them: its introduction every one of them by
// caption and key and their number, its table of the classic ones and its command lines only
// registered ones. An algorithm added, renamed or removed fails here until the README follows.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "uAlgorithmRegistry.h"
#include "uDocText.h"

namespace {

// The introduction: from the top picture to the first section.
std::vector<TDocLine> ReadmeIntro() {
  std::vector<TDocLine> arIntro;
  bool lIn = false;
  for (const TDocLine& rLine : ReadDocLines("README.md")) {
    if (rLine.sText.rfind("## ", 0) == 0) {
      break;
    }
    if (lIn) {
      arIntro.push_back(rLine);
    }
    lIn = lIn || rLine.sText.rfind("![", 0) == 0;
  }
  return arIntro;
}

// How the README writes an algorithm: "Linientrace 1 (`line1`)".
std::string Named(const TAlgorithmInfo& rAlgorithm) {
  return rAlgorithm.sCaption + " (`" + rAlgorithm.sKey + "`)";
}

// The value of an English number word up to twenty, or -1.
int NumberWord(const std::string& sWord) {
  static const std::vector<std::string> arWords = {
      "zero",     "one",     "two",     "three",     "four",     "five",     "six",
      "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",   "thirteen",
      "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen", "twenty"};
  for (std::size_t i = 0; i < arWords.size(); ++i) {
    if (arWords[i] == sWord) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

}  // namespace

TEST(ReadmeAlgorithms, IntroNamesEveryRegisteredAlgorithmByCaptionAndKey) {
  const std::string sIntro = JoinedText(ReadmeIntro());
  ASSERT_FALSE(sIntro.empty()) << "README.md has no introduction under its top picture";
  for (const TAlgorithmInfo& rAlgorithm : Algorithms().All()) {
    EXPECT_TRUE(sIntro.find(Named(rAlgorithm)) != std::string::npos)
        << "README.md's introduction does not name " << Named(rAlgorithm);
  }
  // What it writes as a key in parentheses is a registered key.
  const std::regex oKey("\\(`([^`]+)`\\)");
  for (std::sregex_iterator it(sIntro.begin(), sIntro.end(), oKey), itEnd; it != itEnd; ++it) {
    EXPECT_NE(Algorithms().FindByKey((*it)[1]), nullptr)
        << "README.md's introduction names `" << (*it)[1] << "`, which no algorithm has";
  }
  std::smatch oCount;
  ASSERT_TRUE(std::regex_search(sIntro, oCount, std::regex("(\\w+) built-in algorithms")))
      << "README.md's introduction does not say how many built-in algorithms there are";
  EXPECT_EQ(NumberWord(oCount[1]), static_cast<int>(Algorithms().Size()))
      << "README.md's introduction speaks of " << oCount[1] << " built-in algorithms";
}

// Each row of a table headed "Algorithm (key)" starts with a registered algorithm as the README
// writes one; so does every "--algorithm KEY" of its command lines, or it is "all".
TEST(ReadmeAlgorithms, TablesAndCommandLinesNameRegisteredAlgorithms) {
  std::set<std::string> arNamed;
  for (const TAlgorithmInfo& rAlgorithm : Algorithms().All()) {
    arNamed.insert(Named(rAlgorithm));
  }
  const std::regex oOption("--algorithm ([a-z0-9-]+)");
  bool lInTable = false;
  int iRows = 0;
  for (const TDocLine& rLine : ReadDocLines("README.md")) {
    const std::string& sText = rLine.sText;
    if (sText.rfind("| Algorithm (key) |", 0) == 0) {
      lInTable = true;
    } else if (lInTable && sText.rfind("|---", 0) != 0) {
      lInTable = sText.rfind("| ", 0) == 0;
      if (lInTable) {
        const std::string sFirst = sText.substr(2, sText.find(" |", 2) - 2);
        EXPECT_EQ(arNamed.count(sFirst), 1U)
            << "README.md:" << rLine.iNumber << " names " << sFirst << ", which is no algorithm";
        ++iRows;
      }
    }
    for (std::sregex_iterator it(sText.begin(), sText.end(), oOption), itEnd; it != itEnd; ++it) {
      EXPECT_TRUE((*it)[1] == "all" || Algorithms().FindByKey((*it)[1]) != nullptr)
          << "README.md:" << rLine.iNumber << " runs --algorithm " << (*it)[1]
          << ", which is no algorithm";
    }
  }
  EXPECT_GT(iRows, 0) << "README.md has no table headed \"Algorithm (key)\"";
}

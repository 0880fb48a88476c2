// SPDX-License-Identifier: MIT
// The window's manual page lists the keys the README's tables list, group by group and in their
// order: a key added to or dropped from either fails here until the other follows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "uDocText.h"

namespace {

using TKeyGroups = std::vector<std::vector<std::string>>;

std::string Trimmed(const std::string& sText) {
  const std::size_t iFirst = sText.find_first_not_of(' ');
  return iFirst == std::string::npos
             ? ""
             : sText.substr(iFirst, sText.find_last_not_of(' ') - iFirst + 1);
}

// The cells of each row of the first table below the README heading sHeading, its head and
// the line under it left out.
std::vector<std::vector<std::string>> TableUnder(const std::vector<TDocLine>& arLines,
                                                 const std::string& sHeading) {
  std::vector<std::vector<std::string>> arRows;
  bool lUnder = false;
  int iTableLine = 0;
  for (const TDocLine& rLine : arLines) {
    if (rLine.sText == sHeading) {
      lUnder = true;
    } else if (lUnder && rLine.sText.rfind('|', 0) == 0) {
      if (++iTableLine > 2) {
        std::vector<std::string> arCells;
        for (std::size_t i = 1, iEnd; (iEnd = rLine.sText.find('|', i)) != std::string::npos;
             i = iEnd + 1) {
          arCells.push_back(Trimmed(rLine.sText.substr(i, iEnd - i)));
        }
        arRows.push_back(arCells);
      }
    } else if (iTableLine > 0) {
      break;
    }
  }
  return arRows;
}

// The README's keys: those of the grid's table, then those of the run's table by its "When".
TKeyGroups ReadmeKeys() {
  const std::vector<TDocLine> arReadme = ReadDocLines("README.md");
  TKeyGroups arGroups(1);
  for (const auto& arRow : TableUnder(arReadme, "### Keys and the grid's menu")) {
    arGroups[0].push_back(arRow.at(0));
  }
  for (const auto& arRow : TableUnder(arReadme, "### Watching a run: keys and timeline")) {
    if (!arRow.at(0).empty()) {
      arGroups.emplace_back();
    }
    arGroups.back().push_back(arRow.at(1));
  }
  return arGroups;
}

// The manual page's keys: per subsection of its [TASTEN] section, each term after ".TP".
TKeyGroups ManPageKeys() {
  TKeyGroups arGroups;
  bool lIn = false;
  bool lTerm = false;
  for (const TDocLine& rLine : ReadDocLines("packaging/man/PixelTrace.h2m")) {
    const std::string& sText = rLine.sText;
    if (sText.rfind('[', 0) == 0) {
      lIn = sText == "[TASTEN]";
    } else if (lIn && sText.rfind(".SS ", 0) == 0) {
      arGroups.emplace_back();
    } else if (lIn && sText == ".TP") {
      lTerm = true;
    } else if (lTerm && !arGroups.empty()) {
      arGroups.back().push_back(sText.rfind(".B ", 0) == 0 ? sText.substr(3) : sText);
      lTerm = false;
    }
  }
  return arGroups;
}

}  // namespace

TEST(ManPageKeys, AreTheKeysOfTheReadmesTables) {
  const TKeyGroups arReadme = ReadmeKeys();
  ASSERT_EQ(arReadme.size(), 3u) << "the grid's keys, and those during and after a run";
  for (const auto& arGroup : arReadme) {
    EXPECT_GE(arGroup.size(), 3u);
  }
  EXPECT_EQ(ManPageKeys(), arReadme);
}

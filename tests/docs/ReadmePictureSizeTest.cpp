// SPDX-License-Identifier: MIT
// The README gives the size of a run's pictures (PNG and GIF, in the window and the runner) as
// the code has it.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "uDocText.h"
#include "uRunPicture.h"

TEST(ReadmePictureSize, IsTheSizeOfARunsPictures) {
  const std::string sText = JoinedText(ReadDocLines("README.md"));
  const std::regex oSize("(\\d+) × (\\d+)");
  int iNamed = 0;
  for (std::sregex_iterator it(sText.begin(), sText.end(), oSize), itEnd; it != itEnd; ++it) {
    if (std::stoi((*it)[1]) == RunPictureWidth) {
      ++iNamed;
      EXPECT_EQ(std::stoi((*it)[2]), RunPictureHeight) << "README.md writes " << it->str();
    }
  }
  EXPECT_GT(iNamed, 0) << "README.md names no picture size";
}

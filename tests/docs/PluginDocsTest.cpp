// SPDX-License-Identifier: MIT
// The plug-in documentation names the interface version of the headers a plug-in builds against:
// a plug-in author reading "now N" builds for version N, and the program refuses any other.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "uDocText.h"
#include "uPluginApi.h"

TEST(PluginDocs, NameTheInterfaceVersionOfTheHeaders) {
  const std::regex oVersion("`PixelTracePluginInterfaceVersion`, now (\\d+)");
  for (const char* sFile : {"README.md", "docs/plugins.md"}) {
    const std::string sText = JoinedText(ReadDocLines(sFile));
    int iNamed = 0;
    for (std::sregex_iterator it(sText.begin(), sText.end(), oVersion), itEnd; it != itEnd; ++it) {
      EXPECT_EQ(std::stoi((*it)[1]), PixelTracePluginInterfaceVersion)
          << sFile << " says the interface version is now " << (*it)[1] << "; uPluginApi.h has "
          << PixelTracePluginInterfaceVersion;
      ++iNamed;
    }
    EXPECT_GT(iNamed, 0) << sFile << " does not name the interface version as "
                         << "\"`PixelTracePluginInterfaceVersion`, now N\"";
  }
}

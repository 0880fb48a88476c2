// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "uCliProcess.h"
#include "uProgressLine.h"

namespace {

// What a progress line wrote to its stream.
std::string Written(std::FILE* pFile) {
  std::fflush(pFile);
  std::string sText(static_cast<std::size_t>(std::ftell(pFile)), '\0');
  std::rewind(pFile);
  sText.resize(std::fread(sText.data(), 1, sText.size(), pFile));
  return sText;
}

std::size_t Count(const std::string& sText, const std::string& sPart) {
  std::size_t n = 0;
  for (std::size_t i = sText.find(sPart); i != std::string::npos; i = sText.find(sPart, i + 1)) {
    ++n;
  }
  return n;
}

}  // namespace

TEST(ProgressLine, TellsDoneTotalRateAndTimeLeft) {
  EXPECT_EQ(TProgressLine::Text(0, 10000, 0.0), "0/10000 Muster (0 %)");
  EXPECT_EQ(TProgressLine::Text(1234, 10000, 2.0), "1234/10000 Muster (12 %), 617/s, noch 0:14");
  EXPECT_EQ(TProgressLine::Text(10, 40000, 1.0), "10/40000 Muster (0 %), 10/s, noch 1:06:39");
  EXPECT_EQ(TProgressLine::Text(500, 500, 4.0), "500/500 Muster (100 %), 125/s, 0:04");
}

// However fast the inputs go by, the line is drawn at most ten times a second; it is taken off
// before another line and drawn again after it; the end leaves the whole time on a line of its own.
TEST(ProgressLine, RedrawsAtMostTenTimesASecondAndGivesWayToOtherLines) {
  std::FILE* pOut = std::tmpfile();
  ASSERT_NE(pOut, nullptr);
  auto tNow = std::chrono::steady_clock::time_point();
  TProgressLine oLine(2000, true, pOut, [&] { return tNow; });
  for (std::size_t i = 1; i <= 1000; ++i) {
    tNow += std::chrono::milliseconds(1);  // a second for the thousand
    oLine.Done(i);
  }
  const std::string sDrawn = Written(pOut);
  EXPECT_GE(Count(sDrawn, "\r"), 9u);
  EXPECT_LE(Count(sDrawn, "\r"), 11u);
  EXPECT_EQ(Count(sDrawn, "\n"), 0u);

  oLine.Clear();
  EXPECT_TRUE(Written(pOut).size() > sDrawn.size());
  EXPECT_EQ(Written(pOut).substr(sDrawn.size()), "\r\033[K");
  tNow += std::chrono::milliseconds(1);
  oLine.Done(1001);  // at once, not a tenth of a second later
  EXPECT_NE(Written(pOut).find("1001/2000"), std::string::npos);

  tNow += std::chrono::seconds(1);
  oLine.Done(2000);
  oLine.Finish();
  const std::string sAll = Written(pOut);
  EXPECT_EQ(sAll.substr(sAll.rfind('\r')), "\r2000/2000 Muster (100 %), 1000/s, 0:02\033[K\n");
  std::fclose(pOut);

  // Not shown: nothing at all.
  std::FILE* pQuiet = std::tmpfile();
  TProgressLine oQuiet(10, false, pQuiet);
  oQuiet.Done(5);
  oQuiet.Clear();
  oQuiet.Finish();
  EXPECT_EQ(Written(pQuiet), "");
  std::fclose(pQuiet);
}

// On a terminal a batch shows its progress on standard error; piped, or with --quiet, it shows
// none; --progress shows it anywhere. Error lines stand on lines of their own.
TEST(ProgressLine, ShowsOnATerminalAndWhereAskedFor) {
  const QString sBoards = CliDataDir();
  const QString sRun = "\"$CLI\" --algorithm line1 --json /dev/null shapes.txt ring.txt dots.txt";
  const TCliOutcome oPiped = RunCliInShell(sRun, sBoards);
  EXPECT_EQ(oPiped.iExitCode, 0) << oPiped.arErr.toStdString();
  EXPECT_TRUE(oPiped.arErr.isEmpty()) << oPiped.arErr.toStdString();

  const TCliOutcome oForced = RunCliInShell(sRun + " missing.txt --progress", sBoards);
  EXPECT_TRUE(
      oForced.arErr.contains("\r\033[K"
                             "pixeltrace-cli: missing.txt: "))
      << "the line taken off before the error: " << oForced.arErr.toStdString();
  EXPECT_TRUE(oForced.arErr.endsWith("\033[K\n"));
  EXPECT_TRUE(oForced.arErr.contains("\r4/4 Muster (100 %), ")) << oForced.arErr.toStdString();

  // script(1) gives the program a terminal.
  const TCliOutcome oTerminal = RunCliInShell("script -qec '" + sRun + "' /dev/null", sBoards);
  EXPECT_TRUE(oTerminal.arOut.contains("3/3 Muster (100 %)")) << oTerminal.arOut.toStdString();
  const TCliOutcome oQuiet = RunCliInShell("script -qec '" + sRun + " --quiet' /dev/null", sBoards);
  EXPECT_FALSE(oQuiet.arOut.contains("Muster")) << oQuiet.arOut.toStdString();
}

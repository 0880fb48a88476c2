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
  TProgressLine oLine(2000, TProgressStyle::Live, pOut, [&] { return tNow; });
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
  TProgressLine oQuiet(10, TProgressStyle::None, pQuiet);
  oQuiet.Done(5);
  oQuiet.Clear();
  oQuiet.Finish();
  EXPECT_EQ(Written(pQuiet), "");
  std::fclose(pQuiet);
}

// Away from a terminal the progress comes as plain lines: one every few seconds, one at the end,
// without carriage returns or terminal codes, and nothing to take off before another line.
TEST(ProgressLine, AsLinesWritesOneEveryFewSecondsAndOneAtTheEnd) {
  std::FILE* pOut = std::tmpfile();
  ASSERT_NE(pOut, nullptr);
  auto tNow = std::chrono::steady_clock::time_point();
  TProgressLine oLine(1200, TProgressStyle::Lines, pOut, [&] { return tNow; });
  for (std::size_t i = 1; i <= 1200; ++i) {
    tNow += std::chrono::milliseconds(10);  // 12 s for all
    oLine.Done(i);
    oLine.Clear();
  }
  oLine.Finish();
  EXPECT_EQ(Written(pOut),
            "500/1200 Muster (41 %), 100/s, noch 0:07\n"
            "1000/1200 Muster (83 %), 100/s, noch 0:02\n"
            "1200/1200 Muster (100 %), 100/s, 0:12\n");
  std::fclose(pOut);
}

// On a terminal a batch shows its progress on standard error as a line redrawn in place; piped,
// or with --quiet, it shows none; --progress shows it anywhere, as plain lines where standard
// error is no terminal. Error lines stand on lines of their own.
TEST(ProgressLine, ShowsOnATerminalAndWhereAskedFor) {
  const QString sBoards = CliDataDir();
  const QString sRun = "\"$CLI\" --algorithm line1 --json /dev/null shapes.txt ring.txt dots.txt";
  const TCliOutcome oPiped = RunCliInShell(sRun, sBoards);
  EXPECT_EQ(oPiped.iExitCode, 0) << oPiped.arErr.toStdString();
  EXPECT_TRUE(oPiped.arErr.isEmpty()) << oPiped.arErr.toStdString();

  const TCliOutcome oForced = RunCliInShell(sRun + " missing.txt --progress", sBoards);
  const QStringList arLines = oForced.ErrLines();
  ASSERT_EQ(arLines.size(), 2) << oForced.arErr.toStdString();
  EXPECT_TRUE(arLines[0].startsWith("pixeltrace-cli: missing.txt: ")) << arLines[0].toStdString();
  EXPECT_TRUE(arLines[1].startsWith("4/4 Muster (100 %), ")) << arLines[1].toStdString();
  EXPECT_FALSE(oForced.arErr.contains('\r') || oForced.arErr.contains('\033'))
      << "no terminal codes in a file: " << oForced.arErr.toStdString();
  EXPECT_TRUE(oForced.arErr.endsWith('\n'));

  // script(1) gives the program a terminal.
  const TCliOutcome oTerminal = RunCliInShell("script -qec '" + sRun + "' /dev/null", sBoards);
  EXPECT_TRUE(oTerminal.arOut.contains("\r3/3 Muster (100 %)")) << oTerminal.arOut.toStdString();
  EXPECT_TRUE(oTerminal.arOut.contains("\033[K")) << oTerminal.arOut.toStdString();
  const TCliOutcome oQuiet = RunCliInShell("script -qec '" + sRun + " --quiet' /dev/null", sBoards);
  EXPECT_FALSE(oQuiet.arOut.contains("Muster")) << oQuiet.arOut.toStdString();
  // A picture among the inputs puts a filter of its decoder's lines in standard error's place:
  // the terminal behind it still gets the live line.
  const TCliOutcome oPicture = RunCliInShell(
      "script -qec '" + sRun + " ../../../docs/klassiker-moore.png' /dev/null", sBoards);
  EXPECT_TRUE(oPicture.arOut.contains("\r4/4 Muster (100 %)")) << oPicture.arOut.toStdString();
}

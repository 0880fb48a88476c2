// SPDX-License-Identifier: MIT
// A corpus from a stroke font: Hershey records read by hand, glyphs laid out on grids of any
// size, every pattern the build writes drawn from its truth, and the program's command line.
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "uGlyphCorpus.h"
#include "uGlyphLayout.h"
#include "uHersheyFont.h"
#include "uPatternLoad.h"
#include "uRasterise.h"

namespace {

std::string ReadText(const std::string& sPath) {
  std::ifstream oFile(sPath, std::ios::binary);
  return {std::istreambuf_iterator<char>(oFile), std::istreambuf_iterator<char>()};
}

std::vector<THersheyGlyph> Font(const std::string& sName) {
  std::vector<THersheyGlyph> arGlyphs;
  std::string sError;
  EXPECT_TRUE(ParseHersheyFont(ReadText(std::string(PT_HERSHEY_DIR) + "/" + sName + ".jhf"),
                               arGlyphs, sError))
      << sError;
  return arGlyphs;
}

// Runs the program with a shell; its exit status and what it wrote to either output.
std::pair<int, std::string> RunCorpus(const std::string& sArgs) {
  const std::string sCommand = std::string(PT_CORPUS_PROGRAM) + " " + sArgs + " 2>&1";
  FILE* pPipe = popen(sCommand.c_str(), "r");
  std::string sOut;
  char arBuffer[4096];
  while (std::size_t n = fread(arBuffer, 1, sizeof arBuffer, pPipe)) {
    sOut.append(arBuffer, n);
  }
  const int iStatus = pclose(pPipe);
  return {WIFEXITED(iStatus) ? WEXITSTATUS(iStatus) : -1, sOut};
}

}  // namespace

// Hershey's A and a record that goes on over a second line; coordinates from 'R', " R" lifting
// the pen.
TEST(HersheyFont, ReadsRecordsAsWorkedOutByHand) {
  const std::string sText =
      "  501  9I[RFJ[ RRFZ[ RMTWT\n"
      "12345  4MWRR\n"
      "SSTT\n"
      " 2199  1JZ\n";
  std::vector<THersheyGlyph> arGlyphs;
  std::string sError;
  ASSERT_TRUE(ParseHersheyFont(sText, arGlyphs, sError)) << sError;
  ASSERT_EQ(3u, arGlyphs.size());
  const THersheyGlyph& rA = arGlyphs[0];
  EXPECT_EQ(501, rA.iNumber);
  EXPECT_EQ(-9, rA.iLeft);
  EXPECT_EQ(9, rA.iRight);
  ASSERT_EQ(3u, rA.arStrokes.size());
  const auto Points = [](const std::vector<THersheyPoint>& arStroke) {
    std::vector<std::pair<int, int>> arPairs;
    for (const THersheyPoint& p : arStroke) {
      arPairs.emplace_back(p.x, p.y);
    }
    return arPairs;
  };
  EXPECT_EQ((std::vector<std::pair<int, int>>{{0, -12}, {-8, 9}}), Points(rA.arStrokes[0]));
  EXPECT_EQ((std::vector<std::pair<int, int>>{{0, -12}, {8, 9}}), Points(rA.arStrokes[1]));
  EXPECT_EQ((std::vector<std::pair<int, int>>{{-5, 2}, {5, 2}}), Points(rA.arStrokes[2]));
  EXPECT_EQ((std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 2}}),
            Points(arGlyphs[1].arStrokes[0]));
  EXPECT_TRUE(arGlyphs[2].arStrokes.empty());  // a space: bounds only

  const std::pair<std::string, std::string> arBad[] = {
      {"  501  9I[RFJ[ RRFZ", "Zeile 1: die Glyphe 501 endet nach 5 von 9 Paaren"},
      {"  501  1JZ\nabcde  1JZ\n", "Zeile 2: die Glyphennummer (5 Stellen) fehlt"},
      {"  501  xJZ\n", "die Zahl der Koordinatenpaare (3 Stellen) fehlt"},
  };
  for (const auto& [sBad, sReason] : arBad) {
    SCOPED_TRACE(sBad);
    EXPECT_FALSE(ParseHersheyFont(sBad, arGlyphs, sError));
    EXPECT_NE(std::string::npos, sError.find(sReason)) << sError;
  }
}

// On any grid, every glyph of the set lies inside the margin its stroke needs, all at one scale,
// each centred across; the set fills the height or the width.
TEST(GlyphLayout, FitsEveryGlyphOnGridsOfAnySize) {
  const std::vector<THersheyGlyph> arFont = Font("rowmans");
  ASSERT_EQ(96u, arFont.size());
  std::vector<const THersheyGlyph*> arSet;
  for (const char c :
       std::string("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) {
    arSet.push_back(&arFont[static_cast<std::size_t>(c - ' ')]);
  }
  for (const auto& [iWidth, iHeight] :
       {std::pair{40, 30}, std::pair{256, 256}, std::pair{30, 80}}) {
    for (const int iStroke : {1, 3, 5}) {
      SCOPED_TRACE(std::to_string(iWidth) + " x " + std::to_string(iHeight) + ", Strich " +
                   std::to_string(iStroke));
      TGlyphLayout oLayout;
      std::string sError;
      ASSERT_TRUE(oLayout.Fit(arSet, iWidth, iHeight, iStroke, 0.0, sError)) << sError;
      const double dMargin = (iStroke - 1) / 2.0 + 1.0;
      double dTop = 1e9, dBottom = -1e9, dLeft = 1e9, dRight = -1e9;
      for (const THersheyGlyph* pGlyph : arSet) {
        double dGlyphLeft = 1e9, dGlyphRight = -1e9;
        for (const TPolylineD& rLine : oLayout.Place(*pGlyph)) {
          for (const TPointD& p : rLine) {
            dTop = std::min(dTop, p.y);
            dBottom = std::max(dBottom, p.y);
            dGlyphLeft = std::min(dGlyphLeft, p.x);
            dGlyphRight = std::max(dGlyphRight, p.x);
          }
        }
        EXPECT_NEAR((iWidth + 1) / 2.0, (dGlyphLeft + dGlyphRight) / 2.0, 2e-3);
        dLeft = std::min(dLeft, dGlyphLeft);
        dRight = std::max(dRight, dGlyphRight);
      }
      EXPECT_GE(dTop, 1.0 + dMargin - 1e-3);
      EXPECT_LE(dBottom, iHeight - dMargin + 1e-3);
      EXPECT_GE(dLeft, 1.0 + dMargin - 1e-3);
      EXPECT_LE(dRight, iWidth - dMargin + 1e-3);
      const bool lFillsHeight = std::abs((dBottom - dTop) - (iHeight - 1 - 2 * dMargin)) < 2e-3;
      const bool lFillsWidth = std::abs((dRight - dLeft) - (iWidth - 1 - 2 * dMargin)) < 2e-3;
      EXPECT_TRUE(lFillsHeight || lFillsWidth);
    }
  }
  // A height asked for is kept; one too large for the grid is refused.
  TGlyphLayout oLayout;
  std::string sError;
  ASSERT_TRUE(oLayout.Fit(arSet, 40, 30, 1, 12.0, sError)) << sError;
  EXPECT_FALSE(oLayout.Fit(arSet, 40, 30, 1, 40.0, sError));
  EXPECT_NE(std::string::npos, sError.find("zu groß für 40 x 30 Zellen")) << sError;
}

// Every pattern the build writes holds exactly the cells its truth draws at its folder's stroke
// width, and each folder holds the digits, capitals and small letters.
TEST(HersheyCorpus, EachPatternIsItsTruthDrawn) {
  int iFolders = 0;
  for (const std::string sFont : {"rowmans", "futural", "scripts"}) {
    for (const int iStroke : {1, 3}) {
      const std::string sFolder =
          std::string(PT_HERSHEY_CORPUS) + "/" + sFont + "-" + std::to_string(iStroke);
      SCOPED_TRACE(sFolder);
      ++iFolders;
      int iPatterns = 0;
      for (const auto& rEntry : std::filesystem::directory_iterator(sFolder)) {
        if (rEntry.path().extension() != ".bin") {
          continue;
        }
        ++iPatterns;
        TPixelCellStore oRead;
        ASSERT_EQ(TPatternFileStatus::Ok, LoadPatternCells(rEntry.path().string(), oRead).enStatus)
            << rEntry.path();
        TTruth oTruth;
        std::string sError;
        ASSERT_TRUE(FindTruth(rEntry.path().string(), oTruth, sError) && sError.empty()) << sError;
        TPixelCellStore oDrawn;
        for (const TPolylineD& rLine : oTruth.arPolylines) {
          RasterisePolyline(oDrawn, rLine, iStroke);
        }
        EXPECT_TRUE(oRead == oDrawn) << rEntry.path();
      }
      EXPECT_EQ(62, iPatterns);
    }
  }
  EXPECT_EQ(6, iFolders);
}

// The program: German help, a corpus of the glyphs asked for, and one German line with status 2
// for what it cannot do.
TEST(CorpusProgram, WritesTheGlyphsAskedForAndRefusesWithAGermanLine) {
  const auto [iHelp, sHelp] = RunCorpus("--help");
  EXPECT_EQ(0, iHelp);
  EXPECT_NE(std::string::npos, sHelp.find("Aufruf: pixeltrace-corpus [OPTION ...] SCHRIFT.jhf"));
  EXPECT_NE(std::string::npos, sHelp.find("--stroke N"));

  char arName[] = "/tmp/pt-corpus-test-XXXXXX";
  const std::string sFolder = mkdtemp(arName);
  const std::string sFont = std::string(PT_HERSHEY_DIR) + "/futural.jhf";
  const auto [iStatus, sOut] =
      RunCorpus("--stroke=3 --glyphs 'x-zA' " + sFont + " " + sFolder + "/neu");
  EXPECT_EQ(0, iStatus) << sOut;
  for (const char* sName : {"klein-x", "klein-y", "klein-z", "gross-A"}) {
    EXPECT_TRUE(std::filesystem::exists(sFolder + "/neu/" + sName + ".bin")) << sName;
    EXPECT_TRUE(std::filesystem::exists(sFolder + "/neu/" + sName + ".truth.json")) << sName;
  }
  EXPECT_EQ(8, std::distance(std::filesystem::directory_iterator(sFolder + "/neu"),
                             std::filesystem::directory_iterator()));

  std::ofstream(sFolder + "/kaputt.jhf") << "  501  9I[RF\n";
  const std::pair<std::string, std::string> arBad[] = {
      {"--stroke 0 " + sFont + " " + sFolder, "--stroke: '0' ist keine ganze Zahl von 1 bis 9"},
      {"--height 99 " + sFont + " " + sFolder, "zu groß für 40 x 30 Zellen"},
      {"--glyphs z-a " + sFont + " " + sFolder, "der Bereich z-a läuft rückwärts"},
      {"--nix " + sFont + " " + sFolder, "unbekannte Option --nix"},
      {sFont, "erwartet werden eine Schriftdatei und ein Ordner"},
      {sFolder + "/kaputt.jhf " + sFolder, "keine Hershey-Schrift in Zeile 1"},
      {sFolder + "/fehlt.jhf " + sFolder, "Datei kann nicht gelesen werden"},
  };
  for (const auto& [sArgs, sReason] : arBad) {
    SCOPED_TRACE(sArgs);
    const auto [iBad, sBad] = RunCorpus(sArgs);
    EXPECT_EQ(2, iBad);
    EXPECT_EQ(0u, sBad.find("pixeltrace-corpus: ")) << sBad;
    EXPECT_NE(std::string::npos, sBad.find(sReason)) << sBad;
    EXPECT_EQ(1, std::count(sBad.begin(), sBad.end(), '\n')) << sBad;
  }
  std::filesystem::remove_all(sFolder);
}

// SPDX-License-Identifier: MIT
// A truth drawn in another program: SVG elements of straight segments mapped onto the cells
// through the viewBox, and what is refused with a German reason.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "uTruth.h"
#include "uTruthSvg.h"

namespace {

// An SVG over the runner's own viewBox, where user point (x, y) is cell (x + 0.5, y + 0.5).
std::string Svg(const std::string& sBody, const std::string& sRoot = "viewBox=\"0 0 40 30\"") {
  return "<?xml version=\"1.0\"?>\n<!-- gezeichnet -->\n<svg "
         "xmlns=\"http://www.w3.org/2000/svg\" " +
         sRoot + ">\n" + sBody + "\n</svg>\n";
}

void ExpectLines(const std::vector<TPolylineD>& arExpected, const std::vector<TPolylineD>& arGot) {
  ASSERT_EQ(arExpected.size(), arGot.size());
  for (std::size_t i = 0; i < arExpected.size(); ++i) {
    ASSERT_EQ(arExpected[i].size(), arGot[i].size()) << "Linie " << i;
    for (std::size_t j = 0; j < arExpected[i].size(); ++j) {
      EXPECT_NEAR(arExpected[i][j].x, arGot[i][j].x, 1e-9) << i << ", " << j;
      EXPECT_NEAR(arExpected[i][j].y, arGot[i][j].y, 1e-9) << i << ", " << j;
    }
  }
}

}  // namespace

TEST(TruthSvg, ReadsStraightElementsOntoTheCells) {
  const std::vector<std::pair<std::string, std::vector<TPolylineD>>> arCases = {
      {Svg("<line x1=\"7.5\" y1=\"14.5\" x2=\"31.5\" y2=\"14.5\"/>"), {{{8, 15}, {32, 15}}}},
      {Svg("<polyline points=\"0.5,0.5 9.5,0.5 9.5 9.5\"/>"), {{{1, 1}, {10, 1}, {10, 10}}}},
      {Svg("<polygon points=\"0.5,0.5 2.5,0.5 2.5,2.5\"/>"), {{{1, 1}, {3, 1}, {3, 3}, {1, 1}}}},
      {Svg("<rect x=\"1.5\" y=\"1.5\" width=\"2\" height=\"1\"/>"),
       {{{2, 2}, {4, 2}, {4, 3}, {2, 3}, {2, 2}}}},
      // Absolute and relative commands, H and V, implicit lines after M, Z back to the start,
      // a second subpath, numbers run together.
      {Svg("<path d=\"M0.5 0.5 L4.5,0.5 v4 h-2 z m10,10 5 0 1-1 V20.5\"/>"),
       {{{1, 1}, {5, 1}, {5, 5}, {3, 5}, {1, 1}}, {{11, 11}, {16, 11}, {17, 10}, {17, 21}}}},
      {Svg("<path d=\"M1.5.5l.5.5\"/>"), {{{2, 1}, {2.5, 1.5}}}},
      // A viewBox of another size and origin is stretched onto the 40 x 30 cells.
      {Svg("<line x1=\"100\" y1=\"50\" x2=\"500\" y2=\"350\"/>", "viewBox=\"100 50 400 300\""),
       {{{0.5, 0.5}, {40.5, 30.5}}}},
      {Svg("<line x1=\"0\" y1=\"0\" x2=\"80\" y2=\"60\"/>", "width=\"80px\" height=\"60\""),
       {{{0.5, 0.5}, {40.5, 30.5}}}},
      // Transforms of the groups and the element, the inner applied first.
      {Svg("<g transform=\"translate(10, 5)\"><line transform=\"scale(2)\" x1=\"1\" y1=\"1\" "
           "x2=\"2\" y2=\"1\"/></g>"),
       {{{12.5, 7.5}, {14.5, 7.5}}}},
      {Svg("<g transform=\"rotate(90 10 10)\"><line x1=\"10\" y1=\"10\" x2=\"12\" y2=\"10\"/></g>"),
       {{{10.5, 10.5}, {10.5, 12.5}}}},
      {Svg("<path transform=\"matrix(1 0 0 1 1 2)\" d=\"M0 0H1\"/>"), {{{1.5, 2.5}, {2.5, 2.5}}}},
      // What is no part of the drawing, and what draws nothing, is passed over.
      {Svg("<defs><line x1=\"0\" y1=\"0\" x2=\"1\" y2=\"1\"/></defs><title>T &amp; L</title>"
           "<text x=\"1\" y=\"1\">Wort</text><![CDATA[<line/>]]><path/>"
           "<svg:line xmlns:svg=\"http://www.w3.org/2000/svg\" x1=\"0\" y1=\"0\" x2=\"1\" "
           "y2=\"0\"/>"),
       {{{0.5, 0.5}, {1.5, 0.5}}}},
  };
  for (const auto& [sSvg, arExpected] : arCases) {
    SCOPED_TRACE(sSvg);
    TTruth oTruth;
    std::string sError;
    ASSERT_TRUE(ParseTruthSvg(sSvg, oTruth, sError)) << sError;
    ExpectLines(arExpected, oTruth.arPolylines);
  }
}

TEST(TruthSvg, RefusesCurvesAndWhatIsNoSvgWithAGermanReason) {
  const std::vector<std::pair<std::string, std::string>> arCases = {
      {Svg("<path d=\"M1 1 C 2 2 3 3 4 4\"/>"),
       "<path> in Zeile 4: der Pfadbefehl C zeichnet Kurven oder Bögen"},
      {Svg("<path d=\"M1 1 a 1 1 0 0 0 2 2\"/>"), "der Pfadbefehl a zeichnet Kurven"},
      {Svg("<circle cx=\"5\" cy=\"5\" r=\"2\"/>"), "Kreise und Ellipsen sind keine geraden"},
      {Svg("<rect x=\"1\" y=\"1\" width=\"2\" height=\"2\" rx=\"1\"/>"), "abgerundete Ecken"},
      {Svg("<path d=\"L1 1\"/>"), "d beginnt nicht mit M"},
      {Svg("<path d=\"M1 1 L2\"/>"), "nach L fehlt ein Punkt x, y"},
      {Svg("<polyline points=\"1 1 2\"/>"), "ungerade Zahl von Koordinaten"},
      {Svg("<line x1=\"0\" y1=\"0\" x2=\"41\" y2=\"0\"/>"), "Punkt 2 liegt außerhalb des Rasters"},
      {Svg("<line x1=\"1cm\" y1=\"0\" x2=\"1\" y2=\"0\"/>"), "x1 ist keine Länge in Pixeln"},
      {Svg("<g transform=\"perspective(2)\"/>"), "transform \"perspective(2)\" wird nicht"},
      {Svg("", "width=\"100%\""), "width ist keine Länge"},
      {"<svg></svg>", "weder viewBox noch width und height"},
      {Svg("<svg viewBox=\"0 0 1 1\"/>"), "ein <svg> im <svg>"},
      {"<html/>", "das Wurzelelement ist kein <svg>"},
      {"<svg viewBox=\"0 0 40 30\"><line></svg>",
       "kein gültiges XML in Zeile 1: </svg> schließt <line>"},
      {"<svg viewBox=\"0 0 40 30\">\n<line x1=\"1 />\n", "Attributwert ohne Ende"},
      {"<!DOCTYPE svg [<!ENTITY a \"b\">]><svg/>", "Dokumenttypdefinition mit eigenen"},
      {"<svg viewBox=\"0 0 40 30\" a=\"&nix;\"/>", "unbekannte Entität &nix;"},
      {"", "kein gültiges XML in Zeile 1: kein Element"},
  };
  for (const auto& [sSvg, sReason] : arCases) {
    SCOPED_TRACE(sSvg);
    TTruth oTruth;
    std::string sError;
    EXPECT_FALSE(ParseTruthSvg(sSvg, oTruth, sError));
    EXPECT_NE(std::string::npos, sError.find(sReason)) << sError;
  }
}

// The SVG sidecar is found beside the pattern where no JSON one lies; with both, the JSON counts.
TEST(TruthSvg, FoundBesideThePatternWhereNoJsonLies) {
  char arName[] = "/tmp/pt-truth-svg-XXXXXX";
  const std::string sFolder = mkdtemp(arName);
  const auto Write = [&](const std::string& sName, const std::string& sText) {
    std::ofstream(sFolder + "/" + sName, std::ios::binary) << sText;
    return sFolder + "/" + sName;
  };
  const std::string sPattern = Write("muster.bin", "");
  const std::string sSvg =
      Write("muster.truth.svg", Svg("<line x1=\"0\" y1=\"0\" x2=\"1\" y2=\"0\"/>"));
  EXPECT_EQ(sSvg, TruthPathOf(sPattern));
  TTruth oTruth;
  std::string sError;
  ASSERT_TRUE(FindTruth(sPattern, oTruth, sError));
  EXPECT_TRUE(sError.empty()) << sError;
  ExpectLines({{{0.5, 0.5}, {1.5, 0.5}}}, oTruth.arPolylines);

  Write("muster.truth.json", "{\"polylines\": [[[3, 3]]]}");
  EXPECT_EQ(sFolder + "/muster.truth.json", TruthPathOf(sPattern));
  ASSERT_TRUE(FindTruth(sPattern, oTruth, sError));
  ExpectLines({{{3, 3}}}, oTruth.arPolylines);
  std::filesystem::remove_all(sFolder);
}

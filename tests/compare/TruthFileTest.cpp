// SPDX-License-Identifier: MIT
// The truth sidecar: its name beside the pattern, its reading with German reasons, and its
// writing read back.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "uSyntheticPatterns.h"
#include "uTruth.h"

namespace {

// A folder of its own for the test's files, removed at its end.
class TTempFolder {
 public:
  TTempFolder() {
    // mkdtemp writes the folder's unique name over the six X, so the template has to be a writable
    // array and not a string literal. m_sPath then takes a copy, as arName ends with the
    // constructor.
    char arName[] = "/tmp/pt-truth-test-XXXXXX";
    m_sPath = mkdtemp(arName);
  }
  // Takes the folder with everything in it. It also runs when a failed ASSERT leaves the test
  // early, so the tests remove none of their files themselves.
  ~TTempFolder() { std::filesystem::remove_all(m_sPath); }
  std::string File(const std::string& sName, const std::string& sText) const {
    const std::string sPath = m_sPath + "/" + sName;
    // The stream is a temporary: it is flushed and closed at the end of this statement, so the
    // text is on disk before the path is returned. An empty sText still creates the file.
    std::ofstream(sPath, std::ios::binary) << sText;
    return sPath;
  }
  const std::string& Path() const { return m_sPath; }

 private:
  std::string m_sPath;
};

}  // namespace

TEST(TruthFile, LiesBesideThePatternUnderItsName) {
  EXPECT_EQ("a/b/kreuz.truth.json", TruthPathOf("a/b/kreuz.bin"));
  EXPECT_EQ("muster.truth.json", TruthPathOf("muster.png"));
  // The dot in the folder's name x.y is not taken for an extension; a name without one gets the
  // ending appended.
  EXPECT_EQ("x.y/ohne.truth.json", TruthPathOf("x.y/ohne"));
}

TEST(TruthFile, ReadsPolylinesWithFractionsAndAnyLayout) {
  TTruth oTruth;
  std::string sError;
  // An ASSERT, as the lines below index the polylines. The text mixes spaces, a line break and an
  // exponent: 2.6e1 is read as 26.
  ASSERT_TRUE(
      ParseTruth(" {\"name\": \"Kreuz\", \"polylines\" : [ [[8,15],[32.5,15]],\n"
                 "[[20, 4], [20, 2.6e1]], [[-0.5, 30.5]] ] }",
                 oTruth, sError))
      << sError;
  ASSERT_EQ(3u, oTruth.arPolylines.size());
  // The outer parentheses keep the macro from splitting its arguments at the commas inside the
  // braces.
  EXPECT_EQ((TPolylineD{{8, 15}, {32.5, 15}}), oTruth.arPolylines[0]);
  EXPECT_EQ((TPolylineD{{20, 4}, {20, 26}}), oTruth.arPolylines[1]);
  EXPECT_EQ((TPolylineD{{-0.5, 30.5}}), oTruth.arPolylines[2]);
}

TEST(TruthFile, RefusesWhatIsNoTruthWithAGermanReason) {
  const std::vector<std::pair<std::string, std::string>> arCases = {
      {"", "kein gültiges JSON in Zeile 1: unerwartetes Ende"},
      {"{\"polylines\": [\n  [[1, 2]],\n  [[3, 4]", "kein gültiges JSON in Zeile 3"},
      {"{\"polylines\": []} x", "nach dem Wert folgt noch etwas"},
      {"{\"polylines\": [[[1, 2]]],}", "kein gültiges JSON"},
      {"[[1, 2]]", "\"polylines\" fehlt oder ist keine Liste"},
      {"{\"polylines\": {}}", "\"polylines\" fehlt oder ist keine Liste"},
      {"{\"polylines\": [[[1, 2]], 3]}", "Polylinie 2 ist keine Liste von Punkten"},
      {"{\"polylines\": [[[1, 2]], {}]}", "Polylinie 2 ist keine Liste von Punkten"},
      {"{\"polylines\": [[[1, 2, 3]]]}", "Polylinie 1, Punkt 1 ist kein Paar [x, y]"},
      {"{\"polylines\": [[[1, [2]]]]}", "Polylinie 1, Punkt 1 ist kein Paar [x, y]"},
      {"{\"polylines\": [[[1, 2]], [[1, 2], [3]]]}", "Polylinie 2, Punkt 2 ist kein Paar [x, y]"},
      {"{\"polylines\": [[[1, \"2\"]]]}", "Polylinie 1, Punkt 1 ist kein Paar [x, y] von Zahlen"},
      {"{\"polylines\": [[[41, 2]]]}", "Polylinie 1, Punkt 1 liegt außerhalb des Rasters"},
      {"{\"polylines\": [[[1, -1]]]}", "liegt außerhalb des Rasters"},
      {"{\"polylines\": [[[1, 1e999]]]}", "Zahl zu groß"},
      {std::string(100, '[') + std::string(100, ']'), "zu tief verschachtelt"},
  };
  for (const auto& [sJson, sReason] : arCases) {
    SCOPED_TRACE(sJson);
    // Fresh for each case, so a reason left by the case before cannot satisfy this one.
    TTruth oTruth;
    std::string sError;
    EXPECT_FALSE(ParseTruth(sJson, oTruth, sError));
    EXPECT_NE(std::string::npos, sError.find(sReason)) << sError;
  }
}

// Strict JSON as other readers take it: what the JSON grammar does not allow is refused with the
// line and column, and a fault of the polylines gives way to a syntax error further on.
TEST(TruthFile, RefusesWhatStrictJsonRefuses) {
  const std::vector<std::pair<std::string, std::string>> arCases = {
      {"{\"polylines\": [[[07, 2]]]}", "Zeile 1: eine Zahl mit führender Null (Spalte 19)"},
      {"{\"polylines\": [], \"name\": \"\xff\"}", "ungültiges UTF-8 in einer Zeichenkette"},
      {"{\"polylines\": [], \"name\": \"a\tb\"}", "Steuerzeichen in einer Zeichenkette"},
      {"{\"polylines\": [], \"name\": \"\\x\"}", "unbekannte Escape-Folge"},
      {"{\"polylines\": [], \"name\": \"\\ud800\"}", "ungültige \\u-Folge"},
      {"{\"polylines\": [[[NaN, 2]]]}", "Wert erwartet"},
      {"{\"polylines\": [[[1, 2]]]}\n{}", "Zeile 2: nach dem Wert folgt noch etwas"},
      {"{\"polylines\" [[[1, 2]]]}", "':' fehlt"},
      {"{polylines: []}", "ein Name in Anführungszeichen fehlt"},
      {"{\"polylines\": [[[-, 2]]]}", "ungültige Zahl"},
      {"{\"polylines\": [[[99, 2]]],\n\"name\": }", "kein gültiges JSON in Zeile 2"},
  };
  for (const auto& [sJson, sReason] : arCases) {
    SCOPED_TRACE(sJson);
    TTruth oTruth;
    std::string sError;
    EXPECT_FALSE(ParseTruth(sJson, oTruth, sError));
    EXPECT_NE(std::string::npos, sError.find(sReason)) << sError;
  }
}

// An empty polyline is allowed and adds nothing; of two "polylines" keys the last counts, its
// faults alone; a "polylines" deeper down is no truth's.
TEST(TruthFile, TakesEmptyPolylinesAndTheLastOfTwoKeys) {
  // Empty polylines are dropped, not kept as empty entries: [[], [[1, 2]], []] leaves one
  // polyline. The 99 off the grid does no harm in a list that a later key replaces.
  const std::vector<std::pair<std::string, std::vector<TPolylineD>>> arCases = {
      {"{\"polylines\": [[]]}", {}},
      {"{\"polylines\": [[], [[1, 2]], []]}", {{{1, 2}}}},
      {"{\"polylines\": [[[1, 2]]], \"polylines\": [[[3, 4], [5, 6]]]}", {{{3, 4}, {5, 6}}}},
      {"{\"polylines\": [[[99, 2]]], \"polylines\": [[[3, 4]]]}", {{{3, 4}}}},
      {"{\"name\": {\"polylines\": 1}, \"polylines\": [[[1e1, 2E0]]]}", {{{10, 2}}}},
  };
  for (const auto& [sJson, arExpected] : arCases) {
    SCOPED_TRACE(sJson);
    TTruth oTruth;
    std::string sError;
    ASSERT_TRUE(ParseTruth(sJson, oTruth, sError)) << sError;
    EXPECT_EQ(arExpected, oTruth.arPolylines);
  }
}

// Each synthetic truth, written and read back, is itself to the written thousandth.
TEST(TruthFile, WrittenTruthReadsBack) {
  for (const TSyntheticPattern& oPattern : SyntheticPatterns()) {
    SCOPED_TRACE(oPattern.sName);
    TTruth oRead;
    std::string sError;
    ASSERT_TRUE(ParseTruth(TruthJson(oPattern.oTruth), oRead, sError)) << sError;
    // Both sizes are asserted before the points are indexed. As reading drops empty polylines, a
    // synthetic truth that held one would fail here.
    ASSERT_EQ(oPattern.oTruth.arPolylines.size(), oRead.arPolylines.size());
    for (std::size_t i = 0; i < oRead.arPolylines.size(); ++i) {
      ASSERT_EQ(oPattern.oTruth.arPolylines[i].size(), oRead.arPolylines[i].size());
      for (std::size_t j = 0; j < oRead.arPolylines[i].size(); ++j) {
        // Rounding to three decimals moves a coordinate by at most half a thousandth: 1.2346
        // becomes 1.235, off by 0.0004.
        EXPECT_NEAR(oPattern.oTruth.arPolylines[i][j].x, oRead.arPolylines[i][j].x, 5e-4);
        EXPECT_NEAR(oPattern.oTruth.arPolylines[i][j].y, oRead.arPolylines[i][j].y, 5e-4);
      }
    }
  }
}

// A pattern without a sidecar has no truth; a sidecar that cannot be read is named in the
// reason.
TEST(TruthFile, FoundBesideThePatternOrReportedByName) {
  const TTempFolder oFolder;
  TTruth oTruth;
  std::string sError;
  // False with an empty reason means that there is no sidecar, which is no error.
  EXPECT_FALSE(FindTruth(oFolder.File("ohne.bin", ""), oTruth, sError));
  EXPECT_TRUE(sError.empty());
  EXPECT_FALSE(FindTruth("-", oTruth, sError));

  oFolder.File("gut.truth.json", "{\"polylines\": [[[1, 2], [3, 4]]]}");
  EXPECT_TRUE(FindTruth(oFolder.File("gut.bin", ""), oTruth, sError));
  EXPECT_TRUE(sError.empty()) << sError;
  EXPECT_EQ(1u, oTruth.arPolylines.size());

  const std::string sBad = oFolder.File("schlecht.truth.json", "{\"polylines\": 1}");
  // True although the sidecar is faulty: the result says that one was found, and only sError tells
  // whether it could be read. A caller has to look at both.
  EXPECT_TRUE(FindTruth(oFolder.File("schlecht.bin", ""), oTruth, sError));
  EXPECT_EQ(sBad + ": \"polylines\" fehlt oder ist keine Liste", sError);

  // Asked for directly, a missing file is an error, unlike in FindTruth.
  EXPECT_FALSE(ReadTruthFile(oFolder.Path() + "/fehlt.truth.json", oTruth, sError));
  // Position 0 means that the message begins with this text. sError still held the reason from
  // above, so this also shows that it is replaced and not added to.
  EXPECT_EQ(0u, sError.find("Datei kann nicht geöffnet werden: ")) << sError;
}

// SPDX-License-Identifier: MIT
// The runner's option table as the parser and --help read it: every option's value checked as
// its row says and taken where it belongs, and the help's two columns laid out from the longest
// entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "uAlgorithmRegistry.h"
#include "uCliHelp.h"
#include "uCliOptionTable.h"
#include "uCliOptions.h"

namespace {

using TArgs = std::vector<std::string>;
using TValue = TCliOption::TValue;

// The error of parsing arArgs after an algorithm and a pattern; empty when they parse.
std::string ParseError(const TArgs& arArgs) {
  // The tested arguments come last on purpose. An option given without its value then has nothing
  // after it; were p.bin to follow, the parser could take it as the value.
  TArgs arAll = {"--algorithm", "all", "p.bin"};
  arAll.insert(arAll.end(), arArgs.begin(), arArgs.end());
  TCliOptions oOptions;
  std::string sError;
  // Success is reported as an empty string, so a test that expects "" demands that the arguments
  // parse.
  return ParseCliOptions(arAll, oOptions, sError) ? std::string() : sError;
}

// The long name always comes first; the short one is added only where the row has one.
std::vector<std::string> SpellingsOf(const TCliOption& oOption) {
  std::vector<std::string> arNames = {oOption.sLong};
  if (!oOption.sShort.empty()) {
    arNames.push_back(oOption.sShort);
  }
  return arNames;
}

// The rows the parser takes, with a value or without.
std::vector<TCliOption> TakenRows(bool lWithValue) {
  std::vector<TCliOption> arRows;
  for (const TCliOption& rOption : CliOptionTable()) {
    // Rows without a fnTake are left out whichever way lWithValue is set, so the two calls
    // together cover exactly the rows that have one.
    if (rOption.fnTake && (rOption.enValue != TValue::None) == lWithValue) {
      arRows.push_back(rOption);
    }
  }
  return arRows;
}

// Empty lines are kept as empty strings, which HelpBlock needs to find the end of a block; a final
// newline adds no extra line.
std::vector<std::string> Lines(const std::string& sText) {
  std::vector<std::string> arLines;
  std::istringstream oIn(sText);
  for (std::string sLine; std::getline(oIn, sLine);) {
    arLines.push_back(sLine);
  }
  return arLines;
}

// The help's lines from the first that starts with sFirst up to the next empty one.
std::vector<std::string> HelpBlock(const std::string& sHelp, const std::string& sFirst) {
  std::vector<std::string> arBlock;
  bool lIn = false;
  for (const std::string& sLine : Lines(sHelp)) {
    // Once set, lIn stays set. rfind with position 0 can match only at the start of the line, so
    // this is a prefix test.
    lIn = lIn || sLine.rfind(sFirst, 0) == 0;
    // Empty lines before the block are passed over, since lIn is still false there. If no line
    // starts with sFirst, the result is empty.
    if (lIn && sLine.empty()) {
      break;
    }
    if (lIn) {
      arBlock.push_back(sLine);
    }
  }
  return arBlock;
}

// Counts UTF-8 characters by leaving out continuation bytes, those of the form 10xxxxxx. "für" has
// four bytes, 66 C3 BC 72; BC masked with C0 gives 80 and is skipped, so the count is 3.
std::size_t CharCount(const std::string& sText) {
  std::size_t n = 0;
  for (const char c : sText) {
    n += (static_cast<unsigned char>(c) & 0xC0u) != 0x80u ? 1 : 0;
  }
  return n;
}

// Where the text of each line of a two-column block starts (in characters), and the longest
// term that shares its line with text. A term alone on its line gives no column.
struct TColumns {
  // One entry per line that carries text, continuation lines included, so that a single shifted
  // line shows up.
  std::vector<std::size_t> arTextColumns;
  // In characters and without the indent; stays 0 if no term shares its line with text.
  std::size_t iLongestTerm = 0;
};

// Reads the layout from the spaces alone: an indent of two starts a term, a deeper one continues a
// text, and two spaces in a row end the term. For "  line1  Text" iText is 2, iGap 7 and
// iTextStart 9, which gives column 9 and a term of 5 characters.
TColumns ColumnsOf(const std::vector<std::string>& arBlock) {
  TColumns oColumns;
  for (const std::string& sLine : arBlock) {
    const std::size_t iText = sLine.find_first_not_of(' ');
    if (iText > 2) {  // a text's next line
      oColumns.arTextColumns.push_back(iText);
      continue;
    }
    // The search starts at the term, as the indent itself is two spaces and would be found first.
    // The single space in a term such as "--jobs N" does not end it.
    const std::size_t iGap = sLine.find("  ", iText);
    if (iGap == std::string::npos) {
      continue;  // a term too long for the column
    }
    const std::size_t iTextStart = sLine.find_first_not_of(' ', iGap);
    // find returns byte positions; counting the characters before the text keeps the column right
    // when a term holds letters of more than one byte.
    oColumns.arTextColumns.push_back(CharCount(sLine.substr(0, iTextStart)));
    oColumns.iLongestTerm = std::max(oColumns.iLongestTerm, CharCount(sLine.substr(2, iGap - 2)));
  }
  return oColumns;
}

}  // namespace

// A missing value and an empty one are separate errors. The first is reported under the spelling
// that was used, long or short.
TEST(CliOptionTable, AnOptionThatTakesAValueNamesItsMissingOrEmptyValue) {
  for (const TCliOption& rOption : TakenRows(true)) {
    for (const std::string& sName : SpellingsOf(rOption)) {
      SCOPED_TRACE(sName);
      EXPECT_EQ(ParseError({sName}), sName + " braucht einen Wert");
    }
    // With "=" or an empty argument a value is there but has no characters, so both forms must
    // give the message for an empty value, not the one for a missing value.
    EXPECT_EQ(ParseError({rOption.sLong + "="}), rOption.sLong + ": der Wert ist leer");
    EXPECT_EQ(ParseError({rOption.sLong, ""}), rOption.sLong + ": der Wert ist leer");
  }
}

// The two spellings fail differently: the long name is recognised before "=" and its value
// refused, while a short switch with something attached, such as -q1, is unknown as a whole.
TEST(CliOptionTable, ASwitchRefusesAValue) {
  for (const TCliOption& rOption : TakenRows(false)) {
    SCOPED_TRACE(rOption.sLong);
    EXPECT_EQ(ParseError({rOption.sLong + "=1"}), rOption.sLong + " nimmt keinen Wert");
    if (!rOption.sShort.empty()) {
      EXPECT_EQ(ParseError({rOption.sShort + "1"}), "unbekannte Option " + rOption.sShort + "1");
    }
  }
}

// For a long option the error stops before "=", so "--bogus=3" is named as --bogus. Arguments with
// one dash are named whole, and upper and lower case count as different.
TEST(CliOptionTable, UnknownOptionsAreNamedAsGiven) {
  const struct {
    TArgs arArgs;
    const char* sError;
  } arCases[] = {
      {{"--bogus"}, "unbekannte Option --bogus"},
      {{"--bogus=3"}, "unbekannte Option --bogus"},
      {{"--bogus", "3"}, "unbekannte Option --bogus"},
      {{"-x"}, "unbekannte Option -x"},
      {{"-bogus"}, "unbekannte Option -bogus"},
      {{"-qr"}, "unbekannte Option -qr"},  // switches do not group
      {{"--jobs4"}, "unbekannte Option --jobs4"},
      {{"--alg", "line1"}, "unbekannte Option --alg"},  // no abbreviations
      {{"--Quiet"}, "unbekannte Option --Quiet"},
  };
  for (const auto& rCase : arCases) {
    // Uses the first argument as the label, so each case needs at least one.
    SCOPED_TRACE(rCase.arArgs[0]);
    EXPECT_EQ(ParseError(rCase.arArgs), rCase.sError);
  }
}

TEST(CliOptionTable, AWholeNumberIsTakenOnlyWithinItsRange) {
  for (const TCliOption& rOption : TakenRows(true)) {
    if (rOption.enValue != TValue::Whole) {
      continue;
    }
    SCOPED_TRACE(rOption.sLong);
    // The message depends on this: a row with both limits says "von 0 bis 255", one without an
    // upper limit says only "ab 1".
    const bool lBounded = rOption.iMax != TCliOption::NoLimit;
    const std::string sRange =
        lBounded ? "von " + std::to_string(rOption.iMin) + " bis " + std::to_string(rOption.iMax)
                 : "ab " + std::to_string(rOption.iMin);
    // Where the minimum is 0, as for --gif-delay, the first bad value is "-1". It must be reported
    // as out of range, so the parser has to take the argument after the option as its value even
    // when it starts with a dash. "3 " and "+3" check that only plain digits pass.
    std::vector<std::string> arBad = {std::to_string(rOption.iMin - 1), "x", "1.5", "3 ", "+3"};
    if (lBounded) {
      // Without an upper limit there is no value just above the range to try.
      arBad.push_back(std::to_string(rOption.iMax + 1));
    }
    for (const std::string& sBad : arBad) {
      EXPECT_EQ(ParseError({rOption.sLong, sBad}),
                rOption.sLong + ": '" + sBad + "' ist keine ganze Zahl " + sRange);
    }
    // Both ends belong to the range. The minimum is given as a separate argument and the maximum
    // after "=", so both forms are covered; 1 << 30 (1073741824) serves as a large value where
    // there is no maximum.
    EXPECT_EQ(ParseError({rOption.sLong, std::to_string(rOption.iMin)}), "");
    EXPECT_EQ(ParseError({rOption.sLong + "=" + std::to_string(lBounded ? rOption.iMax : 1 << 30)}),
              "");
  }
}

TEST(CliOptionTable, AChoiceIsOneOfItsWordsExactly) {
  // Counts the rows tested, so that a table without choice rows cannot pass by skipping the whole
  // loop.
  int iChoices = 0;
  for (const TCliOption& rOption : TakenRows(true)) {
    if (rOption.enValue != TValue::Choice) {
      continue;
    }
    SCOPED_TRACE(rOption.sLong);
    ++iChoices;
    std::string sWords;
    for (const std::string& sWord : rOption.arWords) {
      TCliOptions oOptions;
      std::string sError;
      // Goes through TakeCliValue directly, so a word is judged by its row alone and not by checks
      // on the whole command line.
      EXPECT_TRUE(TakeCliValue(rOption, rOption.sLong, sWord, oOptions, sError)) << sError;
      // Joined in table order with ", ", just as the refusal below lists the words.
      sWords += (sWords.empty() ? "" : ", ") + sWord;
    }
    // Turns "none" into "None", for instance, to show that case matters. The row's first word must
    // start with a lower-case letter, otherwise this is the valid word again.
    std::string sUpper = rOption.arWords[0];
    sUpper[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(sUpper[0])));
    for (const std::string& sBad : {std::string("nope"), sUpper, rOption.arWords[0] + " "}) {
      EXPECT_EQ(ParseError({rOption.sLong + "=" + sBad}),
                rOption.sLong + ": '" + sBad + "' ist keiner der Werte " + sWords);
    }
  }
  EXPECT_GE(iChoices, 3) << "--algorithm, --cells and --svg-style";
}

// Each option sets what it stands for, in each of its spellings; a wrong row would set another
// field or none.
TEST(CliOptionTable, EachOptionSetsWhatItStandsFor) {
  using TCheck = std::function<bool(const TCliOptions&)>;
  // Each check looks at the field its option should change, and often at a neighbour that must
  // stay as it was. The --plugin and --script case checks that their values do not end up among
  // the patterns.
  const struct {
    TArgs arArgs;
    TCheck fnCheck;
  } arCases[] = {
      {{"-j3"}, [](const TCliOptions& o) { return o.iJobs == 3; }},
      {{"-j", "4"}, [](const TCliOptions& o) { return o.iJobs == 4; }},
      {{"--jobs=5"}, [](const TCliOptions& o) { return o.iJobs == 5; }},
      {{"--max-steps", "7"}, [](const TCliOptions& o) { return o.iMaxSteps == 7; }},
      {{"--timeout", "2.5"}, [](const TCliOptions& o) { return o.dTimeout == 2.5; }},
      {{"--gif-delay", "0"}, [](const TCliOptions& o) { return o.iGifDelayMs == 0; }},
      {{"--gif-length", "3600"}, [](const TCliOptions& o) { return o.iGifSeconds == 3600; }},
      {{"--threshold=0"}, [](const TCliOptions& o) { return o.oTone.iThreshold == 0; }},
      {{"--invert"}, [](const TCliOptions& o) { return o.oTone.lInvert; }},
      {{"--cells", "none"}, [](const TCliOptions& o) { return o.enCells == TRunCells::None; }},
      {{"--cells=all"}, [](const TCliOptions& o) { return o.enCells == TRunCells::All; }},
      {{"--svg-style", "paths"},
       [](const TCliOptions& o) { return o.enSvgStyle == TSvgStyle::Paths; }},
      {{"--json", "j"}, [](const TCliOptions& o) { return o.sJson == "j" && o.lJsonGiven; }},
      {{"--steps", "s"}, [](const TCliOptions& o) { return o.sSteps == "s"; }},
      {{"--board", "b"}, [](const TCliOptions& o) { return o.sBoard == "b"; }},
      {{"--png", "p"}, [](const TCliOptions& o) { return o.sPng == "p"; }},
      {{"--svg", "v"}, [](const TCliOptions& o) { return o.sSvg == "v"; }},
      {{"--gif", "g"}, [](const TCliOptions& o) { return o.sGif == "g"; }},
      {{"--metrics", "m"}, [](const TCliOptions& o) { return o.sMetrics == "m"; }},
      {{"--summary"}, [](const TCliOptions& o) { return o.lSummary; }},
      {{"-0", "--files-from", "l"},
       [](const TCliOptions& o) { return o.lNulSeparated && o.sFilesFrom == "l"; }},
      {{"--null", "--files-from=-"},
       [](const TCliOptions& o) { return o.lNulSeparated && o.sFilesFrom == "-"; }},
      {{"-r"}, [](const TCliOptions& o) { return o.lRecursive; }},
      {{"--recursive"}, [](const TCliOptions& o) { return o.lRecursive; }},
      {{"-q"}, [](const TCliOptions& o) { return o.lQuiet && !o.lProgress; }},
      {{"--progress"}, [](const TCliOptions& o) { return o.lProgress && !o.lQuiet; }},
      {{"--start", "3,4"},
       [](const TCliOptions& o) { return o.oStart == std::make_pair(3, 4) && !o.lStartAll; }},
      {{"--start=all"}, [](const TCliOptions& o) { return o.lStartAll && !o.oStart; }},
      {{"--sweep", "max-line-width=1..3"},
       [](const TCliOptions& o) {
         // The sweep includes both ends, so 1..3 gives three values. Its presence is tested before
         // it is dereferenced.
         return o.oSweep && o.oSweep->Values() == std::vector{1, 2, 3};
       }},
      {{"--max-line-width", "4"},
       [](const TCliOptions& o) { return o.arOptionTexts.at("max-line-width") == "4"; }},
      {{"--plugin", "x.so", "--script=y.py"},
       [](const TCliOptions& o) { return o.arPatterns == TArgs{"p.bin"}; }},
      {{"--", "--quiet", "-j3"},
       [](const TCliOptions& o) {
         // After "--" everything is a pattern: -j3 is kept as text and iJobs stays 0.
         return !o.lQuiet && o.iJobs == 0 && o.arPatterns == TArgs{"p.bin", "--quiet", "-j3"};
       }},
      {{"-h"}, [](const TCliOptions& o) { return o.lHelp; }},
      {{"--version"}, [](const TCliOptions& o) { return o.lVersion; }},
      {{"--completion-words"}, [](const TCliOptions& o) { return o.lCompletionWords; }},
  };
  for (const auto& rCase : arCases) {
    std::string sArgs;
    for (const std::string& sArg : rCase.arArgs) {
      sArgs += sArg + " ";
    }
    SCOPED_TRACE(sArgs);
    // p.bin stands before the case's own arguments, which is why the checks on arPatterns expect
    // it first.
    TArgs arAll = {"--algorithm", "all", "p.bin"};
    arAll.insert(arAll.end(), rCase.arArgs.begin(), rCase.arArgs.end());
    TCliOptions oOptions;
    std::string sError;
    // Stops at the first case that does not parse, since its options may be only partly filled and
    // the check would say nothing.
    ASSERT_TRUE(ParseCliOptions(arAll, oOptions, sError)) << sError;
    EXPECT_TRUE(rCase.fnCheck(oOptions));
  }
  // The algorithm given by its key, and its option checked against it.
  TCliOptions oOptions;
  std::string sError;
  ASSERT_TRUE(
      ParseCliOptions({"--algorithm=line2", "--max-line-width", "4", "p.bin"}, oOptions, sError));
  ASSERT_NE(oOptions.pAlgorithm, nullptr);
  EXPECT_EQ(oOptions.pAlgorithm->sKey, "line2");
  EXPECT_FALSE(oOptions.lAllAlgorithms);
  // With line2 chosen, the text "4" has become a number: one set of values, holding the single
  // value 4.
  EXPECT_EQ(oOptions.arOptionValues, (std::vector<std::vector<int>>{{4}}));
}

// The ranges and defaults the help names are those the parser holds to.
TEST(CliHelp, NamesTheRangesDefaultsAndChoicesOfTheTable) {
  // Reading word by word turns line breaks and column padding into single spaces, so the parts
  // searched for below must be written with single spaces too.
  std::string sFlat;  // the help's words, wherever its lines wrap
  std::istringstream oWords(CliHelpText());
  for (std::string sWord; oWords >> sWord;) {
    sFlat += sWord + " ";
  }
  // The --algorithm entry spells out the whole list of keys, so an algorithm left in the registry
  // by another test would make it fail.
  for (const char* sPart : {
           "--gif-delay MS Pause je Schritt im GIF, 0..10000 (Vorgabe 100)",
           "so lange dauern die Schritte im GIF höchstens, 1..3600 (Vorgabe 10);",
           "Zellen mit einer Helligkeit bis N (0..255, Vorgabe 127) werden Musterzellen",
           "nach N Farbänderungen ab (Vorgabe 1000000)",
           "--cells none|visible|all|runs die Zellen",
           "--svg-style full|paths full (Vorgabe)",
           "--algorithm NAME der Algorithmus (Pflicht): line1, line2, zhang-suen, moore, dfs, "
           "wavefront, wall-follower, astar oder all",
           "-j, --jobs N parallel",
       }) {
    EXPECT_NE(sFlat.find(sPart), std::string::npos) << sPart;
  }
  EXPECT_EQ(sFlat.find('%'), std::string::npos) << "every mark filled in";
  EXPECT_EQ(sFlat.find("--completion-words"), std::string::npos) << "for the completion only";
}

// A key of any length keeps the columns: the texts of each list start at one column, two spaces
// past its longest entry; an entry too long for any column stands on its own line above its text.
TEST(CliHelp, ColumnsAreLaidOutFromTheLongestEntry) {
  TAlgorithmInfo oLong;
  oLong.sKey = "twenty-character-key";
  // The expected column of 24 below is built on this length: 2 for the indent, 20 for the key and
  // 2 for the gap.
  ASSERT_EQ(oLong.sKey.size(), 20u);
  oLong.sCaption = "Schlangenroboter (Python)";
  oLong.sCategory = "Eigene Algorithmen";
  oLong.sDescription = "Besucht das Gebiet des Startpunkts Zeile für Zeile";
  oLong.arOptions = {TOptionSpec::Integer("a-long-option-key-of-24c", "Breite", "", 1, 9, 3, "b")};
  // Only the help text is produced here and no run is started, so an empty pointer is enough.
  oLong.fnMakeRun = [](IPixelCells&, const TOptionValues&) {
    return std::unique_ptr<IAlgorithmRun>();
  };
  TAlgorithmInfo oTooLong = oLong;
  oTooLong.sKey = "a-key-far-too-long-to-share-its-line-with-a-text";
  // Leaves the long option with the first algorithm alone; this entry is only about its key of 48
  // characters.
  oTooLong.arOptions.clear();
  // The registry as it was for the other tests of this program, once this one ends.
  struct TRestore {
    // The copy has to be taken before the two Add calls. The destructor puts it back even when an
    // ASSERT leaves the test early.
    TAlgorithmRegistry oSaved = AlgorithmRegistry();
    ~TRestore() { AlgorithmRegistry() = oSaved; }
  } oRestore;
  ASSERT_EQ(AlgorithmRegistry().Add(oLong), "");
  ASSERT_EQ(AlgorithmRegistry().Add(oTooLong), "");
  // Built after both entries are registered, since their lengths decide the columns.
  const std::string sHelp = CliHelpText();

  const std::vector<std::string> arAlgorithms = HelpBlock(sHelp, "  line1");
  const TColumns oAlgorithms = ColumnsOf(arAlgorithms);
  // The 48-character key stands alone on its line and does not count, so the longest is still 20.
  EXPECT_EQ(oAlgorithms.iLongestTerm, 20u);
  for (const std::size_t iColumn : oAlgorithms.arTextColumns) {
    EXPECT_EQ(iColumn, 2u + 20u + 2u);
  }
  // The line breaks after "das" because of the limit of 88: up to there it has 83 characters, and
  // " Gebiet" would make it 90.
  const auto itLong = std::find(arAlgorithms.begin(), arAlgorithms.end(),
                                "  twenty-character-key  Schlangenroboter (Python) (Eigene "
                                "Algorithmen): Besucht das");
  EXPECT_NE(itLong, arAlgorithms.end()) << sHelp;
  const auto itTooLong = std::find(arAlgorithms.begin(), arAlgorithms.end(),
                                   "  a-key-far-too-long-to-share-its-line-with-a-text");
  ASSERT_NE(itTooLong, arAlgorithms.end()) << sHelp;
  // The text of the overlong key starts on the next line, in the same column 24 as the others.
  EXPECT_EQ((itTooLong + 1)->rfind(std::string(24, ' ') + "Schlangenroboter (Python)", 0), 0u);

  const TColumns oOptions = ColumnsOf(HelpBlock(sHelp, "  --algorithm NAME"));
  // The option's key has 24 characters; with "--" before it and " N" after it the term has 28, so
  // the texts start at column 32.
  const std::size_t iTerm = std::string("--a-long-option-key-of-24c N").size();
  EXPECT_EQ(oOptions.iLongestTerm, iTerm);
  // Makes sure that the block found is the full option list; with few or no lines the loop below
  // would prove little.
  EXPECT_GT(oOptions.arTextColumns.size(), 60u);
  for (const std::size_t iColumn : oOptions.arTextColumns) {
    EXPECT_EQ(iColumn, 2 + iTerm + 2);
  }
  for (const std::string& sLine : Lines(sHelp)) {
    // Measured in characters, as the German text has letters that take two bytes and would make a
    // fitting line look too long.
    EXPECT_LE(CharCount(sLine), 88u) << sLine;
  }
}

// SPDX-License-Identifier: MIT
// The colour legend of every registered algorithm against what its runs paint.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "uAlgorithmRegistry.h"
#include "uAsciiPattern.h"
#include "uExamplePatterns.h"
#include "uPatternRun.h"
#include "uRecordingCells.h"
#include "uRun.h"

namespace {

using TColorSet = std::set<TAlphaColor>;

// Patterns with junctions, bends, thick strokes, lone cells, grey cells and the grid's edge.
std::vector<TPixelCellStore> Corpus() {
  std::vector<TPixelCellStore> arPatterns;
  for (TExamplePattern& rExample : ExamplePatterns()) {
    arPatterns.push_back(std::move(rExample.oCells));
  }
  const std::vector<TAlphaColor> arGreys = {cBlack, GreyOf(60), GreyOf(120), GreyOf(180)};
  for (unsigned iSeed = 1; iSeed <= 4; ++iSeed) {
    arPatterns.push_back(RandomPattern(iSeed, 25 + 15 * iSeed));
    arPatterns.push_back(RandomPattern(100 + iSeed, 40, 1, arGreys));
  }
  return arPatterns;
}

// Each option at its smallest, its default and its largest value, or each choice; the other
// options at their defaults.
std::vector<TOptionValues> OptionVariants(const TAlgorithmInfo& rAlgorithm) {
  std::vector<TOptionValues> arVariants = {rAlgorithm.DefaultValues()};
  for (std::size_t i = 0; i < rAlgorithm.arOptions.size(); ++i) {
    const TOptionSpec& rOption = rAlgorithm.arOptions[i];
    for (int iValue = rOption.iMin; iValue <= rOption.iMax; ++iValue) {
      const bool lEdge = iValue == rOption.iMin || iValue == rOption.iMax;
      if (rOption.enKind == TOptionSpec::TKind::Choice || lEdge) {
        TOptionValues arValues = rAlgorithm.DefaultValues();
        arValues[i] = iValue;
        arVariants.push_back(arValues);
      }
    }
  }
  return arVariants;
}

// For an algorithm that waits for a start cell: the first, a middle and the last pattern cell;
// for one that does not: no cell.
std::vector<std::vector<TCell>> StartsFor(const TAlgorithmInfo& rAlgorithm,
                                          const TPixelCellStore& oPattern) {
  if (!rAlgorithm.lNeedsStartCell) {
    return {{}};
  }
  const std::vector<std::pair<int, int>> arCells = PatternCellsOf(oPattern);
  std::vector<std::vector<TCell>> arStarts;
  for (const std::size_t i : {std::size_t{0}, arCells.size() / 2, arCells.size() - 1}) {
    if (i < arCells.size()) {
      arStarts.push_back({{arCells[i].first, arCells[i].second}});
    }
  }
  return arStarts;
}

// What the algorithm's runs do to the cells over the corpus, with every option variant; for an
// algorithm that selects polylines, the selection of each pattern cell in turn as well.
struct TPainted {
  TColorSet arWritten;  // every colour a run wrote
  TColorSet arKept;     // the colours of pattern cells some run left as they were
};

TPainted ColorsPainted(const TAlgorithmInfo& rAlgorithm) {
  TPainted oPainted;
  for (const TPixelCellStore& rPattern : Corpus()) {
    for (const TOptionValues& arValues : OptionVariants(rAlgorithm)) {
      for (const std::vector<TCell>& arStart : StartsFor(rAlgorithm, rPattern)) {
        const TPixelCellStore oStart = RunStartCells(rPattern);
        TRecordingCells oCells{TPixelCellStore(oStart)};
        TRun oRun(rAlgorithm, oCells, arValues);
        std::string sMessage;
        const TRunEnd enEnd = oRun.Execute(arStart.empty() ? nullptr : &arStart[0], sMessage);
        if (enEnd == TRunEnd::Done && rAlgorithm.lSelectsPolylines) {
          for (const auto& [ix, iy] : PatternCellsOf(rPattern)) {
            oRun.Run().SelectAt({ix, iy});
          }
        }
        for (const TColorWrite& rWrite : oCells.GetWrites()) {
          oPainted.arWritten.insert(rWrite.oColor);
        }
        for (const auto& [ix, iy] : PatternCellsOf(oStart)) {
          if (oCells.GetPixelColor(ix, iy) == oStart.GetPixelColor(ix, iy)) {
            oPainted.arKept.insert(oStart.GetPixelColor(ix, iy));
          }
        }
      }
    }
  }
  return oPainted;
}

// The colours of the legend's entries for painted cells, or (lPatternCells) for kept ones.
TColorSet LegendColors(const TAlgorithmInfo& rAlgorithm, bool lPatternCells) {
  TColorSet arColors;
  for (const TLegendEntry& rEntry : rAlgorithm.arLegend) {
    if (rEntry.lPatternCells == lPatternCells) {
      arColors.insert(rEntry.arColors.begin(), rEntry.arColors.end());
    }
  }
  return arColors;
}

std::string Hex(const TColorSet& arColors) {
  std::string sText;
  for (const TAlphaColor oColor : arColors) {
    char acHex[16];
    std::snprintf(acHex, sizeof acHex, " %08X", static_cast<unsigned>(oColor));
    sText += acHex;
  }
  return sText;
}

TColorSet Minus(const TColorSet& arA, const TColorSet& arB) {
  TColorSet arRest;
  for (const TAlphaColor oColor : arA) {
    if (arB.count(oColor) == 0) {
      arRest.insert(oColor);
    }
  }
  return arRest;
}

}  // namespace

// The legend names every colour an algorithm paints, selections included, and no colour it never
// paints; an entry for the pattern's own cells names a colour such cells keep through a run.
// Checked for whatever the registry holds, so an algorithm added later is held to it too.
TEST(AlgorithmLegend, ShowsExactlyTheColoursTheRunsWrite) {
  for (const TAlgorithmInfo& rAlgorithm : Algorithms().All()) {
    SCOPED_TRACE(rAlgorithm.sKey);
    const TPainted oPainted = ColorsPainted(rAlgorithm);
    const TColorSet arLegend = LegendColors(rAlgorithm, false);
    EXPECT_EQ(Hex(Minus(oPainted.arWritten, arLegend)), "") << "painted but not in the legend";
    EXPECT_EQ(Hex(Minus(arLegend, oPainted.arWritten)), "") << "in the legend but never painted";
    EXPECT_EQ(Hex(Minus(LegendColors(rAlgorithm, true), oPainted.arKept)), "")
        << "named as kept pattern cells, but no run keeps such a cell";
  }
}

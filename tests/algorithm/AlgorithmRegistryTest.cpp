// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "uAlgorithmRegistry.h"
#include "uAsciiPattern.h"
#include "uPatternRun.h"

namespace {

TAlgorithmInfo Named(int iId, const std::string& sKey) {
  TAlgorithmInfo oInfo = *Algorithms().FindByKey("line1");
  oInfo.iId = iId;
  oInfo.sKey = sKey;
  return oInfo;
}

}  // namespace

// A list that names an algorithm twice, or one without a run, is refused whole.
TEST(AlgorithmRegistry, RefusesDuplicateIdsAndKeysAndAlgorithmsWithoutARun) {
  EXPECT_NO_THROW(TAlgorithmRegistry({Named(1, "a"), Named(2, "b")}));
  EXPECT_THROW(TAlgorithmRegistry({Named(1, "a"), Named(1, "b")}), std::invalid_argument);
  EXPECT_THROW(TAlgorithmRegistry({Named(1, "a"), Named(2, "a")}), std::invalid_argument);
  TAlgorithmInfo oNoRun = Named(3, "c");
  oNoRun.fnMakeRun = nullptr;
  EXPECT_THROW(TAlgorithmRegistry({oNoRun}), std::invalid_argument);
}

// Every registered algorithm describes itself whole: what the window and the runner read of it
// is there and consistent, and a run with its defaults gives one figure per declared figure.
TEST(AlgorithmRegistry, EveryAlgorithmDescribesItselfWhole) {
  const TPixelCellStore oPattern = PatternFromAscii({"############", "#..........#", "############"});
  std::set<std::string> arFigureKeys;
  for (const TAlgorithmInfo& rAlgorithm : Algorithms().All()) {
    SCOPED_TRACE(rAlgorithm.sKey);
    EXPECT_FALSE(rAlgorithm.sCaption.empty());
    EXPECT_FALSE(rAlgorithm.sCategory.empty());
    EXPECT_FALSE(rAlgorithm.sStartText.empty());
    EXPECT_FALSE(rAlgorithm.sDoneText.empty());
    EXPECT_FALSE(rAlgorithm.arLegend.empty());
    EXPECT_EQ(Algorithms().FindById(rAlgorithm.iId), &rAlgorithm);
    EXPECT_EQ(Algorithms().FindByKey(rAlgorithm.sKey), &rAlgorithm);
    for (const TOptionSpec& rOption : rAlgorithm.arOptions) {
      EXPECT_TRUE(rOption.Accepts(rOption.iDefault)) << rOption.sKey;
      EXPECT_EQ(rOption.enKind == TOptionSpec::TKind::Choice, !rOption.arChoices.empty());
    }
    TRunSetup oSetup = TRunSetup::Of(rAlgorithm);
    oSetup.oStart = {1, 1};
    const TRunResult oResult = RunPattern(oPattern, oSetup, false);
    EXPECT_TRUE(oResult.lOk) << oResult.sMessage;
    EXPECT_EQ(oResult.arFigures.size(), rAlgorithm.arFigures.size());
    EXPECT_EQ(rAlgorithm.enProduct == TRunProduct::RobotPath, oResult.oRobot.has_value());
    EXPECT_EQ(rAlgorithm.HasSideDirections(), !oResult.arDirs90.empty());
  }
}

// The names the runner and the JSON use for options, and the values they write.
TEST(AlgorithmRegistry, OptionNamesAndValueTexts) {
  const TOptionSpec oWidth = TOptionSpec::Integer("max-line-width", "Breite", "", 1, 20, 10, "w");
  EXPECT_EQ(oWidth.JsonKey(), "maxLineWidth");
  EXPECT_EQ(oWidth.ValueText(7), "7");
  EXPECT_TRUE(oWidth.Accepts(1) && oWidth.Accepts(20));
  EXPECT_FALSE(oWidth.Accepts(0) || oWidth.Accepts(21));
  const TOptionSpec oOrder = TOptionSpec::Choice("order", "Reihenfolge", "",
                                                 {{"left-hand", "Links", ""}, {"up", "Hoch", ""}});
  EXPECT_EQ(oOrder.JsonKey(), "order");
  EXPECT_EQ(oOrder.ValueText(1), "up");
  EXPECT_FALSE(oOrder.Accepts(2));
}

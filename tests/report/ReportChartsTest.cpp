// SPDX-License-Identifier: MIT
// The report's figures and drawing helpers: the box plot's quartiles, whiskers and outliers, the
// axes' ticks, numbers with a decimal comma, and text made safe for the page.
#include <gtest/gtest.h>

#include <cmath>

#include "uBoxStats.h"
#include "uSvgCharts.h"

TEST(BoxStats, QuartilesWhiskersAndOutliersOfHandWorkedValues) {
  const struct {
    const char* sName;
    std::vector<double> arValues;
    TBoxStats oExpected;
  } arCases[] = {
      // Q1 at place 2.25 of 0..9, Q3 at 6.75; the box is 4.5 long, so 100 lies beyond 7.75 + 6.75.
      {"mit Ausreißer", {9, 1, 2, 3, 4, 5, 6, 7, 8, 100}, {10, 14.5, 3.25, 5.5, 7.75, 1, 9, {100}}},
      {"ein Wert", {0.5}, {1, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, {}}},
      {"zwei Werte", {10, 0}, {2, 5, 2.5, 5, 7.5, 0, 10, {}}},
      {"Ausreißer beiderseits",
       {-50, 0, 1, 1, 1, 1, 2, 50},
       {8, 0.75, 0.75, 1, 1.25, 0, 2, {-50, 50}}},
  };
  for (const auto& rCase : arCases) {
    SCOPED_TRACE(rCase.sName);
    const TBoxStats oStats = BoxStatsOf(rCase.arValues);
    const TBoxStats& e = rCase.oExpected;
    EXPECT_EQ(oStats.iCount, e.iCount);
    EXPECT_DOUBLE_EQ(oStats.dMean, e.dMean);
    EXPECT_DOUBLE_EQ(oStats.dQ1, e.dQ1);
    EXPECT_DOUBLE_EQ(oStats.dMedian, e.dMedian);
    EXPECT_DOUBLE_EQ(oStats.dQ3, e.dQ3);
    EXPECT_DOUBLE_EQ(oStats.dLow, e.dLow);
    EXPECT_DOUBLE_EQ(oStats.dHigh, e.dHigh);
    EXPECT_EQ(oStats.arOutliers, e.arOutliers);
  }
  EXPECT_EQ(BoxStatsOf({}).iCount, 0u);
}

// Ticks cover the range in equal steps of 1, 2 or 5 times a power of ten, no more than asked for
// and a step past it.
TEST(NiceTicks, CoverTheRangeInRoundSteps) {
  const struct {
    double dLow;
    double dHigh;
    int iMost;
  } arCases[] = {{0, 1, 6}, {0.88, 0.93, 6},  {1, 17, 7},        {-2.5, 7, 5},   {3, 3, 5},
                 {0, 0, 4}, {0.001, 1000, 7}, {12345, 12346, 6}, {-7.5, -7.2, 6}};
  for (const auto& rCase : arCases) {
    SCOPED_TRACE(std::to_string(rCase.dLow) + " .. " + std::to_string(rCase.dHigh));
    const std::vector<double> arTicks = NiceTicks(rCase.dLow, rCase.dHigh, rCase.iMost);
    ASSERT_GE(arTicks.size(), 2u);
    EXPECT_LE(arTicks.size(), static_cast<std::size_t>(rCase.iMost) + 1);
    EXPECT_LE(arTicks.front(), rCase.dLow + 1e-12);
    EXPECT_GE(arTicks.back(), rCase.dHigh - 1e-12);
    const double dStep = arTicks[1] - arTicks[0];
    const double dMantissa = dStep / std::pow(10.0, std::floor(std::log10(dStep) + 1e-9));
    EXPECT_TRUE(std::abs(dMantissa - 1) < 1e-6 || std::abs(dMantissa - 2) < 1e-6 ||
                std::abs(dMantissa - 5) < 1e-6)
        << dStep;
    for (std::size_t i = 1; i < arTicks.size(); ++i) {
      EXPECT_NEAR(arTicks[i] - arTicks[i - 1], dStep, dStep * 1e-6);
    }
  }
  EXPECT_EQ(NiceTicks(0, 1, 6), (std::vector<double>{0, 0.2, 0.4, 0.6, 0.8, 1}));
  EXPECT_EQ(NiceTicks(0.88, 0.93, 6), (std::vector<double>{0.88, 0.89, 0.9, 0.91, 0.92, 0.93}));
}

TEST(GermanNumber, HasADecimalCommaAndNoNegativeZero) {
  const struct {
    double dValue;
    int iDecimals;
    const char* sText;
  } arCases[] = {{0.5, 3, "0,500"},
                 {12, 0, "12"},
                 {-0.0001, 2, "0,00"},
                 {-1.26, 1, "−1,3"},
                 {1234.5678, 2, "1234,57"}};
  for (const auto& rCase : arCases) {
    EXPECT_EQ(GermanNumber(rCase.dValue, rCase.iDecimals), rCase.sText);
  }
}

TEST(EscapeHtml, LeavesNoMarkupAndNoOpenAttribute) {
  EXPECT_EQ(EscapeHtml("<b a=\"1\" c='2'>&amp;</b>"),
            "&lt;b a=&quot;1&quot; c=&#39;2&#39;&gt;&amp;amp;&lt;/b&gt;");
  EXPECT_EQ(EscapeHtml("Präzision"), "Präzision");
}

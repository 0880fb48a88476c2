// SPDX-License-Identifier: MIT
// The comparisons of outputs and pictures with golden ones: any difference fails, and the failure
// points at it in a few readable lines however large the output.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <string>

#include "uSameJsonLines.h"
#include "uSamePicture.h"

namespace {

// Plain, case-sensitive substring search. The tests look for fragments so that they pin down what
// a message names without fixing its whole layout.
bool Contains(const std::string& sText, const std::string& sPart) {
  return sText.find(sPart) != std::string::npos;
}

}  // namespace

TEST(SameJsonLines, EachKindOfDifferenceFailsAndIsNamed) {
  // The expected side of every case below. Indices in the reported paths count from zero:
  // .polylines[0].points[2][1] is the second number of the third point, the 5 in [7, 5].
  const QByteArray arLine =
      R"({"ok": true, "message": null, "polylines": [{"points": [[7, 3], [7, 4], [7, 5]]}]})";
  const struct {
    const char* sCase;
    QByteArray arActual;
    // Fragments that must all occur in the failure message, so a case with two differences demands
    // that both are named, not just the first.
    std::vector<std::string> arNamed;
  } arCases[] = {
      {"a point",
       R"({"ok": true, "message": null, "polylines": [{"points": [[7, 3], [7, 4], [7, 15]]}]})",
       {"1 line, expected 1 line; 1 differs",
        "line 1:", ".polylines[0].points[2][1]: 15, expected 5"}},
      {"a key lacking and one added",
       R"({"ok": true, "extra": "x", "polylines": [{"points": [[7, 3], [7, 4], [7, 5]]}]})",
       {".message: (missing), expected null", ".extra: \"x\", expected (missing)"}},
      {"a shorter array",
       R"({"ok": true, "message": null, "polylines": [{"points": [[7, 3], [7, 4]]}]})",
       {".polylines[0].points: 2 elements, expected 3"}},
      {"another type",
       R"({"ok": "yes", "message": null, "polylines": []})",
       {".ok: \"yes\", expected true", ".polylines: 0 elements, expected 1"}},
      {"the same values spaced otherwise",
       R"({"ok": true,  "message": null, "polylines": [{"points": [[7, 3], [7, 4], [7, 5]]}]})",
       {"the same values, written otherwise", "from character 1:", "{\"ok\": true,  \"message\""}},
      {"no JSON",
       "{\"ok\": tru",
       {"from character 1:", "{\"ok\": tru\n  expected\n    {\"ok\": true"}},
  };
  // The equal pair shows that the comparison can succeed, so the failures below come from the
  // differences and not from a check that always fails.
  EXPECT_TRUE(SameJsonLines(arLine + "\n", arLine + "\n"));
  for (const auto& rCase : arCases) {
    SCOPED_TRACE(rCase.sCase);
    // Both sides get the same final line break, since a missing one counts as a difference of its
    // own.
    const testing::AssertionResult oResult = SameJsonLines(rCase.arActual + "\n", arLine + "\n");
    ASSERT_FALSE(oResult);
    for (const std::string& sNamed : rCase.arNamed) {
      EXPECT_TRUE(Contains(oResult.message(), sNamed)) << oResult.message();
    }
  }
}

TEST(SameJsonLines, LinesAddedOrMissingAndTheLastLineBreakAreNamed) {
  // The first two lines agree on both sides, so the surplus third line is the one difference
  // counted.
  const testing::AssertionResult oMore = SameJsonLines("{}\n{}\n{\"a\": 1}\n", "{}\n{}\n");
  ASSERT_FALSE(oMore);
  EXPECT_TRUE(Contains(oMore.message(), "3 lines, expected 2 lines; 1 differs")) << oMore.message();
  EXPECT_TRUE(Contains(oMore.message(), "line 3:\n  only in the actual text: {\"a\": 1}"))
      << oMore.message();

  // An empty text is the edge case here: no line to pair with, so the expected line is reported as
  // standing alone.
  const testing::AssertionResult oFewer = SameJsonLines("", "{}\n");
  ASSERT_FALSE(oFewer);
  EXPECT_TRUE(Contains(oFewer.message(), "only in the expected text: {}")) << oFewer.message();

  // The content of the line is the same on both sides; the final line break alone must be enough
  // to fail.
  const testing::AssertionResult oUnended = SameJsonLines("{}", "{}\n");
  ASSERT_FALSE(oUnended);
  EXPECT_TRUE(Contains(oUnended.message(), "ends without a line break")) << oUnended.message();
}

// A megabyte of lines with many differences gives a message of a few lines: the first lines
// that differ, a few fields each, the values cut short.
TEST(SameJsonLines, TheFailureStaysShortForLargeOutputs) {
  QByteArray arExpected;
  QByteArray arActual;
  const QByteArray arLong(10000, 'x');
  QByteArray arCells;
  // Numbers 0 to 199 joined by commas, giving 200 elements; the separator is left out before the
  // first so that the array stays valid JSON.
  for (int i = 0; i < 200; ++i) {
    arCells += (i > 0 ? ", " : "") + QByteArray::number(i);
  }
  for (int iLine = 0; iLine < 100; ++iLine) {
    arExpected += R"({"long": ")" + arLong + R"(", "cells": [)" + arCells + "]}\n";
    // Each line differs in both fields: the string has a leading y, making 10001 characters or
    // 10003 with its quotes, and the array has a 201st element.
    arActual += R"({"long": "y)" + arLong + R"(", "cells": [)" + arCells + ", 1]}\n";
  }
  // Guards the premise of the test: the long strings alone make 100 x 10000 characters, and the
  // rest of each line takes the text past a million.
  ASSERT_GT(arExpected.size(), 1000000);
  const testing::AssertionResult oResult = SameJsonLines(arActual, arExpected);
  ASSERT_FALSE(oResult);
  EXPECT_TRUE(Contains(oResult.message(), "100 lines, expected 100 lines; 100 differ"));
  EXPECT_TRUE(Contains(oResult.message(), ".cells: 201 elements, expected 200"));
  EXPECT_TRUE(Contains(oResult.message(), "(10003 characters)"))
      << "the string cut short, quotes counted";
  EXPECT_FALSE(Contains(oResult.message(), "line 4:")) << "three lines shown";
  // The limit is a fifth of a single long string, so not even one value can have been copied whole
  // into the message.
  EXPECT_LT(std::string(oResult.message()).size(), 2000u) << oResult.message();
}

namespace {

// A new QImage has uninitialised pixels, so the fill is needed for a defined picture. ARGB32
// stores all four channels exactly, which the cases off by one step of colour or alpha rely on.
QImage Filled(QSize oSize, QRgb c) {
  QImage oImage(oSize, QImage::Format_ARGB32);
  oImage.fill(c);
  return oImage;
}

}  // namespace

TEST(SamePicture, DifferencesBeyondTheToleranceAndOutsideTheSkippedPartFail) {
  const QImage oExpected = Filled(QSize(40, 30), qRgb(200, 200, 200));
  const struct {
    const char* sCase;
    QPoint oAt;
    QRgb cAt;
    // An empty rectangle skips nothing. QRect(2, 2, 5, 5) covers x and y from 2 to 6, so the pixel
    // at x = 7 is the first one outside it.
    QRect oSkip;
    // Not a limit for each channel by itself: 201, 199, 201 is off by 1 + 1 + 1 = 3 and passes at
    // 3, while 201, 198, 201 is off by 1 + 2 + 1 = 4 and fails, although no channel is off by more
    // than 2.
    int iTolerance;
    bool lSame;
  } arCases[] = {
      {"the same", QPoint(3, 2), qRgb(200, 200, 200), QRect(), 0, true},
      {"one channel off by one", QPoint(3, 2), qRgb(200, 201, 200), QRect(), 0, false},
      {"alpha off", QPoint(3, 2), qRgba(200, 200, 200, 254), QRect(), 0, false},
      {"within the tolerance", QPoint(3, 2), qRgb(201, 199, 201), QRect(), 3, true},
      {"beyond the tolerance", QPoint(3, 2), qRgb(201, 198, 201), QRect(), 3, false},
      {"in the skipped part", QPoint(3, 2), qRgb(0, 0, 0), QRect(2, 2, 5, 5), 0, true},
      {"beside the skipped part", QPoint(7, 2), qRgb(0, 0, 0), QRect(2, 2, 5, 5), 0, false},
  };
  for (const auto& rCase : arCases) {
    SCOPED_TRACE(rCase.sCase);
    // The copy shares its pixels with oExpected until setPixel detaches it, so the expected
    // picture stays unchanged from case to case.
    QImage oActual = oExpected;
    oActual.setPixel(rCase.oAt, rCase.cAt);
    EXPECT_EQ(
        static_cast<bool>(SamePicture(oActual, oExpected, "case", rCase.oSkip, rCase.iTolerance)),
        rCase.lSame);
  }
}

// The failure counts the differing pixels, boxes them, names the first with both colours and
// writes the pictures it names, enlarged as this one is small.
TEST(SamePicture, TheFailureNamesTheFirstPixelAndWritesTheDifference) {
  const QImage oExpected = Filled(QSize(40, 30), qRgb(255, 255, 255));
  QImage oActual = oExpected;
  // The two dots tell reading order from leftmost: 12, 5 comes first because its row is higher,
  // while the box takes its left edge from the other dot.
  oActual.setPixel(12, 5, qRgb(0, 0, 0));
  oActual.setPixel(4, 9, qRgb(0, 0, 0));
  const testing::AssertionResult oResult = SamePicture(oActual, oExpected, "two-dots");
  ASSERT_FALSE(oResult);
  const std::string sMessage = oResult.message();
  EXPECT_TRUE(Contains(sMessage,
                       "two-dots: 2 of 1200 pixels differ, within x 4..12, y 5..9; "
                       "the first, at 12, 5, is #ff000000, expected #ffffffff"))
      << sMessage;
  const std::string sFolder = QDir::tempPath().toStdString();
  const std::string sActual = sFolder + "/two-dots-actual.png";
  const std::string sDifference = sFolder + "/two-dots-difference.png";
  EXPECT_TRUE(Contains(sMessage, sActual + ", the difference in " + sDifference)) << sMessage;

  const QImage oWritten(QString::fromStdString(sDifference));
  ASSERT_EQ(oWritten.size(), QSize(400, 300));  // ten times, one square per pixel
  // Pixel 12, 5 becomes the square x 120..129, y 50..59, sampled here near its middle; the next
  // check samples the bottom left corner of the other square, so the red must reach the edge.
  EXPECT_EQ(oWritten.pixel(12 * 10 + 5, 5 * 10 + 5), qRgb(255, 0, 0));
  EXPECT_EQ(oWritten.pixel(4 * 10, 9 * 10 + 9), qRgb(255, 0, 0));
  EXPECT_NE(oWritten.pixel(0, 0), qRgb(255, 0, 0));
  // Scaling back uses Qt's default fast transformation, which picks pixels without blending them,
  // so the dot is still exactly black.
  EXPECT_EQ(QImage(QString::fromStdString(sActual)).scaled(40, 30).pixel(12, 5), qRgb(0, 0, 0));
}

TEST(SamePicture, ASizeOfItsOwnFailsNamingBothSizes) {
  // Both pictures have the same colour, so the extra column is all that can make them differ.
  const testing::AssertionResult oResult = SamePicture(
      Filled(QSize(41, 30), qRgb(0, 0, 0)), Filled(QSize(40, 30), qRgb(0, 0, 0)), "wider");
  ASSERT_FALSE(oResult);
  EXPECT_TRUE(Contains(oResult.message(), "wider: 41 x 30 pixels, expected 40 x 30"))
      << oResult.message();
  EXPECT_TRUE(QFileInfo::exists(QDir::temp().filePath("wider-actual.png")));
}

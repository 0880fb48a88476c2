// SPDX-License-Identifier: MIT
// The hooks through which a tracer varies the shared walk: a tracer that drops attempts without
// a direction, records side directions and stops after its first polyline.
#include <gtest/gtest.h>

#include "uAsciiPattern.h"
#include "uExpectedColors.h"
#include "uImageLineTraceBase.h"
#include "uLineTraceTestSupport.h"
#include "uRecordingCells.h"

namespace {

class TFirstPathTracer : public TImageLineTraceBase {
 public:
  explicit TFirstPathTracer(IPixelCells* oPixelGrid)
      : TImageLineTraceBase(oPixelGrid, 127, "src_LineTrace/uImageLineTrace2") {}

  void SetMaxLineWidth(int iMaxLineWidth) {
    m_iMaxLineWidth = iMaxLineWidth;
    m_iPixelRadius = iMaxLineWidth + 2;
  }

 protected:
  std::unique_ptr<TTracePath> TraceNewPath(int iPixelIdx, int iTraceIdx) override {
    auto oPath = std::make_unique<TTracePath>();
    if (!FollowNewPath(iPixelIdx, iTraceIdx, *oPath)) {
      return nullptr;
    }
    return oPath;
  }
  bool FindStartDirection(TTraceCursor& rCursor) override {
    if (!TImageLineTraceBase::FindStartDirection(rCursor)) {
      return false;
    }
    rCursor.enDir90 = Direction::DIR270;
    return true;
  }
  bool FindNextPixel(TTraceCursor& rCursor) override {
    if (!TImageLineTraceBase::FindNextPixel(rCursor)) {
      return false;
    }
    rCursor.enDir90 = Direction::DIR090;
    return true;
  }
  bool IsRunComplete() const override { return true; }
};

using TFirstPathProbe = TTracerProbe<TFirstPathTracer>;

TEST(TracerHooks, DoTraceAndTheWalkFollowTheTracersHooks) {
  // The lone cell comes first in the census and has no direction; the lower row is never
  // reached because the run is complete after the upper one.
  TRecordingCells oCells(
      PatternFromAscii({"...................#", "", "", "", "#####", "", "", "", "######"}));
  TFirstPathTracer oTrace(&oCells);
  ASSERT_TRUE(oTrace.DoTrace());
  const TListOfTraceObjects& rList = *oTrace.GetListOfTraceObjects();
  ASSERT_EQ(rList.size(), 1u);
  const TTracePath& rPath = PathAt(rList, 0);
  EXPECT_EQ(DescribePath(rPath), "1,5 5,5 [5] 000*5");
  EXPECT_EQ(rPath.m_arDirs90[0], Direction::DIR270);
  for (int i = 1; i <= rPath.m_iLastIdx; ++i) {
    EXPECT_EQ(rPath.m_arDirs90[i], Direction::DIR090) << i;
  }
  EXPECT_EQ(oCells.GetWrites().size(), 5u);
  EXPECT_EQ(oCells.GetPixelColor(1, 9), cBlack);
}

TEST(TracerHooks, HalfLineWidthSetsTheTurnThreshold) {
  // A turn needs the first cell of the new arm to see more than half the line width ahead:
  // three cells below the corner give mask 3.
  const std::vector<std::string> arRows = {"##########", ".........#", ".........#", ".........#"};
  TPixelCellStore oNarrow = PatternFromAscii(arRows);
  TFirstPathTracer oTrace(&oNarrow);
  oTrace.SetMaxLineWidth(4);  // half 2
  ASSERT_TRUE(oTrace.DoTrace());
  EXPECT_EQ(DescribePath(PathAt(*oTrace.GetListOfTraceObjects(), 0)),
            "1,1 10,1 10,4 [13] 000*10 270*3");

  TPixelCellStore oWide = PatternFromAscii(arRows);
  TFirstPathTracer oDefault(&oWide);  // half 5
  ASSERT_TRUE(oDefault.DoTrace());
  EXPECT_EQ(DescribePath(PathAt(*oDefault.GetListOfTraceObjects(), 0)), "1,1 10,1 [10] 000*10");
}

TEST(TracerHooks, IndexErrorNamesTheTracersUnit) {
  TPixelCellStore oCells = PatternFromAscii({"############"});
  TFirstPathProbe oTrace(&oCells);
  oTrace.PixelIdx()[2][1] = 1000;
  try {
    oTrace.DoTrace();
    FAIL() << "no index error";
  } catch (const ETraceIndexError& e) {
    EXPECT_EQ(e.GetSourceName(), "src_LineTrace/uImageLineTrace2");
    EXPECT_NE(std::string(e.what()).find("src_LineTrace/uImageLineTrace2"), std::string::npos);
  }
}

}  // namespace

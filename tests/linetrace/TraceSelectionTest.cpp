// SPDX-License-Identifier: MIT
// Selecting a polyline by a cell, and drawing the polylines on a paint box.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "uAsciiPattern.h"
#include "uExpectedColors.h"
#include "uLineTraceTestSupport.h"
#include "uRecordingCells.h"

namespace {

// Rows 1, 3 and 5 become polylines 0, 1 and 2; the lone cell (20, 8) is a trace pixel that no
// polyline takes (polyline 3 is empty).
class TraceSelection : public ::testing::Test {
 protected:
  TraceSelection()
      : m_oCells(PatternFromAscii({"############", "", "############", "", "############", "", "",
                                   "...................#"})),
        m_oTrace(&m_oCells, 127) {}

  // The trace writes colours too; they are dropped here so that each test sees only the writes of
  // its selections.
  void SetUp() override {
    ASSERT_TRUE(m_oTrace.DoTrace());
    ASSERT_EQ(m_oTrace.GetListOfTraceObjects()->size(), 4u);
    m_oCells.ClearWrites();
  }

  static std::vector<TColorWrite> Concat(std::vector<TColorWrite> a,
                                         const std::vector<TColorWrite>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }

  // The cells must stay declared before m_oTrace: members are built in declaration order, and the
  // tracer's constructor gets their address.
  TRecordingCells m_oCells;
  TLineTrace1Probe m_oTrace;
};

// Writes are compared in order. Selecting 0 after 2 paints row 1 pink before row 5 goes back to
// blue, so the order follows the pixels' place in the census, not the old polyline first.
TEST_F(TraceSelection, SwitchingFrom2To0RestoresTheOldOneInCensusOrder) {
  EXPECT_EQ(m_oTrace.SelectTracePath(7.0f, 5.0f), 2);
  EXPECT_EQ(m_oCells.GetWrites(), RowWrites(5, 1, 12, cLightPink));
  EXPECT_EQ(m_oTrace.LastSelIdx(), 2);

  m_oCells.ClearWrites();
  EXPECT_EQ(m_oTrace.SelectTracePath(1.0f, 1.0f), 0);
  // Row 1 lies before row 5 in the census.
  EXPECT_EQ(m_oCells.GetWrites(),
            Concat(RowWrites(1, 1, 12, cLightPink), RowWrites(5, 1, 12, cLightBlue)));
  EXPECT_EQ(m_oCells.GetPixelColor(12, 1), cLightPink);
  EXPECT_EQ(m_oCells.GetPixelColor(12, 5), cLightBlue);
}

// Polyline 1 is both the old and the new selection, so each cell is written twice in a row, blue
// to restore and pink to select. The other way round, the row would end blue although it is
// selected.
TEST_F(TraceSelection, SelectingTheSamePolylineAgainKeepsItSelected) {
  ASSERT_EQ(m_oTrace.SelectTracePath(3.0f, 3.0f), 1);
  m_oCells.ClearWrites();
  EXPECT_EQ(m_oTrace.SelectTracePath(12.0f, 3.0f), 1);
  std::vector<TColorWrite> arExpected;
  for (int ix = 1; ix <= 12; ++ix) {
    arExpected.push_back({ix, 3, cLightBlue});
    arExpected.push_back({ix, 3, cLightPink});
  }
  EXPECT_EQ(m_oCells.GetWrites(), arExpected);
  EXPECT_EQ(m_oCells.GetPixelColor(6, 3), cLightPink);
}

// (1, 2) is an empty cell and (40, 30) the grid's far corner, empty as well. The -1 says only that
// this call selected nothing: LastSelIdx stays 1 and its row stays pink.
TEST_F(TraceSelection, CellWithoutTracePixelKeepsTheSelectionShown) {
  ASSERT_EQ(m_oTrace.SelectTracePath(1.0f, 3.0f), 1);
  m_oCells.ClearWrites();
  EXPECT_EQ(m_oTrace.SelectTracePath(1.0f, 2.0f), -1);
  EXPECT_EQ(m_oTrace.SelectTracePath(40.0f, 30.0f), -1);
  EXPECT_TRUE(m_oCells.GetWrites().empty());
  EXPECT_EQ(m_oTrace.LastSelIdx(), 1);
}

// Here -1 comes with a change of state, unlike for an empty cell: row 3 goes back to blue and
// LastSelIdx becomes -1. The return value alone therefore does not tell whether a selection is
// still shown.
TEST_F(TraceSelection, UntakenTracePixelClearsTheSelection) {
  ASSERT_EQ(m_oTrace.SelectTracePath(1.0f, 3.0f), 1);
  m_oCells.ClearWrites();
  EXPECT_EQ(m_oTrace.SelectTracePath(20.0f, 8.0f), -1);
  EXPECT_EQ(m_oCells.GetWrites(), RowWrites(3, 1, 12, cLightBlue));
  EXPECT_EQ(m_oTrace.LastSelIdx(), -1);
  EXPECT_EQ(m_oCells.GetPixelColor(20, 8), cBlack);

  // Nothing is selected now, so the next selection restores nothing.
  m_oCells.ClearWrites();
  EXPECT_EQ(m_oTrace.SelectTracePath(1.0f, 5.0f), 2);
  EXPECT_EQ(m_oCells.GetWrites(), RowWrites(5, 1, 12, cLightPink));
}

// Halves go to the even neighbour: 2.5 to 2, 3.5 to 4, 12.5 to 12. Rounding halves up would find
// row 3 for 2.5 and miss the row's end for 12.5; cutting off the fraction would find row 3 for
// 3.5.
TEST_F(TraceSelection, CoordinatesRoundHalfToEven) {
  EXPECT_EQ(m_oTrace.SelectTracePath(1.0f, 2.5f), -1);  // row 2, not row 3
  EXPECT_EQ(m_oTrace.SelectTracePath(1.0f, 3.5f), -1);  // row 4
  EXPECT_EQ(m_oTrace.SelectTracePath(1.0f, 2.6f), 1);
  EXPECT_EQ(m_oTrace.SelectTracePath(12.5f, 1.4f), 0);  // column 12
  EXPECT_EQ(m_oTrace.SelectTracePath(13.5f, 1.0f), -1);
}

// 41 and 31 lie one past the last column and row, and -0.6 rounds to -1. NaN and 1e30 have no int
// value and converting them is undefined in C++, so they must be turned away before any
// conversion. The earlier selection stays.
TEST_F(TraceSelection, PositionsOutsideTheGridSelectNothing) {
  ASSERT_EQ(m_oTrace.SelectTracePath(1.0f, 1.0f), 0);
  m_oCells.ClearWrites();
  const float fNaN = std::numeric_limits<float>::quiet_NaN();
  // Only the first entry names std::pair; the loop deduces the element type from it, which the
  // plain braces after it could not supply.
  for (auto [x, y] : {std::pair{41.0f, 1.0f},
                      {-1.0f, 1.0f},
                      {1.0f, 31.0f},
                      {1.0f, -0.6f},
                      {fNaN, 1.0f},
                      {1.0f, 1e30f}}) {
    EXPECT_EQ(m_oTrace.SelectTracePath(x, y), -1) << x << "," << y;
  }
  EXPECT_TRUE(m_oCells.GetWrites().empty());
  EXPECT_EQ(m_oTrace.LastSelIdx(), 0);
}

// DoTrace is not called, so the first selection meets a tracer without a list; the probe's
// TraceObjects() then lets the test put in an empty one.
TEST(TraceSelectionWithoutList, NoListOrAnEmptyOneSelectsNothing) {
  TRecordingCells oCells(PatternFromAscii({"############"}));
  TLineTrace1Probe oTrace(&oCells, 127);
  EXPECT_EQ(oTrace.SelectTracePath(1.0f, 1.0f), -1);
  oTrace.TraceObjects() = std::make_unique<TListOfTraceObjects>();
  EXPECT_EQ(oTrace.SelectTracePath(1.0f, 1.0f), -1);
  EXPECT_TRUE(oCells.GetWrites().empty());
}

// ---------------------------------------------------------------------------------------------

// Records what the tracer asks of a paint box.
class TRecordingPaintBox : public IPaintBox2D {
 public:
  void SetSize(float fWidth, float fHeight) override {
    m_arLog.push_back("size " + Num(fWidth) + "x" + Num(fHeight));
  }
  // The shape is copied so that it can be checked after the tracer's call. The log keeps the order
  // across all kinds of call, so its indices differ from those of the shape vectors.
  void AddPathShape(const TPathShapeData& rShape) override {
    m_arPaths.push_back(rShape);
    m_arLog.push_back("path");
  }
  void AddRectangleShape(const TRectangleShapeData& rShape) override {
    m_arRects.push_back(rShape);
    m_arLog.push_back("rect");
  }

  static std::string Num(float f) { return std::to_string(static_cast<int>(std::lround(f))); }

  std::vector<std::string> m_arLog;
  std::vector<TPathShapeData> m_arPaths;
  std::vector<TRectangleShapeData> m_arRects;
};

// The polylines reach only column 12 and row 4, so the size is raised to 100 x 100. It is set
// once, after the panel and before the paths.
TEST(TraceDrawing, EveryPolylineBecomesAnUnstretchedShapeOnAtLeast100x100) {
  TPixelCellStore oCells =
      PatternFromAscii({"############", "...........#", "...........#", "...........#"});
  TImageLineTrace1 oTrace(&oCells, 127);
  ASSERT_TRUE(oTrace.DoTrace());
  ASSERT_EQ(oTrace.GetListOfTraceObjects()->size(), 2u);  // 12 points and 3 points

  TRecordingPaintBox oBox;
  oTrace.ClearPanel(&oBox);
  oTrace.Draw2DObjects(&oBox);
  EXPECT_EQ(oBox.m_arLog, (std::vector<std::string>{"rect", "size 100x100", "path", "path"}));
  EXPECT_EQ(oBox.m_arPaths.at(1).arPoints.size(), 3u);

  const TPathShapeData& rShape = oBox.m_arPaths.at(0);
  ASSERT_EQ(rShape.arPoints.size(), 12u);
  for (int i = 0; i < 12; ++i) {
    // Points are relative to the shape's position (1, 1), so cell (1 + i, 1) becomes (i, 0). The
    // width counts cells: 0 to 11 makes 12, and a flat row still has height 1.
    EXPECT_FLOAT_EQ(rShape.arPoints[i].x, static_cast<float>(i));
    EXPECT_FLOAT_EQ(rShape.arPoints[i].y, 0.0f);
  }
  EXPECT_FLOAT_EQ(rShape.oPosition.x, 1.0f);
  EXPECT_FLOAT_EQ(rShape.oPosition.y, 1.0f);
  EXPECT_FLOAT_EQ(rShape.fWidth, 12.0f);
  EXPECT_FLOAT_EQ(rShape.fHeight, 1.0f);
  EXPECT_FLOAT_EQ(rShape.fStrokeThickness, 1.0f);
  EXPECT_EQ(rShape.oStrokeColor, cBlack);  // m_oRealColor
  EXPECT_EQ(rShape.enStrokeCap, TStrokeCap::ROUND);
  EXPECT_FALSE(rShape.lWrapStretch);
  EXPECT_FALSE(rShape.lHitTest);

  const TRectangleShapeData& rRect = oBox.m_arRects.at(0);
  EXPECT_FLOAT_EQ(rRect.fWidth, 4096.0f);
  EXPECT_FLOAT_EQ(rRect.fHeight, 2400.0f);
  EXPECT_FLOAT_EQ(rRect.oPosition.x, 0.0f);
  EXPECT_EQ(rRect.oFillColor, cWhite);
  EXPECT_TRUE(rRect.lAlignClient);
  EXPECT_FALSE(rRect.lHitTest);
}

// Drawing works from the list alone here, without cells. The size takes the largest x and y
// separately: 148 + 2 = 150 from the short polyline, 107 + 3 = 110 from the long one. The plain
// object's 500 would show in the log if it counted.
TEST(TraceDrawing, PolylinesCountForTheSizeOtherObjectsDoNot) {
  TLineTrace1Probe oTrace(nullptr, 127);
  auto oList = std::make_unique<TListOfTraceObjects>();
  auto oOther = std::make_unique<TTraceObj>();
  oOther->m_oMaxPnt = Point{500.0f, 500.0f};
  oList->push_back(std::move(oOther));
  auto oShort = std::make_unique<TTracePath>();
  for (int i = 0; i < 3; ++i) {
    oShort->AddPoint(148 + i, 20, Direction::DIR000, Direction::DIR000);
  }
  oList->push_back(std::move(oShort));
  auto oLong = std::make_unique<TTracePath>();
  for (int i = 0; i < 4; ++i) {
    oLong->AddPoint(10 + i, 107 + i, Direction::DIR315, Direction::DIR000);
  }
  oLong->m_bLineWidth = 3;
  oLong->m_oRealColor = 0xFF101010;
  oList->push_back(std::move(oLong));
  oTrace.TraceObjects() = std::move(oList);

  TRecordingPaintBox oBox;
  oTrace.Draw2DObjects(&oBox);
  EXPECT_EQ(oBox.m_arLog, (std::vector<std::string>{"size 150x110", "path", "path"}));
  EXPECT_FLOAT_EQ(oBox.m_arPaths.at(0).oPosition.x, 148.0f);
  const TPathShapeData& rShape = oBox.m_arPaths.at(1);
  EXPECT_FLOAT_EQ(rShape.fStrokeThickness, 3.0f);
  EXPECT_EQ(rShape.oStrokeColor, 0xFF101010u);
  EXPECT_FLOAT_EQ(rShape.oPosition.x, 10.0f);
  EXPECT_FLOAT_EQ(rShape.oPosition.y, 107.0f);
  EXPECT_FLOAT_EQ(rShape.fWidth, 4.0f);
  EXPECT_FLOAT_EQ(rShape.arPoints.back().x, 3.0f);
  EXPECT_FLOAT_EQ(rShape.arPoints.back().y, 3.0f);
}

// DoTrace returns false for this lone row, and drawing then leaves the box untouched, without even
// the 100 x 100 size. The calls with nullptr only have to return.
TEST(TraceDrawing, WithoutPolylinesNothingIsDrawnOrResized) {
  TPixelCellStore oCells = PatternFromAscii({"###"});
  TImageLineTrace1 oTrace(&oCells, 127);
  EXPECT_FALSE(oTrace.DoTrace());
  TRecordingPaintBox oBox;
  oTrace.Draw2DObjects(&oBox);
  oTrace.Draw2DObjects(nullptr);
  oTrace.ClearPanel(nullptr);
  EXPECT_TRUE(oBox.m_arLog.empty());
}

}  // namespace

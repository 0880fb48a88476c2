// SPDX-License-Identifier: MIT
// The polyline record: points, bounding box, direction counts and the growth of its arrays.
#include <gtest/gtest.h>

#include "uTraceDataModel.h"

namespace {

// The last index starts at -1 so that the first point lands on 0. The minimum starts far above any
// grid coordinate so that the first point replaces it, while the maximum starts at 0.
TEST(TracePath, NewPathIsEmptyWithItsDefaults) {
  TTracePath oPath;
  EXPECT_EQ(oPath.m_iLastIdx, -1);
  EXPECT_EQ(oPath.m_iPixelCntPath, 0);
  EXPECT_EQ(oPath.m_bLineWidth, 1);
  EXPECT_EQ(oPath.m_enPathType, PathType::PATH_NONE);
  EXPECT_EQ(oPath.m_oGreyColor, 0u);
  EXPECT_EQ(oPath.m_oRealColor, 0u);
  EXPECT_TRUE(oPath.m_arPt.empty());
  EXPECT_FLOAT_EQ(oPath.m_oMinPnt.x, 1000000000.0f);
  EXPECT_FLOAT_EQ(oPath.m_oMinPnt.y, 1000000000.0f);
  EXPECT_FLOAT_EQ(oPath.m_oMaxPnt.x, 0.0f);
  EXPECT_FLOAT_EQ(oPath.m_oMaxPnt.y, 0.0f);
  for (std::uint16_t iCount : oPath.m_arCntDirs) {
    EXPECT_EQ(iCount, 0);
  }
}

// One point already allocates ten entries in each of the three arrays. The number of valid points
// is m_iLastIdx + 1, not the size of m_arPt.
TEST(TracePath, FirstPointSetsBoxCountsItsDirectionAndAllocatesTen) {
  TTracePath oPath;
  oPath.AddPoint(3, 7, Direction::DIR000, Direction::DIR270);
  EXPECT_EQ(oPath.m_iLastIdx, 0);
  EXPECT_EQ(oPath.m_iPixelCntPath, 1);
  EXPECT_FLOAT_EQ(oPath.m_arPt[0].x, 3.0f);
  EXPECT_FLOAT_EQ(oPath.m_arPt[0].y, 7.0f);
  EXPECT_EQ(oPath.m_arDirs[0], Direction::DIR000);
  EXPECT_EQ(oPath.m_arDirs90[0], Direction::DIR270);
  EXPECT_FLOAT_EQ(oPath.m_oMinPnt.x, 3.0f);
  EXPECT_FLOAT_EQ(oPath.m_oMinPnt.y, 7.0f);
  EXPECT_FLOAT_EQ(oPath.m_oMaxPnt.x, 3.0f);
  EXPECT_FLOAT_EQ(oPath.m_oMaxPnt.y, 7.0f);
  // Entry 0 belongs to DIR000, the direction of travel. The side direction DIR270 is stored with
  // the point but leaves its count at 0.
  const ArrayOfValDirs arExpected = {1, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(oPath.m_arCntDirs, arExpected);
  EXPECT_EQ(oPath.m_arPt.size(), 10u);
  EXPECT_EQ(oPath.m_arDirs.size(), 10u);
  EXPECT_EQ(oPath.m_arDirs90.size(), 10u);
}

// Ten points fill the first block exactly, and the eleventh makes all three arrays grow to 20.
// They share one index, so they have to grow together.
TEST(TracePath, ArraysGrowByTenKeepingTheirPoints) {
  TTracePath oPath;
  for (int i = 0; i < 10; ++i) {
    oPath.AddPoint(i, 2 * i, Direction::DIR315, Direction::DIR045);
  }
  EXPECT_EQ(oPath.m_arPt.size(), 10u);
  // Fractions that a float holds exactly show that coordinates are not cut to whole cells.
  oPath.AddPoint(10.5f, 0.25f, Direction::DIR090, Direction::DIR000);
  EXPECT_EQ(oPath.m_arPt.size(), 20u);
  EXPECT_EQ(oPath.m_arDirs.size(), 20u);
  EXPECT_EQ(oPath.m_arDirs90.size(), 20u);
  // The old entries are read again after the growth, since a new block that did not take them over
  // would lose the start of the polyline.
  for (int i = 0; i < 10; ++i) {
    EXPECT_FLOAT_EQ(oPath.m_arPt[i].x, static_cast<float>(i));
    EXPECT_FLOAT_EQ(oPath.m_arPt[i].y, static_cast<float>(2 * i));
    EXPECT_EQ(oPath.m_arDirs[i], Direction::DIR315);
    EXPECT_EQ(oPath.m_arDirs90[i], Direction::DIR045);
  }
  EXPECT_FLOAT_EQ(oPath.m_arPt[10].x, 10.5f);
  EXPECT_EQ(oPath.m_iLastIdx, 10);
  EXPECT_EQ(oPath.m_iPixelCntPath, 11);
  EXPECT_FLOAT_EQ(oPath.m_oMinPnt.y, 0.0f);
  EXPECT_FLOAT_EQ(oPath.m_oMaxPnt.x, 10.5f);
  // The largest y is still 2 * 9 = 18 from the tenth point, because the eleventh lies higher up at
  // 0.25.
  EXPECT_FLOAT_EQ(oPath.m_oMaxPnt.y, 18.0f);
}

// Both maxima start at 0, so a point with negative coordinates can just widen the box at its
// minimum. Adding (-2, -3) after (0, 4) moves the minimum to (-2, -3) and leaves the maximum at
// (0, 4).
TEST(TracePath, BoxMaximumNeverDropsBelowZero) {
  TTracePath oPath;
  oPath.AddPoint(0, 4, Direction::DIR180, Direction::DIR090);
  EXPECT_FLOAT_EQ(oPath.m_oMinPnt.x, 0.0f);
  EXPECT_FLOAT_EQ(oPath.m_oMaxPnt.x, 0.0f);
  oPath.AddPoint(-2.0f, -3.0f, Direction::DIR180, Direction::DIR090);
  EXPECT_FLOAT_EQ(oPath.m_oMinPnt.x, -2.0f);
  EXPECT_FLOAT_EQ(oPath.m_oMinPnt.y, -3.0f);
  EXPECT_FLOAT_EQ(oPath.m_oMaxPnt.x, 0.0f);
  EXPECT_FLOAT_EQ(oPath.m_oMaxPnt.y, 4.0f);
}

// The two points share the direction of travel but have different side directions, 135 and 315. A
// count of 2 in entry 1 and 0 elsewhere shows that the side directions are left out.
TEST(TracePath, OnlyTheDirectionOfTravelIsCounted) {
  TTracePath oPath;
  oPath.AddPoint(1, 1, Direction::DIR045, Direction::DIR135);
  oPath.AddPoint(2, 0, Direction::DIR045, Direction::DIR315);
  const ArrayOfValDirs arExpected = {0, 2, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(oPath.m_arCntDirs, arExpected);
}

}  // namespace

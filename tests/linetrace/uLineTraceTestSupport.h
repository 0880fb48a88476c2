// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "uImageLineTrace1.h"
#include "uImageLineTrace2.h"
#include "uPixelCellStore.h"

// A tracer with its internals opened up for the tests: line trace 1 or 2, or a tracer of a
// test's own.
template <class TTracer>
class TTracerProbe : public TTracer {
 public:
  using TTracer::TTracer;

  using TImageLineTraceBase::Axis;
  using TImageLineTraceBase::CheckPixelIdx;
  using TImageLineTraceBase::DirPriority;
  using TImageLineTraceBase::FindBestDirection;
  using TImageLineTraceBase::GetDirOffset;
  using TImageLineTraceBase::GetDirScore;
  using TImageLineTraceBase::IsSimilarGrey;
  using TImageLineTraceBase::IsTracePixel;
  using TImageLineTraceBase::PositiveMod;

  const ArrayOfPixelInfo& PixelInfos() const { return this->m_arPixelInfos; }
  ArrayOfArrayOfInteger& PixelIdx() { return this->m_arPixelIdx; }
  int LastPixelIdx() const { return this->m_iLastPixelIdx; }
  int LastSelIdx() const { return this->m_iLastSelIdx; }
  std::unique_ptr<TListOfTraceObjects>& TraceObjects() { return this->m_lstOfTraceObjects; }

  // The census record of cell (ix, iy); fails the test when the cell holds no trace pixel.
  const PixelInfo& InfoAt(int ix, int iy) const {
    const int i = this->m_arPixelIdx.at(ix).at(iy);
    EXPECT_GE(i, 0) << "no trace pixel in " << ix << "," << iy;
    return this->m_arPixelInfos.at(i < 0 ? 0 : i);
  }
  int IdxAt(int ix, int iy) const { return this->m_arPixelIdx[ix][iy]; }
};

using TLineTrace1Probe = TTracerProbe<TImageLineTrace1>;

class TLineTrace2Probe : public TTracerProbe<TImageLineTrace2> {
 public:
  using TImageLineTrace2::ChooseDir90;
  using TTracerProbe::TTracerProbe;
};

// The column and row step of each direction, DIR000 to DIR315; rows grow downwards.
struct TCellStep {
  int x;
  int y;
};
constexpr TCellStep cCellSteps[cDirectionCount] = {{1, 0},  {1, -1}, {0, -1}, {-1, -1},
                                                   {-1, 0}, {-1, 1}, {0, 1},  {1, 1}};

// The first iCount directions as three-digit degrees, run-length coded: "270*12 000*3".
std::string DirRunsText(const ArrayOfDirs& arDirs, int iCount);

// The polylines of a list as "x,y x,y [n] ddd*k ddd*k", one string per element: the corner
// cells (the start, every cell where the step between cells changes, the end), the number of
// points, and the directions of travel run-length coded. An empty polyline gives "empty". Steps
// that are not to one of the eight neighbours are marked with '!'.
std::vector<std::string> DescribePaths(const TListOfTraceObjects* oList);
std::string DescribePath(const TTracePath& rPath);

const TTracePath& PathAt(const TListOfTraceObjects& rList, std::size_t i);

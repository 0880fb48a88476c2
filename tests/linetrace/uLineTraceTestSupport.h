#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "uImageLineTrace1.h"
#include "uPixelCellStore.h"

// Line trace 1 with its internals opened up for the tests.
class TLineTrace1Probe : public TImageLineTrace1 {
 public:
  using TImageLineTrace1::TImageLineTrace1;

  using TImageLineTraceBase::Axis;
  using TImageLineTraceBase::CheckPixelIdx;
  using TImageLineTraceBase::DirPriority;
  using TImageLineTraceBase::FindBestDirection;
  using TImageLineTraceBase::GetDirOffset;
  using TImageLineTraceBase::GetDirScore;
  using TImageLineTraceBase::IsSimilarGrey;
  using TImageLineTraceBase::IsTracePixel;
  using TImageLineTraceBase::PositiveMod;

  const ArrayOfPixelInfo& PixelInfos() const { return m_arPixelInfos; }
  ArrayOfArrayOfInteger& PixelIdx() { return m_arPixelIdx; }
  int LastPixelIdx() const { return m_iLastPixelIdx; }
  int LastSelIdx() const { return m_iLastSelIdx; }
  std::unique_ptr<TListOfTraceObjects>& TraceObjects() { return m_lstOfTraceObjects; }

  // The census record of cell (ix, iy); fails the test when the cell holds no trace pixel.
  const PixelInfo& InfoAt(int ix, int iy) const;
  int IdxAt(int ix, int iy) const { return m_arPixelIdx[ix][iy]; }
};

// Passes everything on to a cell store and records every colour written.
class TRecordingCells : public IPixelCells {
 public:
  struct TWrite {
    int ix;
    int iy;
    TAlphaColor oColor;
    bool operator==(const TWrite& o) const {
      return ix == o.ix && iy == o.iy && oColor == o.oColor;
    }
  };

  explicit TRecordingCells(TPixelCellStore oCells) : m_oCells(std::move(oCells)) {}

  int GetGridWidth() const override { return m_oCells.GetGridWidth(); }
  int GetGridHeight() const override { return m_oCells.GetGridHeight(); }
  TAlphaColor GetPixelColor(int ix, int iy) const override {
    return m_oCells.GetPixelColor(ix, iy);
  }
  void SetPixelColor(int ix, int iy, TAlphaColor oColor) override {
    m_arWrites.push_back({ix, iy, oColor});
    m_oCells.SetPixelColor(ix, iy, oColor);
  }

  TPixelCellStore m_oCells;
  std::vector<TWrite> m_arWrites;
};

std::ostream& operator<<(std::ostream& os, const TRecordingCells::TWrite& rWrite);

// The polylines of a list as "x,y x,y [n] ddd*k ddd*k", one string per element: the corner
// cells (the start, every cell where the step between cells changes, the end), the number of
// points, and the directions of travel run-length coded. An empty polyline gives "empty". Steps
// that are not to one of the eight neighbours are marked with '!'.
std::vector<std::string> DescribePaths(const TListOfTraceObjects* oList);
std::string DescribePath(const TTracePath& rPath);

const TTracePath& PathAt(const TListOfTraceObjects& rList, std::size_t i);

#pragma once

#include <string>

#include "uPixelCells.h"
#include "uTraceDataModel.h"

// The census of the trace pixels a tracer works on: one record per trace pixel with its ray masks
// and state, an index array from cells to records, and the one checked way to reach a record.
//
// The trace area is columns 0..width-1 and rows 0..height-1 of the grid; every cell looked at
// outside it counts as no trace pixel. The records come in census order, row by row from the top,
// each row from the left. The census keeps no pointer to the grid.
class TPixelCensus {
 public:
  // Takes the census of oPixelGrid (may be null: an empty census): the cells of the trace area
  // whose red component is at most GreyscaleLimit, with rays of iRayLength cells, at most the 16
  // bits of a mask. sSourceName names the tracer in index errors, e.g.
  // "src_LineTrace/uImageLineTrace1".
  TPixelCensus(const IPixelCells* oPixelGrid, int GreyscaleLimit, int iRayLength,
               std::string sSourceName);

  // Throws ETraceIndexError, naming sPosition, unless iPixelIdx is a position in the census array.
  void CheckPixelIdx(int iPixelIdx, const char* sPosition) const {
    if (iPixelIdx < 0 || iPixelIdx >= static_cast<int>(m_arPixelInfos.size())) {
      ThrowIndexError(iPixelIdx, sPosition);
    }
  }

  // The record of census index iPixelIdx; throws as CheckPixelIdx.
  const PixelInfo& GetPixelInfo(int iPixelIdx, const char* sPosition) const {
    CheckPixelIdx(iPixelIdx, sPosition);
    return m_arPixelInfos[iPixelIdx];
  }
  PixelInfo& GetPixelInfo(int iPixelIdx, const char* sPosition) {
    CheckPixelIdx(iPixelIdx, sPosition);
    return m_arPixelInfos[iPixelIdx];
  }

  // The record of census index iPixelIdx while no polyline has taken it: null for a negative
  // index (no pixel) or a taken pixel; throws as CheckPixelIdx for an index past the census.
  const PixelInfo* GetFreePixelInfo(int iPixelIdx, const char* sPosition) const {
    if (iPixelIdx < 0) {
      return nullptr;
    }
    const PixelInfo& rInfo = GetPixelInfo(iPixelIdx, sPosition);
    return rInfo.State == PixelState::NONE ? &rInfo : nullptr;
  }

  // Census index of the untaken trace pixel in (ix, iy), or -1 for a cell outside the trace
  // area, without a trace pixel, or taken already.
  int GetFreePixelIdx(int ix, int iy, const char* sPosition) const {
    if (!IsInTraceArea(ix, iy)) {
      return -1;
    }
    const int q = m_arPixelIdx[ix][iy];
    return GetFreePixelInfo(q, sPosition) != nullptr ? q : -1;
  }

  bool IsInTraceArea(int ix, int iy) const {
    return ix >= 0 && ix < m_iGridWidth && iy >= 0 && iy < m_iGridHeight;
  }
  bool IsTracePixel(TAlphaColor oColor) const;

 protected:
  ArrayOfArrayOfInteger m_arPixelIdx;  // census index per cell [column][row], -1 for none
  ArrayOfPixelInfo m_arPixelInfos;     // the records; the length is a capacity
  int m_iLastPixelIdx = -1;            // index of the last record in use
  int m_iGridWidth = 0;
  int m_iGridHeight = 0;
  int m_iGreyscaleLimit = 0;
  std::string m_sSourceName;

 private:
  static constexpr int cCensusGrowth = 1000;

  void TakeCensus(const IPixelCells& rPixelGrid, int iRayLength);
  // Appends cell (ix, iy) as the next trace pixel with ray masks arDirSum.
  void AddPixelInfo(int ix, int iy, const ArrayOfValDirs& arDirSum);
  [[noreturn]] void ThrowIndexError(int iPixelIdx, const char* sPosition) const;
  static void ResetPixelInfo(PixelInfo& rInfo);
};

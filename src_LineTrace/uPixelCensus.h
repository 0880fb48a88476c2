// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <memory_resource>
#include <string>
#include <vector>

#include "uPixelCells.h"
#include "uRayBoards.h"
#include "uTraceArena.h"
#include "uTraceDataModel.h"

// The census of the trace pixels a tracer works on: one record per trace pixel with its ray masks
// and state, an index array from cells to records, and the one checked way to reach a record.
//
// Its memory: per cell of the grid 4 bytes of the index array, and the ray boards of the census
// (uRayBoards.h: 6 bits a cell on a square grid and some 16 bytes a line), which the arena keeps
// until the tracer ends; per trace pixel 53 bytes: its record (36), its untaken masks (16) and
// its state (1), the three arrays rounded up to whole thousands of pixels.
//
// The trace area is columns 0..width-1 and rows 0..height-1 of the grid; every cell looked at
// outside it counts as no trace pixel. The records come in census order, row by row from the top,
// each row from the left. The census keeps no pointer to the grid.
class TPixelCensus {
 public:
  // Takes the census of oPixelGrid (may be null: an empty census): the cells of the trace area
  // whose red component is at most GreyscaleLimit, with rays of iRayLength cells, at most the 16
  // bits of a mask. sSourceName names the tracer in index errors, e.g.
  // "src_LineTrace/uImageLineTrace1". The arrays live in rArena, which must outlive the census.
  TPixelCensus(const IPixelCells* oPixelGrid, int GreyscaleLimit, int iRayLength,
               std::string sSourceName, TTraceArena& rArena);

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
  // area, without a trace pixel, or taken already; throws as CheckPixelIdx for an index past the
  // census. The state comes from the states kept beside the records (see SetRecordState), a
  // byte each: the walk asks this of every neighbour it tries.
  int GetFreePixelIdx(int ix, int iy, const char* sPosition) const {
    if (!IsInTraceArea(ix, iy)) {
      return -1;
    }
    const int q = m_arPixelIdx.data()[IndexEntry(ix, iy)];
    if (q < 0) {
      return -1;
    }
    CheckPixelIdx(q, sPosition);
    return m_arStates[static_cast<std::size_t>(q)] == PixelState::NONE ? q : -1;
  }

  // One unsigned comparison per coordinate covers both of its bounds.
  bool IsInTraceArea(int ix, int iy) const {
    return static_cast<unsigned>(ix) < static_cast<unsigned>(m_iGridWidth) &&
           static_cast<unsigned>(iy) < static_cast<unsigned>(m_iGridHeight);
  }
  // Position of [ix][iy] in m_arPixelIdx.data(); a step in direction d adds IndexStep(d).
  std::ptrdiff_t IndexEntry(int ix, int iy) const {
    return static_cast<std::ptrdiff_t>(iy) * static_cast<std::ptrdiff_t>(m_iGridWidth + 1) + ix;
  }
  std::ptrdiff_t IndexStep(Direction enDir) const {
    return IndexEntry(cDirSteps[Ord(enDir)].x, cDirSteps[Ord(enDir)].y);
  }
  bool IsTracePixel(TAlphaColor oColor) const;

 protected:
  // Gives record iPixelIdx (checked, the error naming sPosition) the state enState and keeps
  // the copies the walk reads in step: every change of a record's state goes through here.
  PixelInfo& SetRecordState(int iPixelIdx, PixelState enState, const char* sPosition) {
    PixelInfo& rInfo = GetPixelInfo(iPixelIdx, sPosition);
    rInfo.State = enState;
    m_arStates[static_cast<std::size_t>(iPixelIdx)] = enState;
    m_arUntakenDirSums[static_cast<std::size_t>(iPixelIdx) + 1] =
        enState == PixelState::NONE ? rInfo.arDirSum : ArrayOfValDirs{};
    return rInfo;
  }
  // For every census position q, and for q = -1 (no trace pixel): the ray masks of record q
  // while it is untaken (State NONE), all 0 otherwise. A ray's score adds them up without
  // asking which cells hold an untaken pixel. Like the states, a compact copy: on a large grid
  // the records outgrow the caches, and the walk keeps to the copies.
  const ArrayOfValDirs* UntakenDirSums() const { return m_arUntakenDirSums.data() + 1; }

  ArrayOfArrayOfInteger m_arPixelIdx;  // census index per cell [column][row], -1 for none
  ArrayOfPixelInfo m_arPixelInfos;     // the records; the length is a capacity (of 1000s)
  int m_iLastPixelIdx = -1;            // index of the last record in use
  int m_iGridWidth = 0;
  int m_iGridHeight = 0;
  int m_iGreyscaleLimit = 0;
  std::string m_sSourceName;

 private:
  static constexpr int cCensusGrowth = 1000;

  void TakeCensus(const IPixelCells& rPixelGrid, int iRayLength, TTraceArena& rArena);
  // Appends cell (ix, iy) as the next trace pixel with ray masks oMasks; the arrays have room
  // for it.
  void AddPixelInfo(int ix, int iy, const TRayBoards::TMaskWords& oMasks);
  [[noreturn]] void ThrowIndexError(int iPixelIdx, const char* sPosition) const;

  std::pmr::vector<ArrayOfValDirs> m_arUntakenDirSums;  // entry q + 1 for census position q
  std::pmr::vector<PixelState> m_arStates;              // entry q for census position q
};

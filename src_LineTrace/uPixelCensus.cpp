#include "uPixelCensus.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

// Set bits of every byte value; a ray mask has at most 16 bits, so two look-ups count it.
constexpr std::array<std::uint8_t, 256> MakeByteBitCounts() {
  std::array<std::uint8_t, 256> arCounts{};
  for (int i = 1; i < 256; ++i) {
    arCounts[i] = static_cast<std::uint8_t>(arCounts[i / 2] + (i % 2));
  }
  return arCounts;
}
constexpr std::array<std::uint8_t, 256> cByteBitCounts = MakeByteBitCounts();

int BitCount16(std::uint32_t w) {
  return cByteBitCounts[w & 0xFFu] + cByteBitCounts[(w >> 8) & 0xFFu];
}

// The ray masks of every cell of the trace area, from the colours read at the start of the
// census. A ray from cell c in direction d covers the cells 1..iRayLength steps away (bit k-1
// for the cell k steps away); it passes over one cell without a trace pixel and ends at the
// second one, cells outside the trace area counting as such.
//
// The mask of c follows from its neighbour n in direction d: when n is dark, the neighbour's
// mask shifted by one with n itself as bit 0; when n is empty, that gap is the first one, so the
// ray holds n's unbroken run of dark cells shifted by one. Each direction is therefore one pass
// over the area, taking the cells in an order that visits the neighbour first, and needs the
// unbroken run next to each cell besides its mask. A frame of one empty cell around the area
// gives the cells at the edge their empty rays.
struct TCensusRays {
  int iWidth = 0;
  int iHeight = 0;
  int iStride = 0;  // iWidth + 2
  int iRayLength = 0;
  std::vector<std::uint8_t> arDark;     // per framed cell
  std::vector<ArrayOfValDirs> arMasks;  // per framed cell, per direction
  std::vector<std::uint16_t> arRuns;    // per framed cell, for the direction of the current pass

  TCensusRays(int iAreaWidth, int iAreaHeight, int iRayLen)
      : iWidth(iAreaWidth),
        iHeight(iAreaHeight),
        iStride(iAreaWidth + 2),
        iRayLength(iRayLen),
        arDark(static_cast<std::size_t>(iAreaWidth + 2) * (iAreaHeight + 2), 0),
        arMasks(arDark.size(), ArrayOfValDirs{}),
        arRuns(arDark.size(), 0) {}

  std::size_t Pos(int ix, int iy) const {
    return static_cast<std::size_t>(iy + 1) * iStride + (ix + 1);
  }

  void BuildMasks() {
    const std::uint32_t wLengthMask = (1u << iRayLength) - 1u;
    for (int d = 0; d < cDirectionCount; ++d) {
      const int iStepX = cDirSteps[d].x;
      const int iStepY = cDirSteps[d].y;
      const std::ptrdiff_t iNextOffset = static_cast<std::ptrdiff_t>(iStepY) * iStride + iStepX;
      // Along a row against the column step, row by row against the row step. The frame cells
      // keep a run of 0 in every pass, and every other cell is written before it is read.
      const std::ptrdiff_t iColumnStep = iStepX > 0 ? -1 : 1;
      for (int jy = 0; jy < iHeight; ++jy) {
        const int iy = iStepY > 0 ? iHeight - 1 - jy : jy;
        std::size_t iPos = Pos(iStepX > 0 ? iWidth - 1 : 0, iy);
        for (int jx = 0; jx < iWidth; ++jx, iPos += iColumnStep) {
          const std::size_t iNext = iPos + iNextOffset;
          const std::uint32_t wDark = arDark[iNext];
          const std::uint32_t wRun = arRuns[iNext];
          // Selects without branching: dark and empty cells come in no predictable order.
          const std::uint32_t wAllIfDark = 0u - wDark;
          const std::uint32_t wCarried = (arMasks[iNext][d] & wAllIfDark) | (wRun & ~wAllIfDark);
          arMasks[iPos][d] = static_cast<std::uint16_t>(((wCarried << 1) | wDark) & wLengthMask);
          arRuns[iPos] = static_cast<std::uint16_t>(((wRun << 1) | 1u) & wLengthMask & wAllIfDark);
        }
      }
    }
  }
};

}  // namespace

TPixelCensus::TPixelCensus(const IPixelCells* oPixelGrid, int GreyscaleLimit, int iRayLength,
                           std::string sSourceName)
    : m_iGreyscaleLimit(GreyscaleLimit), m_sSourceName(std::move(sSourceName)) {
  if (oPixelGrid != nullptr) {
    TakeCensus(*oPixelGrid, iRayLength);
  }
}

bool TPixelCensus::IsTracePixel(TAlphaColor oColor) const {
  return RedOf(oColor) <= m_iGreyscaleLimit;
}

void TPixelCensus::TakeCensus(const IPixelCells& rPixelGrid, int iRayLength) {
  m_iGridWidth = rPixelGrid.GetGridWidth();
  m_iGridHeight = rPixelGrid.GetGridHeight();
  if (m_iGridWidth < 0 || m_iGridHeight < 0) {
    m_iGridWidth = 0;
    m_iGridHeight = 0;
    return;
  }
  m_arPixelIdx.assign(m_iGridWidth + 1, ArrayOfInteger(m_iGridHeight + 1, -1));

  // The colours do not change during the census, so each cell is read once.
  TCensusRays oRays(m_iGridWidth, m_iGridHeight, iRayLength < 16 ? iRayLength : 16);
  for (int iy = 0; iy < m_iGridHeight; ++iy) {
    for (int ix = 0; ix < m_iGridWidth; ++ix) {
      oRays.arDark[oRays.Pos(ix, iy)] = IsTracePixel(rPixelGrid.GetPixelColor(ix, iy)) ? 1 : 0;
    }
  }
  oRays.BuildMasks();

  for (int iy = 0; iy < m_iGridHeight; ++iy) {
    for (int ix = 0; ix < m_iGridWidth; ++ix) {
      if (oRays.arDark[oRays.Pos(ix, iy)] != 0) {
        AddPixelInfo(ix, iy, oRays.arMasks[oRays.Pos(ix, iy)]);
      }
    }
  }
}

void TPixelCensus::AddPixelInfo(int ix, int iy, const ArrayOfValDirs& arDirSum) {
  const int n = ++m_iLastPixelIdx;
  if (n >= static_cast<int>(m_arPixelInfos.size())) {
    m_arPixelInfos.resize(m_arPixelInfos.size() + cCensusGrowth);
  }
  PixelInfo& rInfo = GetPixelInfo(n, "AddPixelInfo");
  m_arPixelIdx[ix][iy] = n;

  ResetPixelInfo(rInfo);
  rInfo.x = ix;
  rInfo.y = iy;
  rInfo.State = PixelState::NONE;
  rInfo.arDirSum = arDirSum;
  for (const std::uint16_t wMask : rInfo.arDirSum) {
    rInfo.Sum += BitCount16(wMask);
  }
}

void TPixelCensus::ResetPixelInfo(PixelInfo& rInfo) {
  rInfo = PixelInfo{};
}

void TPixelCensus::ThrowIndexError(int iPixelIdx, const char* sPosition) const {
  throw ETraceIndexError(m_sSourceName, sPosition, iPixelIdx,
                         static_cast<int>(m_arPixelInfos.size()));
}

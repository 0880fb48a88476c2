// SPDX-License-Identifier: MIT
#include "uPixelCensus.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include "uRayBoards.h"

namespace {

// Set bits of the eight masks, four to a word, each word counted in parallel.
int MaskBitSum(const TRayBoards::TMaskWords& oMasks) {
  const auto BitCount64 = [](std::uint64_t w) {
    w = w - ((w >> 1) & 0x5555555555555555ull);
    w = (w & 0x3333333333333333ull) + ((w >> 2) & 0x3333333333333333ull);
    w = (w + (w >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return static_cast<int>((w * 0x0101010101010101ull) >> 56);
  };
  return BitCount64(oMasks.wLow) + BitCount64(oMasks.wHigh);
}

}  // namespace

// The figures of the memory the census takes, as its header states them.
static_assert(sizeof(PixelInfo) == 28 && sizeof(ArrayOfValDirs) == 16 && sizeof(PixelState) == 1);

TPixelCensus::TPixelCensus(const IPixelCells* oPixelGrid, int GreyscaleLimit, int iRayLength,
                           std::string sSourceName, TTraceArena& rArena)
    : m_arPixelIdx(&rArena),
      m_arPixelInfos(&rArena),
      m_iGreyscaleLimit(GreyscaleLimit),
      m_sSourceName(std::move(sSourceName)),
      m_arUntakenDirSums(&rArena),
      m_arStates(&rArena) {
  if (oPixelGrid != nullptr) {
    TakeCensus(*oPixelGrid, iRayLength, rArena);
  }
}

bool TPixelCensus::IsTracePixel(TAlphaColor oColor) const {
  return RedOf(oColor) <= m_iGreyscaleLimit;
}

// The colours do not change during the census, so each cell is read once, into the ray boards;
// the records then follow row by row from the boards. The record array is sized once: its length
// is the capacity that growing by 1000 records at a time would reach. The arena is told of the
// arrays' sizes before each set of them, so that it takes blocks of those sizes: those for every
// cell first, then those for every pixel once they are counted.
void TPixelCensus::TakeCensus(const IPixelCells& rPixelGrid, int iRayLength, TTraceArena& rArena) {
  m_iGridWidth = rPixelGrid.GetGridWidth();
  m_iGridHeight = rPixelGrid.GetGridHeight();
  if (m_iGridWidth < 0 || m_iGridHeight < 0) {
    m_iGridWidth = 0;
    m_iGridHeight = 0;
    return;
  }
  const std::size_t iEntries =
      (static_cast<std::size_t>(m_iGridWidth) + 1) * (static_cast<std::size_t>(m_iGridHeight) + 1);
  rArena.Reserve(iEntries * sizeof(std::int32_t) +
                 TRayBoards::BytesFor(m_iGridWidth, m_iGridHeight));
  m_arPixelIdx.assign(static_cast<std::size_t>(m_iGridWidth) + 1,
                      static_cast<std::size_t>(m_iGridHeight) + 1, -1);

  TRayBoards oBoards(m_iGridWidth, m_iGridHeight, &rArena);
  int iCount = 0;
  for (int iy = 0; iy < m_iGridHeight; ++iy) {
    oBoards.SetRow(iy, [&](int ix) {
      const bool lTrace = IsTracePixel(rPixelGrid.GetPixelColor(ix, iy));
      iCount += lTrace ? 1 : 0;
      return lTrace;
    });
  }

  const int iCapacity = (iCount + cCensusGrowth - 1) / cCensusGrowth * cCensusGrowth;
  const auto iRecords = static_cast<std::size_t>(iCapacity);
  rArena.Reserve(iRecords * (sizeof(PixelInfo) + sizeof(PixelState)) +
                 (iRecords + 1) * sizeof(ArrayOfValDirs));
  m_arPixelInfos.reserve(static_cast<std::size_t>(iCapacity));
  // The records past the census are untaken and have no rays: all 0 there as well.
  m_arUntakenDirSums.resize(static_cast<std::size_t>(iCapacity) + 1);
  m_arStates.assign(static_cast<std::size_t>(iCapacity), PixelState::NONE);
  const int iRayBits = iRayLength < 0 ? 0 : iRayLength < 16 ? iRayLength : 16;
  for (int iy = 0; iy < m_iGridHeight; ++iy) {
    oBoards.ForEachInRow(iy, iRayBits, [&](int ix, const TRayBoards::TMaskWords& oMasks) {
      AddPixelInfo(ix, iy, oMasks);
    });
  }
  m_arPixelInfos.resize(static_cast<std::size_t>(iCapacity));
}

void TPixelCensus::AddPixelInfo(int ix, int iy, const TRayBoards::TMaskWords& oMasks) {
  const int n = ++m_iLastPixelIdx;
  m_arPixelIdx.data()[IndexEntry(ix, iy)] = n;
  PixelInfo& rInfo = m_arPixelInfos.emplace_back();
  rInfo.x = static_cast<std::int16_t>(ix);
  rInfo.y = static_cast<std::int16_t>(iy);
  rInfo.Sum = static_cast<std::int16_t>(MaskBitSum(oMasks));
  std::memcpy(rInfo.arDirSum.data(), &oMasks.wLow, sizeof oMasks.wLow);
  std::memcpy(rInfo.arDirSum.data() + 4, &oMasks.wHigh, sizeof oMasks.wHigh);
  ArrayOfValDirs& rUntaken = m_arUntakenDirSums[static_cast<std::size_t>(n) + 1];
  std::memcpy(rUntaken.data(), &oMasks.wLow, sizeof oMasks.wLow);
  std::memcpy(rUntaken.data() + 4, &oMasks.wHigh, sizeof oMasks.wHigh);
}

void TPixelCensus::ThrowIndexError(int iPixelIdx, const char* sPosition) const {
  throw ETraceIndexError(m_sSourceName, sPosition, iPixelIdx,
                         static_cast<int>(m_arPixelInfos.size()));
}

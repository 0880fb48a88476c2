// SPDX-License-Identifier: MIT
#include "uRayBoards.h"

namespace {

// Bits of every byte value in reverse order.
constexpr std::array<std::uint8_t, 256> MakeReversedBytes() {
  std::array<std::uint8_t, 256> arReversed{};
  for (int i = 0; i < 256; ++i) {
    int r = 0;
    for (int b = 0; b < 8; ++b) {
      r |= ((i >> b) & 1) << (7 - b);
    }
    arReversed[i] = static_cast<std::uint8_t>(r);
  }
  return arReversed;
}
constexpr std::array<std::uint8_t, 256> cReversedBytes = MakeReversedBytes();

std::uint64_t Reverse16(std::uint64_t w) {
  return (static_cast<std::uint64_t>(cReversedBytes[w & 0xFFu]) << 8) |
         cReversedBytes[(w >> 8) & 0xFFu];
}

// The masks of two rays in the 32-bit halves of a word, each cut after the second clear bit
// among the low bits of its length mask: clearing the lowest gap leaves the second gap lowest,
// and g ^ (g - 1) covers it and everything below. Two guard bits above the 16 bits of each ray
// keep every subtraction inside its half, and stand in for the second gap of a ray without one.
std::uint64_t UpToSecondGaps(std::uint64_t wRays, std::uint64_t wLengthMasks) {
  constexpr std::uint64_t cGuards = 0x0003000000030000ull;
  constexpr std::uint64_t cOnes = 0x0000000100000001ull;
  const std::uint64_t wBits = wRays & wLengthMasks;
  const std::uint64_t wGaps = (~wBits & wLengthMasks) | cGuards;
  const std::uint64_t wLaterGaps = wGaps & (wGaps - cOnes);
  return wBits & (wLaterGaps ^ (wLaterGaps - cOnes));
}

// Bytes per line of iCells cells: the cells, the clear bits on both sides, and room to read 64
// bits from the last byte that holds a cell.
std::size_t LineBytes(int iCells) {
  return static_cast<std::size_t>(iCells + 32 + 63) / 64 * 8 + 8;
}

}  // namespace

std::array<TRayBoards::TAxisShape, TRayBoards::AXES> TRayBoards::AxisShapes(int iWidth,
                                                                            int iHeight) {
  const int iDiagonals = iWidth > 0 && iHeight > 0 ? iWidth + iHeight - 1 : 0;
  return {{{iHeight, iWidth}, {iWidth, iHeight}, {iDiagonals, iWidth}, {iDiagonals, iWidth}}};
}

std::size_t TRayBoards::BytesFor(int iWidth, int iHeight) {
  std::size_t iBytes = 8;
  for (const TAxisShape& rShape : AxisShapes(iWidth, iHeight)) {
    iBytes += static_cast<std::size_t>(rShape.iLines) * LineBytes(rShape.iCells);
  }
  return iBytes;
}

TRayBoards::TRayBoards(int iWidth, int iHeight, std::pmr::memory_resource* pMemory)
    : m_iWidth(iWidth), m_iHeight(iHeight), m_arBits(pMemory) {
  const std::array<TAxisShape, AXES> arShapes = AxisShapes(iWidth, iHeight);
  std::size_t iBytes = 0;
  for (int a = 0; a < AXES; ++a) {
    const std::size_t iLineBytes = LineBytes(arShapes[a].iCells);
    m_arFirstBit[a] = iBytes * 8;
    m_arLineBits[a] = iLineBytes * 8;
    iBytes += static_cast<std::size_t>(arShapes[a].iLines) * iLineBytes;
  }
  m_arBits.assign(iBytes + 8, 0);
}

// Cell (ix, iy) lies on row iy at position ix, on column ix at position iy, on falling diagonal
// ix - iy + height - 1 and on rising diagonal ix + iy, both at position ix.
TRayBoards::TAxisBits TRayBoards::RowStart(int iy) const {
  const auto Bit = [this](TAxis enAxis, int iLine, int iPos) {
    return m_arFirstBit[enAxis] + static_cast<std::size_t>(iLine) * m_arLineBits[enAxis] +
           static_cast<std::size_t>(iPos + cPad);
  };
  return {Bit(ROWS, iy, 0), Bit(COLUMNS, 0, iy), Bit(FALLING, m_iHeight - 1 - iy, 0),
          Bit(RISING, iy, 0)};
}

TRayBoards::TAxisBits TRayBoards::RowStep() const {
  return {1, m_arLineBits[COLUMNS], m_arLineBits[FALLING] + 1, m_arLineBits[RISING] + 1};
}

TRayBoards::TMaskWords TRayBoards::MasksAt(const TAxisBits& rBits,
                                           std::uint64_t wLengthMask) const {
  // The 33 cells around the cell on each axis: bits 0..15 the cells before it (the nearest at
  // bit 15), bit 16 the cell itself, bits 17..32 the cells after it (the nearest at bit 17).
  const std::uint64_t wRow = Read64(rBits.iRow - cPad);
  const std::uint64_t wColumn = Read64(rBits.iColumn - cPad);
  const std::uint64_t wFalling = Read64(rBits.iFalling - cPad);
  const std::uint64_t wRising = Read64(rBits.iRising - cPad);
  const auto After = [](std::uint64_t w) { return (w >> 17) & 0xFFFFu; };
  // Rows grow downwards: south is after on the columns, north-east (column + 1, row - 1) after
  // on the rising diagonals, south-east after on the falling ones. Directions in pairs d, d + 1.
  const std::uint64_t wLengthMasks = wLengthMask | wLengthMask << 32;
  const std::uint64_t w000 =
      UpToSecondGaps(After(wRow) | After(wRising) << 32, wLengthMasks);  // and DIR045
  const std::uint64_t w090 =
      UpToSecondGaps(Reverse16(wColumn) | Reverse16(wFalling) << 32, wLengthMasks);  // and DIR135
  const std::uint64_t w180 =
      UpToSecondGaps(Reverse16(wRow) | Reverse16(wRising) << 32, wLengthMasks);  // and DIR225
  const std::uint64_t w270 =
      UpToSecondGaps(After(wColumn) | After(wFalling) << 32, wLengthMasks);  // and DIR315
  // Two pairs of 32-bit halves to four 16-bit lanes.
  const auto Lanes = [](std::uint64_t wPair, std::uint64_t wNextPair) {
    return (wPair & 0xFFFFu) | (wPair >> 32) << 16 | (wNextPair & 0xFFFFu) << 32 |
           (wNextPair >> 32) << 48;
  };
  return {Lanes(w000, w090), Lanes(w180, w270)};
}

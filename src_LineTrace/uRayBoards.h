// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory_resource>
#include <vector>

#include "uTraceDataModel.h"

// The trace pixels of a trace area as lines of bits, one set of lines per axis: the rows, the
// columns and the two diagonals. A cell's rays in both directions of an axis lie side by side in
// its line, so one read of 64 bits gives both, and the eight ray masks of a cell cost four reads
// and some shifts instead of a pass over the whole area per direction. The boards of a 400 x 300
// area take about 130 KB, so the census stays in the fast caches whatever the grid's size.
//
// Every line has 16 clear bits before and after its cells: cells beyond the area count as no
// trace pixel, as the census wants. Cells are taken row by row, each row from the left: the
// position of a cell on each axis then moves by a fixed distance from one cell to the next.
class TRayBoards {
 public:
  // Boards for an area of iWidth x iHeight cells (each at least 0), without trace pixels, in
  // pMemory.
  TRayBoards(int iWidth, int iHeight, std::pmr::memory_resource* pMemory);

  // Bytes the boards of an area of iWidth x iHeight cells take: 6 bits a cell on a square area
  // (a bit on the rows and on the columns, two on each diagonal's lines, which are as long as the
  // rows), and some 16 bytes of clear bits and read room per line of each axis.
  static std::size_t BytesFor(int iWidth, int iHeight);

  // Marks the cells ix = 0..width-1 of row iy for which fnIsTracePixel(ix) is true.
  template <typename TIsTracePixel>
  void SetRow(int iy, TIsTracePixel fnIsTracePixel);

  // The eight ray masks of a cell in the order of ArrayOfValDirs, four to a word: directions
  // 0..3 in wLow, 4..7 in wHigh, the lower ordinal in the lower 16 bits. Handed on in registers,
  // where an array written 16 bits at a time and read as a whole would wait for its stores.
  struct TMaskWords {
    std::uint64_t wLow;
    std::uint64_t wHigh;
  };

  // Calls fn(ix, oMasks) for the trace pixels of row iy, from the left, with the eight ray
  // masks of the cell, for rays of iRayLength cells (0..16): bit k-1 stands for the cell k
  // steps away, and the ray passes one cell without a trace pixel and ends at the second.
  template <typename TFn>
  void ForEachInRow(int iy, int iRayLength, TFn fn) const;

 private:
  enum TAxis { ROWS, COLUMNS, FALLING, RISING, AXES };  // falling: "\", rising: "/"

  // A bit on each axis: that of one cell, or the distance to the next cell of a row. Named
  // fields rather than an array, so that every use is four plain statements.
  struct TAxisBits {
    std::size_t iRow;
    std::size_t iColumn;
    std::size_t iFalling;
    std::size_t iRising;
  };

  static constexpr int cPad = 16;

  // The bits of cell (0, iy) on the four axes, and how far they move from one cell of the row to
  // the next. A diagonal is numbered by where it meets the rows, and its cells by their column.
  TAxisBits RowStart(int iy) const;
  TAxisBits RowStep() const;
  // The eight ray masks of the cell whose bits on the axes are rBits.
  TMaskWords MasksAt(const TAxisBits& rBits, std::uint64_t wLengthMask) const;
  // 64 bits from bit iBit on.
  std::uint64_t Read64(std::size_t iBit) const {
    std::uint64_t w;
    std::memcpy(&w, m_arBits.data() + iBit / 8, sizeof w);
    return w >> (iBit % 8);
  }

  int m_iWidth;
  int m_iHeight;
  // Lines of each axis and cells per line for an area of iWidth x iHeight cells.
  struct TAxisShape {
    int iLines;
    int iCells;
  };
  static std::array<TAxisShape, AXES> AxisShapes(int iWidth, int iHeight);

  std::size_t m_arFirstBit[AXES] = {};  // line 0 of each axis
  std::size_t m_arLineBits[AXES] = {};  // bits per line of each axis
  std::pmr::vector<std::uint8_t> m_arBits;
};

template <typename TIsTracePixel>
void TRayBoards::SetRow(int iy, TIsTracePixel fnIsTracePixel) {
  // Locals throughout: a store through the bytes could otherwise change any member.
  std::uint8_t* pBits = m_arBits.data();
  const auto Set = [pBits](std::size_t iBit) {
    pBits[iBit / 8] = static_cast<std::uint8_t>(pBits[iBit / 8] | (1u << (iBit % 8)));
  };
  TAxisBits oBits = RowStart(iy);
  const TAxisBits oStep = RowStep();
  for (int ix = 0; ix < m_iWidth; ++ix) {
    if (fnIsTracePixel(ix)) {
      Set(oBits.iRow);
      Set(oBits.iColumn);
      Set(oBits.iFalling);
      Set(oBits.iRising);
    }
    oBits.iRow += oStep.iRow;
    oBits.iColumn += oStep.iColumn;
    oBits.iFalling += oStep.iFalling;
    oBits.iRising += oStep.iRising;
  }
}

template <typename TFn>
void TRayBoards::ForEachInRow(int iy, int iRayLength, TFn fn) const {
  const TAxisBits oStart = RowStart(iy);
  const TAxisBits oStep = RowStep();
  const std::uint64_t wLengthMask = (1u << iRayLength) - 1u;
  // 56 cells of the row at a time, lowest set bit first. The bits past the row are clear.
  for (int ix0 = 0; ix0 < m_iWidth; ix0 += 56) {
    std::uint64_t w = Read64(oStart.iRow + static_cast<std::size_t>(ix0)) & ((1ull << 56) - 1);
    for (; w != 0; w &= w - 1) {
      const int ix = ix0 + __builtin_ctzll(w);
      const auto iCell = static_cast<std::size_t>(ix);
      const TAxisBits oBits{
          oStart.iRow + iCell * oStep.iRow, oStart.iColumn + iCell * oStep.iColumn,
          oStart.iFalling + iCell * oStep.iFalling, oStart.iRising + iCell * oStep.iRising};
      fn(ix, MasksAt(oBits, wLengthMask));
    }
  }
}

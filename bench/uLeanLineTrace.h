// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "uPixelCells.h"

// Line traces 1 and 2 written for speed alone: the yardstick of the product tracers. A run takes
// the same census (records in the same order with the same ray masks, states and trace indices),
// builds the same polylines and writes the same colours in the same order. It reads every cell
// once, keeps the colours it read, takes the ray masks from bit lines along rows, columns and
// diagonals, and walks on a framed cell array that holds each untaken
// trace pixel's ray masks, zeroed when the pixel is taken, so a direction score is a plain sum.
// Its arrays are kept from run to run.
class TLeanLineTrace {
 public:
  struct TRecord {
    std::int32_t x;
    std::int32_t y;
    std::int32_t Sum;
    std::int32_t TraceObjIdx;
    std::uint8_t State;  // the ordinal of the product's PixelState
    std::array<std::uint16_t, 8> arMasks;
  };

  struct TPolyline {
    int iFirst;  // first point in the point arrays
    int iCount;
    float fMinX, fMinY, fMaxX, fMaxY;
    TAlphaColor oGreyColor;
    TAlphaColor oRealColor;
    std::array<std::uint16_t, 8> arCntDirs;
  };

  // Census and trace. iVariant 1 is line trace 1; 2 is line trace 2 with the maximum line width
  // iMaxLineWidth (at most 20). Returns what DoTrace returns.
  bool Run(IPixelCells& oCells, int iGreyscaleLimit, int iVariant, int iMaxLineWidth);

  const std::vector<TRecord>& Records() const { return m_arRecords; }
  const std::vector<TPolyline>& Polylines() const { return m_arPolylines; }
  float PointX(int i) const { return static_cast<float>(m_arPointX[i]); }
  float PointY(int i) const { return static_cast<float>(m_arPointY[i]); }
  int Dir(int i) const { return m_arDirs[i]; }
  int Dir90(int i) const { return m_arDirs90[i]; }

 private:
  struct TCursor {
    int p;  // framed cell
    int x;
    int y;
    int d;
    int d90;
  };

  void TakeCensus(IPixelCells& oCells, int iGreyscaleLimit);
  void BuildBoards();
  // Bit of position iPos of line iLine of axis a (rows, columns, falling, rising diagonals).
  std::size_t Bit(int a, int iLine, int iPos) const {
    return (m_arAxisFirst[a] + static_cast<std::size_t>(iLine) * m_arLineBytes[a]) * 8 +
           static_cast<std::size_t>(iPos + 16);
  }
  std::array<std::uint16_t, 8> Masks(int x, int y) const;
  int BestDirection(int i) const;  // -1 without one
  int SideDir(int p, int d) const;
  bool NextPixel(TCursor& rCursor) const;
  void Take(IPixelCells& oCells, int p, int iTraceIdx, int iState);
  // One polyline from census pixel i into the point arrays; its point count.
  void Follow(IPixelCells& oCells, int i, int iTraceIdx, TPolyline& rLine);
  void AddPoint(TPolyline& rLine, const TCursor& rCursor);

  int m_iWidth = 0;
  int m_iHeight = 0;
  int m_iStride = 0;  // width + 2
  int m_iVariant = 1;
  int m_iHalf = 5;
  int m_iRadius = 12;
  std::array<int, 8> m_arOffset{};

  // Per framed cell.
  std::vector<std::int32_t> m_arIdx;                   // census index or -1
  std::vector<std::array<std::uint16_t, 8>> m_arFree;  // masks while untaken, else 0
  std::vector<std::uint8_t> m_arIsFree;
  std::vector<TAlphaColor> m_arCellColors;
  std::vector<std::uint8_t> m_arBoards;
  std::array<std::size_t, 4> m_arAxisFirst{};
  std::array<std::size_t, 4> m_arLineBytes{};

  // Per census record.
  std::vector<TRecord> m_arRecords;
  std::vector<TAlphaColor> m_arColors;

  std::vector<TPolyline> m_arPolylines;
  std::vector<std::int16_t> m_arPointX;
  std::vector<std::int16_t> m_arPointY;
  std::vector<std::uint8_t> m_arDirs;
  std::vector<std::uint8_t> m_arDirs90;
};

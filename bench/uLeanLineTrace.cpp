// SPDX-License-Identifier: MIT
#include "uLeanLineTrace.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Direction d: 45 degrees counter-clockwise steps from east, rows growing downwards.
constexpr std::array<int, 8> cStepX = {1, 1, 0, -1, -1, -1, 0, 1};
constexpr std::array<int, 8> cStepY = {0, -1, -1, -1, 0, 1, 1, 1};
// Tie-break for BestDirection, higher wins: at equal scores east (8) beats south (7), and
// north-west (1) loses to the rest.
constexpr std::array<int, 8> cPriority = {8, 2, 3, 1, 4, 5, 7, 6};
// The side that SideDir tries first, 90 degrees off the heading: east gives 6 (south), north gives
// 0 (east).
constexpr std::array<int, 8> cDir90 = {6, 7, 0, 5, 6, 7, 0, 5};

constexpr int cStateNone = 0;
constexpr int cStateUnknown = 1;
constexpr int cStateLinePart = 4;
constexpr TAlphaColor cYellow = 0xFFFFFF00;
constexpr TAlphaColor cLightBlue = 0xFFADD8E6;

// Tied to the 12-bit reversal table and to the lane constants in Masks; a ray and its two guard
// bits must fit in 16 bits.
constexpr int cRayLength = 12;
constexpr std::uint32_t cRayBits = (1u << cRayLength) - 1u;

int StepsToEdge(int i, int iStep, int iSize) {
  // Cells left before the edge: at x = 3 of 10, 6 eastwards and 3 westwards. An axis that does not
  // move returns iSize, so the other axis sets the limit.
  return iStep > 0 ? iSize - 1 - i : iStep < 0 ? i : iSize;
}

int PopCount64(std::uint64_t w) {
  // Adds neighbouring bits into pairs, nibbles and bytes; the multiplication then sums the eight
  // byte counts into the top byte, where the largest total, 64, fits.
  w = w - ((w >> 1) & 0x5555555555555555ull);
  w = (w & 0x3333333333333333ull) + ((w >> 2) & 0x3333333333333333ull);
  w = (w + (w >> 4)) & 0x0F0F0F0F0F0F0F0Full;
  return static_cast<int>((w * 0x0101010101010101ull) >> 56);
}

int MaskSum(const std::array<std::uint16_t, 8>& arMasks) {
  std::uint64_t arWords[2];
  std::memcpy(arWords, arMasks.data(), sizeof arWords);
  return PopCount64(arWords[0]) + PopCount64(arWords[1]);
}

bool IsSimilarGrey(TAlphaColor a, TAlphaColor b) {
  // A red difference of 5 is still similar, 6 is not; the other channels play no part.
  return std::abs(RedOf(a) - RedOf(b)) < 6;
}

// The 12 bits before a cell, nearest first: the reversed order of the bits read.
constexpr std::array<std::uint16_t, 4096> MakeReversed12() {
  std::array<std::uint16_t, 4096> arTable{};
  for (int i = 0; i < 4096; ++i) {
    for (int b = 0; b < 12; ++b) {
      // Bit b moves to 11 - b, so 0x800, where only the nearest cell is dark, becomes 0x001.
      arTable[i] = static_cast<std::uint16_t>(arTable[i] | (((i >> b) & 1) << (11 - b)));
    }
  }
  return arTable;
}
constexpr std::array<std::uint16_t, 4096> cReversed12 = MakeReversed12();

std::uint16_t Reverse12(std::uint32_t w) {
  return cReversed12[w & 0xFFFu];
}

}  // namespace

// Bit lines of the dark cells: rows, columns, falling and rising diagonals, each line with 16
// clear bits on both sides and room for a 64-bit read. One read around a cell gives both rays of
// an axis.
void TLeanLineTrace::BuildBoards() {
  // A 40 x 30 grid has 69 diagonals in each sense; an empty grid must give 0 and not a negative
  // count.
  const int iDiagonals = m_iWidth > 0 && m_iHeight > 0 ? m_iWidth + m_iHeight - 1 : 0;
  const int arLines[4] = {m_iHeight, m_iWidth, iDiagonals, iDiagonals};
  const int arCells[4] = {m_iWidth, m_iHeight, m_iWidth, m_iWidth};
  std::size_t iBytes = 0;
  for (int a = 0; a < 4; ++a) {
    m_arAxisFirst[a] = iBytes;
    // Cells plus margins, rounded up to 64-bit words, plus a spare word: 40 cells take 24 bytes.
    m_arLineBytes[a] = static_cast<std::size_t>(arCells[a] + 32 + 63) / 64 * 8 + 8;
    iBytes += static_cast<std::size_t>(arLines[a]) * m_arLineBytes[a];
  }
  m_arBoards.assign(iBytes + 8, 0);
}

// Four 12-bit rays in the 16-bit lanes of a word, cut at their second gaps all at once: guard
// bits above each ray keep the subtractions inside the lanes.
std::array<std::uint16_t, 8> TLeanLineTrace::Masks(int x, int y) const {
  const std::uint8_t* pBoards = m_arBoards.data();
  const auto Around = [pBoards](std::size_t iBit) {
    std::uint64_t w;
    // Needs little-endian byte order, since TakeCensus sets the bits byte by byte. The shift
    // discards at most 7 bits, so 57 remain valid, more than the 29 used.
    std::memcpy(&w, pBoards + iBit / 8, 8);
    return w >> (iBit % 8);
  };
  const std::uint64_t wRow = Around(Bit(0, y, x - 16));
  const std::uint64_t wColumn = Around(Bit(1, x, y - 16));
  const std::uint64_t wFalling = Around(Bit(2, x - y + m_iHeight - 1, x - 16));
  const std::uint64_t wRising = Around(Bit(3, x + y, x - 16));
  // Reads start 16 bits early, so bit 16 is the cell itself, bits 17 to 28 follow it and bits 4 to
  // 15 precede it.
  const auto After = [](std::uint64_t w) { return (w >> 17) & cRayBits; };
  const auto Before = [](std::uint64_t w) -> std::uint64_t {
    return Reverse12(static_cast<std::uint32_t>(w >> 4));
  };
  constexpr std::uint64_t cRays = 0x0FFF0FFF0FFF0FFFull;
  constexpr std::uint64_t cGuards = 0x3000300030003000ull;
  constexpr std::uint64_t cOnes = 0x0001000100010001ull;
  const auto Cut = [](std::uint64_t b) {
    // A ray may bridge one gap. For 0x2B (bits 0, 1, 3, 5) the gaps start at 2 and 4; dropping the
    // first leaves 4 as the cut, and the result is 0x0B. A full ray has no gaps of its own and
    // uses up both guard bits, one per subtraction, so it borrows nothing from the next lane.
    const std::uint64_t wGaps = (b ^ cRays) | cGuards;
    const std::uint64_t wLaterGaps = wGaps & (wGaps - cOnes);
    return b & (wLaterGaps ^ (wLaterGaps - cOnes));
  };
  // Directions 0..3 (E, NE, N, NW) and 4..7 (W, SW, S, SE).
  const std::uint64_t arMasks[2] = {
      Cut(After(wRow) | After(wRising) << 16 | Before(wColumn) << 32 | Before(wFalling) << 48),
      Cut(Before(wRow) | Before(wRising) << 16 | After(wColumn) << 32 | After(wFalling) << 48)};
  std::array<std::uint16_t, 8> arOut;
  std::memcpy(arOut.data(), arMasks, sizeof arOut);
  return arOut;
}

void TLeanLineTrace::TakeCensus(IPixelCells& oCells, int iGreyscaleLimit) {
  m_iWidth = oCells.GetGridWidth();
  m_iHeight = oCells.GetGridHeight();
  if (m_iWidth < 0 || m_iHeight < 0) {
    m_iWidth = 0;
    m_iHeight = 0;
  }
  // One border cell on each side lets a single step from any grid cell land inside the arrays, on
  // an entry that is not free and has zero masks.
  m_iStride = m_iWidth + 2;
  for (int d = 0; d < 8; ++d) {
    m_arOffset[d] = cStepY[d] * m_iStride + cStepX[d];
  }
  const std::size_t iCells = static_cast<std::size_t>(m_iStride) * (m_iHeight + 2);
  m_arIdx.assign(iCells, -1);
  m_arFree.assign(iCells, {});
  m_arIsFree.assign(iCells, 0);
  // Not cleared: only entries of dark cells are read later, and the first pass writes those.
  m_arCellColors.resize(iCells);
  BuildBoards();

  int iCount = 0;
  for (int y = 0; y < m_iHeight; ++y) {
    for (int x = 0; x < m_iWidth; ++x) {
      const TAlphaColor oColor = oCells.GetPixelColor(x, y);
      if (RedOf(oColor) > iGreyscaleLimit) {
        continue;
      }
      m_arCellColors[(y + 1) * m_iStride + x + 1] = oColor;
      std::uint8_t* pBoards = m_arBoards.data();
      const auto Set = [pBoards](std::size_t iBit) {
        pBoards[iBit / 8] = static_cast<std::uint8_t>(pBoards[iBit / 8] | (1u << (iBit % 8)));
      };
      Set(Bit(0, y, x));
      Set(Bit(1, x, y));
      Set(Bit(2, x - y + m_iHeight - 1, x));
      Set(Bit(3, x + y, x));
      ++iCount;
    }
  }

  m_arRecords.resize(static_cast<std::size_t>(iCount));
  m_arColors.resize(static_cast<std::size_t>(iCount));
  int n = 0;
  // A second pass is needed because Masks looks in all eight directions and so requires complete
  // boards. Records are numbered row by row, left to right.
  for (int y = 0; y < m_iHeight; ++y) {
    const std::size_t iRowBit = Bit(0, y, 0);
    // 56 cells is the most that whole bytes allow after a shift of up to 7 bits. A width of 100
    // takes two reads, at 0 and 56; bits past the row's end are clear.
    for (int x0 = 0; x0 < m_iWidth; x0 += 56) {
      std::uint64_t w;
      std::memcpy(&w, m_arBoards.data() + (iRowBit + x0) / 8, 8);
      w = (w >> ((iRowBit + x0) % 8)) & ((1ull << 56) - 1);
      for (; w != 0; w &= w - 1) {
        const int x = x0 + __builtin_ctzll(w);
        const int p = (y + 1) * m_iStride + x + 1;
        const std::array<std::uint16_t, 8> arMasks = Masks(x, y);
        m_arIdx[p] = n;
        // The masks are stored twice: the record keeps them for good, while the copy in m_arFree
        // is zeroed once the cell is taken.
        m_arRecords[n] = {x, y, MaskSum(arMasks), -1, cStateNone, arMasks};
        m_arColors[n] = m_arCellColors[p];
        m_arFree[p] = arMasks;
        m_arIsFree[p] = 1;
        ++n;
      }
    }
  }
}

// Scores each direction by adding the start cell's mask, as a number, to the masks of the still
// free cells along that ray. Three dark cells in a row, seen from the west end, score 3 + 1 + 0 =
// 4 for east. Returns -1 if all eight masks are zero.
int TLeanLineTrace::BestDirection(int i) const {
  const TRecord& rRec = m_arRecords[i];
  const int p = (rRec.y + 1) * m_iStride + rRec.x + 1;
  std::uint32_t iBest = 0;
  int iBestDir = 0;
  for (int d = 0; d < 8; ++d) {
    if (rRec.arMasks[d] == 0) {
      continue;
    }
    // The border is only one cell wide, so the walk has to stop at the grid's edge.
    const int iSteps = std::min({m_iRadius, StepsToEdge(rRec.x, cStepX[d], m_iWidth),
                                 StepsToEdge(rRec.y, cStepY[d], m_iHeight)});
    std::uint32_t iScore = rRec.arMasks[d];
    int q = p;
    for (int s = 1; s <= iSteps; ++s) {
      q += m_arOffset[d];
      iScore += m_arFree[q][d];
    }
    if (iScore > iBest || (iScore == iBest && cPriority[d] > cPriority[iBestDir])) {
      iBest = iScore;
      iBestDir = d;
    }
  }
  return iBest == 0 ? -1 : iBestDir;
}

// Compares the two sides of the heading, nearest cell first, and returns the one that is dark
// where the other is not. It reads the record's masks, so cells already taken still count; p must
// be a dark cell.
int TLeanLineTrace::SideDir(int p, int d) const {
  const std::array<std::uint16_t, 8>& arMasks = m_arRecords[m_arIdx[p]].arMasks;
  const int a = cDir90[d];
  const int b = (a + 4) & 7;
  const std::uint32_t wA = arMasks[a];
  const std::uint32_t wB = arMasks[b];
  if (wA == wB) {
    return a;
  }
  int iCandidate = a;
  const int iReach = std::min(m_iRadius, 16);
  for (int k = 0; k < iReach; ++k) {
    const bool lA = ((wA >> k) & 1u) != 0;
    const bool lB = ((wB >> k) & 1u) != 0;
    if (lA && lB) {
      // Dark on both sides decides nothing yet but shifts the default to b. That default stands if
      // the masks differ only beyond the reach, for example from bit 6 on with a radius of 6.
      iCandidate = b;
    } else if (lA) {
      return a;
    } else if (lB) {
      return b;
    }
  }
  return iCandidate;
}

// Tries straight ahead, then a sidestep that keeps the heading, then a 90-degree turn. The current
// cell must already be taken, or it could be chosen again.
bool TLeanLineTrace::NextPixel(TCursor& rCursor) const {
  const int p = rCursor.p;
  const int d = rCursor.d;
  const auto Move = [&](int q, int dx, int dy, int iNewDir) {
    rCursor.p = q;
    rCursor.x += dx;
    rCursor.y += dy;
    rCursor.d = iNewDir;
  };
  bool lMoved = false;
  if (m_arIsFree[p + m_arOffset[d]] != 0) {
    Move(p + m_arOffset[d], cStepX[d], cStepY[d], d);
    lMoved = true;
  }
  if (!lMoved) {
    const int a = (d + 7) & 7;
    const int b = (d + 1) & 7;
    // Heading east, the candidates are south, north, east twice, south-east and north-east. For a
    // diagonal heading some offsets are zero and name the current cell, which is no longer free.
    const int arDx[6] = {0, 0, cStepX[a], cStepX[b], cStepX[a], cStepX[b]};
    const int arDy[6] = {cStepY[a], cStepY[b], 0, 0, cStepY[a], cStepY[b]};
    for (int k = 0; k < 6 && !lMoved; ++k) {
      const int q = p + arDy[k] * m_iStride + arDx[k];
      // Compares the mask as a number: with m_iHalf at 5, two dark cells ahead (3) are too few and
      // three (7) are enough.
      if (m_arIsFree[q] != 0 && m_arFree[q][d] > m_iHalf) {
        Move(q, arDx[k], arDy[k], d);
        lMoved = true;
      }
    }
  }
  if (!lMoved) {
    const int l = (d + 6) & 7;
    const int r = (d + 2) & 7;
    const int ql = p + m_arOffset[l];
    const int qr = p + m_arOffset[r];
    const int vl = m_arFree[ql][l];
    const int vr = m_arFree[qr][r];
    // Here a value above m_iHalf already shows a free cell, as taken and light cells have zero
    // masks. Equal values go to the other side.
    if (vl > vr && vl > m_iHalf) {
      Move(ql, cStepX[l], cStepY[l], l);
      lMoved = true;
    } else if (vr >= vl && vr > m_iHalf && m_arIsFree[qr] != 0) {
      Move(qr, cStepX[r], cStepY[r], r);
      lMoved = true;
    }
  }
  if (!lMoved) {
    return false;
  }
  if (m_iVariant == 2) {
    int iDir90 = SideDir(rCursor.p, rCursor.d);
    // On an unchanged heading the old side is kept while it still offers a free cell, so the side
    // does not flip along a straight run.
    if (rCursor.d == d && iDir90 != rCursor.d90 &&
        m_arIsFree[rCursor.p + m_arOffset[rCursor.d90]] != 0) {
      iDir90 = rCursor.d90;
    }
    rCursor.d90 = iDir90;
  }
  return true;
}

// Marks the cell in the record and the free arrays together, then paints it. The paint calls are
// what a recorder sees, so the order of Take calls is part of the result.
void TLeanLineTrace::Take(IPixelCells& oCells, int p, int iTraceIdx, int iState) {
  TRecord& rRec = m_arRecords[m_arIdx[p]];
  rRec.State = static_cast<std::uint8_t>(iState);
  rRec.TraceObjIdx = iTraceIdx;
  m_arIsFree[p] = 0;
  m_arFree[p] = {};
  oCells.SetPixelColor(rRec.x, rRec.y, iState == cStateLinePart ? cLightBlue : cYellow);
}

void TLeanLineTrace::AddPoint(TPolyline& rLine, const TCursor& rCursor) {
  m_arPointX.push_back(static_cast<std::int16_t>(rCursor.x));
  m_arPointY.push_back(static_cast<std::int16_t>(rCursor.y));
  m_arDirs.push_back(static_cast<std::uint8_t>(rCursor.d));
  m_arDirs90.push_back(static_cast<std::uint8_t>(rCursor.d90));
  const auto fx = static_cast<float>(rCursor.x);
  const auto fy = static_cast<float>(rCursor.y);
  rLine.fMaxX = fx > rLine.fMaxX ? fx : rLine.fMaxX;
  rLine.fMinX = fx < rLine.fMinX ? fx : rLine.fMinX;
  rLine.fMaxY = fy > rLine.fMaxY ? fy : rLine.fMaxY;
  rLine.fMinY = fy < rLine.fMinY ? fy : rLine.fMinY;
  ++rLine.arCntDirs[rCursor.d];
  ++rLine.iCount;
}

// Grows one polyline from record i until no step is possible or the grey jumps. Without a
// direction it adds no point and takes no cell.
void TLeanLineTrace::Follow(IPixelCells& oCells, int i, int iTraceIdx, TPolyline& rLine) {
  const int d = BestDirection(i);
  if (d < 0) {
    return;
  }
  const TRecord& rRec = m_arRecords[i];
  TCursor oCursor{(rRec.y + 1) * m_iStride + rRec.x + 1, rRec.x, rRec.y, d, 0};
  if (m_iVariant == 2) {
    oCursor.d90 = SideDir(oCursor.p, d);
  }
  TAlphaColor oLast = m_arColors[i];
  AddPoint(rLine, oCursor);
  Take(oCells, oCursor.p, iTraceIdx, cStateLinePart);
  while (NextPixel(oCursor)) {
    // Compared with the previous cell, not the first, so reds 0, 5, 10 stay one line. A cell that
    // fails stays free for a later start.
    const TAlphaColor oColor = m_arColors[m_arIdx[oCursor.p]];
    if (!IsSimilarGrey(oColor, oLast)) {
      break;
    }
    AddPoint(rLine, oCursor);
    Take(oCells, oCursor.p, iTraceIdx, cStateLinePart);
    // Both stay 0 for a single point; afterwards they hold the last colour and the one before it.
    rLine.oGreyColor = oColor;
    rLine.oRealColor = oLast;
    oLast = oColor;
  }
}

bool TLeanLineTrace::Run(IPixelCells& oCells, int iGreyscaleLimit, int iVariant,
                         int iMaxLineWidth) {
  m_iVariant = iVariant;
  const int iWidth = iVariant == 2 ? iMaxLineWidth : 10;
  // Variant 1 gets half 5 and radius 12; variant 2 with a width of 7 gets 3 and 9.
  m_iHalf = iWidth / 2;
  m_iRadius = iWidth + 2;
  TakeCensus(oCells, iGreyscaleLimit);
  m_arPolylines.clear();
  m_arPointX.clear();
  m_arPointY.clear();
  m_arDirs.clear();
  m_arDirs90.clear();
  const int iCount = static_cast<int>(m_arRecords.size());
  // Fewer than 11 dark cells are not traced. The census is kept, and the polylines of an earlier
  // run are already cleared.
  if (iCount < 11) {
    return false;
  }

  int iTraceIdx = 0;
  for (int i = 0; i < iCount; ++i) {
    if (m_arRecords[i].State != cStateNone) {
      continue;
    }
    // The box starts inverted so that the first point sets the minimum; 0 suits the maximum
    // because coordinates are not negative.
    TPolyline oLine{static_cast<int>(m_arPointX.size()), 0, 1e9f, 1e9f, 0.0f, 0.0f, 0, 0, {}};
    Follow(oCells, i, iTraceIdx, oLine);
    if (iVariant == 1) {
      // Kept even with no points, so that iTraceIdx stays equal to the polyline's index.
      m_arPolylines.push_back(oLine);
      ++iTraceIdx;
      continue;
    }
    const auto Cell = [&](int k) { return (m_arPointY[k] + 1) * m_iStride + m_arPointX[k] + 1; };
    if (oLine.iCount < 2) {
      // A dropped attempt: its cell, if any, turns yellow.
      for (int k = oLine.iFirst; k < oLine.iFirst + oLine.iCount; ++k) {
        Take(oCells, Cell(k), 0, cStateUnknown);
      }
      // Undoes the attempt's points, so the next polyline's iFirst follows directly on the kept
      // ones.
      m_arPointX.resize(oLine.iFirst);
      m_arPointY.resize(oLine.iFirst);
      m_arDirs.resize(oLine.iFirst);
      m_arDirs90.resize(oLine.iFirst);
      continue;
    }
    for (int k = oLine.iFirst; k < oLine.iFirst + oLine.iCount; ++k) {
      // Claims the free neighbour on each point's chosen side. This waits until the line is
      // complete, since taking these cells earlier would change the path.
      const int q = Cell(k) + m_arOffset[m_arDirs90[k]];
      if (m_arIsFree[q] != 0) {
        Take(oCells, q, 0, cStateUnknown);
      }
    }
    m_arPolylines.push_back(oLine);
    // Variant 2 stops at its first line of two or more points.
    return true;
  }
  // Variant 2 gets here only without a line and returns false; variant 1 has stored at least one
  // polyline by now.
  return !m_arPolylines.empty();
}

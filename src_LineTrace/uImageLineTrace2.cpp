// SPDX-License-Identifier: MIT
#include "uImageLineTrace2.h"

// Traces one polyline and gives each of its points a side, so that the second row of a thick line
// can be marked along with it. The base class drives the run and calls the overrides here: they
// let the base find the start or next cell, then derive the side from that cell's ray masks.
// TraceNewPath returns null for a start that is too short, and the run goes on with the next one.
// The width must be set before the run, since it steers both the walk and the choice of side.
TImageLineTrace2::TImageLineTrace2(IPixelCells* oPixelGrid, int GreyscaleLimit)
    : TImageLineTraceBase(oPixelGrid, GreyscaleLimit, cSourceName) {}

void TImageLineTrace2::SetMaxLineWidth(int iMaxLineWidth) {
  if (iMaxLineWidth > cMaxMaxLineWidth) {
    return;
  }
  m_iMaxLineWidth = iMaxLineWidth;
  // Width 20 gives radius 22, though ChooseDir90 looks no farther than 16; at width -2 or less it
  // compares no distance at all.
  m_iPixelRadius = iMaxLineWidth + 2;
}

std::unique_ptr<TTracePath> TImageLineTrace2::TraceNewPath(int iPixelIdx, int iTraceIdx) {
  if (GetPixelInfo(iPixelIdx, "TraceNewPath").State != PixelState::NONE) {
    return nullptr;
  }
  std::unique_ptr<TTracePath> oPath = NewTracePath();
  // The result can be ignored: a start without a direction adds no point and fails the count
  // below. Its cell stays NONE, so a later polyline can still take it.
  FollowNewPath(iPixelIdx, iTraceIdx, *oPath);

  if (oPath->m_iPixelCntPath < 2) {
    // A dropped attempt: its one cell (if the start found a direction at all) turns yellow.
    for (int k = 0; k <= oPath->m_iLastIdx; ++k) {
      const int ix = static_cast<int>(oPath->m_arPt[k].x);
      const int iy = static_cast<int>(oPath->m_arPt[k].y);
      SetPixelState(m_arPixelIdx[ix][iy], ix, iy, iTraceIdx, PixelState::UNKNOWN);
    }
    return nullptr;
  }

  // Only after the walk has ended: marked earlier, a side cell would be lost to a later step or
  // turn of this same polyline.
  MarkSideCells(*oPath, iTraceIdx);
  // Every polyline is one cell wide.
  oPath->m_bLineWidth = 1;
  return oPath;
}

void TImageLineTrace2::MarkSideCells(const TTracePath& rPath, int iTraceIdx) {
  for (int k = 0; k <= rPath.m_iLastIdx; ++k) {
    const Direction enDir90 = rPath.m_arDirs90[k];
    const int ix = static_cast<int>(rPath.m_arPt[k].x) + GetDirOffset(Axis::COLUMN, enDir90);
    const int iy = static_cast<int>(rPath.m_arPt[k].y) + GetDirOffset(Axis::ROW, enDir90);
    const int q = GetFreePixelIdx(ix, iy, "TraceNewPath");
    if (q >= 0) {
      SetPixelState(q, ix, iy, iTraceIdx, PixelState::UNKNOWN);
    }
  }
}

bool TImageLineTrace2::FindStartDirection(TTraceCursor& rCursor) {
  if (!TImageLineTraceBase::FindStartDirection(rCursor)) {
    return false;
  }
  rCursor.enDir90 = GetSideDir(rCursor.iPixelIdx, rCursor.enDir, "FindStartDirection");
  return true;
}

bool TImageLineTrace2::FindNextPixel(TTraceCursor& rCursor) {
  // Saved first, because the base call overwrites the direction in the cursor. A side step keeps
  // the direction too, so the side can be held across it as well.
  const Direction enOldDir = rCursor.enDir;
  const Direction enOldDir90 = rCursor.enDir90;
  if (!TImageLineTraceBase::FindNextPixel(rCursor)) {
    return false;
  }

  Direction enDir90 = GetSideDir(rCursor.iPixelIdx, rCursor.enDir, "FindNextPixel");
  // Going straight on, the side stays where it was as long as an untaken trace pixel lies there,
  // so a thick line keeps its second row on one side.
  if (rCursor.enDir == enOldDir && enDir90 != enOldDir90 &&
      GetFreePixelIdx(rCursor.ix + GetDirOffset(Axis::COLUMN, enOldDir90),
                      rCursor.iy + GetDirOffset(Axis::ROW, enOldDir90), "FindNextPixel") >= 0) {
    enDir90 = enOldDir90;
  }
  rCursor.enDir90 = enDir90;
  return true;
}

Direction TImageLineTrace2::GetSideDir(int iPixelIdx, Direction enDir,
                                       const char* sPosition) const {
  const ArrayOfValDirs& arDirSum = GetPixelInfo(iPixelIdx, sPosition).arDirSum;
  const Direction enSide = Dir90Table[Ord(enDir)];
  // Four eighth turns give the opposite: travelling DIR000, the choice is between DIR270 and
  // DIR090.
  return ChooseDir90(enSide, TurnDir(enSide, 4), arDirSum);
}

Direction TImageLineTrace2::ChooseDir90(Direction enA, Direction enB,
                                        const ArrayOfValDirs& arMasks) const {
  const unsigned wMaskA = arMasks[Ord(enA)];
  const unsigned wMaskB = arMasks[Ord(enB)];
  // Needed for the result, not just for speed: with equal masks that are not empty, the loop could
  // end on enB.
  if (wMaskA == wMaskB) {
    return enA;
  }
  constexpr int cMaskBits = 16;
  Direction enCandidate = enA;
  for (int k = 1; k <= m_iPixelRadius && k <= cMaskBits; ++k) {
    const bool lA = ((wMaskA >> (k - 1)) & 1u) != 0;
    const bool lB = ((wMaskB >> (k - 1)) & 1u) != 0;
    if (lA && lB) {
      // Both rays hit, so this distance settles nothing, but enB leads until a farther one does.
      // With masks 10001 for A and 00001 for B, radius 4 ends with enB, while radius 5 reaches A's
      // lone bit and returns enA.
      enCandidate = enB;
    } else if (lA) {
      return enA;
    } else if (lB) {
      return enB;
    }
  }
  return enCandidate;
}

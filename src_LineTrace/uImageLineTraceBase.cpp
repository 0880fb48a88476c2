// SPDX-License-Identifier: MIT
#include "uImageLineTraceBase.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <utility>

// ---------------------------------------------------------------------------------------------
// TImageLineTraceBase: creation, helpers

namespace {

// The arena's first blocks are sized by the census as it counts; the blocks for the polylines
// double from this size.
constexpr std::size_t cFirstBlockSize = 16384;

}  // namespace

TImageLineTraceBase::TImageLineTraceBase(IPixelCells* oPixelGrid, int GreyscaleLimit,
                                         std::string sSourceName)
    : TTraceMemory(cFirstBlockSize),
      TPixelCensus(oPixelGrid, GreyscaleLimit, cDefaultPixelRadius, std::move(sSourceName),
                   m_oTraceArena),
      m_oPixelGrid(oPixelGrid),
      m_arWalk(&m_oTraceArena) {
  // Every cell of a polyline is a different trace pixel: room for all of them, taken now in a
  // block of its size rather than in the middle of the polylines' pieces.
  const auto iPixels = static_cast<std::size_t>(m_iLastPixelIdx + 1);
  m_oTraceArena.Reserve(iPixels * sizeof(TWalkPoint));
  m_arWalk.reserve(iPixels);
}

TImageLineTraceBase::~TImageLineTraceBase() {
  m_oTraceArena.EndRecycling();  // everything goes now, nothing is asked for again
  FreeTraceObjects();
}

int TImageLineTraceBase::GetPixelCount() const {
  return m_oPixelGrid == nullptr ? 0 : m_iLastPixelIdx + 1;
}

namespace {

// Steps from coordinate i along iStep before leaving 0..iSize-1.
int StepsToEdge(int i, int iStep, int iSize) {
  return iStep > 0 ? iSize - 1 - i : iStep < 0 ? i : iSize;
}

}  // namespace

bool TImageLineTraceBase::IsSimilarGrey(TAlphaColor oColorA, TAlphaColor oColorB) {
  return std::abs(RedOf(oColorA) - RedOf(oColorB)) < 6;
}

int TImageLineTraceBase::PositiveMod(int a, int b) {
  if (a >= b) {
    return a % b;
  }
  if (a >= 0) {
    return a;
  }
  return b - 1 - ((-1 - a) % b);
}

void TImageLineTraceBase::SetPixelState(int iPixelIdx, int ix, int iy, int iTraceIdx,
                                        PixelState enState) {
  PixelInfo& rInfo = SetRecordState(iPixelIdx, enState, "SetPixelState");
  rInfo.TraceObjIdx = iTraceIdx;
  if (m_oPixelGrid != nullptr) {
    m_oPixelGrid->SetPixelColor(ix, iy, PixelStateColor[Ord(enState)]);
  }
}

void TImageLineTraceBase::FreeTraceObjects() {
  m_lstOfTraceObjects.reset();
}

std::unique_ptr<TTracePath> TImageLineTraceBase::NewTracePath() {
  return std::unique_ptr<TTracePath>(new (m_oTraceArena) TTracePath(&m_oTraceArena));
}

// ---------------------------------------------------------------------------------------------
// TImageLineTraceBase: the run

bool TImageLineTraceBase::DoTrace() {
  FreeTraceObjects();
  if (m_oPixelGrid == nullptr || m_iLastPixelIdx < 10) {
    return false;
  }

  int j = 0;
  for (int i = 0; i <= m_iLastPixelIdx; ++i) {
    if (GetPixelInfo(i, "DoTrace").State != PixelState::NONE) {
      continue;
    }
    std::unique_ptr<TTracePath> oPath = TraceNewPath(i, j);
    if (oPath == nullptr) {
      continue;
    }
    if (m_lstOfTraceObjects == nullptr) {
      m_lstOfTraceObjects = std::make_unique<TListOfTraceObjects>(&m_oTraceArena);
    }
    m_lstOfTraceObjects->push_back(std::move(oPath));
    ++j;
    if (IsRunComplete()) {
      break;
    }
  }
  return m_lstOfTraceObjects != nullptr && !m_lstOfTraceObjects->empty();
}

bool TImageLineTraceBase::FollowNewPath(int iPixelIdx, int iTraceIdx, TTracePath& rPath) {
  const PixelInfo& rStart = GetPixelInfo(iPixelIdx, "FollowNewPath");
  TTraceCursor oCursor;
  oCursor.iPixelIdx = iPixelIdx;
  oCursor.ix = rStart.x;
  oCursor.iy = rStart.y;
  if (!FindStartDirection(oCursor)) {
    return false;
  }

  m_arWalk.clear();
  TAlphaColor oGreyColor = rPath.m_oGreyColor;
  TAlphaColor oRealColor = rPath.m_oRealColor;

  m_oLastGreyColor = m_oPixelGrid->GetPixelColor(oCursor.ix, oCursor.iy);
  m_arWalk.push_back({oCursor.ix, oCursor.iy, Ord(oCursor.enDir), Ord(oCursor.enDir90)});
  SetPixelState(iPixelIdx, oCursor.ix, oCursor.iy, iTraceIdx, PixelState::LINEPART);

  while (FindNextPixel(oCursor)) {
    const TAlphaColor oColor = m_oPixelGrid->GetPixelColor(oCursor.ix, oCursor.iy);
    // A jump in the grey level ends the polyline; the cell found stays untaken.
    if (!IsSimilarGrey(oColor, m_oLastGreyColor)) {
      break;
    }
    m_arWalk.push_back({oCursor.ix, oCursor.iy, Ord(oCursor.enDir), Ord(oCursor.enDir90)});
    SetPixelState(oCursor.iPixelIdx, oCursor.ix, oCursor.iy, iTraceIdx, PixelState::LINEPART);
    oGreyColor = oColor;
    oRealColor = m_oLastGreyColor;
    m_oLastGreyColor = oColor;
  }

  rPath.ReservePoints(static_cast<int>(m_arWalk.size()));
  for (const TWalkPoint& rPoint : m_arWalk) {
    rPath.AddPoint(rPoint.x, rPoint.y, ToDirection(rPoint.iDir), ToDirection(rPoint.iDir90));
  }
  rPath.m_oGreyColor = oGreyColor;
  rPath.m_oRealColor = oRealColor;
  return true;
}

// Each of the three steps to the start direction is a hook or callable on its own, so each looks
// at the pixel itself.
bool TImageLineTraceBase::FindStartDirection(TTraceCursor& rCursor) {
  if (GetFreePixelInfo(rCursor.iPixelIdx, "FindStartDirection") == nullptr) {
    return false;
  }
  return FindDirection(rCursor.iPixelIdx, rCursor.enDir);
}

bool TImageLineTraceBase::FindDirection(int iPixelIdx, Direction& enDir) {
  if (GetFreePixelInfo(iPixelIdx, "FindDirection") == nullptr) {
    return false;
  }
  return FindBestDirection(iPixelIdx, 0, cDirectionCount - 1, m_iPixelRadius, enDir);
}

std::uint32_t TImageLineTraceBase::RayScore(const PixelInfo& rInfo, Direction enDir,
                                            int iDepth) const {
  const int d = Ord(enDir);
  const TDirStep oStep = cDirSteps[d];

  // Gaps and taken pixels add nothing but do not end the walk; the edge of the trace area does,
  // since every farther cell lies outside as well.
  const int iSteps = std::min({iDepth, StepsToEdge(rInfo.x, oStep.x, m_iGridWidth),
                               StepsToEdge(rInfo.y, oStep.y, m_iGridHeight)});
  const std::int32_t* pIdx = m_arPixelIdx.data() + IndexEntry(rInfo.x, rInfo.y);
  const std::ptrdiff_t iStep = IndexStep(enDir);
  // The untaken masks make cells without a trace pixel and taken pixels add 0, so no branch
  // has to guess at the pattern; only an index past the census leaves the loop, with the index
  // error. A negative index counts as -1, no trace pixel. Two cells a turn, so that the look-ups
  // of one do not wait for the other's.
  const ArrayOfValDirs* pUntaken = UntakenDirSums();
  const int iLength = static_cast<int>(m_arPixelInfos.size());
  const auto Mask = [&](const std::int32_t* pCell) -> std::uint32_t {
    const int q = *pCell;
    if (q >= iLength) {
      CheckPixelIdx(q, "GetDirScore");
    }
    return pUntaken[q | (q >> 31)][d];
  };
  std::uint32_t iScore = rInfo.arDirSum[d];
  std::uint32_t iScore2 = 0;
  int s = 1;
  for (; s < iSteps; s += 2) {
    iScore += Mask(pIdx + iStep);
    iScore2 += Mask(pIdx + 2 * iStep);
    pIdx += 2 * iStep;
  }
  if (s == iSteps) {
    iScore += Mask(pIdx + iStep);
  }
  return iScore + iScore2;
}

bool TImageLineTraceBase::FindBestDirection(int iPixelIdx, int iFirst, int iLast, int iDepth,
                                            Direction& enDir) {
  const PixelInfo* pInfo = GetFreePixelInfo(iPixelIdx, "FindBestDirection");
  if (pInfo == nullptr) {
    return false;
  }

  std::uint32_t iBest = 0;
  Direction enBest = Direction::DIR000;
  const ArrayOfValDirs& arDirSum = pInfo->arDirSum;
  for (int k = iFirst; k <= iLast; ++k) {
    const Direction d = TurnDir(Direction::DIR000, k);
    if (arDirSum[Ord(d)] == 0) {
      continue;
    }
    // As GetDirScore; the pixel's index is checked above.
    const std::uint32_t iScore = RayScore(*pInfo, d, iDepth);
    if (iScore > iBest) {
      iBest = iScore;
      enBest = d;
    } else if (iScore == iBest && DirPriority[Ord(d)] > DirPriority[Ord(enBest)]) {
      enBest = d;
    }
  }
  if (iBest == 0) {
    return false;
  }
  enDir = enBest;
  return true;
}

std::uint32_t TImageLineTraceBase::GetDirScore(int iPixelIdx, Direction enDir, int iDepth) {
  return RayScore(GetPixelInfo(iPixelIdx, "GetDirScore"), enDir, iDepth);
}

bool TImageLineTraceBase::FindNextPixel(TTraceCursor& rCursor) {
  const int ix = rCursor.ix;
  const int iy = rCursor.iy;
  const Direction d = rCursor.enDir;
  const int iHalf = GetHalfLineWidth();

  if (!IsInTraceArea(ix, iy) || m_arPixelIdx.data()[IndexEntry(ix, iy)] < 0) {
    return false;
  }

  // q is the checked census index GetFreePixelIdx found in (iNewX, iNewY). The masks of an untaken
  // pixel come from the untaken masks, the copies the walk keeps to.
  const auto Take = [&rCursor](int iNewX, int iNewY, int q, Direction enNewDir) {
    rCursor.ix = iNewX;
    rCursor.iy = iNewY;
    rCursor.iPixelIdx = q;
    rCursor.enDir = enNewDir;
    return true;
  };

  // Straight on.
  {
    const int iNewX = ix + cDirSteps[Ord(d)].x;
    const int iNewY = iy + cDirSteps[Ord(d)].y;
    const int q = GetFreePixelIdx(iNewX, iNewY, "FindNextPixel");
    if (q >= 0) {
      return Take(iNewX, iNewY, q, d);
    }
  }

  // Side step, keeping the direction: the candidate's ray ahead must reach beyond the half line
  // width. Passes scale the column and row step of the two neighbouring directions.
  static constexpr int arPasses[3][2] = {{0, 1}, {1, 0}, {1, 1}};
  const TDirStep arSides[2] = {cDirSteps[Ord(TurnDir(d, -1))], cDirSteps[Ord(TurnDir(d, 1))]};
  for (const auto& arPass : arPasses) {
    for (const TDirStep& oSide : arSides) {
      const int iNewX = ix + arPass[0] * oSide.x;
      const int iNewY = iy + arPass[1] * oSide.y;
      const int q = GetFreePixelIdx(iNewX, iNewY, "FindNextPixel");
      if (q >= 0 && UntakenDirSums()[q][Ord(d)] > iHalf) {
        return Take(iNewX, iNewY, q, d);
      }
    }
  }

  // Right-angle turn; a tie above the half line width turns to d + 2. A neighbour that does not
  // qualify has the value 0 and is never taken, which matters only for a half line width below
  // 0: with a half of 0 or more, a value above it is a qualifying neighbour's.
  struct TTurn {
    Direction enDir;
    int iNewX;
    int iNewY;
    int q;
    int iValue;
  };
  const auto LookAt = [this, ix, iy](Direction enTurn) {
    TTurn oTurn{enTurn, ix + cDirSteps[Ord(enTurn)].x, iy + cDirSteps[Ord(enTurn)].y, -1, 0};
    oTurn.q = GetFreePixelIdx(oTurn.iNewX, oTurn.iNewY, "FindNextPixel");
    oTurn.iValue = oTurn.q >= 0 ? UntakenDirSums()[oTurn.q][Ord(enTurn)] : 0;
    return oTurn;
  };
  const TTurn oLeft = LookAt(TurnDir(d, -2));
  const TTurn oRight = LookAt(TurnDir(d, 2));
  if (oLeft.iValue > oRight.iValue && oLeft.iValue > iHalf) {
    return oLeft.q >= 0 && Take(oLeft.iNewX, oLeft.iNewY, oLeft.q, oLeft.enDir);
  }
  if (oRight.iValue >= oLeft.iValue && oRight.iValue > iHalf) {
    return oRight.q >= 0 && Take(oRight.iNewX, oRight.iNewY, oRight.q, oRight.enDir);
  }
  return false;
}

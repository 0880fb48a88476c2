#include "uImageLineTraceBase.h"

#include <algorithm>
#include <cmath>
#include <utility>

// ---------------------------------------------------------------------------------------------
// TTracePath

void TTracePath::AddPoint(int x, int y, Direction dir, Direction dir90) {
  AddPoint(static_cast<float>(x), static_cast<float>(y), dir, dir90);
}

void TTracePath::AddPoint(float x, float y, Direction dir, Direction dir90) {
  ++m_iLastIdx;
  CheckArraySize(m_iLastIdx);
  m_arPt[m_iLastIdx] = Point{x, y};
  m_arDirs[m_iLastIdx] = dir;
  m_arDirs90[m_iLastIdx] = dir90;

  if (x > m_oMaxPnt.x) {
    m_oMaxPnt.x = x;
  }
  if (x < m_oMinPnt.x) {
    m_oMinPnt.x = x;
  }
  if (y > m_oMaxPnt.y) {
    m_oMaxPnt.y = y;
  }
  if (y < m_oMinPnt.y) {
    m_oMinPnt.y = y;
  }

  ++m_arCntDirs[Ord(dir)];
  ++m_iPixelCntPath;
}

void TTracePath::CheckArraySize(int i) {
  if (i >= static_cast<int>(m_arPt.size())) {
    const std::size_t iNewLength = m_arPt.size() + cArrayGrowth;
    m_arPt.resize(iNewLength);
    // Value-initialised entries are DIR000; this form fills plain bytes, where resizing with an
    // explicit value goes through the general insert.
    m_arDirs.resize(iNewLength);
    m_arDirs90.resize(iNewLength);
  }
}

// ---------------------------------------------------------------------------------------------
// ETraceIndexError

ETraceIndexError::ETraceIndexError(const std::string& sSourceName, const std::string& sPosition,
                                   int iIndex, int iLength)
    : std::logic_error(std::string(cMessage) + " (" + sSourceName + ", " + sPosition + ": index " +
                       std::to_string(iIndex) + ", length " + std::to_string(iLength) + ")"),
      m_sSourceName(sSourceName),
      m_sPosition(sPosition) {}

// ---------------------------------------------------------------------------------------------
// TImageLineTraceBase: creation, census, helpers

TImageLineTraceBase::TImageLineTraceBase(IPixelCells* oPixelGrid, int GreyscaleLimit,
                                         std::string sSourceName)
    : m_oPixelGrid(oPixelGrid),
      m_iGreyscaleLimit(GreyscaleLimit),
      m_sSourceName(std::move(sSourceName)) {
  if (m_oPixelGrid != nullptr) {
    TakeCensus();
  }
}

TImageLineTraceBase::~TImageLineTraceBase() {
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

// The column and row step of every direction, DIR000 to DIR315, as GetDirOffset gives them: the
// walk looks them up per candidate cell, where working them out costs several branches each time.
struct TDirStep {
  int x;
  int y;
};
constexpr std::array<TDirStep, cDirectionCount> cDirSteps = {
    {{1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}}};

}  // namespace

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
struct TImageLineTraceBase::TCensusRays {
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
      const int iStepX = GetDirOffset(Axis::COLUMN, ToDirection(d));
      const int iStepY = GetDirOffset(Axis::ROW, ToDirection(d));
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

void TImageLineTraceBase::TakeCensus() {
  m_iGridWidth = m_oPixelGrid->GetGridWidth();
  m_iGridHeight = m_oPixelGrid->GetGridHeight();
  if (m_iGridWidth < 0 || m_iGridHeight < 0) {
    m_iGridWidth = 0;
    m_iGridHeight = 0;
    return;
  }
  m_arPixelIdx.assign(m_iGridWidth + 1, ArrayOfInteger(m_iGridHeight + 1, -1));

  // The colours do not change during the census, so each cell is read once. Rays are
  // m_iPixelRadius cells long, at most the 16 bits of a mask.
  TCensusRays oRays(m_iGridWidth, m_iGridHeight, m_iPixelRadius < 16 ? m_iPixelRadius : 16);
  for (int iy = 0; iy < m_iGridHeight; ++iy) {
    for (int ix = 0; ix < m_iGridWidth; ++ix) {
      oRays.arDark[oRays.Pos(ix, iy)] = IsTracePixel(m_oPixelGrid->GetPixelColor(ix, iy)) ? 1 : 0;
    }
  }
  oRays.BuildMasks();

  for (int iy = 0; iy < m_iGridHeight; ++iy) {
    for (int ix = 0; ix < m_iGridWidth; ++ix) {
      if (oRays.arDark[oRays.Pos(ix, iy)] != 0) {
        AddPixelInfo(ix, iy, oRays);
      }
    }
  }
}

void TImageLineTraceBase::AddPixelInfo(int ix, int iy, const TCensusRays& rRays) {
  const int n = ++m_iLastPixelIdx;
  if (n >= static_cast<int>(m_arPixelInfos.size())) {
    m_arPixelInfos.resize(m_arPixelInfos.size() + cCensusGrowth);
  }
  CheckPixelIdx(n, "AddPixelInfo");
  m_arPixelIdx[ix][iy] = n;

  PixelInfo& rInfo = m_arPixelInfos[n];
  ResetPixelInfo(rInfo);
  rInfo.x = ix;
  rInfo.y = iy;
  rInfo.State = PixelState::NONE;
  rInfo.arDirSum = rRays.arMasks[rRays.Pos(ix, iy)];
  for (const std::uint16_t wMask : rInfo.arDirSum) {
    rInfo.Sum += BitCount16(wMask);
  }
}

void TImageLineTraceBase::ResetPixelInfo(PixelInfo& rInfo) {
  rInfo = PixelInfo{};
}

bool TImageLineTraceBase::IsTracePixel(TAlphaColor oColor) const {
  return RedOf(oColor) <= m_iGreyscaleLimit;
}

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

void TImageLineTraceBase::ThrowIndexError(int iPixelIdx, const char* sPosition) const {
  throw ETraceIndexError(m_sSourceName, sPosition, iPixelIdx,
                         static_cast<int>(m_arPixelInfos.size()));
}

void TImageLineTraceBase::SetPixelState(int iPixelIdx, int ix, int iy, int iTraceIdx,
                                        PixelState enState) {
  CheckPixelIdx(iPixelIdx, "SetPixelState");
  PixelInfo& rInfo = m_arPixelInfos[iPixelIdx];
  rInfo.State = enState;
  rInfo.TraceObjIdx = iTraceIdx;
  if (m_oPixelGrid != nullptr) {
    m_oPixelGrid->SetPixelColor(ix, iy, PixelStateColor[Ord(enState)]);
  }
}

void TImageLineTraceBase::FreeTraceObjects() {
  m_lstOfTraceObjects.reset();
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
    CheckPixelIdx(i, "DoTrace");
    if (m_arPixelInfos[i].State != PixelState::NONE) {
      continue;
    }
    std::unique_ptr<TTracePath> oPath = TraceNewPath(i, j);
    if (oPath == nullptr) {
      continue;
    }
    if (m_lstOfTraceObjects == nullptr) {
      m_lstOfTraceObjects = std::make_unique<TListOfTraceObjects>();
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
  CheckPixelIdx(iPixelIdx, "TraceNewPath");
  TTraceCursor oCursor;
  oCursor.iPixelIdx = iPixelIdx;
  oCursor.ix = m_arPixelInfos[iPixelIdx].x;
  oCursor.iy = m_arPixelInfos[iPixelIdx].y;
  if (!FindStartDirection(oCursor)) {
    return false;
  }

  m_oLastGreyColor = m_oPixelGrid->GetPixelColor(oCursor.ix, oCursor.iy);
  rPath.AddPoint(oCursor.ix, oCursor.iy, oCursor.enDir, oCursor.enDir90);
  SetPixelState(iPixelIdx, oCursor.ix, oCursor.iy, iTraceIdx, PixelState::LINEPART);

  while (FindNextPixel(oCursor)) {
    const TAlphaColor oColor = m_oPixelGrid->GetPixelColor(oCursor.ix, oCursor.iy);
    // A jump in the grey level ends the polyline; the cell found stays untaken.
    if (!IsSimilarGrey(oColor, m_oLastGreyColor)) {
      break;
    }
    rPath.AddPoint(oCursor.ix, oCursor.iy, oCursor.enDir, oCursor.enDir90);
    SetPixelState(oCursor.iPixelIdx, oCursor.ix, oCursor.iy, iTraceIdx, PixelState::LINEPART);
    rPath.m_oGreyColor = oColor;
    rPath.m_oRealColor = m_oLastGreyColor;
    m_oLastGreyColor = oColor;
  }
  return true;
}

bool TImageLineTraceBase::FindStartDirection(TTraceCursor& rCursor) {
  const int i = rCursor.iPixelIdx;
  if (i < 0) {
    return false;
  }
  CheckPixelIdx(i, "FindStartDirection");
  if (m_arPixelInfos[i].State != PixelState::NONE) {
    return false;
  }
  return FindDirection(i, rCursor.enDir);
}

bool TImageLineTraceBase::FindDirection(int iPixelIdx, Direction& enDir) {
  if (iPixelIdx < 0) {
    return false;
  }
  CheckPixelIdx(iPixelIdx, "FindDirection");
  if (m_arPixelInfos[iPixelIdx].State != PixelState::NONE) {
    return false;
  }
  return FindBestDirection(iPixelIdx, 0, cDirectionCount - 1, m_iPixelRadius, enDir);
}

bool TImageLineTraceBase::FindBestDirection(int iPixelIdx, int iFirst, int iLast, int iDepth,
                                            Direction& enDir) {
  if (iPixelIdx < 0) {
    return false;
  }
  CheckPixelIdx(iPixelIdx, "FindBestDirection");
  if (m_arPixelInfos[iPixelIdx].State != PixelState::NONE) {
    return false;
  }

  std::uint32_t iBest = 0;
  Direction enBest = Direction::DIR000;
  const ArrayOfValDirs& arDirSum = m_arPixelInfos[iPixelIdx].arDirSum;
  for (int k = iFirst; k <= iLast; ++k) {
    const Direction d = TurnDir(Direction::DIR000, k);
    if (arDirSum[Ord(d)] == 0) {
      continue;
    }
    const std::uint32_t iScore = GetDirScore(iPixelIdx, d, iDepth);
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
  CheckPixelIdx(iPixelIdx, "FindBestDirection");
  const PixelInfo& rInfo = m_arPixelInfos[iPixelIdx];
  static_assert(
      [] {
        for (int k = 0; k < cDirectionCount; ++k) {
          if (cDirSteps[k].x != GetDirOffset(Axis::COLUMN, ToDirection(k)) ||
              cDirSteps[k].y != GetDirOffset(Axis::ROW, ToDirection(k))) {
            return false;
          }
        }
        return true;
      }(),
      "cDirSteps differs from GetDirOffset");
  const int d = Ord(enDir);
  const TDirStep oStep = cDirSteps[d];

  // Gaps and taken pixels add nothing but do not end the walk; the edge of the trace area does,
  // since every farther cell lies outside as well.
  const int iSteps = std::min({iDepth, StepsToEdge(rInfo.x, oStep.x, m_iGridWidth),
                               StepsToEdge(rInfo.y, oStep.y, m_iGridHeight)});
  std::uint32_t iScore = rInfo.arDirSum[d];
  int ix = rInfo.x;
  int iy = rInfo.y;
  for (int s = 1; s <= iSteps; ++s) {
    ix += oStep.x;
    iy += oStep.y;
    const int q = m_arPixelIdx[ix][iy];
    if (q >= 0) {
      CheckPixelIdx(q, "FindBestDirection");
      const PixelInfo& rCell = m_arPixelInfos[q];
      iScore += rCell.State == PixelState::NONE ? rCell.arDirSum[d] : 0u;
    }
  }
  return iScore;
}

bool TImageLineTraceBase::FindNextPixel(TTraceCursor& rCursor) {
  const int ix = rCursor.ix;
  const int iy = rCursor.iy;
  const Direction d = rCursor.enDir;
  const int iHalf = GetHalfLineWidth();

  if (!IsInTraceArea(ix, iy) || m_arPixelIdx[ix][iy] < 0) {
    return false;
  }

  // q is the checked census index GetFreePixelIdx found in (iNewX, iNewY).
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
      if (q >= 0 && m_arPixelInfos[q].arDirSum[Ord(d)] > iHalf) {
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
    oTurn.iValue = oTurn.q >= 0 ? m_arPixelInfos[oTurn.q].arDirSum[Ord(enTurn)] : 0;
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

// ---------------------------------------------------------------------------------------------
// TImageLineTraceBase: selection and drawing

int TImageLineTraceBase::SelectTracePath(float x, float y) {
  if (m_lstOfTraceObjects == nullptr || m_lstOfTraceObjects->empty()) {
    return -1;
  }
  // Round half to even; anything outside the index array holds no trace pixel.
  if (!std::isfinite(x) || !std::isfinite(y)) {
    return -1;
  }
  const double ix = std::nearbyint(static_cast<double>(x));
  const double iy = std::nearbyint(static_cast<double>(y));
  if (ix < 0 || ix >= static_cast<double>(m_arPixelIdx.size())) {
    return -1;
  }
  const ArrayOfInteger& arColumn = m_arPixelIdx[static_cast<std::size_t>(ix)];
  if (iy < 0 || iy >= static_cast<double>(arColumn.size())) {
    return -1;
  }
  const int p = arColumn[static_cast<std::size_t>(iy)];
  if (p < 0) {
    return -1;
  }
  CheckPixelIdx(p, "SelectTracePath");
  const int r = m_arPixelInfos[p].TraceObjIdx;
  if (r >= static_cast<int>(m_lstOfTraceObjects->size()) || m_oPixelGrid == nullptr) {
    return -1;
  }

  for (int i = 0; i <= m_iLastPixelIdx; ++i) {
    CheckPixelIdx(i, "SelectTracePath");
    const PixelInfo& rInfo = m_arPixelInfos[i];
    const int t = rInfo.TraceObjIdx;
    if (t < 0) {
      continue;
    }
    if (m_iLastSelIdx >= 0 && t == m_iLastSelIdx) {
      m_oPixelGrid->SetPixelColor(rInfo.x, rInfo.y, PixelStateColor[Ord(rInfo.State)]);
    }
    if (t == r) {
      m_oPixelGrid->SetPixelColor(rInfo.x, rInfo.y, PixelStateSelColor[Ord(rInfo.State)]);
    }
  }
  m_iLastSelIdx = r;
  return r;
}

void TImageLineTraceBase::Draw2DObjects(IPaintBox2D* oPaintBox2D) const {
  if (oPaintBox2D == nullptr || m_lstOfTraceObjects == nullptr || m_lstOfTraceObjects->empty()) {
    return;
  }

  float W = 100.0f;
  float H = 100.0f;
  for (const std::unique_ptr<TTraceObj>& oObj : *m_lstOfTraceObjects) {
    if (const auto* oPath = dynamic_cast<const TTracePath*>(oObj.get())) {
      if (oPath->m_oMaxPnt.x > W) {
        W = oPath->m_oMaxPnt.x;
      }
      if (oPath->m_oMaxPnt.y > H) {
        H = oPath->m_oMaxPnt.y;
      }
    }
  }
  oPaintBox2D->SetSize(W, H);

  for (const std::unique_ptr<TTraceObj>& oObj : *m_lstOfTraceObjects) {
    const auto* oPath = dynamic_cast<const TTracePath*>(oObj.get());
    if (oPath == nullptr || oPath->m_iLastIdx <= 2) {
      continue;
    }
    TPathShapeData oShape;
    oShape.fStrokeThickness = static_cast<float>(oPath->m_bLineWidth);
    oShape.oStrokeColor = oPath->m_oRealColor;
    oShape.enStrokeCap = TStrokeCap::FLAT;
    oShape.arPoints.reserve(static_cast<std::size_t>(oPath->m_iLastIdx) + 1);
    for (int i = 0; i <= oPath->m_iLastIdx; ++i) {
      oShape.arPoints.push_back(TPaintPoint{oPath->m_arPt[i].x - oPath->m_oMinPnt.x,
                                            oPath->m_arPt[i].y - oPath->m_oMinPnt.y});
    }
    oShape.lWrapStretch = true;
    oShape.lHitTest = false;
    oShape.oPosition = TPaintPoint{oPath->m_oMinPnt.x, oPath->m_oMinPnt.y};
    oShape.fWidth = oPath->m_oMaxPnt.x - oPath->m_oMinPnt.x + 1.0f;
    oShape.fHeight = oPath->m_oMaxPnt.y - oPath->m_oMinPnt.y + 1.0f;
    oPaintBox2D->AddPathShape(oShape);
  }
}

void TImageLineTraceBase::ClearPanel(IPaintBox2D* oPaintBox2D) const {
  if (oPaintBox2D == nullptr) {
    return;
  }
  TRectangleShapeData oRect;
  oRect.oPosition = TPaintPoint{0.0f, 0.0f};
  oRect.fWidth = 4096.0f;
  oRect.fHeight = 2400.0f;
  oRect.oFillColor = TAlphaColors::White;
  oRect.lAlignClient = true;
  oRect.lHitTest = false;
  oPaintBox2D->AddRectangleShape(oRect);
}

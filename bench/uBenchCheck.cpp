// SPDX-License-Identifier: MIT
#include "uBenchCheck.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "uBenchCells.h"
#include "uImageLineTrace1.h"
#include "uImageLineTrace2.h"
#include "uLeanLineTrace.h"
#include "uRobotMoveTraceDFS.h"

namespace {

// The first difference found, in words: it ends the comparison.
struct TDifference {
  // Doubles as the exception's payload: Expect throws it, DifferenceOf catches it and hands the
  // text on.
  std::string sWhat;
};

// The message is built only for a difference: the checks compare many thousand values.
template <typename TWhat>
void Expect(bool lSame, TWhat fnWhat) {
  if (!lSame) {
    // Throwing leaves the whole comparison at once, so code after a passed Expect may rely on what
    // it checked, such as equal sizes before both sides are indexed.
    throw TDifference{fnWhat()};
  }
}

// The difference that fnCompare found, empty when it found none.
template <typename TCompare>
std::string DifferenceOf(TCompare fnCompare) {
  // Only TDifference is caught; any other exception thrown during a run passes through to the
  // caller.
  try {
    fnCompare();
  } catch (const TDifference& rDifference) {
    return rDifference.sWhat;
  }
  // An empty text can stand for equality because every message passed to Expect contains some
  // fixed words.
  return {};
}

void AbortOnDifference(const std::string& sDifference, const char* sCase) {
  if (!sDifference.empty()) {
    std::fprintf(stderr, "product and lean differ (%s): %s\n", sCase, sDifference.c_str());
    std::abort();
  }
}

// A copy of the pattern's cells, of the pattern's size.
std::unique_ptr<TBenchCells> CopyOf(const IPixelCells& oPattern) {
  const int iWidth = oPattern.GetGridWidth();
  const int iHeight = oPattern.GetGridHeight();
  auto oCopy = std::make_unique<TBenchCells>(iWidth, iHeight);
  // Both bounds are inclusive: cells run over columns 0..width and rows 0..height, so a width of
  // 40 gives 41 columns, border included.
  for (int iy = 0; iy <= iHeight; ++iy) {
    for (int ix = 0; ix <= iWidth; ++ix) {
      oCopy->SetPixelColor(ix, iy, oPattern.GetPixelColor(ix, iy));
    }
  }
  return oCopy;
}

void CompareWrites(const TRecordingCells& oProduct, const TRecordingCells& oLean) {
  const std::vector<TColorWrite>& arA = oProduct.GetWrites();
  const std::vector<TColorWrite>& arB = oLean.GetWrites();
  // The sizes must be compared first, as the loop below indexes both lists by the length of the
  // product's.
  Expect(arA.size() == arB.size(), [&] {
    return std::string("colour writes " + std::to_string(arA.size()) + " vs " +
                       std::to_string(arB.size()));
  });
  for (std::size_t i = 0; i < arA.size(); ++i) {
    // Compared position by position, so the same writes in a different order count as a
    // difference.
    Expect(arA[i] == arB[i], [&] { return std::string("colour write " + std::to_string(i)); });
  }
}

// The tracer's census, opened for the comparison.
template <typename TTracer>
class TCensusProbe : public TTracer {
 public:
  using TTracer::TTracer;
  // The base is a template parameter, so its members are found only through this->.
  const PixelInfo& Record(int i) const { return this->m_arPixelInfos[i]; }
  int LastIdx() const { return this->m_iLastPixelIdx; }
};

template <typename TTracer>
void CompareTrace(const TCensusProbe<TTracer>& oTrace, bool lResult, const TLeanLineTrace& oLean,
                  bool lLeanResult) {
  Expect(lResult == lLeanResult, [&] { return std::string("DoTrace result"); });

  const std::vector<TLeanLineTrace::TRecord>& arRecords = oLean.Records();
  // The product keeps the index of its last record, the lean trace a vector: a last index of 4
  // must meet 5 records. Once this holds, the loop below stays inside both.
  Expect(oTrace.LastIdx() + 1 == static_cast<int>(arRecords.size()),
         [&] { return std::string("census length"); });
  for (int i = 0; i <= oTrace.LastIdx(); ++i) {
    const PixelInfo& rA = oTrace.Record(i);
    const TLeanLineTrace::TRecord& rB = arRecords[i];
    bool lSame = rA.x == rB.x && rA.y == rB.y && rA.Sum == rB.Sum &&
                 rA.TraceObjIdx == rB.TraceObjIdx && Ord(rA.State) == rB.State;
    for (int d = 0; d < 8; ++d) {
      // Folded into one flag, so a differing ray mask is reported as its record's number, without
      // the direction.
      lSame = lSame && rA.arDirSum[d] == rB.arMasks[d];
    }
    Expect(lSame, [&] { return std::string("census record " + std::to_string(i)); });
  }

  const TListOfTraceObjects* pList = oTrace.GetListOfTraceObjects();
  const std::vector<TLeanLineTrace::TPolyline>& arLines = oLean.Polylines();
  // A null list counts as no polylines; the loop below then never runs and the list is not
  // dereferenced.
  const std::size_t iPaths = pList == nullptr ? 0 : pList->size();
  Expect(iPaths == arLines.size(), [&] {
    return std::string("polylines " + std::to_string(iPaths) + " vs " +
                       std::to_string(arLines.size()));
  });
  for (std::size_t j = 0; j < iPaths; ++j) {
    const auto* pPath = dynamic_cast<const TTracePath*>((*pList)[j].get());
    const TLeanLineTrace::TPolyline& rLine = arLines[j];
    const auto sWhat = [j] { return "polyline " + std::to_string(j); };
    // The cast yields null for an object of another type, so this has to pass before the reference
    // is bound.
    Expect(pPath != nullptr, [&] { return std::string(sWhat() + " is no path"); });
    const TTracePath& rPath = *pPath;
    // The product holds the length twice, as a last index and as a count, and both must agree with
    // the lean one: 7 points need a last index of 6 and a count of 7.
    Expect(rPath.m_iLastIdx + 1 == rLine.iCount && rPath.m_iPixelCntPath == rLine.iCount,
           [&] { return std::string(sWhat() + " length"); });
    Expect(rPath.m_oMinPnt.x == rLine.fMinX && rPath.m_oMinPnt.y == rLine.fMinY &&
               rPath.m_oMaxPnt.x == rLine.fMaxX && rPath.m_oMaxPnt.y == rLine.fMaxY,
           [&] { return std::string(sWhat() + " box"); });
    Expect(rPath.m_oGreyColor == rLine.oGreyColor && rPath.m_oRealColor == rLine.oRealColor,
           [&] { return std::string(sWhat() + " colours"); });
    // The lean polyline has no fields for these two, so the product is held to fixed values.
    Expect(rPath.m_bLineWidth == 1 && rPath.m_enPathType == PathType::PATH_NONE,
           [&] { return std::string(sWhat() + " width or type"); });
    for (int d = 0; d < 8; ++d) {
      Expect(rPath.m_arCntDirs[d] == rLine.arCntDirs[d],
             [&] { return std::string(sWhat() + " direction counts"); });
    }
    for (int k = 0; k < rLine.iCount; ++k) {
      // The lean trace keeps the points of all polylines in shared arrays, the product one array
      // per path. With iFirst 10, point 3 of the path is compared with entry 13.
      const int p = rLine.iFirst + k;
      Expect(rPath.m_arPt[k].x == oLean.PointX(p) && rPath.m_arPt[k].y == oLean.PointY(p) &&
                 Ord(rPath.m_arDirs[k]) == oLean.Dir(p) &&
                 Ord(rPath.m_arDirs90[k]) == oLean.Dir90(p),
             [&] { return std::string(sWhat() + " point " + std::to_string(k)); });
    }
  }
}

template <typename TTracer>
void CompareTracer(const IPixelCells& oPattern, int iVariant, int iMaxLineWidth) {
  // Each side gets its own copy because both runs write colours into their cells; on a shared grid
  // the second would start from the first one's result.
  std::unique_ptr<TBenchCells> oProductCells = CopyOf(oPattern);
  std::unique_ptr<TBenchCells> oLeanCells = CopyOf(oPattern);
  TRecordingCells oProductRecorder(*oProductCells);
  TRecordingCells oLeanRecorder(*oLeanCells);

  TCensusProbe<TTracer> oTrace(&oProductRecorder, 127);
  // Decided at compile time, so the setter is compiled only for line trace 2.
  if constexpr (std::is_same_v<TTracer, TImageLineTrace2>) {
    oTrace.SetMaxLineWidth(iMaxLineWidth);
  }
  const bool lResult = oTrace.DoTrace();
  TLeanLineTrace oLean;
  const bool lLeanResult = oLean.Run(oLeanRecorder, 127, iVariant, iMaxLineWidth);

  // Results, census and polylines are compared before the writes, so a difference in them is the
  // one named when the writes differ too.
  CompareTrace(oTrace, lResult, oLean, lLeanResult);
  CompareWrites(oProductRecorder, oLeanRecorder);
}

void CompareRobot(const IPixelCells& oPattern, int iStartX, int iStartY,
                  TLeanRobot::TOrder enOrder) {
  std::unique_ptr<TBenchCells> oProductCells = CopyOf(oPattern);
  std::unique_ptr<TBenchCells> oLeanCells = CopyOf(oPattern);
  TRecordingCells oProductRecorder(*oProductCells);
  TRecordingCells oLeanRecorder(*oLeanCells);

  TRobotMoveTraceDFS oRobot(oProductRecorder);
  // At most one of the three flags is true; Plain sets none of them.
  oRobot.SetOptions(enOrder == TLeanRobot::TOrder::LeftHand,
                    enOrder == TLeanRobot::TOrder::WestBeforeSouth,
                    enOrder == TLeanRobot::TOrder::SouthBeforeEast);
  oRobot.SetRobotPos({iStartX, iStartY});
  oRobot.Run();
  TLeanRobot oLean;
  oLean.Run(oLeanRecorder, iStartX, iStartY, enOrder);

  const std::vector<TGridPos> arPath = oRobot.GetPath();
  // Equal lengths are needed before the loop reads the lean path by the product's indices.
  Expect(static_cast<int>(arPath.size()) == oLean.GetPathLength(), [&] {
    return std::string("path length " + std::to_string(arPath.size()) + " vs " +
                       std::to_string(oLean.GetPathLength()));
  });
  for (std::size_t i = 0; i < arPath.size(); ++i) {
    const int k = static_cast<int>(i);
    Expect(arPath[i].ix == oLean.PathX(k) && arPath[i].iy == oLean.PathY(k),
           [&] { return std::string("path entry " + std::to_string(i)); });
  }
  // Covers the border column and row too, not just the visible cells.
  for (int ix = 0; ix <= oPattern.GetGridWidth(); ++ix) {
    for (int iy = 0; iy <= oPattern.GetGridHeight(); ++iy) {
      Expect(oRobot.GetVisitCount(ix, iy) == oLean.VisitCount(ix, iy),
             [&] { return "visit count of " + std::to_string(ix) + "," + std::to_string(iy); });
    }
  }
  CompareWrites(oProductRecorder, oLeanRecorder);
}

}  // namespace

std::string RobotDifference(const IPixelCells& oPattern, int iStartX, int iStartY,
                            TLeanRobot::TOrder enOrder) {
  return DifferenceOf([&] { CompareRobot(oPattern, iStartX, iStartY, enOrder); });
}

std::string LineTraceDifference(const IPixelCells& oPattern, int iVariant, int iMaxLineWidth) {
  return DifferenceOf([&] {
    // Any value other than 1 selects line trace 2, and the lean run is then given 2, whatever was
    // passed in.
    if (iVariant == 1) {
      CompareTracer<TImageLineTrace1>(oPattern, 1, iMaxLineWidth);
    } else {
      CompareTracer<TImageLineTrace2>(oPattern, 2, iMaxLineWidth);
    }
  });
}

void CheckRobotAgainstLean(const IPixelCells& oPattern, int iStartX, int iStartY,
                           TLeanRobot::TOrder enOrder, const char* sCase) {
  AbortOnDifference(RobotDifference(oPattern, iStartX, iStartY, enOrder), sCase);
}

void CheckLineTraceAgainstLean(const IPixelCells& oPattern, int iVariant, int iMaxLineWidth,
                               const char* sCase) {
  AbortOnDifference(LineTraceDifference(oPattern, iVariant, iMaxLineWidth), sCase);
}

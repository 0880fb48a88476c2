// SPDX-License-Identifier: MIT
#include "uLineTraceRun.h"

namespace {

// Adapts a line tracer to the run interface: Run starts the trace, and each recorded colour change
// updates running counts that ReadFigures and the activity text report. Polylines are recognised
// as finished by the growth of the tracer's list, cells by their colour, so the counts depend on
// these two constants matching what the tracer paints. Output, selection and preview read the same
// list afterwards.
constexpr TAlphaColor PolylineCellColor = PixelStateColor[Ord(PixelState::LINEPART)];
constexpr TAlphaColor YellowCellColor = PixelStateColor[Ord(PixelState::UNKNOWN)];

}  // namespace

// Takes ownership of the tracer; oCells is read here only for the grid size.
TLineTraceRun::TLineTraceRun(std::unique_ptr<TImageLineTraceBase> oTracer,
                             const IPixelCells& oCells, int iMinPixels, bool lSideDirections,
                             bool lCountsYellow)
    : m_oTracer(std::move(oTracer)),
      m_iMinPixels(iMinPixels),
      m_lSideDirections(lSideDirections),
      m_lCountsYellow(lCountsYellow),
      m_oTaken(oCells.GetGridWidth(), oCells.GetGridHeight()) {}

bool TLineTraceRun::Run(const TCell*) {
  return m_oTracer->DoTrace();
}

// A missing list counts as 0, so this can be asked before and during the trace.
int TLineTraceRun::ListSize() const {
  const TListOfTraceObjects* pList = m_oTracer->GetListOfTraceObjects();
  return pList == nullptr ? 0 : static_cast<int>(pList->size());
}

// A polyline's cells turn light blue as it grows; line trace 2 turns the one cell of an attempt
// it drops yellow again, so the points are the light-blue cells since the list last grew.
std::string LineTraceActivityText(const TStepActivity& oActivity) {
  return "baut Polylinie " + std::to_string(oActivity.iFirst) + ", Punkt " +
         std::to_string(oActivity.iSecond);
}

void TLineTraceRun::StepRecorded(std::size_t, const TCellChange& oChange) {
  m_oTaken.Add(oChange);
  const int iPolylines = ListSize();
  // The reset precedes the counting, so the change that first shows a longer list already counts
  // as point 1 of the next polyline.
  if (iPolylines != m_iPolylinesSeen) {
    m_iPolylinesSeen = iPolylines;
    m_iPoints = 0;
  }
  // Each difference is 1, 0 or -1: a cell going from light blue to yellow takes one from the
  // points and adds one to the yellow cells, and repainting in the same colour changes neither.
  m_iPoints += (oChange.oTo == PolylineCellColor) - (oChange.oFrom == PolylineCellColor);
  m_iYellow += (oChange.oTo == YellowCellColor) - (oChange.oFrom == YellowCellColor);
}

// At the end the list may have grown after the last change; the last polyline's points stay in
// view.
void TLineTraceRun::ReadFigures(int* arValues) const {
  // arValues needs room for three values, or four with m_lCountsYellow, in the order of the
  // description's arFigures.
  arValues[0] = m_oTaken.Count();
  arValues[1] = ListSize();
  arValues[2] = m_iPoints;
  if (m_lCountsYellow) {
    arValues[3] = m_iYellow;
  }
}

void AppendTracePolylines(const TListOfTraceObjects& lstObjects, bool lSideDirections,
                          TRunOutput& rOutput) {
  std::vector<const TTracePath*> arPaths;
  arPaths.reserve(lstObjects.size());
  std::size_t iTotal = 0;
  for (const auto& pObject : lstObjects) {
    const auto* pPath = dynamic_cast<const TTracePath*>(pObject.get());
    // Null entries are kept so that the position in arPaths remains the list index.
    arPaths.push_back(pPath);
    iTotal += pPath == nullptr ? 0 : static_cast<std::size_t>(pPath->m_iLastIdx + 1);
  }
  rOutput.arPolylines.reserve(rOutput.arPolylines.size() + arPaths.size());
  rOutput.arPoints.reserve(rOutput.arPoints.size() + iTotal);
  rOutput.arDirs.reserve(rOutput.arDirs.size() + iTotal);
  rOutput.arDirs90.reserve(rOutput.arDirs90.size() + (lSideDirections ? iTotal : 0));
  for (std::size_t i = 0; i < arPaths.size(); ++i) {
    const TTracePath* pPath = arPaths[i];
    if (pPath == nullptr) {
      continue;
    }
    const auto iCount = static_cast<std::size_t>(pPath->m_iLastIdx + 1);
    // The size of arPoints is this polyline's start offset, so the record must be added before its
    // points. After polylines of 5 and 7 points in an empty output, the third starts at 12.
    rOutput.arPolylines.push_back({static_cast<int>(i), pPath->m_bLineWidth, pPath->m_oRealColor,
                                   rOutput.arPoints.size(), iCount});
    rOutput.arPoints.insert(rOutput.arPoints.end(), pPath->m_arPt.begin(),
                            pPath->m_arPt.begin() + iCount);
    rOutput.arDirs.insert(rOutput.arDirs.end(), pPath->m_arDirs.begin(),
                          pPath->m_arDirs.begin() + iCount);
    if (lSideDirections) {
      rOutput.arDirs90.insert(rOutput.arDirs90.end(), pPath->m_arDirs90.begin(),
                              pPath->m_arDirs90.begin() + iCount);
    }
  }
}

void TLineTraceRun::CollectOutput(TRunOutput& rOutput) const {
  if (const TListOfTraceObjects* pList = m_oTracer->GetListOfTraceObjects()) {
    AppendTracePolylines(*pList, m_lSideDirections, rOutput);
  }
}

// Only a trace that was started and built polylines has anything to select.
int TLineTraceRun::SelectAt(const TCell& oCell) {
  // A pixel count equal to m_iMinPixels is still refused.
  if (GetPixelCount() <= m_iMinPixels || ListSize() == 0) {
    return -1;
  }
  return m_oTracer->SelectTracePath(static_cast<float>(oCell.ix), static_cast<float>(oCell.iy));
}

void TLineTraceRun::DrawPreview(IPaintBox2D& oBox) const {
  // The white rectangle fills the box, so it is added ahead of the polylines. Without polylines it
  // is the only shape.
  m_oTracer->ClearPanel(&oBox);
  m_oTracer->Draw2DObjects(&oBox);
}

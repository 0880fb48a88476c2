// SPDX-License-Identifier: MIT
#include "uPolylineRows.h"

#include <cmath>
#include <cstddef>
#include <memory>

std::vector<TPolylineRow> PolylineRows(const TListOfTraceObjects& lstObjects) {
  std::vector<TPolylineRow> arRows;
  arRows.reserve(lstObjects.size());
  for (std::size_t k = 0; k < lstObjects.size(); ++k) {
    const auto* pPath = dynamic_cast<const TTracePath*>(lstObjects[k].get());
    if (pPath == nullptr) {
      continue;
    }
    TPolylineRow oRow;
    oRow.iIndex = static_cast<int>(k);
    if (pPath->m_iLastIdx < 0) {
      arRows.push_back(oRow);
      continue;
    }
    oRow.iPoints = pPath->m_iLastIdx + 1;
    oRow.oStart = pPath->m_arPt[0];
    oRow.oEnd = pPath->m_arPt[static_cast<std::size_t>(pPath->m_iLastIdx)];
    for (int i = 1; i <= pPath->m_iLastIdx; ++i) {
      const Point& a = pPath->m_arPt[static_cast<std::size_t>(i - 1)];
      const Point& b = pPath->m_arPt[static_cast<std::size_t>(i)];
      oRow.dLength += std::hypot(static_cast<double>(b.x - a.x), static_cast<double>(b.y - a.y));
    }
    oRow.oMin = pPath->m_oMinPnt;
    oRow.oMax = pPath->m_oMaxPnt;
    oRow.iLineWidth = pPath->m_bLineWidth;
    arRows.push_back(oRow);
  }
  return arRows;
}

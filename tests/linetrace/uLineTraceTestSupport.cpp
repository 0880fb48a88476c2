// SPDX-License-Identifier: MIT
#include "uLineTraceTestSupport.h"

#include <cstdlib>
#include <iomanip>
#include <sstream>

namespace {

// Turns traced polylines into short texts, so that a whole path can be compared with one string.
// DescribePaths hands each path of a list to DescribePath, which writes the corner cells and
// appends the directions coded by DirRunsText. Only entries up to m_iLastIdx count as points,
// since the arrays may be longer.
std::string CellText(const Point& rPt) {
  std::ostringstream os;
  os << rPt.x << "," << rPt.y;
  return os.str();
}

std::string DirText(Direction enDir) {
  std::ostringstream os;
  os << std::setw(3) << std::setfill('0') << Ord(enDir) * 45;
  return os.str();
}

}  // namespace

std::string DirRunsText(const ArrayOfDirs& arDirs, int iCount) {
  std::string sOut;
  for (int i = 0; i < iCount;) {
    int iRun = 1;
    // The bound is tested before the entry is read, so a run ends at iCount even if unused entries
    // behind it hold the same direction.
    while (i + iRun < iCount && arDirs[i + iRun] == arDirs[i]) {
      ++iRun;
    }
    sOut += (sOut.empty() ? "" : " ") + DirText(arDirs[i]) + "*" + std::to_string(iRun);
    i += iRun;
  }
  return sOut;
}

std::string DescribePath(const TTracePath& rPath) {
  const int iCount = rPath.m_iLastIdx + 1;
  if (iCount == 0) {
    return "empty";
  }
  std::string sOut = CellText(rPath.m_arPt[0]);
  float fLastDx = 0.0f;
  float fLastDy = 0.0f;
  for (int i = 1; i < iCount; ++i) {
    const float fDx = rPath.m_arPt[i].x - rPath.m_arPt[i - 1].x;
    const float fDy = rPath.m_arPt[i].y - rPath.m_arPt[i - 1].y;
    const bool lNeighbour = std::abs(fDx) <= 1 && std::abs(fDy) <= 1 && (fDx != 0 || fDy != 0);
    if (!lNeighbour) {
      sOut += " !";
    }
    // A corner is known only one step later, hence the point before: 0,0 1,0 2,0 2,1 gives "0,0
    // 2,0 2,1 [4]". The first step has nothing to compare with.
    if (i > 1 && (fDx != fLastDx || fDy != fLastDy)) {
      sOut += " " + CellText(rPath.m_arPt[i - 1]);
    }
    fLastDx = fDx;
    fLastDy = fDy;
  }
  if (iCount > 1) {
    sOut += " " + CellText(rPath.m_arPt[iCount - 1]);
  }
  sOut += " [" + std::to_string(iCount) + "]";
  return sOut + " " + DirRunsText(rPath.m_arDirs, iCount);
}

std::vector<std::string> DescribePaths(const TListOfTraceObjects* oList) {
  std::vector<std::string> arOut;
  if (oList == nullptr) {
    return arOut;
  }
  for (const auto& oObj : *oList) {
    const auto* oPath = dynamic_cast<const TTracePath*>(oObj.get());
    arOut.push_back(oPath != nullptr ? DescribePath(*oPath) : "not a path");
  }
  return arOut;
}

const TTracePath& PathAt(const TListOfTraceObjects& rList, std::size_t i) {
  // A bad index or an element that is no path throws here.
  return dynamic_cast<const TTracePath&>(*rList.at(i));
}

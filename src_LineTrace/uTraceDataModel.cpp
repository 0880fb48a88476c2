#include "uTraceDataModel.h"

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

// SPDX-License-Identifier: MIT
#include "uTraceDataModel.h"

#include <cstring>

// ---------------------------------------------------------------------------------------------
// TIndexArray

void TIndexArray::assign(std::size_t iColumns, std::size_t iRows, std::int32_t iValue) {
  // The entries come first, the counts after: if the allocation throws, the counts are not yet
  // changed. Earlier entries are all overwritten.
  m_arEntries.assign(iColumns * iRows, iValue);
  m_iColumns = iColumns;
  m_iRows = iRows;
}

template <typename TValue>
TValue& TIndexArray::TColumn<TValue>::at(std::size_t iy) const {
  if (iy >= m_iRows) {
    throw std::out_of_range("TIndexArray: no row " + std::to_string(iy));
  }
  // The stride is the array's column count, as entries lie row after row. With 5 columns, row 2 of
  // column 3 is entry 3 + 2 * 5 = 13.
  return m_pFirst[iy * m_iStride];
}
// The body of at stands in this source file, so both element types are instantiated here; without
// these lines, callers in other files would not link.
template class TIndexArray::TColumn<std::int32_t>;
template class TIndexArray::TColumn<const std::int32_t>;

TIndexArray::TColumn<std::int32_t> TIndexArray::at(std::size_t ix) {
  if (ix >= m_iColumns) {
    throw std::out_of_range("TIndexArray: no column " + std::to_string(ix));
  }
  // Checks the column only; the row is checked by the view's own at, while its operator[] checks
  // nothing.
  return (*this)[ix];
}

TIndexArray::TColumn<const std::int32_t> TIndexArray::at(std::size_t ix) const {
  if (ix >= m_iColumns) {
    throw std::out_of_range("TIndexArray: no column " + std::to_string(ix));
  }
  return (*this)[ix];
}

// ---------------------------------------------------------------------------------------------
// TTraceObj: a header of one grain before the object holds the resource it came from, null for
// the heap.

namespace {

// Equal to the arena's grain, so the object behind the header keeps 16-byte alignment and the
// request stays within the arena's blocks.
constexpr std::size_t cObjectHeader = 16;
static_assert(sizeof(std::pmr::memory_resource*) <= cObjectHeader);

void* PlaceAfterHeader(void* pBlock, std::pmr::memory_resource* pArena) {
  std::memcpy(pBlock, &pArena, sizeof pArena);
  return static_cast<std::byte*>(pBlock) + cObjectHeader;
}

}  // namespace

void* TTraceObj::operator new(std::size_t iSize) {
  return PlaceAfterHeader(::operator new(iSize + cObjectHeader), nullptr);
}

void* TTraceObj::operator new(std::size_t iSize, std::pmr::memory_resource& rArena) {
  return PlaceAfterHeader(rArena.allocate(iSize + cObjectHeader, cObjectHeader), &rArena);
}

// The virtual destructor makes iSize the size of the object's real type, also through a base
// pointer. The arena needs the same sum as at allocation to pick the free list: 100 + 16 bytes are
// 8 grains both times.
void TTraceObj::operator delete(void* p, std::size_t iSize) {
  // No header lies before a null pointer, so it must not be read.
  if (p == nullptr) {
    return;
  }
  void* pBlock = static_cast<std::byte*>(p) - cObjectHeader;
  std::pmr::memory_resource* pArena = nullptr;
  std::memcpy(&pArena, pBlock, sizeof pArena);
  if (pArena == nullptr) {
    ::operator delete(pBlock);
  } else {
    pArena->deallocate(pBlock, iSize + cObjectHeader, cObjectHeader);
  }
}

void TTraceObj::operator delete(void* p, std::pmr::memory_resource& /*rArena*/) {
  // The arena keeps the memory of an object that was never built; it ends with the arena.
  (void)p;
}

// ---------------------------------------------------------------------------------------------
// TTracePath

void TTracePath::AddPoint(int x, int y, Direction dir, Direction dir90) {
  AddPoint(static_cast<float>(x), static_cast<float>(y), dir, dir90);
}

void TTracePath::AddPoint(float x, float y, Direction dir, Direction dir90) {
  // The index starts at -1, so the first point lands in entry 0. The arrays must reach the new
  // index before the three writes.
  ++m_iLastIdx;
  CheckArraySize(m_iLastIdx);
  m_arPt[m_iLastIdx] = Point{x, y};
  m_arDirs[m_iLastIdx] = dir;
  m_arDirs90[m_iLastIdx] = dir90;

  // Both bounds are tested separately, without else: a first point at x = 5 must lower the minimum
  // from 1000000000 and raise the maximum from 0.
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

void TTracePath::ReservePoints(int iCount) {
  // Entries in use plus the new ones. With m_iLastIdx = 6 and iCount = 8 this is 15, rounded up
  // below to 20.
  const int iNeeded = m_iLastIdx + 1 + iCount;
  if (iCount > 0 && iNeeded > static_cast<int>(m_arPt.size())) {
    const auto iNewLength =
        static_cast<std::size_t>((iNeeded + cArrayGrowth - 1) / cArrayGrowth * cArrayGrowth);
    m_arPt.resize(iNewLength);
    m_arDirs.resize(iNewLength);
    m_arDirs90.resize(iNewLength);
  }
}

// CheckArraySize looks at m_arPt alone, so all three arrays must grow by the same amount here.
void TTracePath::GrowArrays() {
  const std::size_t iNewLength = m_arPt.size() + cArrayGrowth;
  m_arPt.resize(iNewLength);
  // Value-initialised entries are DIR000; this form fills plain bytes, where resizing with an
  // explicit value goes through the general insert.
  m_arDirs.resize(iNewLength);
  m_arDirs90.resize(iNewLength);
}

// ---------------------------------------------------------------------------------------------
// ETraceIndexError

ETraceIndexError::ETraceIndexError(const std::string& sSourceName, const std::string& sPosition,
                                   int iIndex, int iLength)
    : std::logic_error(std::string(cMessage) + " (" + sSourceName + ", " + sPosition + ": index " +
                       std::to_string(iIndex) + ", length " + std::to_string(iLength) + ")"),
      m_sSourceName(sSourceName),
      m_sPosition(sPosition) {}

// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <stdexcept>
#include <string>
#include <vector>

#include "uCellGeometry.h"
#include "uPixelCells.h"

// The trace data model both line tracers share: directions and their steps, pixel states, the
// census record, traced objects and polylines, the state colours and the index error.

// ---------------------------------------------------------------------------------------------
// Enumerations (one byte each)

// State of a trace pixel. NONE: not taken by any polyline yet.
enum class PixelState : std::uint8_t { NONE, UNKNOWN, CHAR, SYMBOL, LINEPART, LINECENTER };

enum class PathType : std::uint8_t {
  PATH_NONE,
  PATH_UNKNOWN,
  PATH_LINE,
  PATH_RECTANGLE,
  PATH_CIRCLE,
  PATH_CURVE,
  PATH_SMALLTHING
};

static_assert(sizeof(PixelState) == 1 && sizeof(PathType) == 1);

constexpr int cPixelStateCount = 6;

constexpr int Ord(PixelState enState) {
  return static_cast<int>(enState);
}

// ---------------------------------------------------------------------------------------------
// Arrays and records

// One unsigned 16-bit value per direction, indexed by the direction's ordinal.
using ArrayOfValDirs = std::array<std::uint16_t, cDirectionCount>;

// One trace pixel of the census: one record per dark cell, so its size is most of a tracer's
// memory on a large grid; columns and rows (at most 8192) and the bit sum (at most 128) fit 16
// bits.
struct PixelInfo {
  std::int32_t TraceObjIdx = -1;  // list index of the polyline that took the pixel, -1 while NONE
  std::int16_t x = 0;             // column
  std::int16_t y = 0;             // row
  std::int16_t Sum = 0;           // set bits over all eight ray masks
  PixelState State = PixelState::NONE;
  ArrayOfValDirs arDirSum{};  // ray masks: bit k-1 set when the cell k steps away is a trace pixel
};

// The point arrays of a polyline take their memory from a resource: the heap by default, the
// tracer's arena for the polylines a tracer builds; the census records always live in the
// tracer's arena.
using ArrayOfDirs = std::pmr::vector<Direction>;
using ArrayOfInteger = std::vector<std::int32_t>;
using ArrayOfPoint = std::pmr::vector<Point>;
using ArrayOfPixelInfo = std::pmr::vector<PixelInfo>;  // in the tracer's arena

// The tracers' index array: columns of integers, indexed [column][row] like an array of arrays,
// all columns of one length and held in one block. So a census allocates it once, and the
// neighbour of an entry in any direction lies a fixed distance away. The block holds the entries
// row after row, as the census takes the cells and as the walk mostly moves: the cells around a
// pixel then lie in few cache lines and pages, whatever the grid's width.
class TIndexArray {
 public:
  // A view of one column: its entries lie one row's length apart.
  template <typename TValue>
  class TColumn {
   public:
    TColumn(TValue* pFirst, std::size_t iStride, std::size_t iRows)
        : m_pFirst(pFirst), m_iStride(iStride), m_iRows(iRows) {}
    TValue& operator[](std::size_t iy) const { return m_pFirst[iy * m_iStride]; }
    // Throws std::out_of_range for a row past the column.
    TValue& at(std::size_t iy) const;
    std::size_t size() const { return m_iRows; }

   private:
    TValue* m_pFirst;
    std::size_t m_iStride;
    std::size_t m_iRows;
  };

  // Empty; the entries will live in pMemory, which must outlive the array.
  explicit TIndexArray(std::pmr::memory_resource* pMemory = std::pmr::get_default_resource())
      : m_arEntries(pMemory) {}

  // iColumns columns of iRows entries, each iValue (both counts at least 0).
  void assign(std::size_t iColumns, std::size_t iRows, std::int32_t iValue);

  std::size_t size() const { return m_iColumns; }
  bool empty() const { return m_iColumns == 0; }
  std::size_t Rows() const { return m_iRows; }

  TColumn<std::int32_t> operator[](std::size_t ix) {
    return {m_arEntries.data() + ix, m_iColumns, m_iRows};
  }
  TColumn<const std::int32_t> operator[](std::size_t ix) const {
    return {m_arEntries.data() + ix, m_iColumns, m_iRows};
  }
  // Throw std::out_of_range for a column past the array.
  TColumn<std::int32_t> at(std::size_t ix);
  TColumn<const std::int32_t> at(std::size_t ix) const;

  // Entry [ix][iy] is data()[iy * size() + ix].
  std::int32_t* data() { return m_arEntries.data(); }
  const std::int32_t* data() const { return m_arEntries.data(); }

 private:
  std::pmr::vector<std::int32_t> m_arEntries;
  std::size_t m_iColumns = 0;
  std::size_t m_iRows = 0;
};

using ArrayOfArrayOfInteger = TIndexArray;  // [column][row]

// Display colours of the pixel states: as classified, and as part of the selected polyline.
inline constexpr std::array<TAlphaColor, cPixelStateCount> PixelStateColor = {
    0xFF000000,  // NONE: black
    0xFFFFFF00,  // UNKNOWN: yellow
    0xFF00FFFF,  // CHAR: cyan
    0xFF008000,  // SYMBOL: green
    0xFFADD8E6,  // LINEPART: light blue
    0xFF0000FF,  // LINECENTER: blue
};
inline constexpr std::array<TAlphaColor, cPixelStateCount> PixelStateSelColor = {
    0xFF000000,  // NONE: black
    0xFFE0FFFF,  // UNKNOWN: light cyan
    0xFF8B0000,  // CHAR: dark red
    0xFF8B0000,  // SYMBOL: dark red
    0xFFFFB6C1,  // LINEPART: light pink
    0xFF8B0000,  // LINECENTER: dark red
};

// ---------------------------------------------------------------------------------------------
// Traced objects

// Base of all traced objects: the bounding box of its points. Without points the minimum lies
// above the maximum in both coordinates.
//
// A traced object lives on the heap (new TTracePath) or in a tracer's arena
// (new (rArena) TTracePath(&rArena)); delete, and so the list's unique_ptr, gives either kind
// back where it came from: a header before the object names its memory resource.
class TTraceObj {
 public:
  TTraceObj() = default;
  virtual ~TTraceObj() = default;

  static void* operator new(std::size_t iSize);
  static void* operator new(std::size_t iSize, std::pmr::memory_resource& rArena);
  static void operator delete(void* p, std::size_t iSize);
  // Only when a constructor of an object placed in rArena throws.
  static void operator delete(void* p, std::pmr::memory_resource& rArena);

  Point m_oMinPnt{1000000000.0f, 1000000000.0f};
  Point m_oMaxPnt{0.0f, 0.0f};
};

// A traced polyline. The three point arrays always have the same length, a multiple of 10, and
// entries 0..m_iLastIdx are in use.
class TTracePath : public TTraceObj {
 public:
  // The point arrays on the heap.
  TTracePath() = default;
  // The point arrays in pResource, e.g. a tracer's arena, which must outlive the path.
  explicit TTracePath(std::pmr::memory_resource* pResource)
      : m_arPt(pResource), m_arDirs(pResource), m_arDirs90(pResource) {}

  // The tracers add cells with the integer form.
  void AddPoint(int x, int y, Direction dir, Direction dir90);
  void AddPoint(float x, float y, Direction dir, Direction dir90);
  // Lengthens the three arrays at once to the multiple of 10 that the next iCount points need,
  // as many single AddPoint calls would in steps, so that adding them moves no array.
  void ReservePoints(int iCount);

  PathType m_enPathType = PathType::PATH_NONE;
  TAlphaColor m_oGreyColor = 0x00000000;  // colour of the latest point's cell before marking
  TAlphaColor m_oRealColor = 0x00000000;  // the same for the point before it; the stroke colour
  std::int32_t m_iPixelCntPath = 0;
  std::uint8_t m_bLineWidth = 1;
  std::int32_t m_iLastIdx = -1;
  ArrayOfPoint m_arPt;
  ArrayOfDirs m_arDirs;          // direction of travel per point
  ArrayOfDirs m_arDirs90;        // side direction per point, as handed in by the tracer
  ArrayOfValDirs m_arCntDirs{};  // points added per direction of travel

 private:
  static constexpr int cArrayGrowth = 10;

  // Makes index i usable in the three point arrays, growing them by 10 entries when needed.
  void CheckArraySize(int i) {
    if (i >= static_cast<int>(m_arPt.size())) {
      GrowArrays();
    }
  }
  void GrowArrays();
};

// In the tracer's arena for the lists a tracer builds.
using TListOfTraceObjects = std::pmr::vector<std::unique_ptr<TTraceObj>>;

// ---------------------------------------------------------------------------------------------
// Errors

// A census index that points past the census. It cannot happen with a census built by the
// tracer itself; it guards against a corrupted index array and ends the running operation.
class ETraceIndexError : public std::logic_error {
 public:
  static constexpr const char* cMessage = "m_arPixelInfos - Indexueberlauf!";

  ETraceIndexError(const std::string& sSourceName, const std::string& sPosition, int iIndex,
                   int iLength);

  const std::string& GetSourceName() const { return m_sSourceName; }
  const std::string& GetPosition() const { return m_sPosition; }

 private:
  std::string m_sSourceName;
  std::string m_sPosition;
};

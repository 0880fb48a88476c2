// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "uPaintBox2DIntf.h"
#include "uPixelCells.h"
#include "uPixelCensus.h"
#include "uTraceArena.h"
#include "uTraceDataModel.h"

// The tracer base both line tracers share: the walk from the census to the polylines, and the
// selection and drawing of the polylines (uImageLineTraceDraw.cpp).

// Line-trace settings every tracer starts with.
constexpr int cDefaultMaxLineWidth = 10;
constexpr int cDefaultPixelRadius = 12;

// Takes the census of the trace pixels when it is created and builds polylines from it in
// DoTrace. The census is a protected base: the walk and the tracers read its records and index
// array at every step, and check each census index through its accessors before use.
//
// A tracer varies the walk through the hooks TraceNewPath (one polyline from a start pixel),
// FindStartDirection and FindNextPixel (both working on a TTraceCursor, which carries a side
// direction for tracers that keep one) and IsRunComplete (the stop rule of DoTrace). The half
// line width (m_iMaxLineWidth div 2) is the threshold of side steps and turns, m_iPixelRadius
// the depth of the direction scores; a tracer may change both after the census.
// The arena of a tracer, as its first base: built before the census, whose arrays live in it,
// and ended after everything else.
//
// What a tracer takes grows with the trace pixels, and little with the grid: per cell of the grid
// the census's 4 bytes and its ray boards (uPixelCensus.h), 4.9 bytes a cell on 1024 x 1024;
// per trace pixel the census's 45 bytes and 16 of the walk (TWalkPoint); and the polylines, some
// 300 bytes each with their arrays. Line trace 1 starts one at nearly every pixel of a sparse
// pattern, which with the doubling of the blocks comes to some 450 bytes a pixel in all, about
// 190 on a dense random pattern and 85 on the full grid; line trace 2 keeps one polyline and
// takes some 70 bytes a pixel.
class TTraceMemory {
 protected:
  explicit TTraceMemory(std::size_t iFirstBlockSize) : m_oTraceArena(iFirstBlockSize) {}

  TTraceArena m_oTraceArena;
};

class TImageLineTraceBase : private TTraceMemory, protected TPixelCensus {
 public:
  virtual ~TImageLineTraceBase();

  TImageLineTraceBase(const TImageLineTraceBase&) = delete;
  TImageLineTraceBase& operator=(const TImageLineTraceBase&) = delete;

  // Number of trace pixels; 0 without a grid.
  int GetPixelCount() const;

  // Builds the polylines from every trace pixel still untaken, in census order, marking each
  // taken cell on the grid. False with fewer than 11 trace pixels, without a grid, or when no
  // polyline was built.
  bool DoTrace();

  bool ComputeVectorize() { return true; }

  // The polylines of the last DoTrace; null before one was built. Valid until the next DoTrace
  // or the end of the tracer.
  const TListOfTraceObjects* GetListOfTraceObjects() const { return m_lstOfTraceObjects.get(); }

  // Selects the polyline that took cell (x, y), shows it in the selection colours and puts the
  // previous one back into its normal colours. Returns its list index, or -1 when nothing was
  // selected.
  int SelectTracePath(float x, float y);

  // Sizes the paint box (at least 100 x 100) and adds one stroked shape per polyline of at least
  // four points.
  void Draw2DObjects(IPaintBox2D* oPaintBox2D) const;
  // Adds a white rectangle that fills the whole paint box.
  void ClearPanel(IPaintBox2D* oPaintBox2D) const;

  // Bytes of memory the tracer holds now for its census, walk and polylines (see TTraceMemory):
  // its arena's blocks, the first of which, when taken over from the tracer before, may be larger
  // than this one asked for.
  std::size_t GetMemoryBytes() const { return m_oTraceArena.BlockBytes(); }

  int GetMaxLineWidth() const { return m_iMaxLineWidth; }
  int GetPixelRadius() const { return m_iPixelRadius; }

 protected:
  // sSourceName names the tracer in index errors, e.g. "src_LineTrace/uImageLineTrace1".
  // oPixelGrid may be null; it is not owned and must outlive the tracer.
  TImageLineTraceBase(IPixelCells* oPixelGrid, int GreyscaleLimit, std::string sSourceName);

  enum class Axis : std::uint8_t { COLUMN, ROW };

  // Working values of the polyline being built.
  struct TTraceCursor {
    int iPixelIdx = -1;
    int ix = 0;
    int iy = 0;
    Direction enDir = Direction::DIR000;    // direction of travel
    Direction enDir90 = Direction::DIR000;  // side direction, for tracers that determine one
  };

  // --- hooks of the tracers

  // One polyline from census pixel iPixelIdx with list index iTraceIdx; null when the tracer
  // adds nothing to the list for this pixel.
  virtual std::unique_ptr<TTracePath> TraceNewPath(int iPixelIdx, int iTraceIdx) = 0;
  // The first direction from rCursor.iPixelIdx (the ray scores over all eight directions).
  virtual bool FindStartDirection(TTraceCursor& rCursor);
  // One step: straight, else a side step, else a right-angle turn. Moves the cursor to the cell
  // taken and may change its direction.
  virtual bool FindNextPixel(TTraceCursor& rCursor);
  // True when DoTrace should stop after the polyline just appended.
  virtual bool IsRunComplete() const { return false; }

  // --- shared steps

  // A new, empty polyline in the tracer's arena, so that building polylines costs no heap
  // allocation each. It must not outlive the tracer.
  std::unique_ptr<TTracePath> NewTracePath();

  // Starts polyline rPath at pixel iPixelIdx and follows it until no step qualifies or the grey
  // level jumps; every cell taken gets LINEPART with iTraceIdx. False when no start direction
  // was found (rPath stays empty). The cells are collected first and added to rPath together
  // when the walk ends, so that its arrays are sized once.
  bool FollowNewPath(int iPixelIdx, int iTraceIdx, TTracePath& rPath);

  bool FindDirection(int iPixelIdx, Direction& enDir);
  // Best ray score over the directions PositiveMod(first..last, 8); ties go to DirPriority.
  bool FindBestDirection(int iPixelIdx, int iFirst, int iLast, int iDepth, Direction& enDir);
  // The pixel's own ray mask in direction enDir plus the masks, in the same direction, of the
  // untaken trace pixels on the next iDepth cells of that ray.
  std::uint32_t GetDirScore(int iPixelIdx, Direction enDir, int iDepth);
  // GetDirScore of the pixel of record rInfo.
  std::uint32_t RayScore(const PixelInfo& rInfo, Direction enDir, int iDepth) const;

  void SetPixelState(int iPixelIdx, int ix, int iy, int iTraceIdx, PixelState enState);
  void FreeTraceObjects();

  int GetHalfLineWidth() const { return m_iMaxLineWidth / 2; }

  static bool IsSimilarGrey(TAlphaColor oColorA, TAlphaColor oColorB);
  static int PositiveMod(int a, int b);
  // The column or row step of a direction, from cDirSteps.
  static constexpr int GetDirOffset(Axis enAxis, Direction enDir) {
    return enAxis == Axis::COLUMN ? cDirSteps[Ord(enDir)].x : cDirSteps[Ord(enDir)].y;
  }
  static Direction TurnDir(Direction enDir, int iSteps) {
    // PositiveMod by 8 without its branches: converting to unsigned keeps the value mod 2^32,
    // a multiple of 8.
    return ToDirection(static_cast<int>(static_cast<unsigned>(Ord(enDir) + iSteps) % 8u));
  }

  // Tie-break of equal direction scores; the higher value wins.
  static constexpr std::array<int, cDirectionCount> DirPriority = {8, 2, 3, 1, 4, 5, 7, 6};

  IPixelCells* m_oPixelGrid = nullptr;
  int m_iMaxLineWidth = cDefaultMaxLineWidth;
  int m_iPixelRadius = cDefaultPixelRadius;
  TAlphaColor m_oLastGreyColor = 0;  // colour of the cell last added to the polyline
  int m_iLastSelIdx = -1;

 private:
  // One cell of the polyline being followed. The directions as whole words: the hooks store
  // them into the cursor a byte at a time, and copying the two adjacent bytes at once would have
  // to wait for those stores.
  struct TWalkPoint {
    std::int32_t x;
    std::int32_t y;
    std::int32_t iDir;
    std::int32_t iDir90;
  };

  std::pmr::vector<TWalkPoint> m_arWalk;  // the cells of FollowNewPath, room for every pixel

 protected:
  std::unique_ptr<TListOfTraceObjects> m_lstOfTraceObjects;
};

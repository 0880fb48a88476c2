#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "uPaintBox2DIntf.h"
#include "uPixelCells.h"

// What both line tracers share: the trace data model (directions, pixel states, census records,
// trace objects and polylines, the state colours) and the tracer base TImageLineTraceBase with
// the census, the direction finder, the step to the next pixel, the selection and the drawing.

// ---------------------------------------------------------------------------------------------
// Enumerations (one byte each)

// Eight directions in steps of 45 degrees, counter-clockwise from east as seen on the screen
// (rows grow downwards, so DIR090 points up).
enum class Direction : std::uint8_t {
  DIR000,
  DIR045,
  DIR090,
  DIR135,
  DIR180,
  DIR225,
  DIR270,
  DIR315
};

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

static_assert(sizeof(Direction) == 1 && sizeof(PixelState) == 1 && sizeof(PathType) == 1);

constexpr int cDirectionCount = 8;
constexpr int cPixelStateCount = 6;

constexpr int Ord(Direction enDir) {
  return static_cast<int>(enDir);
}
constexpr int Ord(PixelState enState) {
  return static_cast<int>(enState);
}
// The direction of an ordinal 0..7.
constexpr Direction ToDirection(int iOrdinal) {
  return static_cast<Direction>(iOrdinal);
}

// ---------------------------------------------------------------------------------------------
// Arrays and records

// One unsigned 16-bit value per direction, indexed by the direction's ordinal.
using ArrayOfValDirs = std::array<std::uint16_t, cDirectionCount>;

// A position in cell coordinates (column, row).
struct Point {
  float x = 0.0f;
  float y = 0.0f;
};

// One trace pixel of the census.
struct PixelInfo {
  std::int32_t x = 0;             // column
  std::int32_t y = 0;             // row
  std::int32_t Sum = 0;           // set bits over all eight ray masks
  std::int32_t TraceObjIdx = -1;  // list index of the polyline that took the pixel, -1 while NONE
  PixelState State = PixelState::NONE;
  ArrayOfValDirs arDirSum{};  // ray masks: bit k-1 set when the cell k steps away is a trace pixel
};

using ArrayOfDirs = std::vector<Direction>;
using ArrayOfInteger = std::vector<std::int32_t>;
using ArrayOfArrayOfInteger = std::vector<ArrayOfInteger>;  // [column][row]
using ArrayOfPoint = std::vector<Point>;
using ArrayOfPixelInfo = std::vector<PixelInfo>;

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
class TTraceObj {
 public:
  TTraceObj() = default;
  virtual ~TTraceObj() = default;

  Point m_oMinPnt{1000000000.0f, 1000000000.0f};
  Point m_oMaxPnt{0.0f, 0.0f};
};

// A traced polyline. The three point arrays always have the same length, a multiple of 10, and
// entries 0..m_iLastIdx are in use.
class TTracePath : public TTraceObj {
 public:
  TTracePath() = default;

  // The tracers add cells with the integer form.
  void AddPoint(int x, int y, Direction dir, Direction dir90);
  void AddPoint(float x, float y, Direction dir, Direction dir90);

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
  void CheckArraySize(int i);
};

using TListOfTraceObjects = std::vector<std::unique_ptr<TTraceObj>>;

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

// ---------------------------------------------------------------------------------------------
// The tracer base

// Line-trace settings every tracer starts with.
constexpr int cDefaultMaxLineWidth = 10;
constexpr int cDefaultPixelRadius = 12;

// Takes the census of the trace pixels when it is created and builds polylines from it in
// DoTrace. The trace area is columns 0..width-1 and rows 0..height-1 of the grid; every cell
// looked at outside it counts as no trace pixel.
//
// A tracer varies the walk through the hooks TraceNewPath (one polyline from a start pixel),
// FindStartDirection and FindNextPixel (both working on a TTraceCursor, which carries a side
// direction for tracers that keep one) and IsRunComplete (the stop rule of DoTrace). The half
// line width (m_iMaxLineWidth div 2) is the threshold of side steps and turns, m_iPixelRadius
// the depth of the direction scores; a tracer may change both after the census.
class TImageLineTraceBase {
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

  // Starts polyline rPath at pixel iPixelIdx and follows it until no step qualifies or the grey
  // level jumps; every cell taken gets LINEPART with iTraceIdx. False when no start direction
  // was found (rPath stays empty).
  bool FollowNewPath(int iPixelIdx, int iTraceIdx, TTracePath& rPath);

  bool FindDirection(int iPixelIdx, Direction& enDir);
  // Best ray score over the directions PositiveMod(first..last, 8); ties go to DirPriority.
  bool FindBestDirection(int iPixelIdx, int iFirst, int iLast, int iDepth, Direction& enDir);
  // The pixel's own ray mask in direction enDir plus the masks, in the same direction, of the
  // untaken trace pixels on the next iDepth cells of that ray.
  std::uint32_t GetDirScore(int iPixelIdx, Direction enDir, int iDepth);

  void SetPixelState(int iPixelIdx, int ix, int iy, int iTraceIdx, PixelState enState);
  bool IsTracePixel(TAlphaColor oColor) const;
  void FreeTraceObjects();

  // Census index of the untaken trace pixel in (ix, iy), or -1 for a cell outside the trace
  // area, without a trace pixel, or taken already.
  int GetFreePixelIdx(int ix, int iy, const char* sPosition) const {
    if (!IsInTraceArea(ix, iy)) {
      return -1;
    }
    const int q = m_arPixelIdx[ix][iy];
    if (q < 0) {
      return -1;
    }
    CheckPixelIdx(q, sPosition);
    return m_arPixelInfos[q].State == PixelState::NONE ? q : -1;
  }
  bool IsInTraceArea(int ix, int iy) const {
    return ix >= 0 && ix < m_iGridWidth && iy >= 0 && iy < m_iGridHeight;
  }
  int GetHalfLineWidth() const { return m_iMaxLineWidth / 2; }

  // Throws ETraceIndexError unless iPixelIdx is a position in the census array.
  void CheckPixelIdx(int iPixelIdx, const char* sPosition) const {
    if (iPixelIdx < 0 || iPixelIdx >= static_cast<int>(m_arPixelInfos.size())) {
      ThrowIndexError(iPixelIdx, sPosition);
    }
  }

  static bool IsSimilarGrey(TAlphaColor oColorA, TAlphaColor oColorB);
  static int PositiveMod(int a, int b);
  static constexpr int GetAxisOffsetX(Direction enDir) {
    return enDir == Direction::DIR000 ? 1 : enDir == Direction::DIR180 ? -1 : 0;
  }
  static constexpr int GetAxisOffsetY(Direction enDir) {
    return enDir == Direction::DIR090 ? -1 : enDir == Direction::DIR270 ? 1 : 0;
  }
  // The column or row step of any direction: an axis direction steps along its own axis, a
  // diagonal as its two neighbouring axis directions together.
  static constexpr int GetDirOffset(Axis enAxis, Direction enDir) {
    const int d = Ord(enDir);
    if (d % 2 == 0) {
      return enAxis == Axis::COLUMN ? GetAxisOffsetX(enDir) : GetAxisOffsetY(enDir);
    }
    const Direction enPrev = ToDirection((d + cDirectionCount - 1) % cDirectionCount);
    const Direction enNext = ToDirection((d + 1) % cDirectionCount);
    return enAxis == Axis::COLUMN ? GetAxisOffsetX(enPrev) + GetAxisOffsetX(enNext)
                                  : GetAxisOffsetY(enPrev) + GetAxisOffsetY(enNext);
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
  int m_iGreyscaleLimit = 0;
  ArrayOfArrayOfInteger m_arPixelIdx;  // census index per cell [column][row], -1 for none
  TAlphaColor m_oLastGreyColor = 0;    // colour of the cell last added to the polyline
  int m_iLastPixelIdx = -1;
  int m_iLastSelIdx = -1;
  ArrayOfPixelInfo m_arPixelInfos;  // the census; its length is a capacity
  std::unique_ptr<TListOfTraceObjects> m_lstOfTraceObjects;

  int m_iGridWidth = 0;
  int m_iGridHeight = 0;
  std::string m_sSourceName;

 private:
  static constexpr int cCensusGrowth = 1000;

  struct TCensusRays;

  void TakeCensus();
  // Appends cell (ix, iy) as the next trace pixel and sets its ray masks.
  void AddPixelInfo(int ix, int iy, const TCensusRays& rRays);
  [[noreturn]] void ThrowIndexError(int iPixelIdx, const char* sPosition) const;
  static void ResetPixelInfo(PixelInfo& rInfo);
};

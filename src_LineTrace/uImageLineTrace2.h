// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <memory>

#include "uImageLineTraceBase.h"

// Line trace 2: the walk of line trace 1 with an adjustable maximum line width, a side direction
// at right angles for every point, and a stop after the first polyline.
//
// The maximum line width sets the half line width that side steps and turns must exceed and the
// reach of the direction scores and of the side-direction comparison (width + 2). A start that
// yields fewer than two cells is dropped and its cell marked UNKNOWN (yellow); once a polyline
// of two or more cells is complete, the untaken trace pixel beside each of its points, on that
// point's side, is marked UNKNOWN as well, so a line two cells thick is covered by one polyline
// and its second row. Every mark of a run carries trace index 0.
class TImageLineTrace2 : public TImageLineTraceBase {
 public:
  static constexpr const char* cSourceName = "src_LineTrace/uImageLineTrace2";
  static constexpr int cMaxMaxLineWidth = 20;

  // Takes the census of the trace pixels of oPixelGrid (may be null; not owned): the cells of
  // the trace area whose red component is at most GreyscaleLimit. The census always uses the
  // default ray length, whatever SetMaxLineWidth sets later.
  TImageLineTrace2(IPixelCells* oPixelGrid, int GreyscaleLimit);

  // Up to 20 sets the maximum line width and the pixel radius (width + 2); larger values are
  // ignored. There is no lower bound.
  void SetMaxLineWidth(int iMaxLineWidth);

  // For each direction of travel, the direction at right angles tried first as side direction;
  // a direction and its opposite share an entry.
  static constexpr std::array<Direction, cDirectionCount> Dir90Table = {
      Direction::DIR270,  // DIR000
      Direction::DIR315,  // DIR045
      Direction::DIR000,  // DIR090
      Direction::DIR225,  // DIR135
      Direction::DIR270,  // DIR180
      Direction::DIR315,  // DIR225
      Direction::DIR000,  // DIR270
      Direction::DIR225,  // DIR315
  };

 protected:
  std::unique_ptr<TTracePath> TraceNewPath(int iPixelIdx, int iTraceIdx) override;
  bool FindStartDirection(TTraceCursor& rCursor) override;
  bool FindNextPixel(TTraceCursor& rCursor) override;
  bool IsRunComplete() const override { return true; }

  // Picks enA or enB by the ray masks of one cell. Equal masks give enA. Otherwise the nearest
  // distance up to m_iPixelRadius at which exactly one of the two rays holds a trace pixel
  // decides for that ray; when no distance decides, enB if both rays hold a trace pixel at some
  // distance within reach, else enA. Mask bits above bit 15 count as clear.
  Direction ChooseDir90(Direction enA, Direction enB, const ArrayOfValDirs& arMasks) const;

 private:
  // The side direction of a cell reached travelling enDir: Dir90Table[enDir] or its opposite.
  Direction GetSideDir(int iPixelIdx, Direction enDir, const char* sPosition) const;
  // Marks the untaken trace pixel beside each point of rPath, on the point's side, UNKNOWN.
  void MarkSideCells(const TTracePath& rPath, int iTraceIdx);
};

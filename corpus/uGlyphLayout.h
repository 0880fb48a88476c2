// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "uHersheyFont.h"
#include "uPolylineGeometry.h"

// Where a font's glyphs lie on a grid of cells: one scale for all glyphs of the set, so that
// their sizes compare as in print, and one baseline; each glyph centred across. The grid is any
// iWidth x iHeight cells (visible cells 1..iWidth, 1..iHeight, centres at whole coordinates);
// a stroke iStroke cells thick keeps a free cell between itself and the grid's edge.
class TGlyphLayout {
 public:
  // The layout of arGlyphs on the grid, as large as fits; dHeight > 0 asks for the set's height
  // (its highest ascender to its lowest descender) in cells instead. False with a German
  // reason when the set does not fit (or has no points).
  bool Fit(const std::vector<const THersheyGlyph*>& arGlyphs, int iWidth, int iHeight, int iStroke,
           double dHeight, std::string& sError);

  // A glyph's strokes in cell coordinates, rounded to thousandths (as a truth file keeps
  // them); lone points stay lone points.
  std::vector<TPolylineD> Place(const THersheyGlyph& oGlyph) const;

  double Scale() const { return m_dScale; }  // cells per font unit

 private:
  double m_dScale = 1.0;
  double m_dTop = 0.0;     // the cell coordinate of the set's highest font y
  int m_iFontTop = 0;      // that font y
  double m_dMiddle = 0.0;  // the cell x a glyph's middle goes to
};

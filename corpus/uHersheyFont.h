// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

// A Hershey font in James Hurt's .jhf form, as Debian's hershey-fonts-data ships it: one record
// per glyph, a 5-digit glyph number, a 3-digit count of coordinate pairs, then the pairs as
// characters, each coordinate its character's distance from 'R'. The first pair is the glyph's
// left and right bound; " R" lifts the pen. A record may go on over several lines. Coordinates
// are font units, y growing downwards; the fonts of 96 glyphs hold the printable ASCII
// characters from ' ' on, in order.

struct THersheyPoint {
  int x = 0;
  int y = 0;
};

struct THersheyGlyph {
  int iNumber = 0;  // the glyph's number in Hershey's repertoire
  int iLeft = 0;    // the bounds of its advance
  int iRight = 0;
  std::vector<std::vector<THersheyPoint>> arStrokes;  // pen-down runs, each of one or more points
};

// Reads a .jhf text; false with a German reason naming the line where it went wrong.
bool ParseHersheyFont(const std::string& sText, std::vector<THersheyGlyph>& rGlyphs,
                      std::string& sError);

// SPDX-License-Identifier: MIT
#pragma once

#include "uPixelCells.h"

// The colours the tests expect the program to show, written out here rather than taken from the
// program's own constants, so that a changed constant shows up as a failing test.

constexpr TAlphaColor cWhite = 0xFFFFFFFF;  // an empty cell
constexpr TAlphaColor cBlack = 0xFF000000;  // a pattern cell

// The robot: its start cell, then a cell entered once, twice, three times or more.
constexpr TAlphaColor cDarkRed = 0xFF8B0000;
constexpr TAlphaColor cLightGreen = 0xFF90EE90;
constexpr TAlphaColor cGreen = 0xFF008000;
constexpr TAlphaColor cDarkGreen = 0xFF006400;

// The line traces: a cell of a polyline and a cell beside one, and the same when selected.
constexpr TAlphaColor cLightBlue = 0xFFADD8E6;
constexpr TAlphaColor cYellow = 0xFFFFFF00;
constexpr TAlphaColor cLightPink = 0xFFFFB6C1;
constexpr TAlphaColor cLightCyan = 0xFFE0FFFF;

// The grid's lines, at full strength on every tenth line.
constexpr TAlphaColor cGridLine = 0xFF505050;

// An opaque grey with red, green and blue all iLevel (0..255).
constexpr TAlphaColor GreyOf(int iLevel) {
  const auto c = static_cast<TAlphaColor>(iLevel);
  return 0xFF000000u | c << 16 | c << 8 | c;
}

// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "uExpectedColors.h"
#include "uPixelCellStore.h"

// Boards written as ASCII art, and cells shown as ASCII art in failure messages.

// Grey levels between neighbouring digits: '0' is black, '9' a light grey of 252.
constexpr int cAsciiGreyStep = 28;

// A board from rows of characters: '#' is a pattern cell, a digit d an opaque grey of d times
// iGreyStep in red, green and blue, anything else ('.') an empty cell. The first character of
// the first row lands on cell (iLeft, iTop), by default the top-left visible cell (1, 1).
TPixelCellStore PatternFromAscii(const std::vector<std::string>& arRows, int iLeft = 1,
                                 int iTop = 1, int iGreyStep = cAsciiGreyStep);

// Draws the rows onto an existing set of cells as PatternFromAscii reads them, leaving the cells
// under '.' as they are.
void DrawAscii(IPixelCells& oCells, const std::vector<std::string>& arRows, int iLeft = 1,
               int iTop = 1, int iGreyStep = cAsciiGreyStep);

// Every visible cell of the 40 x 30 grid a pattern cell; the border stays empty.
TPixelCellStore FullPattern();

// Each cell of columns iFirst..40 and rows iFirst..30 dark with the given chance in percent,
// reproducibly for a seed: black, or a colour drawn from arPalette when it holds more than one.
// By default the visible cells only; iFirst 0 takes the border as well.
TPixelCellStore RandomPattern(unsigned iSeed, unsigned iPercent, int iFirst = 1,
                              const std::vector<TAlphaColor>& arPalette = {cBlack});

// The iWidth x iHeight cells from (iLeft, iTop) on, one string per row: '#' black, '.' white,
// the digit of a grey as PatternFromAscii reads it, 'B' light blue, 'Y' yellow, 'P' light pink,
// 'C' light cyan, 'R' dark red, 'L' light green, 'G' green, 'D' dark green and '?' any other
// colour. Trailing white cells of a row are left out.
std::vector<std::string> AsciiRows(const IPixelCells& oCells, int iLeft, int iTop, int iWidth,
                                   int iHeight);

// The visible cells (1..width x 1..height) as AsciiRows shows them, one line per row, for
// comparing whole grids with a readable failure message.
std::string AsciiFromCells(const IPixelCells& oCells);

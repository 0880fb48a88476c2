#pragma once

#include <string>
#include <vector>

#include "uPixelCellStore.h"

// Boards written as ASCII art: '#' is a pattern cell, '.' an empty one. The first character of
// the first row lands on cell (iLeft, iTop), by default the top-left visible cell (1, 1).
TPixelCellStore PatternFromAscii(const std::vector<std::string>& arRows, int iLeft = 1,
                                 int iTop = 1);

// Draws the rows onto an existing set of cells, leaving cells under '.' as they are.
void DrawAscii(IPixelCells& oCells, const std::vector<std::string>& arRows, int iLeft = 1,
               int iTop = 1);

// Every visible cell of the 40 x 30 grid a pattern cell; the border stays empty.
TPixelCellStore FullPattern();

// Each visible cell a pattern cell with the given chance in percent, reproducibly for a seed.
TPixelCellStore RandomPattern(unsigned iSeed, unsigned iPercent);

// The visible cells (1..40 x 1..30) as rows of '#' (black), '.' (white) and '*' (any other
// colour), for readable failure messages.
std::string AsciiFromCells(const IPixelCells& oCells);

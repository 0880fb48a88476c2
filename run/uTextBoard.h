// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "uInputSize.h"
#include "uPixelCellStore.h"

// Text boards: the W x H visible cells as H lines of W characters (30 lines of 40 by default),
// '.' an empty cell, '#' a pattern cell, a digit d a grey whose red, green and blue are each
// 28 * d. Lines end in "\n" or "\r\n"; the last line's end is optional. The border column and
// row do not belong to a board.

// The grey of digit d, 0..9: 28 * d in red, green and blue, opaque.
TAlphaColor BoardDigitColor(int iDigit);

// Reads a board into oCells (every cell replaced, the border empty): a board of oSize, or at its
// own size (its lines, each as long as the first, at most MaxSide of at most MaxSide). False
// with a reason (naming line and column) for a board of the wrong shape or with another
// character; oCells is then unchanged.
bool ReadTextBoard(const std::string& sText, TPixelCellStore& oCells, std::string& sReason,
                   const TInputSize& oSize = TInputSize());

// The board of all of oCells' visible cells: white '.', black '#', any other colour the digit of
// the nearest grey by luminance. Every line ends in "\n".
std::string WriteTextBoard(const IPixelCells& oCells);

// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "uAlgorithm.h"

// The classic algorithms written as plain loops: the yardsticks of the product's Zhang-Suen,
// Moore, wavefront and wall follower. Each reads every cell once into a flat array with a frame of
// white, writes the same colours in the same order as the product, and gives the same polylines
// (as cell lists) or path. Colours are passed in, so that the yardstick states no colour of its
// own.

using TCellLines = std::vector<std::vector<TCell>>;

// Zhang and Suen's thinning, then the skeleton's polylines between end points and junctions.
// Every subiteration looks at every cell. pIterations, when given, gets the iterations made,
// the last one, which removes nothing, included.
TCellLines PlainZhangSuen(IPixelCells& oCells, TAlphaColor oRemoved, int* pIterations = nullptr);

// One closed Moore contour per 8-connected component; with lHoles one per hole after them.
TCellLines PlainMoore(IPixelCells& oCells, bool lHoles, TAlphaColor oOuter, TAlphaColor oHole);

// The breadth-first wave from oStart; the path from the start to the farthest cell.
std::vector<TCell> PlainWavefront(IPixelCells& oCells, TCell oStart, TAlphaColor oStartColor,
                                  const std::vector<TAlphaColor>& arGradient);

// The right-hand wall follower from oStart: every cell it stands on, start first.
std::vector<TCell> PlainWallFollower(IPixelCells& oCells, TCell oStart, TAlphaColor oStartColor,
                                     const TAlphaColor (&arVisitColors)[3]);

// Runs each classic algorithm and its plain loop on a set of patterns and aborts, naming the
// case, where their colour writes, polylines or paths differ.
void CheckClassicsAgainstPlain();

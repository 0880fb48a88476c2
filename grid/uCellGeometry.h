// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>

// Positions and directions on the cell grid, shared by every algorithm that hands back polylines
// and by everything that shows or writes them.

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
static_assert(sizeof(Direction) == 1);

constexpr int cDirectionCount = 8;

constexpr int Ord(Direction enDir) {
  return static_cast<int>(enDir);
}

// The direction of an ordinal 0..7.
constexpr Direction ToDirection(int iOrdinal) {
  return static_cast<Direction>(iOrdinal);
}

// The column and row step of one direction.
struct TDirStep {
  int x;
  int y;
};

// The step of every direction, indexed by its ordinal: an axis direction steps along its own
// axis, a diagonal as its two neighbouring axis directions together. A table, since the census
// and the walk look a step up per cell, where working it out would cost several branches.
inline constexpr std::array<TDirStep, cDirectionCount> cDirSteps = {
    {{1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}}};

// A position in cell coordinates (column, row).
struct Point {
  float x = 0.0f;
  float y = 0.0f;
};

// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "uPixelCells.h"

// What every robot shares: the colour of the cell it starts on, and the status text of a walk
// that ended (UTF-8). The pictures of a run draw the start cell in the same colour.

// The robot's start cell is painted in this colour once the robot stands on it.
constexpr TAlphaColor RobotStartColor = 0xFF8B0000;

inline std::string RobotDoneText() {
  return "Roboterbewegungsplanung wurde beendet!";
}

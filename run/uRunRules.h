// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "uPixelCells.h"

// What a run of an algorithm means, in one place for the window and the headless runner: the
// limits that decide whether a run starts, the colour of the robot's start cell, the texts a run
// reports and the grid's size in pictures. Both hosts must report the same outcome for the same
// pattern.

// A cell is a trace pixel of the line tracers when its red component is at most this.
constexpr int TraceGreyscaleLimit = 127;
// A line trace needs more trace pixels than this; with fewer it is not started.
constexpr int MinTracePixels = 10;
// The robot's start cell is painted in this colour once the robot stands on it.
constexpr TAlphaColor RobotStartColor = 0xFF8B0000;

// The height of the strip under the window's grid that keeps a run's course in sight.
constexpr int WindowRunStripHeight = 116;
// The size of the window's grid control when the window opens: pictures of a run have it. The
// grid and the strip under it fill the 809 x 566 right of the algorithm list.
constexpr int WindowGridWidth = 809;
constexpr int WindowGridHeight = 566 - WindowRunStripHeight;

// The texts a run reports, UTF-8. iNumber is the line tracer's number, 1 or 2.
std::string TooFewPixelsText();
std::string LineTraceFailedText(int iNumber);
std::string LineTraceDoneText(int iNumber);
std::string RobotDoneText();

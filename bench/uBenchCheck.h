// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "uLeanRobot.h"
#include "uPixelCells.h"

// Equality of the product algorithms and their lean yardsticks. Each check runs both on copies
// of one pattern through recording cells and compares every output: for the robot the path, the
// visit count of every cell and the colour writes; for the line traces the result, every census
// record, every polyline field and the colour writes. A difference is printed and aborts the
// program, so no figure is ever reported for two algorithms that do different work.
//
// The pattern is copied, never changed. sCase names the pattern in the message. The tests hold
// the product to the same yardsticks through the Difference functions, which name the first
// difference and return an empty text where there is none.

void CheckRobotAgainstLean(const IPixelCells& oPattern, int iStartX, int iStartY,
                           TLeanRobot::TOrder enOrder, const char* sCase);

// iVariant 1 or 2; iMaxLineWidth is line trace 2's.
void CheckLineTraceAgainstLean(const IPixelCells& oPattern, int iVariant, int iMaxLineWidth,
                               const char* sCase);

std::string RobotDifference(const IPixelCells& oPattern, int iStartX, int iStartY,
                            TLeanRobot::TOrder enOrder);
std::string LineTraceDifference(const IPixelCells& oPattern, int iVariant, int iMaxLineWidth);

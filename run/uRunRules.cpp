// SPDX-License-Identifier: MIT
#include "uRunRules.h"

// Builds the German texts for a run's outcome; the line trace texts insert the given number, so 2
// gives "LineTrace 2 war fehlerhaft!".
std::string TooFewPixelsText() {
  return "PixelGridist leer oder besitzt zu wenig Pixel's!";
}

std::string LineTraceFailedText(int iNumber) {
  return "LineTrace " + std::to_string(iNumber) + " war fehlerhaft!";
}

std::string LineTraceDoneText(int iNumber) {
  return "LineTrace " + std::to_string(iNumber) +
         " war erfolgreich - Selection einer Polyline möglich!";
}

std::string RobotDoneText() {
  return "Roboterbewegungsplanung wurde beendet!";
}

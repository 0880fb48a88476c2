#include "uRunRules.h"

#include "uVersion.h"

std::string ProgramCaption() {
  return "Pixel Trace Algorithmen Test - Version " + ProgramVersion();
}

std::string ProgramVersion() {
  return PT_VERSION;
}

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
